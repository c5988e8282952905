// The dial's arithmetic and drawing: where a time of day sits, which dose is drawn large, where each marker
// and icon lands on a 320 x 266 dial, and how the clock's hands turn.
#include "medication/tab/DialPosition.h"
#include "medication/tab/MDVCircleHandle.h"
#include "medication/tab/MDVClockView.h"
#include "tests/support/TestEnvironment.h"

#include <QImage>
#include <QtTest>

#include <numbers>

namespace {
// The dial used by the tab: a 320 x 266 frame with its centre at (160, 133) and a ring of radius
// 60. Position 0 therefore lands at (160, 73), and position 15 at (220, 133).
MDVCircleHandle* tabDial(QWidget* parent) {
    auto* dial = new MDVCircleHandle(QRect(0, 0, 320, 266), parent);
    dial->setLineWidth(0);
    dial->setRadius(60);
    return dial;
}

QStringList iconsFor(const QList<int>& times) {
    // Exactly as many icon names as times, so only the layout of positions is under test.
    return QStringList(times.size(), QStringLiteral("ic_medi2"));
}

// Each colour channel may differ by up to the tolerance. Alpha is not compared.
bool near(QColor c, QColor want, int tolerance = 40) {
    return qAbs(c.red() - want.red()) <= tolerance && qAbs(c.green() - want.green()) <= tolerance &&
           qAbs(c.blue() - want.blue()) <= tolerance;
}
} // namespace

class DialTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }

    void positionOfATimeOfDay_data() {
        QTest::addColumn<QString>("time");
        // A dial round is 60 steps over twelve hours, which makes each step 12 minutes. For 08:00
        // that gives 8 × 5 = 40, and 14:05 is 125 minutes past two, 125 / 12 = 10.4, so 10.
        QTest::addColumn<int>("position"); // -1: not a time of day
        QTest::newRow("midnight at the top") << "00:00:00" << 0;
        QTest::newRow("noon at the top") << "12:00:00" << 0;
        // 719 minutes and 59 seconds, divided by 12, is just under 60, so it stays on step 59.
        QTest::newRow("last second before noon") << "11:59:59" << 59;
        QTest::newRow("last second of the day") << "23:59:59" << 59;
        QTest::newRow("eight in the morning") << "08:00:00" << 40;
        QTest::newRow("eight in the evening") << "20:00:00" << 40;
        QTest::newRow("end of the same step") << "08:11:59" << 40;
        QTest::newRow("next step") << "08:12:00" << 41;
        QTest::newRow("five past two") << "14:05:00" << 10;
        // Hours, minutes and seconds may each be written with a single digit.
        QTest::newRow("single digits") << "8:5:3" << 40;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("words") << "morning" << -1;
        // Exactly three parts are required, each within its range. 24:00:00 and 08:60:00 are out
        // of range.
        QTest::newRow("no seconds") << "08:00" << -1;
        QTest::newRow("four parts") << "08:00:00:00" << -1;
        QTest::newRow("hour out of day") << "24:00:00" << -1;
        QTest::newRow("minute out of hour") << "08:60:00" << -1;
        QTest::newRow("negative") << "-1:00:00" << -1;
        QTest::newRow("letters in seconds") << "08:00:0x" << -1;
        QTest::newRow("date and time") << "2026-12-12 08:00:00" << -1;
    }
    void positionOfATimeOfDay() {
        QFETCH(QString, time);
        QFETCH(int, position);
        const std::optional<int> got = DialPosition::position(time);
        // nullopt is mapped to the -1 that the data uses for "no position".
        QCOMPARE(got.value_or(-1), position);
    }

    void theNextDoseAfterTheHourHandComesFirst_data() {
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<int>("now");
        QTest::addColumn<QList<int>>("order");
        // The first item is the smallest position strictly after the hand: 20, after 10. Only the
        // first place is checked against a rule; the rest must match the listed order.
        QTest::newRow("next after the hand") << QList<int>{40, 5, 20} << 10 << QList<int>{20, 5, 40};
        QTest::newRow("morning dose after two o'clock") << QList<int>{40, 5} << 10 << QList<int>{40, 5};
        QTest::newRow("same step is not after") << QList<int>{47, 48} << 47 << QList<int>{48, 47};
        QTest::newRow("only the current step") << QList<int>{47} << 47 << QList<int>{47};
        // No position lies after 59, so the smallest overall, 5, comes first.
        QTest::newRow("all before: smallest") << QList<int>{30, 5} << 59 << QList<int>{5, 30};
        QTest::newRow("none") << QList<int>{} << 0 << QList<int>{};
        // 0 at the top does not count as after 47, so 59 is the next position.
        QTest::newRow("top and last step") << QList<int>{59, 0} << 47 << QList<int>{59, 0};
    }
    void theNextDoseAfterTheHourHandComesFirst() {
        QFETCH(QList<int>, positions);
        QFETCH(int, now);
        QFETCH(QList<int>, order);
        QCOMPARE(DialPosition::highlightOrder(positions, now), order);
    }

    void markersSitOnTheRing_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QPoint>("point");
        // At 12 o'clock the point is 60 above the centre: 133 - 60 = 73.
        QTest::newRow("12 o'clock") << 0 << QPoint(160, 73);
        QTest::newRow("3 o'clock") << 15 << QPoint(220, 133);
        QTest::newRow("6 o'clock") << 30 << QPoint(160, 193);
        QTest::newRow("9 o'clock") << 45 << QPoint(100, 133);
        // Position 10 is 60° clockwise from the top. That gives x = 160 + 60·sin 60° ≈ 212 and y =
        // 133 - 60·cos 60° = 103.
        QTest::newRow("2 o'clock") << 10 << QPoint(212, 103);
        QTest::newRow("8 o'clock") << 40 << QPoint(108, 163);
    }
    void markersSitOnTheRing() {
        QFETCH(int, position);
        QFETCH(QPoint, point);
        QWidget host;
        MDVCircleHandle* dial = tabDial(&host);
        dial->setInnerTimes({position}, iconsFor({position}));
        const QList<MDVCircleHandle::Item> items = dial->items();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().point, point);
        // The dot is twice the picture's 6 points wide, centred on the ring.
        QCOMPARE(items.first().pointRect, QRect(point - QPoint(6, 6), QSize(12, 12)));
        // The icon lies 20 points further out along the line from the centre (160, 133).
        const QPointF iconCentre = items.first().iconRect.center();
        const QPointF out = QPointF(point) - QPointF(160, 133);
        // The unit vector from the centre, times 20. For position 15 that puts the icon centre at
        // (240, 133).
        const QPointF expected = QPointF(point) + out / std::hypot(out.x(), out.y()) * 20.0;
        QVERIFY2(std::hypot(iconCentre.x() - expected.x(), iconCentre.y() - expected.y()) < 0.01,
                 qPrintable(QStringLiteral("icon at %1,%2").arg(iconCentre.x()).arg(iconCentre.y())));
    }

    // The step's angle is truncated to whole degrees after a single-precision division, which puts some
    // steps one degree short.
    void someStepsLandOneDegreeShort_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("angle");
        // 17 steps of 6° come to 102°. Here the step is drawn at -101, while position 20 lands at
        // exactly -120.
        QTest::newRow("17") << 17 << -101;
        QTest::newRow("19") << 19 << -113;
        QTest::newRow("21") << 21 << -125;
        QTest::newRow("20") << 20 << -120;
    }
    void someStepsLandOneDegreeShort() {
        QFETCH(int, position);
        QFETCH(int, angle);
        QWidget host;
        MDVCircleHandle* dial = tabDial(&host);
        dial->setInnerTimes({position}, iconsFor({position}));
        // Compares against the point the dial itself computes for the whole-degree angle, so the
        // shortfall is checked through the same ring arithmetic.
        QCOMPARE(dial->items().first().point, dial->pointFromAngle(angle));
    }

    void theFirstPositionIsDrawnLarge_data() {
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<QList<int>>("drawn");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("nothing") << QList<int>{} << QList<int>{} << QList<int>{};
        // The first drawn item gets a 30-point icon, and every later item gets 24.
        QTest::newRow("one") << QList<int>{40} << QList<int>{40} << QList<int>{30};
        QTest::newRow("three in list order")
            << QList<int>{20, 5, 40} << QList<int>{20, 5, 40} << QList<int>{30, 24, 24};
        QTest::newRow("what is no position is left out")
            << QList<int>{12, 60, -1, 59} << QList<int>{12, 59} << QList<int>{30, 24};
    }
    void theFirstPositionIsDrawnLarge() {
        QFETCH(QList<int>, times);
        QFETCH(QList<int>, drawn);
        QFETCH(QList<int>, sizes);
        QWidget host;
        MDVCircleHandle* dial = tabDial(&host);
        dial->setInnerTimes(times, iconsFor(times));
        QList<int> gotPositions, gotSizes;
        for (const auto& item : dial->items()) {
            gotPositions.append(item.position);
            gotSizes.append(item.iconSize);
            // Icons are square, with their side equal to the recorded size.
            QCOMPARE(item.iconRect.size(), QSizeF(item.iconSize, item.iconSize));
        }
        QCOMPARE(gotPositions, drawn);
        QCOMPARE(gotSizes, sizes);
    }

    void unevenListsNeverReachPastTheirEnds() {
        QWidget host;
        MDVCircleHandle* dial = tabDial(&host);
        // Items are made only as far as both lists reach, so three times with one icon name give
        // one item.
        dial->setInnerTimes({1, 2, 3}, {"ic_medi2"});
        QCOMPARE(dial->items().size(), 1);
        dial->setInnerTimes({1}, {"ic_medi2", "ic_medi2"});
        QCOMPARE(dial->items().size(), 1);
        // With no icon names at all, no item is made, whatever the times are.
        dial->setInnerTimes({1, 2}, {});
        QVERIFY(dial->items().isEmpty());
        QImage image(320, 266, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        dial->render(&image); // draws nothing and does not fail
        // (160, 73) is where position 0's dot would sit on this ring, and it stays transparent.
        QCOMPARE(image.pixelColor(160, 73).alpha(), 0);
    }

    void paintingPutsTheIconWhereTheLayoutSays() {
        QWidget host;
        MDVCircleHandle* dial = tabDial(&host);
        // Position 15 sits at 3 o'clock, so its icon is centred near (240, 133).
        dial->setInnerTimes({15}, {"ic_medi2"});
        QImage image(320, 266, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        dial->render(&image);
        const QPoint iconCentre = dial->items().first().iconRect.center().toPoint();
        QVERIFY(image.pixelColor(iconCentre).alpha() > 0);
        QVERIFY(image.pixelColor(iconCentre) != QColor(Qt::black));
        // (40, 40) lies outside the ring and its icons, and it keeps the black fill.
        QCOMPARE(image.pixelColor(40, 40), QColor(Qt::black));
    }

    void valueFromAngle() {
        QWidget host;
        MDVCircleHandle* dial = tabDial(&host);
        // The values returned match fixedAngle = angle + 180, with the value equal to fixedAngle /
        // 360 × 100. For -90 that gives 90 and 25; for 90 it gives 270 and 75.
        dial->angle = -90;
        QCOMPARE(dial->valueFromAngle(), 25.0f);
        QCOMPARE(dial->fixedAngle, 90);
        dial->angle = 90;
        QCOMPARE(dial->valueFromAngle(), 75.0f);
        QCOMPARE(dial->fixedAngle, 270);
    }

    void handsTurnWithTheTime_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<double>("hourDegrees");
        QTest::addColumn<double>("minuteDegrees");
        // The hour hand turns 30° per hour and 0.5° per minute, so half past twelve is 15°. The
        // minute hand turns 6° per minute, so it points at 180°.
        QTest::newRow("half past noon") << QTime(12, 30) << 15.0 << 180.0;
        QTest::newRow("half past midnight") << QTime(0, 30) << 15.0 << 180.0;
        QTest::newRow("three") << QTime(3, 0) << 90.0 << 0.0;
        // 2 × 30 + 5 × 0.5 = 62.5° for the hour hand and 5 × 6 = 30° for the minute hand.
        QTest::newRow("five past two in the afternoon") << QTime(14, 5) << 62.5 << 30.0;
        // If seconds counted, the minute hand would be near 185.9° instead of 180°.
        QTest::newRow("seconds are ignored") << QTime(9, 30, 59) << 285.0 << 180.0;
        // 11 × 30 + 59 × 0.5 = 359.5° for the hour hand, and 59 × 6 = 354° for the minute hand.
        QTest::newRow("last minute of the day") << QTime(23, 59) << 359.5 << 354.0;
    }
    void handsTurnWithTheTime() {
        QFETCH(QTime, time);
        QFETCH(double, hourDegrees);
        QFETCH(double, minuteDegrees);
        MDVClockView clock(QRect(0, 0, 120, 120));
        clock.setShowTime(time);
        // Compared as directions: noon's hour hand has turned a whole round more than midnight's.
        auto direction = [](float radians) { return std::fmod(radians * 180.0 / std::numbers::pi, 360.0); };
        QVERIFY2(qAbs(direction(clock.hourAngle()) - hourDegrees) < 0.01,
                 qPrintable(QString::number(direction(clock.hourAngle()))));
        QVERIFY(qAbs(direction(clock.minuteAngle()) - minuteDegrees) < 0.01);
    }

    void aClockWithoutPicturesDrawsFrameAndBars() {
        MDVClockView clock(QRect(0, 0, 120, 120));
        clock.setShowTime(QTime(3, 0)); // hour hand to the right, minute hand up
        QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        clock.render(&image);
        // The frame's edge at the top centre is checked with a wider tolerance than the hands.
        QVERIFY(near(image.pixelColor(60, 0), Qt::black, 120)); // the frame
        // (60, 60) is the centre of the 120 x 120 clock, so the hour hand at three reaches (80,
        // 60).
        QVERIFY(near(image.pixelColor(80, 60), Qt::black));     // the hour hand
        QVERIFY(near(image.pixelColor(60, 35), Qt::gray));      // the minute hand
        QVERIFY(near(image.pixelColor(40, 60), Qt::white));     // nothing to the left
        QVERIFY(near(image.pixelColor(60, 85), Qt::white));     // nothing below
    }

    void aClockWithPicturesShowsThem() {
        MDVClockView clock(QRect(0, 0, 120, 120));
        QPixmap face(120, 120);
        face.fill(Qt::yellow);
        QPixmap hour(5, 34);
        hour.fill(Qt::red);
        QPixmap minute(3, 42);
        minute.fill(Qt::blue);
        // With a face and both hand pictures set, the pictures are drawn and the plain bars are
        // not.
        clock.setClockBackgroundImage(face);
        clock.setHourHandImage(hour);
        clock.setMinHandImage(minute);
        clock.setShowTime(QTime(9, 0)); // hour hand to the left, minute hand up
        QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
        clock.render(&image);
        // At nine the red hour hand reaches left of the centre, while the longer blue minute hand
        // points up to (60, 30).
        QVERIFY(near(image.pixelColor(40, 60), Qt::red));
        QVERIFY(near(image.pixelColor(60, 30), Qt::blue));
        // A corner away from both hands shows the yellow face.
        QVERIFY(near(image.pixelColor(100, 100), Qt::yellow));
    }
};

QTEST_MAIN(DialTest)
#include "tst_dial.moc"
