/*
 * Turns a left-button press and release within 10 points of Manhattan distance into a tap. The tap
 * pulls the tapped slice out of the ring, or puts it back if it was already out.
 */
#include "content/nutrition/Example2PieView.h"

#include <QMouseEvent>

namespace {
// A touch that travels farther is a drag, not a tap.
constexpr int kTapSlop = 10;
} // namespace

Example2PieView::Example2PieView(QWidget* parent) : platform::RingChart(parent) {
    setup();
}

void Example2PieView::setup() {
    setOuterRadius(80);
    setInnerRadius(60);
    setTitleMode(TitleMode::OnlyAsked);
}

void Example2PieView::handleTap(QPointF point) {
    const int tapped = sliceAtPoint(point);
    if (tapped < 0)
        return;
    // pulled is -1 when the tapped slice is already out, so the loop resets every offset;
    // otherwise only the tapped slice gets kPulledOut.
    const int pulled = slices().at(tapped).offset > 0 ? -1 : tapped;
    for (int i = 0; i < slices().size(); ++i)
        setSliceOffset(i, i == pulled ? kPulledOut : 0);
}

void Example2PieView::mousePressEvent(QMouseEvent* event) {
    m_tracking = event->button() == Qt::LeftButton;
    m_pressAt = event->position().toPoint();
    event->accept();
}

void Example2PieView::mouseMoveEvent(QMouseEvent* event) {
    if (m_tracking && (event->position().toPoint() - m_pressAt).manhattanLength() > kTapSlop)
        m_tracking = false;
    event->accept();
}

void Example2PieView::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap = m_tracking && event->button() == Qt::LeftButton &&
                     (event->position().toPoint() - m_pressAt).manhattanLength() <= kTapSlop;
    m_tracking = false;
    event->accept();
    if (tap)
        handleTap(event->position());
}
