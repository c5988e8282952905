// The line chart: values stand on the grid lines of their value, a fixed distance apart from the axis; dots
// and lines are drawn where the chart says; axis numbers read as whole numbers; a long plot scrolls under
// a drag while the axis stays.
#include "platform/LineChart.h"
#include "platform/widgets/ScrollView.h"
#include "tests/support/platform/PlatformEnvironment.h"

#include <QImage>
#include <QtTest>

using platform::LineChart;

namespace {
// The scale of a chart `height` high with `steps` grid steps from `minimum` by `interval`, the spacing
// leaving `spare` steps of room, as the measurement charts set it up.
void setScale(LineChart& chart, qreal minimum, qreal interval, int steps, qreal spare, int height) {
    chart.resize(300, height);
    chart.setRange(minimum, minimum + steps * interval, interval);
    QStringList labels;
    for (int k = 0; k <= steps; ++k)
        labels << QString::asprintf("%f", minimum + k * interval);
    chart.setYAxisLabels(labels);
    chart.setAxisWidth(39);
    chart.setHorizontalLineSpacing(height / (steps + spare));
    chart.setVerticalElementCount(steps);
}

QImage render(LineChart& chart) {
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QList<qreal> ramp(int count, qreal from, qreal step) {
    QList<qreal> values;
    for (int i = 0; i < count; ++i)
        values << from + i * step;
    return values;
}
} // namespace

class LineChartTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }

    void valuesStandOnTheirGridLines_data() {
        QTest::addColumn<qreal>("minimum");
        QTest::addColumn<qreal>("interval");
        QTest::addColumn<int>("steps");
        QTest::addColumn<qreal>("spare");
        QTest::newRow("heart rate 40 to 110") << 40.0 << 10.0 << 7 << 0.8;
        QTest::newRow("glucose 0 to 20") << 0.0 << 2.0 << 10 << 0.9;
    }
    void valuesStandOnTheirGridLines() {
        QFETCH(qreal, minimum);
        QFETCH(qreal, interval);
        QFETCH(int, steps);
        QFETCH(qreal, spare);
        LineChart chart;
        setScale(chart, minimum, interval, steps, spare, 312);
        const qreal spacing = 312 / (steps + spare);
        // The grid sits in the middle: the room left over is shared above and below.
        QVERIFY(qAbs(chart.gridLineY(steps) - spare * spacing / 2) < 0.01);
        QVERIFY(qAbs(chart.gridLineY(0) - (312 - spare * spacing / 2)) < 0.01);
        for (int k = 0; k <= steps; ++k)
            QVERIFY(qAbs(chart.valueY(minimum + k * interval) - chart.gridLineY(k)) < 0.01);
        // Between two lines, in proportion; outside the range, past the ends.
        QVERIFY(qAbs(chart.valueY(minimum + interval / 2) - (chart.gridLineY(0) - spacing / 2)) < 0.01);
        QVERIFY(chart.valueY(minimum + (steps + 1) * interval) < chart.gridLineY(steps));
        QVERIFY(chart.valueY(minimum - interval) > chart.gridLineY(0));
    }

    void axisLabelsReadAsNumbers_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "40.000000" << "40";
        QTest::newRow("zero") << "0.000000" << "0";
        QTest::newRow("half") << "2.500000" << "2.5";
        QTest::newRow("text") << "高" << "高";
    }
    void axisLabelsReadAsNumbers() {
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QCOMPARE(LineChart::shownLabel(label), shown);
    }

    void drawsDotsAndLinesWhereItPlacesThem() {
        LineChart chart;
        setScale(chart, 40, 10, 7, 0.8, 312);
        chart.addPlot({{60, 100, 80}, QColor(0xB9, 0xE8, 0x55), 1.5});
        chart.addPlot({{50}, QColor(Qt::blue), 1});
        chart.setXAxisLabels({"", "", ""});

        // Fifty points apart, the first fifty right of the axis.
        QCOMPARE(chart.pointPosition(0, 0).x(), 39.0 + 50);
        QCOMPARE(chart.pointPosition(0, 2).x(), 39.0 + 150);
        QCOMPARE(chart.pointPosition(0, 1).y(), chart.gridLineY(6));
        QCOMPARE(chart.pointPosition(1, 0), QPointF(39 + 50, chart.valueY(50)));
        QCOMPARE(chart.pointPosition(0, 3), QPointF());
        QCOMPARE(chart.pointPosition(2, 0), QPointF());

        const QImage image = render(chart);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(image.pixelColor(chart.pointPosition(0, i).toPoint()), QColor(0xB9, 0xE8, 0x55));
        QCOMPARE(image.pixelColor(chart.pointPosition(1, 0).toPoint()), QColor(Qt::blue));
        // The line joins the dots: halfway between the first two values.
        const QPointF middle = (chart.pointPosition(0, 0) + chart.pointPosition(0, 1)) / 2;
        QVERIFY(image.pixelColor(middle.toPoint()).blue() < 160);
        // Nothing is plotted past the last value.
        QCOMPARE(image.pixelColor(QPoint(39 + 200, int(chart.valueY(85)))), QColor(Qt::white));
    }

    void aLongPlotScrollsUnderADragAndTheAxisStays() {
        LineChart chart;
        setScale(chart, 0, 2, 10, 0.9, 300);
        chart.addPlot({ramp(12, 1, 1.5), QColor(Qt::red), 1.5});
        chart.show();
        QCOMPARE(chart.plotWidth(), 13 * 50.0);
        const QImage before = render(chart);
        const QPointF first = chart.pointPosition(0, 0);

        chart.plotArea()->dragBy(QPoint(-120, 0));
        QTRY_COMPARE(chart.pointPosition(0, 0).x(), first.x() - 120);
        QCOMPARE(chart.pointPosition(0, 0).y(), first.y());
        const QImage after = render(chart);
        QCOMPARE(after.pixelColor(chart.pointPosition(0, 3).toPoint()), QColor(Qt::red));
        // The axis column with its labels is drawn as before.
        QCOMPARE(after.copy(0, 0, 39, 300), before.copy(0, 0, 39, 300));
    }

    void aShortPlotDoesNotScroll() {
        LineChart chart;
        setScale(chart, 0, 2, 10, 0.9, 300);
        chart.addPlot({{5, 6}, QColor(Qt::red), 1.5});
        chart.show();
        const QPointF first = chart.pointPosition(0, 0);
        chart.plotArea()->dragBy(QPoint(-120, 0));
        QTRY_COMPARE(chart.pointPosition(0, 0), first);
    }
};

QTEST_MAIN(LineChartTest)
#include "tst_linechart.moc"
