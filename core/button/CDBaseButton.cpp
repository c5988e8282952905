/*
 * Keeps one background colour per button state and, whenever a colour is applied, picks who draws
 * it. With no rounded corner, or a clear colour, the base button's background takes the colour.
 * Otherwise that background is cleared and paintBackground fills a rounded path. Press, release,
 * selection and enable changes switch to the matching stored colour, but only once a normal colour
 * exists that is valid and not fully transparent.
 */
#include "core/button/CDBaseButton.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

CDBaseButton::CDBaseButton(QWidget* parent) : platform::Button(parent) {
    initRadius(0);
    setBackgroundColor(QColor(Qt::transparent));
    connect(this, &QAbstractButton::pressed, this, [this] { setHighlighted(true); });
    connect(this, &QAbstractButton::released, this, [this] { setHighlighted(false); });
}

CDBaseButton::CDBaseButton(qreal radius, QWidget* parent) : platform::Button(parent) {
    initRadius(radius);
    connect(this, &QAbstractButton::pressed, this, [this] { setHighlighted(true); });
    connect(this, &QAbstractButton::released, this, [this] { setHighlighted(false); });
}

void CDBaseButton::initRadius(qreal radius) {
    m_radius = m_ltRadius = m_rtRadius = m_lbRadius = m_rbRadius = radius;
}

void CDBaseButton::setRadius(qreal radius) {
    // When the value equals m_radius, corners set one by one are kept. The switch still runs, so
    // the choice between painting the colour and using the view background is made again for the
    // current radii.
    if (radius != m_radius)
        initRadius(radius);
    switch (currentState()) {
    case Normal: setBackgroundColor(m_normal); break;
    case Highlighted: setHighlightedBackgroundColor(m_highlighted); break;
    case Disabled: setDisabledBackgroundColor(m_disabled); break;
    case Selected: setSelectedBackgroundColor(m_selected); break;
    }
}

bool CDBaseButton::hasRadius() const {
    return m_ltRadius > 0 || m_rtRadius > 0 || m_lbRadius > 0 || m_rbRadius > 0;
}

void CDBaseButton::applyColor(const QColor& color) {
    // Example: radius 6 with opaque blue puts blue in m_paintedColor and makes the view background
    // transparent. Radius 0, or a colour with alpha 0, leaves m_paintedColor invalid, so
    // paintBackground adds no fill.
    if (hasRadius() && !isClear(color)) {
        m_paintedColor = color;
        platform::Button::setBackgroundColor(Qt::transparent);
    } else {
        m_paintedColor = QColor();
        platform::Button::setBackgroundColor(color.isValid() ? color : QColor(Qt::transparent));
    }
    update();
}

void CDBaseButton::setBackgroundColor(const QColor& color) {
    m_normal = color;
    applyColor(color);
}

void CDBaseButton::setHighlightedBackgroundColor(const QColor& color) {
    m_highlighted = color;
    applyColor(color);
}

void CDBaseButton::setDisabledBackgroundColor(const QColor& color) {
    m_disabled = color;
    applyColor(color);
}

void CDBaseButton::setSelectedBackgroundColor(const QColor& color) {
    m_selected = color;
    applyColor(color);
}

void CDBaseButton::setBackgroundColor(const QColor& color, int state) {
    const bool now = int(currentState()) == state;
    switch (state) {
    // For a state other than the current one, only the stored colour changes, so the look stays
    // the same until that state is entered.
    case Normal: now ? setBackgroundColor(color) : void(m_normal = color); break;
    case Highlighted: now ? setHighlightedBackgroundColor(color) : void(m_highlighted = color); break;
    case Disabled: now ? setDisabledBackgroundColor(color) : void(m_disabled = color); break;
    case Selected: now ? setSelectedBackgroundColor(color) : void(m_selected = color); break;
    default: break;
    }
}

QColor CDBaseButton::backgroundColorForState(int state) const {
    switch (state) {
    case Highlighted: return m_highlighted;
    case Disabled: return m_disabled;
    case Selected: return m_selected;
    default: return m_normal;
    }
}

void CDBaseButton::setHighlighted(bool highlighted) {
    if (highlighted != isDown())
        setDown(highlighted);
    if (isClear(m_normal))
        return;
    if (!highlighted) {
        applyColor(m_normal);
        return;
    }
    // Without a highlighted colour the normal one is copied in, so a press shows no change of
    // colour.
    if (!m_highlighted.isValid())
        m_highlighted = m_normal;
    applyColor(m_highlighted);
}

void CDBaseButton::setSelected(bool selected) {
    platform::Button::setSelected(selected);
    if (isClear(m_normal))
        return;
    if (!selected) {
        applyColor(m_normal);
        return;
    }
    if (!m_selected.isValid())
        m_selected = m_normal;
    applyColor(m_selected);
}

// Enabling and disabling (setEnabled) land here.
void CDBaseButton::changeEvent(QEvent* event) {
    platform::Button::changeEvent(event);
    if (event->type() != QEvent::EnabledChange || isClear(m_normal))
        return;
    if (isEnabled()) {
        applyColor(m_normal);
        return;
    }
    // The first disable with no disabled colour stores a light grey, which later disables reuse.
    if (!m_disabled.isValid())
        m_disabled = QColor(205, 205, 205);
    applyColor(m_disabled);
}

void CDBaseButton::paintBackground(QPainter& painter) {
    if (m_paintedColor.isValid()) {
        const QRectF r = QRectF(rect());
        const qreal w = r.width(), h = r.height();
        // Each corner is capped at half the shorter side. On a 100 by 30 button a radius of 20
        // becomes 15, which gives fully round ends.
        const qreal limit = std::min(w, h) / 2;
        const qreal lt = std::min(m_ltRadius, limit), rt = std::min(m_rtRadius, limit);
        const qreal lb = std::min(m_lbRadius, limit), rb = std::min(m_rbRadius, limit);
        QPainterPath path;
        // The path runs clockwise from the end of the top-left corner. Each arcTo sweeps -90
        // degrees through a quarter circle inside a square twice the corner's radius.
        path.moveTo(lt, 0);
        path.lineTo(w - rt, 0);
        path.arcTo(w - 2 * rt, 0, 2 * rt, 2 * rt, 90, -90);
        path.lineTo(w, h - rb);
        path.arcTo(w - 2 * rb, h - 2 * rb, 2 * rb, 2 * rb, 0, -90);
        path.lineTo(lb, h);
        path.arcTo(0, h - 2 * lb, 2 * lb, 2 * lb, 270, -90);
        path.lineTo(0, lt);
        path.arcTo(0, 0, 2 * lt, 2 * lt, 180, -90);
        path.closeSubpath();
        painter.fillPath(path, m_paintedColor);
    }
    platform::Button::paintBackground(painter);
}
