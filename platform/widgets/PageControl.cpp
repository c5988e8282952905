/*
 * Paints the page dots and turns taps into one-page steps. Setters clamp the current page to the
 * page count and schedule a repaint. A left press marks the control as pressed, and only a release
 * inside it after such a press moves the page, toward the side of the centre where it lands.
 */
#include "platform/widgets/PageControl.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace platform {

namespace {
constexpr qreal kDotDiameter = 7;
constexpr qreal kDotPitch = 16;
} // namespace

PageControl::PageControl(QWidget* parent) : QWidget(parent) {}

void PageControl::setNumberOfPages(int count) {
    m_numberOfPages = std::max(0, count);
    // With zero pages the range is 0 .. 0, so the current page becomes 0.
    m_currentPage = std::clamp(m_currentPage, 0, std::max(0, m_numberOfPages - 1));
    updateGeometry();
    update();
}

void PageControl::setCurrentPage(int page) {
    m_currentPage = std::clamp(page, 0, std::max(0, m_numberOfPages - 1));
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor& color) {
    m_pageIndicatorColor = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color) {
    m_currentPageIndicatorColor = color;
    update();
}

void PageControl::setUserInteractionEnabled(bool enabled) {
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    // Drops any press in progress, so a release after re-enabling does not count as a tap.
    m_pressed = false;
}

QSize PageControl::sizeHint() const {
    return QSize(int(std::max(1, m_numberOfPages) * kDotPitch), 37);
}

void PageControl::paintEvent(QPaintEvent*) {
    if (m_numberOfPages <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Width of the dot row: for 3 pages it is 2 × 16 + 7 = 39 points, centred in the widget.
    const qreal rowWidth = (m_numberOfPages - 1) * kDotPitch + kDotDiameter;
    const qreal left = (width() - rowWidth) / 2;
    const qreal top = (height() - kDotDiameter) / 2;
    for (int i = 0; i < m_numberOfPages; ++i) {
        painter.setBrush(i == m_currentPage ? m_currentPageIndicatorColor : m_pageIndicatorColor);
        painter.drawEllipse(QRectF(left + i * kDotPitch, top, kDotDiameter, kDotDiameter));
    }
}

void PageControl::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    // Ignoring other buttons lets them propagate to the parent.
    event->setAccepted(m_pressed);
}

void PageControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const bool wasPressed = std::exchange(m_pressed, false);
    if (!wasPressed || !rect().contains(event->position().toPoint()))
        return;
    // The left half steps back and the right half forward, clamped, so a tap past either end
    // changes nothing and emits nothing.
    const int page = std::clamp(m_currentPage + (event->position().x() < width() / 2.0 ? -1 : 1), 0,
                                std::max(0, m_numberOfPages - 1));
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    update();
    emit valueChanged(m_currentPage);
}

} // namespace platform
