// Draws a 90-day glucose chart of 5,000 readings and the same chart's empty axes, as the trend chart
// screen lays them out in landscape, and prints the time of one frame of each and their ratio. One frame
// of the full chart should fit in 16 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

#include "measurements/charts/NewLineChartView.h"

namespace {

constexpr int kFrames = 50;
const QSize kChartSize(458, 138); // the chart area of a 568 x 320 window

double frameMs(int readings) {
    NewLineChartView chart(QRect(QPoint(0, 0), kChartSize));
    chart.setVDesc({"0", "4", "8", "12", "16", "20"});
    chart.setVInterval(kChartSize.height() / 6);
    chart.setSepInerval(4);
    QList<QPointF> points;
    const qreal step = readings > 1 ? std::min<qreal>(40, qreal(kChartSize.width() - 70) / (readings - 1)) : 40;
    for (int i = 0; i < readings; ++i)
        points.append(QPointF(60 + i * step, 3 + (i * 37 % 150) / 10.0));
    chart.setArray(points);
    QImage frame(kChartSize, QImage::Format_ARGB32_Premultiplied);
    chart.render(&frame); // warm up: pictures rendered once
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kFrames; ++i) {
        frame.fill(Qt::white);
        chart.render(&frame);
    }
    return timer.nsecsElapsed() / 1e6 / kFrames;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double empty = frameMs(0);
    const double full = frameMs(5000);
    std::printf("bench_linechart: one frame, mean of %d\n", kFrames);
    std::printf("  empty axes:      %8.3f ms\n", empty);
    std::printf("  5000 readings:   %8.3f ms (budget 16 ms)\n", full);
    std::printf("  ratio 5000/empty: %.2f\n", empty > 0 ? full / empty : 0.0);
    return 0;
}
