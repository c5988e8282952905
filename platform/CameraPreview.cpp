/*
 * Keeps the last frame from a CameraFrameSource's frameArrived and paints it aspect-filled over
 * black; before any frame it paints the message instead.
 */
#include "platform/CameraPreview.h"

#include "platform/CameraFrameSource.h"

#include <QPainter>

namespace platform {

CameraPreview::CameraPreview(QWidget* parent) : QWidget(parent) {
    // Opaque painting holds because paintEvent first fills every pixel black.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse events go through to whatever lies under the preview.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CameraPreview::setSource(CameraFrameSource* source) {
    // The old source is dropped first so that only one source feeds the view; disconnecting a
    // default connection does nothing.
    disconnect(m_connection);
    if (source)
        m_connection = connect(source, &CameraFrameSource::frameArrived, this, &CameraPreview::frameChanged);
}

void CameraPreview::setMessage(const QString& message) {
    m_message = message;
    update();
}

void CameraPreview::frameChanged(const QImage& frame) {
    m_frame = frame;
    update();
}

void CameraPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_frame.isNull() && !m_frame.size().isEmpty()) {
        // Example: a 640 × 480 frame in a 320 × 480 view scales by max(0.5, 1) = 1 to 640 × 480,
        // placed at x = −160, so 160 px are cropped on each side.
        const QSize filled = m_frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_frame);
        return;
    }
    if (!m_message.isEmpty()) {
        QFont f = font();
        f.setPixelSize(14);
        painter.setFont(f);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_message);
    }
}

} // namespace platform
