#pragma once

#include "platform/Button.h"

// A button with its own background colour per state (normal, highlighted, disabled, selected) and its own
// radius per corner. Without radii a state's colour becomes the view's background colour; with any corner
// rounded the view's background turns clear and the button paints the colour as a rounded shape.
class CDBaseButton : public platform::Button {
    Q_OBJECT
public:
    // All radii 0, the normal colour clear.
    explicit CDBaseButton(QWidget* parent = nullptr);
    // All radii the given value, no colour.
    CDBaseButton(qreal radius, QWidget* parent);

    void initRadius(qreal radius);
    qreal getRadius() const { return m_radius; }
    // Sets all corners and applies the current state's colour again.
    void setRadius(qreal radius);
    qreal getLTRadius() const { return m_ltRadius; }
    qreal getRTRadius() const { return m_rtRadius; }
    qreal getLBRadius() const { return m_lbRadius; }
    qreal getRBRadius() const { return m_rbRadius; }
    void setLTRadius(qreal radius) { m_ltRadius = radius; }
    void setRTRadius(qreal radius) { m_rtRadius = radius; }
    void setLBRadius(qreal radius) { m_lbRadius = radius; }
    void setRBRadius(qreal radius) { m_rbRadius = radius; }
    bool hasRadius() const;

    // Stores the state's colour and applies it now, whatever the state.
    void setBackgroundColor(const QColor& color);
    void setHighlightedBackgroundColor(const QColor& color);
    void setDisabledBackgroundColor(const QColor& color);
    void setSelectedBackgroundColor(const QColor& color);
    // Stores the colour; applies it only while the button is in that state. Combined states are ignored.
    void setBackgroundColor(const QColor& color, int state);
    // The stored colour of highlighted, disabled or selected; the normal colour for any other value.
    QColor backgroundColorForState(int state) const;

    void setHighlighted(bool highlighted);
    void setSelected(bool selected);

    // The colour the button paints itself (invalid when the view's own background shows).
    QColor paintedColor() const { return m_paintedColor; }

    bool imageAlignRight() const { return m_imageAlignRight; }
    void setImageAlignRight(bool right) { m_imageAlignRight = right; }

protected:
    void paintBackground(QPainter& painter) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColor(const QColor& color);
    static bool isClear(const QColor& color) { return !color.isValid() || color.alpha() == 0; }

    QColor m_normal;
    QColor m_highlighted;
    QColor m_disabled;
    QColor m_selected;
    QColor m_paintedColor;
    qreal m_radius = 0;
    qreal m_ltRadius = 0;
    qreal m_rtRadius = 0;
    qreal m_lbRadius = 0;
    qreal m_rbRadius = 0;
    bool m_imageAlignRight = false;
};
