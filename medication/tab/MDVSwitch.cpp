/*
 * Implements the picture switch: the on state lives in platform::Switch, while m_onOpacity, moved
 * by fadeTo, decides how the two pictures blend in paintEvent. A touch is tracked from press to
 * release; moves only preview a side, and release sets the state through setOn and emits
 * valueChanged when it differs from the state at press.
 */
#include "medication/tab/MDVSwitch.h"

#include "platform/Clock.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

MDVSwitch::MDVSwitch(QWidget* parent) : platform::Switch(parent) {
    setUp(QRect(QPoint(0, 0), kDefaultSize));
}

MDVSwitch::MDVSwitch(const QRect& frame, QWidget* parent) : platform::Switch(parent) {
    setUp(frame.isEmpty() ? QRect(QPoint(0, 0), kDefaultSize) : frame);
}

void MDVSwitch::setUp(const QRect& frame) {
    setFixedSize(frame.size());
    move(frame.topLeft());
    // The base setter is used, so the switch starts off with no fade.
    platform::Switch::setOn(false);
    m_onOpacity = 0;
    m_isAnimating = false;
}

void MDVSwitch::setOnImage(const QPixmap& image) {
    m_onImage = image;
    update();
}

void MDVSwitch::setOffImage(const QPixmap& image) {
    m_offImage = image;
    update();
}

void MDVSwitch::setOn(bool on, bool animated) {
    platform::Switch::setOn(on);
    if (on)
        showOn(animated);
    else
        showOff(animated);
}

void MDVSwitch::showOn(bool animated) {
    fadeTo(1.0, animated);
}

void MDVSwitch::showOff(bool animated) {
    fadeTo(0.0, animated);
}

void MDVSwitch::fadeTo(qreal onOpacity, bool animated) {
    if (m_fade) {
        m_fade->stop();
        // The replaced fade is stopped first so its valueChanged no longer writes m_onOpacity.
        m_fade->deleteLater();
    }
    // Both sides get 1 added because qFuzzyCompare handles values near 0 badly; an unanimated
    // call, or one already at the target, jumps there at once.
    if (!animated || qFuzzyCompare(m_onOpacity + 1, onOpacity + 1)) {
        m_isAnimating = false;
        m_onOpacity = onOpacity;
        update();
        return;
    }
    // A new fade starts from wherever the running one got to.
    m_isAnimating = true;
    auto* fade = new QVariantAnimation(this);
    fade->setStartValue(m_onOpacity);
    fade->setEndValue(onOpacity);
    fade->setDuration(kFadeMs);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_onOpacity = v.toReal();
        update();
    });
    connect(fade, &QVariantAnimation::finished, this, [this, fade] {
        // Only the fade that is still current clears the state; an older one finishing leaves a
        // newer fade's state alone.
        if (m_fade == fade) {
            m_isAnimating = false;
            m_fade = nullptr;
        }
        fade->deleteLater();
    });
    m_fade = fade;
    fade->start();
}

bool MDVSwitch::rightOfMiddle(const QMouseEvent* event) const {
    return event->position().x() > width() / 2.0;
}

void MDVSwitch::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    m_tracking = true;
    m_stateBeforeTouch = isOn();
    m_startTime = double(platform::Clock::now().toMSecsSinceEpoch()) / 1000.0;
}

void MDVSwitch::mouseMoveEvent(QMouseEvent* event) {
    if (!m_tracking) {
        event->ignore();
        return;
    }
    event->accept();
    // Previews the side under the finger by fading; the state itself is not set until release.
    if (rightOfMiddle(event))
        showOn(true);
    else
        showOff(true);
}

void MDVSwitch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_tracking) {
        event->ignore();
        return;
    }
    event->accept();
    m_tracking = false;
    const double now = double(platform::Clock::now().toMSecsSinceEpoch()) / 1000.0;
    const bool tap = now - m_startTime <= kTapSeconds;
    // Pressed at 10.00 s and released at 10.15 s is a tap and flips the state; released at 10.50 s
    // on the left half sets it off.
    const bool newState = tap ? !m_stateBeforeTouch : rightOfMiddle(event);
    setOn(newState, true);
    if (newState != m_stateBeforeTouch)
        emit valueChanged(newState);
}

void MDVSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled())
        painter.setOpacity(0.5);
    const qreal base = painter.opacity();
    // Each picture at its own size, centred.
    auto draw = [&](const QPixmap& image, qreal opacity) {
        if (image.isNull() || opacity <= 0)
            return;
        const QSizeF s = image.deviceIndependentSize();
        const QRectF target((width() - s.width()) / 2.0, (height() - s.height()) / 2.0, s.width(),
                            s.height());
        painter.setOpacity(base * opacity);
        painter.drawPixmap(target, image, QRectF(image.rect()));
    };
    // Mid-fade at onOpacity 0.4 the off picture is drawn at 0.6 and the on picture at 0.4, both
    // scaled by the halved base when disabled.
    draw(m_offImage, 1.0 - m_onOpacity);
    draw(m_onImage, m_onOpacity);
}
