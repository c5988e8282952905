/*
 * Sizes and places the indicator bar from the viewport, the content length and the offset on one
 * axis; it is hidden from construction until its owner shows it.
 */
#include "platform/widgets/ScrollIndicator.h"

#include <QPainter>

#include <algorithm>

namespace platform {

namespace {
constexpr int kThickness = 3;
constexpr int kMargin = 2;
constexpr int kMinLength = 20;
} // namespace

ScrollIndicator::ScrollIndicator(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

bool ScrollIndicator::place(QSize viewport, int contentLength, int offset) {
    const bool vertical = m_orientation == Qt::Vertical;
    const int viewLength = vertical ? viewport.height() : viewport.width();
    // Also refuses a viewport too small to hold the 2-point margins at both ends.
    if (contentLength <= viewLength || viewLength <= 2 * kMargin)
        return false;
    const int track = viewLength - 2 * kMargin;
    const int length =
        std::clamp(int(qint64(track) * viewLength / contentLength), std::min(kMinLength, track), track);
    const int range = contentLength - viewLength;
    const int clampedOffset = std::clamp(offset, 0, range);
    // With offset 300 of range 600 the bar sits halfway: 2 + 147 × 300 / 600 = 75.
    const int pos = kMargin + int(qint64(track - length) * clampedOffset / range);
    if (vertical)
        setGeometry(viewport.width() - kThickness - kMargin, pos, kThickness, length);
    else
        setGeometry(pos, viewport.height() - kThickness - kMargin, length, kThickness);
    // Raised above its siblings, such as the content widget.
    raise();
    return true;
}

void ScrollIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRoundedRect(QRectF(rect()), kThickness / 2.0, kThickness / 2.0);
}

} // namespace platform
