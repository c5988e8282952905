// The side menu's blood-pressure history and record list as a person meets them: the readings of the last
// week, month and quarter of local time, bars on their values over the reference bands and coloured by
// status, the heart-rate line, the kind tabs, odd replies, and list rows that never keep a previous
// reading's icon.
#include "measurements/sidemenu/BloodPressureRecordViewController.h"
#include "measurements/sidemenu/BloodPressureTableViewCell.h"
#include "measurements/sidemenu/MDVBloodPressureViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/LineChart.h"
#include "platform/Toast.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/TableView.h"
#include "tests/measurements/sidemenu/SideBpFixture.h"
#include "tests/measurements/sidemenu/WholeTexts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

using sidebptest::json;
using sidebptest::Ui;

// Drives the side menu's blood-pressure history screen and its record list against canned server
// replies. Each case starts a fixture case for a patient, queues one reply for the history action,
// opens the screen, waits for its request and lets the UI settle. It then reads the screen's
// arrays, bars, bands, chart and toasts. Reading times are counted back from the environment's
// fixed now, so window edges fall on exact seconds. The list cases reach the record list through
// the history screen's right bar item and read rows from its table.
Q_DECLARE_METATYPE(testserver::CannedReply)

namespace {
// Every reading time is counted back from this fixed instant, so a reading's age in seconds
// decides which window it falls in.
const QDateTime kNow = testsupport::PlatformEnvironment::defaultNow(); // 2026-12-12 09:30 in Shanghai

// Formats the instant that many seconds before kNow the way replies carry acquisition times, with
// a 'T' and no zone; ago(7 * kDay) lands exactly on the week window's edge, which the week keeps.
QString ago(qint64 seconds) {
    return kNow.addSecs(-seconds).toString("yyyy-MM-ddTHH:mm:ss");
}

// Builds one entry of the reply's BPs array; status and level default to 1 and riskScore is always
// 0, so a case only states what it varies.
QJsonObject reading(const QString& time, int systolic, int diastolic, int heartRate, const QJsonValue& status = 1,
                    const QJsonValue& level = 1) {
    return {{"acquisitionTime", time}, {"systolic", systolic}, {"diastolic", diastolic}, {"heartRate", heartRate},
            {"status", status}, {"level", level}, {"riskScore", 0}};
}

// Seconds in a day, so ago(3 * kDay) is exactly three days before kNow.
constexpr qint64 kDay = 86400;
} // namespace

class SideBpHistoryTest : public QObject {
    Q_OBJECT
    sidebptest::SideBpFixture f;
    // Each case reassigns this to the screen it opened, and the tab helper and checks read it.
    MDVBloodPressureViewController* history = nullptr;

    // Queues the reply before opening so the screen's first fetch gets it, and waits for that
    // request only when a patient is given, since an empty one is expected to send nothing;
    // settle() then lets the reply reach the screen.
    void open(const testserver::CannedReply& reply, const QString& patient = "20001") {
        f.startCase(patient);
        f.server.queueReply("GET", MDVBloodPressureViewController::historyAction(), reply);
        history = f.open<MDVBloodPressureViewController>("MDVBloodPressureViewController");
        QVERIFY(history);
        if (!patient.isEmpty())
            QVERIFY(f.server.waitForRequest("GET", MDVBloodPressureViewController::historyAction()));
        QVERIFY(f.settle());
    }

    // A person waits for a toast over the tabs to go.
    bool tapTab(const QString& name) {
        platform::Toast::shared().close();
        return Ui::tap(Ui::byName(history->mainView(), name));
    }

    // Readings of 3, 10, 60 and 100 days ago, one exactly at the week's start, one a minute before it, one
    // whose time does not read, and one a minute in the future.
    static QJsonArray spreadReadings() {
        // In array order the systolics are 130, 140, 150, 160, 120, 125, 110 and 135; newest
        // first, the week keeps 130 and 120, the month adds 125 and 140, the quarter adds 150, and
        // 160, 110 and 135 stay out of all three.
        return {reading(ago(3 * kDay), 130, 85, 70), reading(ago(10 * kDay), 140, 90, 72),
                reading(ago(60 * kDay), 150, 95, 74), reading(ago(100 * kDay), 160, 100, 76),
                reading(ago(7 * kDay), 120, 80, 68), reading(ago(7 * kDay + 60), 125, 82, 69),
                reading("yesterday", 110, 70, 66), reading(kNow.addSecs(60).toString("yyyy-MM-ddTHH:mm:ss"), 135, 85, 78)};
    }

private slots:
    void initTestCase() { f.startSuite(); }
    // Ends the fixture case after every test function, whether it passed or failed.
    void cleanup() { f.endCase(); }

    // An empty tab means no tap, leaving the screen on the week it opens with; each row lists the
    // expected systolics newest first, traced from spreadReadings.
    void windowsHoldTheirDaysOfLocalTime_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QList<int>>("systolics");
        QTest::newRow("week") << "" << QList<int>{130, 120};
        QTest::newRow("month") << "periodTab30" << QList<int>{130, 120, 125, 140};
        QTest::newRow("quarter") << "periodTab90" << QList<int>{130, 120, 125, 140, 150};
    }
    void windowsHoldTheirDaysOfLocalTime() {
        QFETCH(QString, tab);
        QFETCH(QList<int>, systolics);
        open(json({{"success", 1}, {"BPs", spreadReadings()}}));
        if (!tab.isEmpty())
            QVERIFY(tapTab(tab));
        // Newest first, as the list is sorted; the unreadable time and the future are in no window.
        QList<int> drawn;
        // currentArray holds the window's readings as maps, so their systolics give the window's
        // contents in the screen's order.
        for (const QVariant& r : history->currentArray())
            drawn.append(r.toMap().value("systolic").toInt());
        QCOMPARE(drawn, systolics);
        // One bar per reading in the window.
        QCOMPARE(history->bars().size(), systolics.size());

        // The heart-rate chart draws the same window.
        QVERIFY(tapTab("heartRateTab"));
        // Switching kind brings the period back to the week, so the month or quarter tab is tapped
        // again.
        if (!tab.isEmpty())
            QVERIFY(tapTab(tab));
        // One heart-rate point per reading in the window, and the chart's first plot draws exactly
        // those points.
        QCOMPARE(history->hrArrayPoint().size(), systolics.size());
        QVERIFY(history->lineChartView());
        QCOMPARE(history->lineChartView()->plots().value(0).values, history->hrArrayPoint());
    }

    // Each row sets the status of the newest reading only; 7 and null get no colour, shown by an
    // invalid QColor, and the text "4" is coloured like the number 4.
    void barsStandOnTheirValuesOverTheBands_data() {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("normal") << QJsonValue(1) << QColor("#B9E855");
        QTest::newRow("high, as text") << QJsonValue("4") << QColor("#F34204");
        QTest::newRow("low") << QJsonValue(5) << QColor("#55CEE8");
        QTest::newRow("outside the table") << QJsonValue(7) << QColor();
        QTest::newRow("null") << QJsonValue() << QColor();
    }
    void barsStandOnTheirValuesOverTheBands() {
        QFETCH(QJsonValue, status);
        QFETCH(QColor, colour);
        open(json({{"success", 1},
                   {"BPs", QJsonArray{reading(ago(kDay), 140, 60, 70, status), reading(ago(2 * kDay), 120, 80, 70),
                                      reading(ago(3 * kDay), 200, 40, 70)}}}));
        // Bars follow currentArray's order, newest first: 140/60 at index 0, 120/80 at 1 and
        // 200/40 at 2.
        const QList<QWidget*> bars = history->bars();
        QCOMPARE(bars.size(), 3);
        const qreal h = history->chartHeight();
        // 140 over 60: from the top of the upper band to the bottom of the lower one.
        const QList<QWidget*> bands = history->bands();
        QCOMPARE(bands.size(), 2);
        // The bar's top meets the top of the band at index 1 and its bottom the bottom of the band
        // at index 0, so index 1 is the upper band.
        QCOMPARE(bars.at(0)->y(), bands.at(1)->y());
        QCOMPARE(bars.at(0)->y() + bars.at(0)->height(), bands.at(0)->y() + bands.at(0)->height());
        // 200 over 40 fills the chart from y 0 to its full height, at x 40 and 10 wide: bars stand
        // 20 apart, so the third starts at 2 × 20.
        QCOMPARE(bars.at(2)->geometry(), QRect(40, 0, 10, qRound(h)));
        QCOMPARE(bars.at(1)->x(), 20);
        // Three bars: the bands shrink to them.
        QCOMPARE(bands.at(0)->width(), 60);
        // The number view scrolls over 60 wide, three bars of 20, and 15 less than the chart's
        // height.
        QCOMPARE(history->numView()->contentSize(), QSize(60, int(h - 15)));
        // A bar with no colour for its status does not fill its background, so the palette is
        // checked only when a colour is expected.
        QCOMPARE(bars.at(0)->autoFillBackground(), colour.isValid());
        if (colour.isValid())
            QCOMPARE(bars.at(0)->palette().color(QPalette::Window), colour);
    }

    void anEmptyWindowSaysSoAndKeepsTheBands() {
        // The only reading is 40 days old: outside the week and the month, inside the quarter.
        open(json({{"success", 1}, {"BPs", QJsonArray{reading(ago(40 * kDay), 120, 80, 70)}}}));
        QCOMPARE(Ui::toastText(), QString("近一周没有测量记录"));
        QVERIFY(history->bars().isEmpty());
        // With no bars the band keeps the number view's full width instead of shrinking to them.
        QCOMPARE(history->bands().value(0)->width(), history->numView()->width());
        QVERIFY(tapTab("periodTab30"));
        QCOMPARE(Ui::toastText(), QString("近一个月没有测量记录"));
        QVERIFY(tapTab("periodTab90"));
        // The quarter reaches 40 days, so its one bar appears.
        QCOMPARE(history->bars().size(), 1);
    }

    void aKindChangeEndsOnTheWeek() {
        // Changing kind resets the period: after the quarter, the heart-rate kind opens on the
        // week, and so does the pressure kind.
        open(json({{"success", 1}, {"BPs", spreadReadings()}}));
        QVERIFY(tapTab("periodTab90"));
        QCOMPARE(history->bars().size(), 5);
        QVERIFY(tapTab("heartRateTab"));
        QCOMPARE(history->typeStr(), QString("HeartRate"));
        // Selection is read from the tab buttons themselves, not only from the drawn data.
        QVERIFY(qobject_cast<platform::Button*>(Ui::byName(history->mainView(), "periodTab7"))->isSelected());
        QVERIFY(!qobject_cast<platform::Button*>(Ui::byName(history->mainView(), "periodTab90"))->isSelected());
        // 70 and 68 are the rates of the 3-day and 7-day readings, the week's two.
        QCOMPARE(history->hrArrayPoint(), (QList<qreal>{70, 68}));
        // The bar chart's number view is gone while the line chart shows.
        QVERIFY(!history->numView());
        // The selected tab again redraws nothing.
        platform::LineChart* chart = history->lineChartView();
        QVERIFY(tapTab("heartRateTab"));
        QVERIFY(tapTab("periodTab7"));
        QCOMPARE(history->lineChartView(), chart);
        QVERIFY(tapTab("pressureTab"));
        // Back on pressure, the line chart is dropped and the week's two bars, 130 and 120,
        // return.
        QVERIFY(!history->lineChartView());
        QCOMPARE(history->bars().size(), 2);
    }

    // Each row pairs a reply with its toast and the size of the stored side-menu list afterwards:
    // failures keep the one stored reading, while a success without BPs empties it and shows the
    // empty-week toast.
    void oddRepliesTellThePerson_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("listAfter");
        QTest::newRow("refused") << json({{"success", 0}}) << "获取信息失败" << 1;
        QTest::newRow("not JSON") << sidebptest::raw("<html>busy</html>") << "获取信息失败" << 1;
        // BPs as an object rather than an array is told like a refusal.
        QTest::newRow("list of another type") << json({{"success", 1}, {"BPs", QJsonObject{{"systolic", 120}}}})
                                              << "获取信息失败" << 1;
        // An HTTP 500 gets the network-failure toast, unlike the refusals.
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 500) << "网络连接失败，请稍后再试" << 1;
        QTest::newRow("no readings member") << json({{"success", 1}}) << "近一周没有测量记录" << 0;
    }
    void oddRepliesTellThePerson() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        QFETCH(int, listAfter);
        f.startCase();
        // Seeds the shared store with one reading before the screen opens, so listAfter shows
        // whether the reply replaced it or left it.
        SideMenuReadings::shared().setBloodPressureList(f.patient(), {QVariantMap{{"acquisitionTime", ago(kDay)}, {"systolic", 120}}});
        f.server.queueReply("GET", MDVBloodPressureViewController::historyAction(), reply);
        history = f.open<MDVBloodPressureViewController>("MDVBloodPressureViewController");
        QVERIFY(f.server.waitForRequest("GET", MDVBloodPressureViewController::historyAction()));
        QVERIFY(f.settle());
        QCOMPARE(Ui::toastText(), toast);
        QCOMPARE(SideMenuReadings::shared().bloodPressureList(f.patient()).size(), listAfter);
    }

    void noSideMenuUserSendsNothing() {
        // An empty patient leaves no side-menu user, and open() then skips waiting for a request.
        open(json({{"success", 1}}), QString());
        QCOMPARE(Ui::toastText(), QString("请选择用户"));
        // The screen asks for a user without ever calling the history action.
        QCOMPARE(f.server.requestCount("GET", MDVBloodPressureViewController::historyAction()), 0);
    }

    // Another user chosen in the side menu: the screens made for it show none of the previous user's readings,
    // even when its own fetch fails.
    void anotherUserSeesNoneOfTheLastReadings() {
        const QString path = MDVBloodPressureViewController::historyAction();
        open(json({{"success", 1}, {"BPs", QJsonArray{reading(ago(kDay), 130, 85, 70)}}}));
        QCOMPARE(history->bars().size(), 1);

        // Chooses patient 20002; the refusal queued next is the reply the new screen's fetch gets.
        Session::current().setSideMenuUser({{"patientId", "20002"}});
        f.server.queueReply("GET", path, json({{"success", 0}}));
        history = f.open<MDVBloodPressureViewController>("MDVBloodPressureViewController");
        // The first user's fetch already counted once, so a count of two means the new screen's
        // own request arrived.
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", path) == 2; }));
        QVERIFY(f.settle());
        // The fetch asks for the new user, read from the request's query.
        QCOMPARE(f.server.lastRequest("GET", path).queryValue("patientId"), QString("20002"));
        QCOMPARE(Ui::toastText(), QString("获取信息失败"));
        // The month tab redraws from what this screen holds; no bars means none of 20001's reading
        // carried over.
        QVERIFY(tapTab("periodTab30"));
        QVERIFY(history->bars().isEmpty());
        QVERIFY(Ui::tap(history->navigationItem()->rightBarItem()));
        QVERIFY(f.waitForTop("BloodPressureRecordViewController"));
        // The record list opened from the new screen has no rows either.
        QCOMPARE(qobject_cast<BloodPressureRecordViewController*>(f.top())->myTableView()->numberOfRowsInSection(0), 0);
    }

    // An entry without its pressures is neither drawn nor listed, and the answer is told as refused once; one
    // that lacks only its heart rate keeps its bar and row, with "--" for the rate and no point on the line.
    void entriesWithoutTheirFiguresAreLeftOut_data() {
        QTest::addColumn<QJsonObject>("odd");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("amongReadable");
        // The odd entry sits two days back, between the readings of one and three days, so when
        // listed it falls in the middle.
        const QString time = ago(2 * kDay);
        const auto entry = [&time](const QJsonValue& systolic, const QJsonValue& diastolic, const QJsonValue& rate) {
            return QJsonObject{{"acquisitionTime", time}, {"systolic", systolic}, {"diastolic", diastolic},
                               {"heartRate", rate}, {"status", 1}, {"level", 1}};
        };
        const QJsonValue null;
        const QJsonObject allNull{{"acquisitionTime", null}, {"systolic", null}, {"diastolic", null},
                                  {"heartRate", null}, {"status", null}, {"level", null}, {"riskScore", null}};
        // The acquisition time is null too, not only the figures.
        QTest::newRow("every field null") << allNull << false << true;
        QTest::newRow("<null> texts") << entry("<null>", "<null>", "<null>") << false << true;
        QTest::newRow("words") << entry("high", "low", "fast") << false << true;
        QTest::newRow("nan") << entry("nan", "nan", "nan") << false << true;
        QTest::newRow("one pressure missing") << entry(140, null, 75) << false << true;
        // Only odd entries: the reply holds this entry twice and nothing else, so nothing is
        // drawn, listed or plotted.
        QTest::newRow("only such entries") << entry("high", null, "nan") << false << false;
        QTest::newRow("heart rate null") << entry(140, 90, null) << true << true;
        // Pressures sent as text such as "90" still count as figures; only the rate is unreadable.
        QTest::newRow("heart rate <null>") << entry(140, "90", "<null>") << true << true;
        QTest::newRow("heart rate a word") << entry("140", 90, "fast") << true << true;
        QTest::newRow("heart rate nan") << entry(140, 90, "nan") << true << true;
    }
    void entriesWithoutTheirFiguresAreLeftOut() {
        QFETCH(QJsonObject, odd);
        QFETCH(bool, listed);
        QFETCH(bool, amongReadable);
        f.startCase();
        // Counts closes of the shared toast; zero means the first toast shown was still up when
        // read.
        QSignalSpy toastsReplaced(&platform::Toast::shared(), &platform::Toast::closed);
        // Unless only odd entries are tested, the odd one is placed between two readable readings.
        const QJsonArray readings = amongReadable
            ? QJsonArray{reading(ago(kDay), 130, 85, 70), odd, reading(ago(3 * kDay), 120, 80, 66)}
            : QJsonArray{odd, odd};
        f.server.queueReply("GET", MDVBloodPressureViewController::historyAction(),
                            json({{"success", 1}, {"BPs", readings}}));
        history = f.open<MDVBloodPressureViewController>("MDVBloodPressureViewController");
        QVERIFY(f.server.waitForRequest("GET", MDVBloodPressureViewController::historyAction()));
        QVERIFY(f.settle());

        // Told once, and not covered by the empty week's toast.
        QCOMPARE(Ui::toastText(), listed ? QString() : QString("获取信息失败"));
        QCOMPARE(toastsReplaced.count(), 0);
        QList<int> systolics;
        if (amongReadable)
            systolics = listed ? QList<int>{130, 140, 120} : QList<int>{130, 120};
        QList<int> drawn;
        for (const QVariant& r : history->currentArray())
            drawn.append(r.toMap().value("systolic").toInt());
        QCOMPARE(drawn, systolics);
        QCOMPARE(history->bars().size(), systolics.size());

        // The rates are 70 and 66 either way: an entry lacking its rate or its pressures adds no
        // point.
        const QList<qreal> rates = amongReadable ? QList<qreal>{70, 66} : QList<qreal>{};
        QVERIFY(tapTab("heartRateTab"));
        QCOMPARE(history->hrArrayPoint(), rates);
        if (amongReadable)
            QCOMPARE(history->lineChartView()->plots().value(0).values, rates);

        // Closes the toast before tapping the right bar item, as tapTab does for tabs.
        platform::Toast::shared().close();
        QVERIFY(Ui::tap(history->navigationItem()->rightBarItem()));
        QVERIFY(f.waitForTop("BloodPressureRecordViewController"));
        platform::TableView* table = qobject_cast<BloodPressureRecordViewController*>(f.top())->myTableView();
        // The list holds the same entries as the chart.
        QCOMPARE(table->numberOfRowsInSection(0), int(systolics.size()));
        QStringList shownRates;
        for (platform::TableViewCell* cell : table->visibleCells()) {
            auto* row = qobject_cast<BloodPressureTableViewCell*>(cell);
            // Every row shows positive pressures, so no unreadable entry reached the list.
            QVERIFY(row->bloodPressureShrinkageNum()->text().toInt() > 0);
            QVERIFY(row->bloodPressureDiastoleNum()->text().toInt() > 0);
            shownRates.append(row->bloodPressureHeartrateNum()->text());
        }
        QStringList expectedRates;
        if (amongReadable)
            expectedRates = listed ? QStringList{"70", "--", "66"} : QStringList{"70", "66"};
        QCOMPARE(shownRates, expectedRates);
    }

    // A listed reading draws its time to the second, its three figures and their names and units whole and
    // apart, three-digit figures too.
    void eachTextIsDrawnWhole_data() {
        // The rows mix two- and three-digit figures.
        QTest::addColumn<int>("systolic");
        QTest::addColumn<int>("diastolic");
        QTest::addColumn<int>("heartRate");
        QTest::newRow("120/80, 72") << 120 << 80 << 72;
        QTest::newRow("135/80, 105") << 135 << 80 << 105;
        QTest::newRow("180/110, 105") << 180 << 110 << 105;
    }
    void eachTextIsDrawnWhole() {
        QFETCH(int, systolic);
        QFETCH(int, diastolic);
        QFETCH(int, heartRate);
        // Starts the case on a given now in Asia/Shanghai, the day after the reading, so the
        // reading falls in the week.
        f.startCase("20001", QDateTime(QDate(2026, 12, 14), QTime(9, 0), QTimeZone("Asia/Shanghai")));
        f.server.queueReply(
            "GET", MDVBloodPressureViewController::historyAction(),
            json({{"success", 1}, {"BPs", QJsonArray{reading("2026-12-13T11:13:46", systolic, diastolic, heartRate)}}}));
        history = f.open<MDVBloodPressureViewController>("MDVBloodPressureViewController");
        QVERIFY(f.server.waitForRequest("GET", MDVBloodPressureViewController::historyAction()));
        QVERIFY(f.settle());
        QVERIFY(Ui::tap(history->navigationItem()->rightBarItem()));
        QVERIFY(f.waitForTop("BloodPressureRecordViewController"));
        platform::TableView* table = qobject_cast<BloodPressureRecordViewController*>(f.top())->myTableView();
        QCOMPARE(table->numberOfRowsInSection(0), 1);
        auto* row = qobject_cast<BloodPressureTableViewCell*>(table->visibleCells().value(0));
        QVERIFY(row);
        // The reply's 'T' is drawn as a space, and the seconds are kept.
        QCOMPARE(row->dateLabel()->text(), QString("2026-12-13 11:13:46"));
        QCOMPARE(row->bloodPressureShrinkageNum()->text(), QString::number(systolic));
        QCOMPARE(row->bloodPressureDiastoleNum()->text(), QString::number(diastolic));
        QCOMPARE(row->bloodPressureHeartrateNum()->text(), QString::number(heartRate));
        // An empty result means every text is drawn whole and apart; otherwise its text is the
        // failure message.
        QVERIFY2(sidemenutest::notWholeAndApart(row).isEmpty(), qPrintable(sidemenutest::notWholeAndApart(row)));
        QStringList texts = sidemenutest::shownTexts(row);
        texts.sort();
        // Sorting both lists compares them as a multiset: exactly these ten texts, "mmHg" twice,
        // and nothing else.
        QStringList shown{"2026-12-13 11:13:46", QString::number(systolic), "收缩压", "mmHg", QString::number(diastolic),
                          "舒张压", "mmHg", QString::number(heartRate), "心率", "bpm"};
        shown.sort();
        QCOMPARE(texts, shown);
    }

    void theListShowsEveryReadingAndKeepsNoOldIcon() {
        // Twenty readings, levels 1 to 5 then 0 and 9 (no icon) in turn, so scrolling reuses rows of
        // every kind.
        QJsonArray readings;
        const int levels[] = {1, 2, 3, 4, 5, 0, 9};
        for (int i = 0; i < 20; ++i)
            readings.append(reading(ago((i + 1) * 3600), 120 + i, 80, 70, 1, levels[i % 7]));
        // A 21st and oldest reading, 30 hours back, with systolic as the text "128.6" and no heart
        // rate, level or status.
        readings.append(QJsonObject{{"acquisitionTime", ago(30 * 3600)}, {"systolic", "128.6"}, {"diastolic", "80"},
                                    {"heartRate", QJsonValue()}, {"level", QJsonValue()}});
        open(json({{"success", 1}, {"BPs", readings}}));
        QVERIFY(Ui::tap(history->navigationItem()->rightBarItem()));
        QVERIFY(f.waitForTop("BloodPressureRecordViewController"));
        auto* list = qobject_cast<BloodPressureRecordViewController*>(f.top());
        platform::TableView* table = list->myTableView();
        // Twenty readings plus the odd one are all listed.
        QCOMPARE(table->numberOfRowsInSection(0), 21);

        // The shared store is read back so each shown row's level can be found by its time.
        const QVariantList records = SideMenuReadings::shared().bloodPressureList(f.patient());
        int checked = 0;
        // Scrolls from the top to 21 × 115 in steps of 115, 22 positions, so rows leave and
        // re-enter the view and cells are reused.
        for (int offset = 0; offset <= 21 * 115; offset += 115) {
            table->setContentOffset(QPoint(0, offset));
            Ui::processEvents();
            for (platform::TableViewCell* cell : table->visibleCells()) {
                auto* row = qobject_cast<BloodPressureTableViewCell*>(cell);
                QVERIFY(row);
                const QString time = row->dateLabel()->text();
                // A 'T' left in the shown time would also fail the lookup below, which turns 'T'
                // into a space.
                QVERIFY2(!time.contains('T'), qPrintable(time));
                // The record of the time shown decides the icon.
                QVariantMap record;
                for (const QVariant& r : records) {
                    if (r.toMap().value("acquisitionTime").toString().replace('T', ' ') == time)
                        record = r.toMap();
                }
                QVERIFY2(!record.isEmpty(), qPrintable(time));
                // A missing level reads as 0, like the 0 and 9 entries, all outside 1 to 5.
                const int level = record.value("level").toInt();
                QCOMPARE(row->shownLevelIcon(), BloodPressureTableViewCell::levelIconName(level));
                // Levels outside 1 to 5 must leave the image empty, so a reused row cannot keep
                // the previous reading's icon.
                QCOMPARE(row->leftImageView()->image().isNull(), level < 1 || level > 5);
                ++checked;
            }
        }
        // More checks than rows: some rows were checked at more than one scroll position.
        QVERIFY(checked > 21);

        // The last, oddest record: texts read as whole numbers, the heart rate it lacks as "--".
        table->setContentOffset(QPoint(0, 21 * 115));
        Ui::processEvents();
        bool seen = false;
        for (platform::TableViewCell* cell : table->visibleCells()) {
            auto* row = qobject_cast<BloodPressureTableViewCell*>(cell);
            // Finds the odd record's row by its time, written with a space as in the list.
            if (row->dateLabel()->text() != ago(30 * 3600).replace('T', ' '))
                continue;
            seen = true;
            // "128.6" is shown as 128, cut rather than rounded.
            QCOMPARE(row->bloodPressureShrinkageNum()->text(), QString("128"));
            QCOMPARE(row->bloodPressureDiastoleNum()->text(), QString("80"));
            QCOMPARE(row->bloodPressureHeartrateNum()->text(), QString("--"));
        }
        QVERIFY(seen);
        // The list's right bar item returns to the history screen.
        QVERIFY(Ui::tap(list->navigationItem()->rightBarItem()));
        QCOMPARE(f.top(), history);
    }
};

QTEST_MAIN(SideBpHistoryTest)
#include "tst_side_bp_history.moc"
