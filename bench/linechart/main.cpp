// The 90-day trend chart. First the road a person waits on: on the loaded landscape chart screen, a tap on
// "季" (the last 90 days) with 500 to 5,000 glucose and blood-pressure readings until the chart is drawn,
// against the same work done plainly (each reading's time text compared with the window's bounds, its value
// drawn as a polyline with a marker in a chart-sized picture). Target: at most 50 ms for 5,000 readings,
// growing linearly. Then, as before, one frame of the chart alone against its empty axes.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/AppSettings.h"
#include "measurements/charts/HorizontalViewController.h"
#include "measurements/charts/NewLineChartView.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Window.h"

#include <memory>

namespace {

constexpr int kFrames = 50;
constexpr int kTaps = 7;
const QSize kChartSize(458, 138); // the chart area of a 568 x 320 window

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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

// Readings spread over the 90 days before now, oldest first, as the server lists them.
QVariantList readings(int count, bool pressure) {
    const QDateTime now = platform::Clock::now().toTimeZone(platform::Clock::timeZone());
    QVariantList list;
    for (int i = 0; i < count; ++i) {
        const QDateTime at = now.addSecs(-qint64(89) * 86400 + qint64(i) * 89 * 86400 / count);
        QVariantMap r{{"acquisitionTime", at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}, {"level", 1}};
        if (pressure) {
            r.insert("systolic", 110 + i % 40);
            r.insert("diastolic", 70 + i % 20);
            r.insert("heartRate", 60 + i % 30);
        } else {
            r.insert("bloodsugar", 4.0 + (i % 80) / 10.0);
            r.insert("stage", 1 + i % 4);
        }
        list.append(r);
    }
    return list;
}

// From the tap on "季" until the screen is painted; the screen goes back to the week between taps.
double tapMs(const QVariantList& list, bool pressure) {
    auto* screen = new HorizontalViewController(Patient{});
    screen->setTypeStr(pressure ? QStringLiteral("BP") : QStringLiteral("BG"));
    auto window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    QWidget* view = window.get();
    const QString path = pressure ? HorizontalViewController::pressurePath() : HorizontalViewController::glucosePath();
    screen->NetDoOverSuccess(QVariantMap{{"success", 1}, {pressure ? "patientBpList" : "patientBsList", list}},
                             NetRequest{path, QStringLiteral("GET")});
    auto* quarter = view->findChild<platform::Button*>(QStringLiteral("windowButton90"));
    auto* week = view->findChild<platform::Button*>(QStringLiteral("windowButton7"));
    QCoreApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < kTaps; ++i) {
        week->click();
        view->repaint();
        QElapsedTimer timer;
        timer.start();
        quarter->click();
        view->repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    if (screen->charts().isEmpty())
        std::fprintf(stderr, "no chart drawn\n");
    return median(times);
}

// The same readings done plainly: times compared as text with the window's bounds, values drawn.
double plainMs(const QVariantList& list, bool pressure) {
    const QDateTime now = platform::Clock::now().toTimeZone(platform::Clock::timeZone());
    const QString end = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString start = now.addDays(-90).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString key = pressure ? QStringLiteral("systolic") : QStringLiteral("bloodsugar");
    QPixmap marker(12, 12);
    marker.fill(Qt::red);
    QImage frame(kChartSize, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int run = 0; run < kTaps; ++run) {
        QElapsedTimer timer;
        timer.start();
        QPolygonF line;
        for (const QVariant& reading : list) {
            const QVariantMap map = reading.toMap();
            const QString time = map.value(QStringLiteral("acquisitionTime")).toString();
            if (start <= time && time <= end)
                line.append(QPointF(line.size() * 0.08, map.value(key).toDouble()));
        }
        frame.fill(Qt::white);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawPolyline(line);
        for (const QPointF& p : std::as_const(line))
            painter.drawPixmap(p, marker);
        painter.end();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Requests of the screen go nowhere; its replies are handed to it directly.
    qputenv("MDV_SERVER_BASE", "http://127.0.0.1:9");
    qputenv("QT_LOGGING_RULES", "*.info=false");
    QApplication app(argc, argv);
    AppSettings::instance().load();

    std::printf("bench_linechart: a tap on \"季\" until the chart is drawn, median of %d taps\n", kTaps);
    for (bool pressure : {false, true}) {
        double at500 = 0;
        for (int count : {500, 1000, 2000, 5000}) {
            const QVariantList list = readings(count, pressure);
            const double tap = tapMs(list, pressure);
            const double plain = plainMs(list, pressure);
            if (count == 500)
                at500 = tap;
            std::printf("  %-14s %5d readings: tap %8.2f ms, plain %7.2f ms, ratio %5.2f, x%.1f of 500%s\n",
                        pressure ? "blood pressure" : "glucose", count, tap, plain, tap / plain, tap / at500,
                        count == 5000 ? " (target 50 ms, linear: x10 at most)" : "");
        }
    }

    const double empty = frameMs(0);
    const double full = frameMs(5000);
    std::printf("one frame of the chart alone, mean of %d\n", kFrames);
    std::printf("  empty axes:      %8.3f ms\n", empty);
    std::printf("  5000 readings:   %8.3f ms (budget 16 ms)\n", full);
    std::printf("  ratio 5000/empty: %.2f\n", empty > 0 ? full / empty : 0.0);
    return 0;
}
