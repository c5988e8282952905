/*
 * Shows an image under a square frame centred in the view; dragging pans the image and the wheel
 * zooms it. m_scale is view pixels per image pixel, and m_origin is where the image's top-left
 * lands in the view. Each pan, zoom, new image or resize ends in keepFrameCovered, which clamps
 * the origin so the image always covers the frame and then repaints. cropRect maps the frame back
 * into image pixels, and croppedImage copies them.
 */
#include "platform/CropView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>

namespace platform {

namespace {
// Space between the frame and the view's shorter edge.
constexpr qreal kFrameMargin = 10;
}

CropView::CropView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CropView::setImage(const QImage& image) {
    m_image = image;
    fitToFrame();
}

void CropView::setFrameBorder(const QColor& color, qreal width) {
    m_frameColor = color;
    m_frameWidth = width;
    update();
}

QRectF CropView::frameRect() const {
    // Example: a 320 × 480 view gives a 300 side placed at (10, 90); views under 20 px get a side
    // of 0.
    const qreal side = std::max<qreal>(0, std::min(width(), height()) - 2 * kFrameMargin);
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

qreal CropView::minimumScale() const {
    // With no image, 1 avoids dividing by a zero width.
    if (m_image.isNull())
        return 1;
    const QRectF frame = frameRect();
    // The larger ratio makes the image cover the frame both ways: a 600 × 300 image in a 300 frame
    // gives max(0.5, 1) = 1, so it is shown 600 × 300.
    return std::max(frame.width() / m_image.width(), frame.height() / m_image.height());
}

void CropView::fitToFrame() {
    m_scale = minimumScale();
    const QRectF frame = frameRect();
    // Centres the scaled image on the frame.
    m_origin = frame.center() - QPointF(m_image.width() * m_scale / 2, m_image.height() * m_scale / 2);
    keepFrameCovered();
}

void CropView::keepFrameCovered() {
    if (m_image.isNull()) {
        update();
        return;
    }
    const QRectF frame = frameRect();
    const qreal w = m_image.width() * m_scale;
    const qreal h = m_image.height() * m_scale;
    // The image's left edge may go no further right than the frame's left edge, and its right edge
    // no further left than the frame's right edge; the same holds vertically.
    m_origin.setX(std::clamp(m_origin.x(), frame.right() - w, frame.left()));
    m_origin.setY(std::clamp(m_origin.y(), frame.bottom() - h, frame.top()));
    update();
}

QRectF CropView::cropRect() const {
    if (m_image.isNull() || m_scale <= 0)
        return QRectF();
    const QRectF frame = frameRect();
    // The inverse of the drawing transform: image point = (view point − origin) / scale.
    const QRectF inImage((frame.topLeft() - m_origin) / m_scale, frame.size() / m_scale);
    return inImage.intersected(QRectF(m_image.rect()));
}

QImage CropView::croppedImage() const {
    // toAlignedRect rounds outward to whole pixels; the second intersection keeps the copy inside
    // the image.
    const QRect rect = cropRect().toAlignedRect().intersected(m_image.rect());
    return rect.isEmpty() ? QImage() : m_image.copy(rect);
}

void CropView::moveImageBy(const QPointF& delta) {
    m_origin += delta;
    keepFrameCovered();
}

void CropView::zoomBy(qreal factor) {
    if (m_image.isNull() || factor <= 0)
        return;
    // Zooms about the frame's centre.
    const QPointF centre = frameRect().center();
    // Zooming out stops at minimumScale, so the frame stays covered.
    const qreal scale = std::max(minimumScale(), m_scale * factor);
    // Keeps the image point under the frame centre fixed. Example: centre 160, origin 60, scale 1
    // → 2 gives an origin of 160 − 100 × 2 = −40.
    m_origin = centre - (centre - m_origin) * (scale / m_scale);
    m_scale = scale;
    keepFrameCovered();
}

void CropView::resizeEvent(QResizeEvent*) {
    // A resize discards the pan and zoom and fits the image again.
    fitToFrame();
}

void CropView::mousePressEvent(QMouseEvent* event) {
    m_lastPoint = event->position();
    event->accept();
}

void CropView::mouseMoveEvent(QMouseEvent* event) {
    // Moves by the distance since the last press or move event, then makes this position the new
    // reference.
    moveImageBy(event->position() - m_lastPoint);
    m_lastPoint = event->position();
    event->accept();
}

void CropView::wheelEvent(QWheelEvent* event) {
    // Each wheel event zooms by a fixed 10% step whatever its size; a zero vertical delta counts
    // as zooming out.
    zoomBy(event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1);
    event->accept();
}

void CropView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(m_origin, QSizeF(m_image.size()) * m_scale), m_image);
    }
    const QRectF frame = frameRect();
    // What lies outside the frame is dimmed.
    QPainterPath outside;
    outside.addRect(rect());
    QPainterPath inside;
    inside.addRect(frame);
    // Dims the view minus the frame with black at 140/255.
    painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 140));
    painter.setPen(QPen(m_frameColor, m_frameWidth));
    painter.drawRect(frame);
}

} // namespace platform
