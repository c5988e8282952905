// The donut chart: which slice a point falls on (with slices moved out), what titles it shows under each
// mode, and that it draws each slice where the hit test finds it.
#include "platform/widgets/RingChart.h"
#include "tests/support/platform/PlatformEnvironment.h"

#include <QImage>
#include <QtTest>

using platform::RingChart;

namespace {
// 320 x 240 with its centre at (160, 120): half the ring on the right, then the lower and the upper left
// quarters.
void fill(RingChart& chart) {
    // The ring spans radius 60 to 80 around the centre (160, 120), and values 0.5, 0.25 and 0.25
    // split it into a half and two quarters. Only B has its last field true, and B is the slice
    // the OnlyAsked title mode shows.
    chart.resize(320, 240);
    chart.setOuterRadius(80);
    chart.setInnerRadius(60);
    chart.addSlice({0.5, Qt::red, 0, QStringLiteral("A"), false});
    chart.addSlice({0.25, Qt::green, 0, QStringLiteral("B"), true});
    chart.addSlice({0.25, Qt::blue, 0, QStringLiteral("C"), false});
}

QImage render(RingChart& chart) {
    // Cleared to transparent so pixels the chart leaves unpainted read alpha 0; render draws the
    // widget into the image without showing it.
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    chart.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

class RingChartTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }

    void sliceAtPoint_data() {
        QTest::addColumn<qreal>("offsetOfFirst");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("slice");
        // (230, 120) is 70 straight right of the centre, inside the ring and in A. (110, 170) and
        // (110, 70) are about 70.7 away, down-left and up-left.
        QTest::newRow("right half") << 0.0 << QPointF(230, 120) << 0;
        QTest::newRow("lower left") << 0.0 << QPointF(110, 170) << 1;
        QTest::newRow("upper left") << 0.0 << QPointF(110, 70) << 2;
        QTest::newRow("hole") << 0.0 << QPointF(160, 120) << -1;
        // 219 and 241 are 59 and 81 from the centre: just inside the hole and just past the rim.
        QTest::newRow("inside the inner edge") << 0.0 << QPointF(219, 120) << -1;
        QTest::newRow("past the outer edge") << 0.0 << QPointF(241, 120) << -1;
        // Moved out 20, A spans 80 to 100 from the centre along its middle direction. 255 is 95
        // out and hits it; 225 is 65 out and lands in the space it left.
        QTest::newRow("moved out: its new place") << 20.0 << QPointF(255, 120) << 0;
        QTest::newRow("moved out: the gap it leaves") << 20.0 << QPointF(225, 120) << -1;
    }
    void sliceAtPoint() {
        QFETCH(qreal, offsetOfFirst);
        QFETCH(QPointF, point);
        QFETCH(int, slice);
        RingChart chart;
        fill(chart);
        chart.setSliceOffset(0, offsetOfFirst);
        QCOMPARE(chart.sliceAtPoint(point), slice);
    }

    void emptyChartHasNoSlices() {
        RingChart chart;
        chart.resize(320, 240);
        QCOMPARE(chart.sliceAtPoint(QPointF(230, 120)), -1);
        // A zero-value slice covers no angle, so it is never hit and paints nothing.
        chart.addSlice({0, Qt::red, 0, QString(), false});
        QCOMPARE(chart.sliceAtPoint(QPointF(230, 120)), -1);
        QCOMPARE(render(chart).pixelColor(230, 120).alpha(), 0);
    }

    void titlesFollowTheMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("provider");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("never") << int(RingChart::TitleMode::Never) << false << QStringList{"", "", ""};
        // OnlyAsked shows only B's title, the one slice added with its last field true. Never
        // shows none and Always shows all three.
        QTest::newRow("only asked") << int(RingChart::TitleMode::OnlyAsked) << false << QStringList{"", "B", ""};
        QTest::newRow("always") << int(RingChart::TitleMode::Always) << false << QStringList{"A", "B", "C"};
        // The provider's return value replaces each shown title.
        QTest::newRow("always, provided") << int(RingChart::TitleMode::Always) << true
                                          << QStringList{"A!", "B!", "C!"};
    }
    void titlesFollowTheMode() {
        QFETCH(int, mode);
        QFETCH(bool, provider);
        QFETCH(QStringList, titles);
        RingChart chart;
        fill(chart);
        chart.setTitleMode(RingChart::TitleMode(mode));
        if (provider)
            chart.setTitleProvider([](const RingChart::Slice& s) { return s.title + QLatin1Char('!'); });
        for (int i = 0; i < titles.size(); ++i)
            QCOMPARE(chart.shownTitle(i), titles.at(i));
    }

    void drawsEachSliceWhereItIsHit() {
        RingChart chart;
        fill(chart);
        QImage image = render(chart);
        // These are the hit-test points, so drawing and hit testing agree on where each slice
        // lies.
        QCOMPARE(image.pixelColor(230, 120), QColor(Qt::red));
        QCOMPARE(image.pixelColor(110, 170), QColor(Qt::green));
        QCOMPARE(image.pixelColor(110, 70), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(160, 120).alpha(), 0);

        chart.setSliceOffset(0, 20);
        image = render(chart);
        QCOMPARE(image.pixelColor(255, 120), QColor(Qt::red));
        QCOMPARE(image.pixelColor(225, 120).alpha(), 0);
        // A middle angle of 90 for the right half fits its offset moving it right along the x
        // axis, which makes 255 red.
        QCOMPARE(chart.middleAngle(0), 90.0);
    }
};

QTEST_MAIN(RingChartTest)
#include "tst_ringchart.moc"
