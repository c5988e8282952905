/*
 * Paints a still clock: setShowTime turns a time into two angles in radians, and paintEvent draws
 * the face, then the hour hand, then the minute hand on top, each from its picture or a plain
 * fallback shape.
 */
#include "medication/tab/MDVClockView.h"

#include <QPainter>
#include <QPainterPath>

#include <numbers>

MDVClockView::MDVClockView(const QRect& frame, QWidget* parent) : QWidget(parent) {
    setGeometry(frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MDVClockView::setClockBackgroundImage(const QPixmap& image) {
    m_face = image;
    update();
}

void MDVClockView::setHourHandImage(const QPixmap& image) {
    m_hourHand = image;
    update();
}

void MDVClockView::setMinHandImage(const QPixmap& image) {
    m_minHand = image;
    update();
}

void MDVClockView::setShowTime(const QTime& time) {
    const float pi = std::numbers::pi_v<float>;
    // An invalid time shows 0:00.
    const int minute = time.isValid() ? time.minute() : 0;
    const int hour = time.isValid() ? time.hour() : 0;
    m_minuteAngle = float(minute) / 60.0f * 360.0f * pi / 180.0f;
    const int hour12 = hour > 12 ? hour - 12 : hour;
    // 15:30: the minute angle is π (180°); hour12 is 3, giving 90° plus 180° / 12 = 15°, so 105°.
    // Hour 12 stays 12, a full turn, which looks the same as 0.
    m_hourAngle = m_minuteAngle / 12.0f + float(hour12) / 12.0f * 360.0f * pi / 180.0f;
    update();
}

void MDVClockView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_face.isNull()) {
        painter.drawPixmap(rect(), m_face);
    } else {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
    drawHand(painter, m_hourHand, kHourHandSize, Qt::black, 1, m_hourAngle);
    drawHand(painter, m_minHand, kMinHandSize, Qt::gray, 0, m_minuteAngle);
}

void MDVClockView::drawHand(QPainter& painter, const QPixmap& image, QSize size, const QColor& fallback,
                            qreal cornerRadius, float angle) {
    painter.save();
    // The hand hangs from the centre; half a turn more points it at 12 o'clock for angle 0.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(qreal(angle) * 180.0 / std::numbers::pi + 180.0);
    const QRectF handRect(-size.width() / 2.0, 0, size.width(), size.height());
    if (!image.isNull()) {
        painter.drawPixmap(handRect, image, QRectF(image.rect()));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fallback);
        // Fallback corners are 1 for the hour hand and 0, square, for the minute hand.
        painter.drawRoundedRect(handRect, cornerRadius, cornerRadius);
    }
    // Restores the transform so the next hand starts from unrotated coordinates.
    painter.restore();
}
