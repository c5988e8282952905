#pragma once

#include "platform/widgets/RingChart.h"

#include <QPoint>

// A nutrient slice: value, colour, offset and the title the nutrition tab gives it.
using MyPieElement = platform::RingChart::Slice;

// The nutrition tab's donut: a ring of 80-point outer and 60-point inner radius; a tap on a slice pulls it
// 20 points out and puts any other back, a tap on the pulled-out slice puts it back.
class Example2PieView : public platform::RingChart {
    Q_OBJECT
public:
    static constexpr qreal kPulledOut = 20;

    explicit Example2PieView(QWidget* parent = nullptr);

    // The tap at a point of the view: what a finished one-finger tap does.
    void handleTap(QPointF point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setup();

    QPoint m_pressAt;
    bool m_tracking = false;
};
