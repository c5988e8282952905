// The side menu's glucose record list: one card per reading the chart fetched last, in its order, and a
// reused card never keeps the previous reading's picture or period.
#include "measurements/sidemenu/BloodGlucoseModel.h"
#include "measurements/sidemenu/BloodGlucoseRecordVC.h"
#include "measurements/sidemenu/BloodGlucoseTableViewCell.h"
#include "measurements/sidemenu/BloodGlucoseVC.h"
#include "platform/widgets/IndexPath.h"
#include "platform/widgets/TableView.h"
#include "tests/measurements/sidemenu/GlucoseMenuFixture.h"

#include <QJsonArray>
#include <QLabel>

using testsupport::Ui;

namespace {
// Builds a model through fromReading from the four keys a fetched reading carries. QVariant lets
// the cases pass numbers, text or null for each key.
BloodGlucoseModel reading(const QVariant& time, const QVariant& value, const QVariant& stage, const QVariant& level) {
    return BloodGlucoseModel::fromReading(
        {{"acquisitionTime", time}, {"bloodsugar", value}, {"stage", stage}, {"level", level}});
}
} // namespace

class SideGlucoseRecordsTest : public QObject {
    Q_OBJECT
    sidemenutest::GlucoseMenuFixture f;
    // The record list under test, set by open() or taken from the top screen.
    BloodGlucoseRecordVC* screen = nullptr;

    // The readings are stored as the patient's glucose list in the shared SideMenuReadings before
    // the screen is created and pushed. withoutAFetchTheListIsEmpty shows an empty list when
    // nothing was stored.
    void open(const QList<BloodGlucoseModel>& records) {
        f.startCase();
        SideMenuReadings::shared().setBloodGlucoseList(f.patient(), std::make_shared<const QList<BloodGlucoseModel>>(records));
        screen = new BloodGlucoseRecordVC(f.patient());
        f.push(screen);
    }

    // Scrolls the row to the top and processes events first, so that rows far down the list have a
    // card before it is asked for. Returns nullptr if the cell is not a BloodGlucoseTableViewCell.
    BloodGlucoseTableViewCell* card(int row) {
        platform::TableView* table = screen->myTableView();
        table->scrollToRowAtIndexPath(platform::IndexPath::forRow(row, 0), platform::TableView::ScrollPosition::Top);
        Ui::processEvents();
        return qobject_cast<BloodGlucoseTableViewCell*>(table->cellForRowAtIndexPath(platform::IndexPath::forRow(row, 0)));
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void cleanup() { f.endCase(); }

    // The source time's "T" becomes a space. A whole 5 shows as "5.0", and the text "12.34" shows
    // as "12.3". Stage "4" or 4 gives "睡前", 1 gives "早起", 3 gives "餐后", and level n gives
    // "bg_level_n". A missing stage or level, or codes outside the known ones (stage 7, level 0),
    // leave the period and picture empty.
    void showsEachReading_data() {
        QTest::addColumn<QVariant>("time");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stage");
        QTest::addColumn<QVariant>("level");
        QTest::addColumn<QString>("shownTime");
        QTest::addColumn<QString>("shownValue");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("picture");
        QTest::newRow("high before sleep") << QVariant("2015-09-09T16:16:16") << QVariant(7.8) << QVariant("4")
                                           << QVariant(3) << "2015-09-09 16:16:16" << "7.8" << "睡前" << "bg_level_3";
        QTest::newRow("a whole value") << QVariant("2015-09-09T06:00:00") << QVariant(5) << QVariant(1) << QVariant("2")
                                       << "2015-09-09 06:00:00" << "5.0" << "早起" << "bg_level_2";
        QTest::newRow("two decimals, as text") << QVariant("2015-09-09T12:30:00") << QVariant("12.34") << QVariant(3)
                                               << QVariant(4) << "2015-09-09 12:30:00" << "12.3" << "餐后" << "bg_level_4";
        QTest::newRow("no stage, no level") << QVariant("2015-09-09T08:00:00") << QVariant(3.2) << QVariant()
                                            << QVariant() << "2015-09-09 08:00:00" << "3.2" << "" << "";
        QTest::newRow("codes outside the table") << QVariant("2015-09-09T08:00:00") << QVariant(3.2) << QVariant(7)
                                                 << QVariant(0) << "2015-09-09 08:00:00" << "3.2" << "" << "";
    }
    // Each case shows a list of one reading and reads the first card.
    void showsEachReading() {
        QFETCH(QVariant, time);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stage);
        QFETCH(QVariant, level);
        open({reading(time, value, stage, level)});
        BloodGlucoseTableViewCell* row = card(0);
        QVERIFY(row);
        QTEST(row->dateLabel()->text(), "shownTime");
        QTEST(row->bloodGlucoseNum()->text(), "shownValue");
        QTEST(row->timeLabel()->text(), "period");
        QTEST(row->leftPictureName(), "picture");
    }

    // The card of a reading the chart fetched draws its time to the second, its period, its value and its
    // unit whole and apart, the widest values too.
    void eachTextIsDrawnWhole_data() {
        // Values with one and two digits before the point, to cover the widest value texts.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shownValue");
        QTest::newRow("4.5") << 4.5 << "4.5";
        QTest::newRow("10.9") << 10.9 << "10.9";
        QTest::newRow("12.1") << 12.1 << "12.1";
        QTest::newRow("28.8") << 28.8 << "28.8";
    }
    void eachTextIsDrawnWhole() {
        QFETCH(double, value);
        QFETCH(QString, shownValue);
        // The clock is the morning after the reading.
        f.startCase("20001", QDateTime(QDate(2026, 12, 14), QTime(9, 0), QTimeZone("Asia/Shanghai")));
        const QJsonObject fetched{
            {"acquisitionTime", "2026-12-13T11:13:46"}, {"bloodsugar", value}, {"stage", 4}, {"level", 3}};
        // The list here comes from a real fetch rather than a stored list. The chart's history
        // request gets one reading, the chart is pushed, and its right bar button opens the
        // records.
        f.server.queueReply("GET", BloodGlucoseVC::historyAction(),
                            sidemenutest::json({{"success", 1}, {"BGs", QJsonArray{fetched}}}));
        f.push(new BloodGlucoseVC(f.patient()));
        QVERIFY(f.server.waitForRequest("GET", BloodGlucoseVC::historyAction()));
        QVERIFY(f.settle());
        QVERIFY(f.tapBarButton("navRightButton"));
        QVERIFY(f.waitForTop("BloodGlucoseRecordVC"));
        screen = qobject_cast<BloodGlucoseRecordVC*>(f.top());
        BloodGlucoseTableViewCell* row = card(0);
        QVERIFY(row);
        QCOMPARE(row->dateLabel()->text(), QString("2026-12-13 11:13:46"));
        QCOMPARE(row->timeLabel()->text(), QString("睡前"));
        QCOMPARE(row->bloodGlucoseNum()->text(), shownValue);
        // notWholeAndApart returns an empty text when every text is whole and apart, and otherwise
        // a description that becomes the failure message.
        QVERIFY2(sidemenutest::notWholeAndApart(row).isEmpty(), qPrintable(sidemenutest::notWholeAndApart(row)));
        QVERIFY(sidemenutest::shownTexts(row).contains("mmol/L"));
    }

    // The readings are given newest first, and the cards must keep that order: three rows, read as
    // 7.1, 8.2, 9.3.
    void keepsTheChartsOrder() {
        open({reading("2015-09-09T16:16:16", 7.1, 2, 2), reading("2015-09-08T16:16:16", 8.2, 3, 3),
              reading("2015-09-01T16:16:16", 9.3, 4, 3)});
        QCOMPARE(screen->myTableView()->numberOfRowsInSection(0), 3);
        QStringList values;
        for (int row = 0; row < 3; ++row)
            values << card(row)->bloodGlucoseNum()->text();
        QCOMPARE(values, QStringList({"7.1", "8.2", "9.3"}));
    }

    void aReusedCardShowsOnlyItsOwnReading() {
        // Known codes first, then readings whose codes are outside the table, far enough down that their
        // cards come back from the first ones.
        QList<BloodGlucoseModel> records;
        // Days 20 down to 13 of September, with stage and level cycling 1, 2, 3, 4, 1, 2, 3, 4.
        for (int i = 0; i < 8; ++i)
            records << reading(QString("2015-09-%1T08:00:00").arg(20 - i), 6.0, 1 + i % 4, 1 + i % 4);
        // Days 20 down to 13 of August, with no stage and level 9, which show neither a period nor
        // a picture.
        for (int i = 0; i < 8; ++i)
            records << reading(QString("2015-08-%1T08:00:00").arg(20 - i), 6.0, QVariant(), 9);
        open(records);
        // Making row 0's card first ensures the early cards exist before rows 8 to 15 are scrolled
        // to. Each later card must then show an empty picture name and period.
        QVERIFY(card(0));
        for (int row = 8; row < records.size(); ++row) {
            BloodGlucoseTableViewCell* reused = card(row);
            QVERIFY(reused);
            QCOMPARE(reused->leftPictureName(), QString());
            QCOMPARE(reused->timeLabel()->text(), QString());
        }
    }

    // No list is stored for the patient in this case, so the table has zero rows.
    void withoutAFetchTheListIsEmpty() {
        f.startCase();
        screen = new BloodGlucoseRecordVC(f.patient());
        f.push(screen);
        QCOMPARE(screen->myTableView()->numberOfRowsInSection(0), 0);
    }

    // Both the back button and the right (chart) button must return to the root.
    void eitherBarButtonGoesBack_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("back") << "navBackButton";
        QTest::newRow("chart") << "navRightButton";
    }
    // Opens on an empty list, taps the named bar button and waits until only the root screen is
    // left.
    void eitherBarButtonGoesBack() {
        QFETCH(QString, button);
        open({});
        QVERIFY(f.tapBarButton(button));
        QVERIFY(Ui::waitFor([this] { return f.nav->viewControllers().size() == 1; }));
    }
};

// Runs every private slot as its own case.
QTEST_MAIN(SideGlucoseRecordsTest)
#include "tst_side_bg_records.moc"
