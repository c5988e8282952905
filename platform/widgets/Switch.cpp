/*
 * Draws an on/off toggle as a rounded track with a white circular thumb, and turns a left-button
 * press followed by a release inside the widget into a flip that emits valueChanged. setOn and
 * setOnTintColor change state and repaint without emitting, so only the mouse path notifies
 * listeners.
 */
#include "platform/widgets/Switch.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace platform {

namespace {
const QColor kOffBorderColor(0xE5, 0xE5, 0xE5);
constexpr qreal kThumbMargin = 2;
} // namespace

Switch::Switch(QWidget* parent) : QWidget(parent) {
    setFixedSize(51, 31);
}

// An unchanged value returns early, so no repaint is queued.
void Switch::setOn(bool on, bool) {
    if (m_on == on)
        return;
    m_on = on;
    update();
}

void Switch::setOnTintColor(const QColor& color) {
    m_onTintColor = color;
    update();
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    // A pen is centred on the path, so the 0.75 inset keeps the 1.5-wide off-state border wholly
    // inside the widget.
    const QRectF track = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const qreal radius = track.height() / 2;
    if (m_on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_onTintColor);
    } else {
        painter.setPen(QPen(kOffBorderColor, 1.5));
        painter.setBrush(Qt::white);
    }
    painter.drawRoundedRect(track, radius, radius);

    // At the fixed 31-pixel height the thumb is 27 across; on, x = 51 - 2 - 27 = 22, off, x = 2.
    const qreal diameter = height() - 2 * kThumbMargin;
    const qreal x = m_on ? width() - kThumbMargin - diameter : kThumbMargin;
    const QRectF thumb(x, kThumbMargin, diameter, diameter);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(thumb);
}

void Switch::mousePressEvent(QMouseEvent* event) {
    // Only an accepted left press makes the matching release come here; other buttons pass to the
    // parent.
    m_pressed = event->button() == Qt::LeftButton;
    event->setAccepted(m_pressed);
}

void Switch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // std::exchange clears the press flag in every case, so a flip needs a press seen here and a
    // release that lands inside.
    if (!std::exchange(m_pressed, false) || !rect().contains(event->position().toPoint()))
        return;
    m_on = !m_on;
    update();
    emit valueChanged(m_on);
}

} // namespace platform
