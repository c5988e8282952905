// The line chart as a person sees it: each reading's marker on the scale row of its value (checked on the
// rendered pixels), the scale only on the view that carries it, and the value popup of a tapped marker.
#include "measurements/charts/NewLineChartView.h"
#include "tests/support/platform/PlatformEnvironment.h"

#include <QLabel>
#include <QtTest>

namespace {

// Eight pressure labels 20 apart; makeChart passes the step 20 with them.
const QStringList kPressureScale{"40", "60", "80", "100", "120", "140", "160", "180"};
// Six glucose labels 4 apart, used with the step 4.
const QStringList kGlucoseScale{"0", "4", "8", "12", "16", "20"};

// Markers of the default type are tested as red, those of type "MMM" as blue.
bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 140 && qBlue(c) < 140; }
bool isBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 120; }

// The middle of the marker-coloured run in column x, or -1 when the column has none.
qreal markerMiddle(const QImage& image, int x, bool (*colour)(QRgb)) {
    // top is the first matching pixel down the column and bottom the last, so the run spans any
    // gaps. The middle is (top + bottom + 1) / 2: rows 10 to 14 give 12.5, the centre of those
    // five pixels.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (colour(image.pixel(x, y))) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    return top < 0 ? -1 : (top + bottom + 1) / 2.0;
}

// The row of the scale text's middle, found as the inked pixels left of the grid.
qreal scaleTextMiddle(const QImage& image, int rowTop, int rowBottom) {
    int top = -1, bottom = -1;
    // Only columns 0 to 27 are searched, taken as the scale strip left of the grid; a grey level
    // under 200 counts as ink, and a row stops at its first inked pixel.
    for (int y = qMax(0, rowTop); y < qMin(image.height(), rowBottom); ++y) {
        for (int x = 0; x < 28; ++x) {
            if (qGray(image.pixel(x, y)) < 200) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? -1 : (top + bottom + 1) / 2.0;
}

NewLineChartView* makeChart(QWidget* parent, const QSize& size, const QStringList& scale, int step,
                            const QList<QPointF>& points, const QString& type = {}) {
    // Each chart covers its parent from the origin, so chart and image coordinates agree.
    auto* chart = new NewLineChartView(QRect(QPoint(0, 0), size), parent);
    chart->setTypeStr(type);
    chart->setVDesc(scale);
    // The row spacing is the height split evenly over the labels in whole pixels: 138 / 8 = 17 for
    // pressure, 138 / 6 = 23 for glucose.
    chart->setVInterval(size.height() / int(scale.size()));
    chart->setSepInerval(step);
    chart->setArray(points);
    return chart;
}

QImage render(QWidget* widget) {
    // The white fill leaves unpainted pixels neither marker-coloured nor inked.
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

} // namespace

class LineChartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }

    // Every value that has a scale row is drawn on that row, whatever the chart's height.
    void markersStandOnTheirScaleRows_data() {
        QTest::addColumn<QStringList>("scale");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("type");
        QTest::newRow("pressure, 138 high") << kPressureScale << 20 << 138 << "MMM";
        QTest::newRow("pressure, 320 high") << kPressureScale << 20 << 320 << "MMM";
        QTest::newRow("heart rate, 201 high") << kPressureScale << 20 << 201 << "MMM";
        QTest::newRow("glucose, 138 high") << kGlucoseScale << 4 << 138 << "";
        QTest::newRow("glucose, 250 high") << kGlucoseScale << 4 << 250 << "";
    }
    void markersStandOnTheirScaleRows() {
        QFETCH(QStringList, scale);
        QFETCH(int, step);
        QFETCH(int, height);
        QFETCH(QString, type);
        QList<QPointF> points;
        // One reading per label, 40 apart from x 60, each valued at its label, so each marker
        // belongs exactly on a scale row.
        for (int i = 0; i < scale.size(); ++i)
            points.append(QPointF(60 + 40 * i, scale.at(i).toDouble()));
        QWidget area;
        area.resize(420, height);
        NewLineChartView* chart = makeChart(&area, area.size(), scale, step, points, type);
        const QImage image = render(&area);
        // An "MMM" chart draws blue markers, any other type red ones.
        const auto colour = type == "MMM" ? isBlue : isRed;
        for (int i = 0; i < scale.size(); ++i) {
            // The label is searched from 6 above to 7 below its row.
            const qreal textMiddle = scaleTextMiddle(image, int(chart->rowHeight(i)) - 6, int(chart->rowHeight(i)) + 7);
            const qreal marker = markerMiddle(image, int(points.at(i).x()), colour);
            // The marker must be within half a pixel of its row and within 1.5 pixels of its
            // label's middle.
            QVERIFY2(qAbs(marker - chart->rowHeight(i)) <= 0.5,
                     qPrintable(QString("value %1 drawn at %2, its row at %3").arg(scale.at(i)).arg(marker).arg(chart->rowHeight(i))));
            QVERIFY2(qAbs(marker - textMiddle) <= 1.5,
                     qPrintable(QString("value %1 drawn at %2, its label at %3").arg(scale.at(i)).arg(marker).arg(textMiddle)));
        }
    }

    void valueBetweenRowsStandsInBetween() {
        QWidget area;
        area.resize(300, 160);
        NewLineChartView* chart = makeChart(&area, area.size(), kGlucoseScale, 4, {{60, 6}});
        const qreal marker = markerMiddle(render(&area), 60, isRed);
        // 6 lies halfway between the 4 and 8 rows, so its marker is expected midway between rows 1
        // and 2.
        QVERIFY(qAbs(marker - (chart->rowHeight(1) + chart->rowHeight(2)) / 2) <= 0.5);
    }

    // Systolic under diastolic: one scale, both markers.
    void overlaidPressureViewsShowOneScaleAndBothMarkers() {
        QWidget area;
        area.resize(300, 160);
        // The "HHH" chart draws red markers under the blue "MMM" one, both over the same area.
        NewLineChartView* systolic = makeChart(&area, area.size(), kPressureScale, 20, {{60, 120}, {100, 140}}, "HHH");
        makeChart(&area, area.size(), kPressureScale, 20, {{60, 80}, {100, 90}}, "MMM");
        const QImage both = render(&area);
        QVERIFY(markerMiddle(both, 60, isRed) > 0);
        QVERIFY(markerMiddle(both, 100, isBlue) > 0);

        QWidget alone;
        alone.resize(300, 160);
        // Moved alone into its own area, the systolic chart draws no scale text, so the scale in
        // the combined image comes from the "MMM" chart.
        systolic->setParent(&alone);
        const QImage under = render(&alone);
        QCOMPARE(scaleTextMiddle(under, 0, under.height()), -1.0);
        QVERIFY(scaleTextMiddle(both, 0, both.height()) > 0);
    }

    void tappedMarkerShowsItsValue_data() {
        QTest::addColumn<QStringList>("scale");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<qreal>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("glucose 6.8") << kGlucoseScale << 4 << 1 << 6.8 << "6.8";
        QTest::newRow("glucose 7") << kGlucoseScale << 4 << 1 << 7.0 << "7.0";
        QTest::newRow("heart rate 72") << kPressureScale << 20 << 0 << 72.0 << "72";
    }
    void tappedMarkerShowsItsValue() {
        QFETCH(QStringList, scale);
        QFETCH(int, step);
        QFETCH(int, decimals);
        QFETCH(qreal, value);
        QFETCH(QString, shown);
        QWidget area;
        area.resize(300, 160);
        // The first reading is there only so the tapped one is the second, at x 100.
        NewLineChartView* chart = makeChart(&area, area.size(), scale, step, {{60, 10}, {100, value}});
        chart->setValueDecimals(decimals);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QVERIFY(!chart->popView()->isVisible());

        // A tap 2 pixels right and 2 up from the marker's centre still selects it.
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->markerCenter(1).toPoint() + QPoint(2, -2));
        QVERIFY(chart->popView()->isVisible());
        QCOMPARE(chart->popView()->text(), shown);
        const QPoint popCentre = chart->popView()->geometry().center() + QPoint(1, 1);
        QCOMPARE(popCentre.x(), 100);
        // The popup is centred on the marker's x and 15 pixels above its centre.
        QCOMPARE(popCentre.y(), qRound(chart->markerCenter(1).y()) - 15);

        // A tap on empty chart leaves the popup showing the same value.
        QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(200, 10));
        QCOMPARE(chart->popView()->text(), shown);
    }

    void oneReadingIsOneMarkerWithoutLine() {
        QWidget area;
        area.resize(300, 160);
        makeChart(&area, area.size(), kGlucoseScale, 4, {{60, 8}});
        const QImage image = render(&area);
        QVERIFY(markerMiddle(image, 60, isRed) > 0);
        // No red pixel from x 70 on: a single reading draws its marker only, with no line leaving
        // it.
        for (int x = 70; x < 300; ++x)
            QCOMPARE(markerMiddle(image, x, isRed), -1.0);
    }
};

QTEST_MAIN(LineChartTest)
#include "tst_line_chart.moc"
