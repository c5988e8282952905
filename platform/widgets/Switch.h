#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// The phone's on/off toggle, always 51 x 31. A tap flips it and emits valueChanged; setting it by code
// does not emit. A disabled switch is drawn faded and ignores taps.
class Switch : public QWidget {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on, bool animated = false);

    QColor onTintColor() const { return m_onTintColor; }
    void setOnTintColor(const QColor& color);

    QSize sizeHint() const override { return QSize(51, 31); }

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_on = false;
    bool m_pressed = false;
    QColor m_onTintColor = QColor(0x4C, 0xD9, 0x64);
};

} // namespace platform
