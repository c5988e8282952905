#pragma once

#include "platform/widgets/Switch.h"

#include <QPixmap>
#include <QPointer>

class QVariantAnimation;

// A two-picture switch: one picture for on, one for off, crossfading in 0.3 s. A quick tap (0.2 s or less)
// flips it; a longer touch sets it by the side of the middle where it ends. valueChanged is sent once
// when a touch changed the state, never when the state is set by code.
class MDVSwitch : public platform::Switch {
    Q_OBJECT
public:
    static constexpr QSize kDefaultSize{50, 20};
    static constexpr double kTapSeconds = 0.2;
    static constexpr int kFadeMs = 300;

    explicit MDVSwitch(QWidget* parent = nullptr);
    explicit MDVSwitch(const QRect& frame, QWidget* parent = nullptr);

    QPixmap onImage() const { return m_onImage; }
    void setOnImage(const QPixmap& image);
    QPixmap offImage() const { return m_offImage; }
    void setOffImage(const QPixmap& image);

    void setOn(bool on, bool animated = false);
    bool isAnimating() const { return m_isAnimating; }
    // How opaque the on picture is now (the off picture is the rest).
    qreal onOpacity() const { return m_onOpacity; }
    double startTime() const { return m_startTime; }

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setUp(const QRect& frame);
    void showOn(bool animated);
    void showOff(bool animated);
    void fadeTo(qreal onOpacity, bool animated);
    bool rightOfMiddle(const QMouseEvent* event) const;

    QPixmap m_onImage;
    QPixmap m_offImage;
    qreal m_onOpacity = 0;
    bool m_isAnimating = false;
    bool m_tracking = false;
    bool m_stateBeforeTouch = false;
    double m_startTime = 0;
    QPointer<QVariantAnimation> m_fade;
};
