// The side menu's glucose chart: the history asked for the chosen patient, kept newest first for the record
// list, and the values of the last week, month or quarter drawn, the window in wall-clock time.
#include "measurements/sidemenu/BloodGlucoseModel.h"
#include "measurements/sidemenu/BloodGlucoseRecordVC.h"
#include "measurements/sidemenu/BloodGlucoseTableViewCell.h"
#include "measurements/sidemenu/BloodGlucoseVC.h"
#include "platform/Button.h"
#include "platform/LineChart.h"
#include "platform/Toast.h"
#include "platform/widgets/TableView.h"
#include "tests/measurements/sidemenu/GlucoseMenuFixture.h"

#include <QJsonArray>
#include <QLabel>

using sidemenutest::json;
using testsupport::Ui;

namespace {
// Every time is written without an offset, as wall-clock time in this zone, and kNow is given to
// each case as its current time.
const QTimeZone kZone("Asia/Shanghai");
const QDateTime kNow(QDate(2016, 3, 20), QTime(9, 30, 0), kZone);

// Gives the wall-clock text of that many seconds before kNow; for example, ago(3 * kDay) is
// "2016-03-17T09:30:00".
QString ago(qint64 seconds) {
    return kNow.addSecs(-seconds).toString("yyyy-MM-ddTHH:mm:ss");
}

constexpr qint64 kDay = 86400;

// One entry as the history reply lists it; stage 1 and level 2 are used when the caller does not
// pass them.
QJsonObject reading(const QString& time, double value, int stage = 1, int level = 2) {
    return QJsonObject{{"acquisitionTime", time}, {"bloodsugar", value}, {"stage", stage}, {"level", level}};
}
} // namespace

// Needed so a CannedReply can be a data column in aFailedFetchKeepsTheEarlierRecords_data.
Q_DECLARE_METATYPE(testserver::CannedReply)

class SideGlucoseChartTest : public QObject {
    Q_OBJECT
    sidemenutest::GlucoseMenuFixture f;
    BloodGlucoseVC* screen = nullptr;

    // Opens the chart and answers its request with those readings.
    void openWith(const QJsonArray& readings) { open(json({{"success", 1}, {"BGs", readings}})); }

    // The reply is queued before the push because the screen asks for its history once it is
    // pushed. The case then waits for that request and for the screen to settle before any check.
    void open(const testserver::CannedReply& reply, const QString& patientId = "20001") {
        f.startCase(patientId, kNow);
        f.server.queueReply("GET", BloodGlucoseVC::historyAction(), reply);
        screen = new BloodGlucoseVC(f.patient());
        f.push(screen);
        QVERIFY(f.server.waitForRequest("GET", BloodGlucoseVC::historyAction()));
        QVERIFY(f.settle());
    }

    // The toast is closed first because it would cover the period buttons. Processing events after
    // the tap lets the chart be rebuilt before the caller reads it.
    bool tapPeriod(int days) {
        platform::Toast::shared().close(); // read; it would cover the buttons
        const bool tapped = Ui::tap(screen->periodButton(days));
        Ui::processEvents();
        return tapped;
    }

    // Returns the first plot's values, or an empty list when there is no chart or no plot, so an
    // absent chart and an empty period compare alike.
    QList<qreal> drawn() {
        platform::LineChart* chart = screen->lineChartView();
        return chart && !chart->plots().isEmpty() ? chart->plots().first().values : QList<qreal>();
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void cleanup() { f.endCase(); }

    // First half: the request names the chosen patient and the personal version. Second half: with
    // no side-menu user, the screen only shows a toast. settle() gives a late request time to
    // arrive before the count of zero is read.
    void asksForTheChosenPatientOnly() {
        openWith({});
        const testserver::RecordedRequest sent = f.server.lastRequest("GET", BloodGlucoseVC::historyAction());
        QCOMPARE(sent.queryValue("patientId"), QString("20001"));
        QCOMPARE(sent.queryValue("versionType"), QString("personal"));
        f.endCase();

        // A null id makes startCase skip setSideMenuUser, so no patient is chosen.
        f.startCase(QString(), kNow);
        f.push(new BloodGlucoseVC(f.patient()));
        QCOMPARE(Ui::toastText(), QString("请选择用户"));
        QVERIFY(f.settle());
        QCOMPARE(f.server.requestCount("GET", BloodGlucoseVC::historyAction()), 0);
    }

    // The readings are 3, 10 and 60 days old. So the week holds one, the month two and the quarter
    // all three, each list newest first.
    void drawsThePeriodsReadingsNewestFirst_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<qreal>>("values");
        QTest::newRow("week") << 7 << QList<qreal>{5.5};
        QTest::newRow("month") << 30 << QList<qreal>{5.5, 7.2};
        QTest::newRow("quarter") << 90 << QList<qreal>{5.5, 7.2, 23.5};
    }
    void drawsThePeriodsReadingsNewestFirst() {
        QFETCH(int, days);
        QFETCH(QList<qreal>, values);
        // Oldest first, as the server sends them; the value above the axis goes to the chart as it is.
        openWith({reading(ago(60 * kDay), 23.5), reading(ago(10 * kDay), 7.2), reading(ago(3 * kDay), 5.5)});
        // The week button is already current when the screen opens, so only the month and the
        // quarter need a tap.
        if (days != 7)
            QVERIFY(tapPeriod(days));
        QCOMPARE(screen->currentButton(), screen->periodButton(days));
        QCOMPARE(drawn(), values);
        platform::LineChart* chart = screen->lineChartView();
        // The axis stays 0 to 20 in steps of 2, which gives 11 labels, even for the quarter. There
        // the 23.5 above the axis is still among the drawn values.
        QCOMPARE(chart->minimum(), 0.0);
        QCOMPARE(chart->maximum(), 20.0);
        QCOMPARE(chart->interval(), 2.0);
        QCOMPARE(chart->yAxisLabels().size(), 11);
        QCOMPARE(platform::LineChart::shownLabel(chart->yAxisLabels().last()), QString("20"));
        QCOMPARE(chart->pointSpacing(), 50.0);
        QCOMPARE(chart->plots().first().color, QColor("#B9E855"));
    }

    // Checks both ends of the week. A reading exactly seven days old is inside, a minute older is
    // outside, one an hour ahead of kNow is outside, and a time that cannot be parsed is dropped.
    void theWindowIsWallClockTime_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("now") << ago(0) << true;
        QTest::newRow("exactly a week ago") << ago(7 * kDay) << true;
        QTest::newRow("a week less two hours ago") << ago(7 * kDay - 7200) << true;
        QTest::newRow("a week and a minute ago") << ago(7 * kDay + 60) << false;
        QTest::newRow("in an hour") << kNow.addSecs(3600).toString("yyyy-MM-ddTHH:mm:ss") << false;
        QTest::newRow("a time that does not read") << "yesterday" << false;
    }
    void theWindowIsWallClockTime() {
        QFETCH(QString, time);
        QFETCH(bool, drawn);
        openWith({reading(time, 6.1)});
        QCOMPARE(this->drawn(), drawn ? QList<qreal>{6.1} : QList<qreal>{});
        // With nothing in the week, no value is drawn and the empty-week toast is shown instead.
        QCOMPARE(Ui::toastText(), drawn ? QString() : QString("近一周没有测量记录"));
    }

    // Steps through the periods. The week is empty, so there is no chart; the month draws 8.4.
    // Tapping the month again keeps the very same chart object, and going back to the week removes
    // the chart.
    void anEmptyPeriodSaysSoAndAnotherDrawsAgain() {
        openWith({reading(ago(20 * kDay), 8.4)});
        QCOMPARE(Ui::toastText(), QString("近一周没有测量记录"));
        QVERIFY(!screen->lineChartView());
        QVERIFY(tapPeriod(30));
        QCOMPARE(drawn(), QList<qreal>{8.4});
        platform::LineChart* monthChart = screen->lineChartView();
        QVERIFY(tapPeriod(30));
        QCOMPARE(screen->lineChartView(), monthChart);
        Ui::processEvents();
        QVERIFY(tapPeriod(7));
        QVERIFY(!screen->lineChartView());
    }

    // The readings arrive in no order and are kept per patient, newest first. The record list
    // opened by the right bar button shows all three. Coming back to the chart sends no second
    // request, so the count stays at one.
    void keepsTheReadingsNewestFirstForTheRecordList() {
        openWith({reading("2016-03-01T08:00:00", 6.0, 1, 2), reading("2016-03-19T21:00:00", 9.0, 4, 3),
                  reading("2016-03-10T12:00:00", 7.0, 3, 2)});
        const auto records = SideMenuReadings::shared().bloodGlucoseList(f.patient());
        QVERIFY(records);
        QStringList times;
        for (const BloodGlucoseModel& record : *records)
            times << record.acquisitionTimeM.toString();
        QCOMPARE(times, QStringList({"2016-03-19T21:00:00", "2016-03-10T12:00:00", "2016-03-01T08:00:00"}));
        QVERIFY(f.tapBarButton("navRightButton"));
        QVERIFY(f.waitForTop("BloodGlucoseRecordVC"));
        QCOMPARE(qobject_cast<BloodGlucoseRecordVC*>(f.top())->myTableView()->numberOfRowsInSection(0), 3);
        QVERIFY(f.tapBarButton("navBackButton"));
        QVERIFY(f.waitForTop("BloodGlucoseVC"));
        QVERIFY(f.settle());
        QCOMPARE(f.server.requestCount("GET", BloodGlucoseVC::historyAction()), 1);
    }

    // Four failing answers: success 0, a body that is not JSON, BGs that is not an array, and an
    // HTTP 500.
    void aFailedFetchKeepsTheEarlierRecords_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::newRow("refused") << json({{"success", 0}});
        QTest::newRow("not JSON") << sidemenutest::raw("<html>busy</html>");
        QTest::newRow("list of another type") << json({{"success", 1}, {"BGs", "none"}});
        QTest::newRow("server error") << testserver::CannedReply{500, "text/plain", "down", 0};
    }
    void aFailedFetchKeepsTheEarlierRecords() {
        QFETCH(testserver::CannedReply, reply);
        f.startCase("20001", kNow);
        // A one-entry list is stored before the fetch. After the failure, the very same shared
        // pointer must still be stored, compared by pointer, not an empty or new list.
        const auto earlier = std::make_shared<const QList<BloodGlucoseModel>>(
            QList<BloodGlucoseModel>{BloodGlucoseModel::fromReading({{"acquisitionTime", ago(kDay)}})});
        SideMenuReadings::shared().setBloodGlucoseList(f.patient(), earlier);
        f.server.queueReply("GET", BloodGlucoseVC::historyAction(), reply);
        screen = new BloodGlucoseVC(f.patient());
        f.push(screen);
        QVERIFY(f.server.waitForRequest("GET", BloodGlucoseVC::historyAction()));
        QVERIFY(f.settle());
        QCOMPARE(Ui::toastText(), QString("获取信息失败"));
        QCOMPARE(SideMenuReadings::shared().bloodGlucoseList(f.patient()), earlier);
        QVERIFY(!screen->lineChartView());
    }

    // An entry without its value is neither drawn nor listed, and the answer is told as refused once, not
    // covered by the empty week's toast.
    void entriesWithoutTheirValueAreLeftOut_data() {
        QTest::addColumn<QJsonObject>("odd");
        QTest::addColumn<bool>("amongReadable");
        // A default-constructed QJsonValue is null.
        const QJsonValue null;
        const auto entry = [](const QJsonValue& value) {
            return QJsonObject{{"acquisitionTime", ago(2 * kDay)}, {"bloodsugar", value}, {"stage", 1}, {"level", 2}};
        };
        QTest::newRow("every field null") << QJsonObject{{"acquisitionTime", null}, {"bloodsugar", null},
                                                         {"stage", null}, {"level", null}} << true;
        QTest::newRow("<null> text") << entry("<null>") << true;
        QTest::newRow("a word") << entry("high") << true;
        QTest::newRow("nan") << entry("nan") << true;
        QTest::newRow("no value at all") << QJsonObject{{"acquisitionTime", ago(2 * kDay)}, {"stage", 1}} << true;
        // Here the odd entry appears twice with no readable entry beside it, so nothing can be
        // drawn or listed.
        QTest::newRow("only such entries") << entry("nan") << false;
    }
    void entriesWithoutTheirValueAreLeftOut() {
        QFETCH(QJsonObject, odd);
        QFETCH(bool, amongReadable);
        f.startCase("20001", kNow);
        // Counts Toast::closed. A count of zero means the failure toast was never replaced, for
        // instance by the empty-week toast.
        QSignalSpy toastsReplaced(&platform::Toast::shared(), &platform::Toast::closed);
        // The readable readings are 3 days and 1 day old, so both fall in the week and are drawn
        // newest first as 5.5 and 7.2.
        const QJsonArray readings = amongReadable ? QJsonArray{reading(ago(3 * kDay), 7.2), odd, reading(ago(kDay), 5.5)}
                                                  : QJsonArray{odd, odd};
        f.server.queueReply("GET", BloodGlucoseVC::historyAction(), json({{"success", 1}, {"BGs", readings}}));
        screen = new BloodGlucoseVC(f.patient());
        f.push(screen);
        QVERIFY(f.server.waitForRequest("GET", BloodGlucoseVC::historyAction()));
        QVERIFY(f.settle());

        // One unreadable entry makes the whole answer count as a failure, even though the readable
        // entries are still drawn.
        QCOMPARE(Ui::toastText(), QString("获取信息失败"));
        QCOMPARE(toastsReplaced.count(), 0);
        const QList<qreal> values = amongReadable ? QList<qreal>{5.5, 7.2} : QList<qreal>{};
        QCOMPARE(drawn(), values);

        // Closes the failure toast so it does not cover the right bar button.
        platform::Toast::shared().close();
        QVERIFY(f.tapBarButton("navRightButton"));
        QVERIFY(f.waitForTop("BloodGlucoseRecordVC"));
        platform::TableView* table = qobject_cast<BloodGlucoseRecordVC*>(f.top())->myTableView();
        QCOMPARE(table->numberOfRowsInSection(0), int(values.size()));
        QStringList shown;
        for (platform::TableViewCell* cell : table->visibleCells())
            shown.append(qobject_cast<BloodGlucoseTableViewCell*>(cell)->bloodGlucoseNum()->text());
        QCOMPARE(shown, (amongReadable ? QStringList{"5.5", "7.2"} : QStringList{}));
    }

    // A successful answer with no BGs key replaces the stored list with an empty but non-null one,
    // unlike the failed answers, which keep the earlier list. The toast shown is the empty-week
    // one, not the failure one.
    void aReplyWithoutReadingsEmptiesTheList() {
        f.startCase("20001", kNow);
        SideMenuReadings::shared().setBloodGlucoseList(f.patient(), std::make_shared<const QList<BloodGlucoseModel>>(
            QList<BloodGlucoseModel>{BloodGlucoseModel::fromReading({{"acquisitionTime", ago(kDay)}})}));
        f.server.queueReply("GET", BloodGlucoseVC::historyAction(), json({{"success", 1}}));
        screen = new BloodGlucoseVC(f.patient());
        f.push(screen);
        QVERIFY(f.server.waitForRequest("GET", BloodGlucoseVC::historyAction()));
        QVERIFY(f.settle());
        QVERIFY(SideMenuReadings::shared().bloodGlucoseList(f.patient()));
        QVERIFY(SideMenuReadings::shared().bloodGlucoseList(f.patient())->isEmpty());
        QCOMPARE(Ui::toastText(), QString("近一周没有测量记录"));
    }
};

QTEST_MAIN(SideGlucoseChartTest)
#include "tst_side_bg_chart.moc"
