// The home dashboard as a person meets it: the latest reading of either list with its codes, the bars and
// their selection, the stage arrows, the meal-energy banner and the two top-bar buttons.
#include "tests/measurements/home/HomeFixture.h"
#include "core/MealEnergy.h"
#include "core/Session.h"
#include "core/YMUIUtil.h"

#include "content/ContentScreens.h"
#include "measurements/entry/AddRecordVC.h"
#include "measurements/home/ReadingBars.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/ImageView.h"
#include "platform/Toast.h"
#include "platform/widgets/ScrollView.h"
#include "tests/measurements/readings/EntryWheels.h"

#include <QTextDocumentFragment>

using hometest::bp;
using hometest::bpList;
using hometest::bs;
using hometest::bsList;
using hometest::json;
using testserver::CannedReply;
using testsupport::Ui;

namespace {

// Stands in for the chart screen that the home creates through ScreenRegistry under
// "HorizontalViewController". It keeps the patient it was built for and the type string the home
// sets on it, so chart tests can read both after the tap.
class FakeChart : public CDBaseVC, public TrendChartScreen {
    Q_OBJECT
public:
    // The object name matches the registry key, so it reads the same as the screen it replaces.
    // The patient comes from the ScreenContext passed to the factory in initTestCase.
    explicit FakeChart(const Patient& patient) : patient(patient) { setObjectName("HorizontalViewController"); }
    // Keeps the type string as given; chartButtonOpensTheChartsOfTheTab expects "BG" once the
    // glucose tab is chosen.
    void setTypeStr(const QString& type) override { typeStr = type; }
    Patient patient;
    QString typeStr;
};

// The meal plan of the nutrition subsystem, standing in for the real one.
class FakeMealPlan : public CDBaseVC, public MealPlanScreen {
    Q_OBJECT
public:
    // The object name matches the key that initTestCase registers this factory under.
    FakeMealPlan() { setObjectName("NutritionPlanMainVC"); }
    // Keeps the map the home passes in, so bannerTapOpensTheMealsPlan can compare it with the map
    // put into the Session.
    void setDicD(const QVariantMap& dic) override { meal = dic; }
    QVariantMap meal;
};

// The kcal label is compared after it goes through this, so the checks see only text such as
// "520kcal" and no markup.
QString plain(const QString& rich) { return QTextDocumentFragment::fromHtml(rich).toPlainText(); }

// Rows of the manual entry in the order chosen, each with the titles its wheels turn to (none: as they start).
using Choices = QList<QPair<int, QStringList>>;

} // namespace

// Each private slot runs between init and cleanup, so every case launches and quits its own app
// through the fixture member. initTestCase runs once, before any case.
class HomeTest : public QObject {
    Q_OBJECT
    hometest::HomeFixture f;

    // The five panel labels, always in this order: time, systolic, unit, middle figure, heart
    // rate. A label that is not found reads "<hidden>" through the fixture's text(), which is why
    // glucose rows carry that value in the second and fifth places.
    QStringList panel() const {
        return {f.text("updateTimeLabel"), f.text("systolicNum"), f.text("middleUnit"), f.text("middleNum"),
                f.text("heartRateNum")};
    }

    // Switches to the glucose tab, answered with this reply.
    void openGlucose(const CannedReply& reply) {
        // The reply is queued before the tap, so the request the tap sends is answered with it
        // rather than with the default empty glucose list.
        f.server.queueReply("GET", Readings::kGlucosePath, reply);
        // The tap only starts the request; waiting for it and then settling lets the answer reach
        // the labels before the caller reads them.
        QVERIFY(f.tap("BGBtn"));
        QVERIFY(f.server.waitForRequest("GET", Readings::kGlucosePath));
        QVERIFY(f.settle());
    }

    // Taps the bar of row index where it stands now.
    void tapBar(int index) {
        // The selector is the horizontal bar strip of the home; rowRect gives a row's rectangle in
        // the selector's own coordinates.
        IZValueSelectorView* selector = f.home->selectorHorizontal();
        QWidget* rows = selector->findChild<QWidget*>("selectorRows");
        // The row centre is turned into an integer point and mapped into the "selectorRows" child,
        // because that child is the widget that takes the click.
        const QPoint at = rows->mapFrom(selector, selector->rowRect(index).center().toPoint());
        // The click lands wherever the row is drawn at this moment, so the result depends on the
        // current scroll position; processEvents then lets the selection reach the labels.
        QTest::mouseClick(rows, Qt::LeftButton, {}, at);
        Ui::processEvents();
    }

private slots:
    // The fixture's suite start also runs registerMeasurementScreens; the two fakes are registered
    // after it under their screen names.
    void initTestCase() {
        f.startSuite();
        // The chart factory copies the patient from the ScreenContext, so a test can see which
        // patient the home opened the chart for.
        ScreenRegistry::registerScreen("HorizontalViewController", [](const ScreenContext& c) { return new FakeChart(c.patient); });
        ScreenRegistry::registerScreen("NutritionPlanMainVC", [] { return new FakeMealPlan; });
    }
    // Each case starts from user one, with default replies for meal energy, reminders and both
    // reading lists.
    void init() { f.startCase(); }
    // Quits the app and puts the request time limit back to 0, because mealBanner may shorten it.
    void cleanup() { f.endCase(); }

    // Three readings in time order: the panel shows the last one (131/85, heart rate 80). All
    // three are counted, including the one whose systolic comes as the text "142.6" and the one
    // with level 9.
    void showsTheLatestPressureReading() {
        f.open(bpList({bp("2026-12-01 07:00:00", 118, 76, 66, 1), bp("2026-12-05 07:10:00", "142.6", 91, 72, 2),
                       bp("2026-12-11 07:20:00", 131, 85, 80, 9)}));
        // The list is asked for user one, whose patient id is 20001.
        QCOMPARE(f.server.lastRequest("GET", Readings::kBloodPressurePath).queryValue("patientId"), "20001");
        QCOMPARE(panel(), QStringList({"2026-12-11 07:20:00", "131", "舒张压(mmHg)", "85", "80"}));
        QCOMPARE(f.home->shownCount(), 3);
        // The stage arrows do not appear on the pressure tab, and a good answer raises no toast.
        QVERIFY(!f.shown("topLeftBtn"));
        QVERIFY(!f.shown("topRightBtn"));
        QCOMPARE(Ui::toastText(), QString());
    }

    // Every row expects the same dashed panel; the rows differ only in whether a toast is raised
    // and which one.
    void unusablePressureRepliesShowNoReading_data() {
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<QStringList>("panel");
        QTest::addColumn<QString>("toast");
        // Nothing measured shows no time and no figure.
        const QStringList placeholders{"", "--", "舒张压(mmHg)", "--", "--"};
        // An empty, absent or null list is taken as nothing measured, with no toast.
        QTest::newRow("empty list") << bpList({}) << placeholders << "";
        QTest::newRow("missing list") << json({{"success", 1}}) << placeholders << "";
        QTest::newRow("null list") << json({{"success", 1}, {"patientBpList", QJsonValue::Null}}) << placeholders << "";
        // A refusal with error 4230 stays silent, while the one with error 4000 below raises the
        // refusal text; only the error number differs.
        QTest::newRow("no data") << json({{"success", 0}, {"error", 4230}}) << placeholders << "";
        QTest::newRow("refused") << json({{"success", 0}, {"error", 4000}}) << placeholders << "请求未能完成，请稍后再试";
        // A list that arrives as an object instead of an array is answered like a refusal.
        QTest::newRow("list of another type") << json({{"success", 1}, {"patientBpList", QJsonObject{{"a", 1}}}})
                                              << placeholders << "请求未能完成，请稍后再试";
        // A 500 status or a body that is not JSON is told as a network failure, not as a refusal.
        QTest::newRow("server error") << CannedReply::json("oops", 500) << placeholders << "网络连接失败，请稍后再试";
        // The CannedReply fields here are status, content type, body and a delay in milliseconds;
        // the delay is the field mealBanner reads as delayMs.
        QTest::newRow("not json") << CannedReply{200, "text/html", "<html>", 0} << placeholders
                                  << "网络连接失败，请稍后再试";
    }
    // For every unusable reply, nothing is counted as shown and neither stage arrow appears.
    void unusablePressureRepliesShowNoReading() {
        QFETCH(CannedReply, reply);
        QFETCH(QStringList, panel);
        QFETCH(QString, toast);
        f.open(reply);
        QCOMPARE(this->panel(), panel);
        QCOMPARE(f.home->shownCount(), 0);
        QCOMPARE(Ui::toastText(), toast);
        QVERIFY(!f.shown("topLeftBtn"));
        QVERIFY(!f.shown("topRightBtn"));
    }

    // A kind whose list did not come shows "--" under its own labels: the glucose tab never keeps the
    // pressure columns, and the stage arrows stand only over glucose.
    void aKindWithoutAnswerShowsDashesUnderItsOwnLabels_data() {
        // The expected toasts come from YMUIUtil's own texts, so the rows follow any change to
        // their wording.
        QTest::addColumn<CannedReply>("failure");
        QTest::addColumn<QString>("toast");
        QTest::newRow("server error") << CannedReply::json("oops", 500) << YMUIUtil::networkFailureText();
        QTest::newRow("not json") << CannedReply{200, "text/html", "<html>", 0} << YMUIUtil::networkFailureText();
        QTest::newRow("refused") << json({{"success", 0}, {"error", 4000}}) << YMUIUtil::refusalText();
    }
    // Runs one failure through all three tab states: pressure at login, then glucose, then
    // pressure again. Each state must show its own labels with dashes.
    void aKindWithoutAnswerShowsDashesUnderItsOwnLabels() {
        QFETCH(CannedReply, failure);
        QFETCH(QString, toast);
        const QStringList pressure{"", "--", "舒张压(mmHg)", "--", "--"};
        // On the glucose tab the systolic and heart-rate labels are gone, so they read "<hidden>".
        const QStringList glucose{"", "<hidden>", "早起血糖值(mmol/L)", "--", "<hidden>"};
        f.open(failure);
        QCOMPARE(panel(), pressure);
        QVERIFY(!f.shown("topLeftBtn"));
        QCOMPARE(Ui::toastText(), toast);

        // Closes the toast the pressure failure raised, so the toast compared after the glucose
        // failure is the new one.
        YMUIUtil::getInstance().closeView();
        openGlucose(failure);
        QCOMPARE(panel(), glucose);
        // Both stage arrows appear on the glucose tab even when its list failed.
        QVERIFY(f.shown("topLeftBtn"));
        QVERIFY(f.shown("topRightBtn"));
        QCOMPARE(Ui::toastText(), toast);

        // The pressure list is asked again on the way back, so the same failure is queued for that
        // second request.
        f.server.queueReply("GET", Readings::kBloodPressurePath, failure);
        QVERIFY(f.tap("BPBtn"));
        // The count must reach 2 because open() made the first request; tapping BPBtn from the
        // glucose tab sends the second one.
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", Readings::kBloodPressurePath) == 2; }));
        QVERIFY(f.settle());
        QCOMPARE(panel(), pressure);
        QVERIFY(!f.shown("topLeftBtn"));
    }

    // The list starts with five unusable or odd entries. Then come 5000 generated readings and one
    // last reading at 12-12 09:00, for 5006 entries in all.
    void badReadingsNeverBreakTheScreen() {
        QJsonArray list{bp("2026", QJsonValue::Null, "x", 0, 0), bp("", 400, 80, 60, 4), bp("garbage", 0, 0),
                        QJsonValue("not a reading"), QJsonObject{}};
        // The months run 01 to 12 and the days 01 to 28, zero-padded, so every generated time is a
        // real date. Systolic runs 100 to 179, diastolic 60 to 99 and level 1 to 5.
        for (int i = 0; i < 5000; ++i)
            list.append(bp(QString("2026-%1-%2 08:00:00").arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0')),
                           100 + i % 80, 60 + i % 40, 70, 1 + i % 5));
        list.append(bp("2026-12-12 09:00:00", 125, 82, 71, 1));
        f.open(bpList(list));
        // The four without both pressures are neither drawn nor counted.
        QCOMPARE(f.home->shownCount(), 5002);
        // The last entry in the list is the newest, so the panel shows it: 125/82, heart rate 71.
        QCOMPARE(panel(), QStringList({"2026-12-12 09:00:00", "125", "舒张压(mmHg)", "82", "71"}));
        f.view()->grab(); // draws the bars in sight
        // Of the five entries before the generated ones, only the 400/80 entry is kept, at row 0.
        // Row 5000 is therefore generated reading i = 4999, whose diastolic is 60 + 4999 % 40 =
        // 99.
        tapBar(5000);
        QCOMPARE(f.text("middleNum"), "99");
    }

    // An entry without its figures is neither drawn as a bar nor counted; the list is told as refused, once
    // for the answer.
    void entriesWithoutTheirFiguresAreLeftOut_data() {
        // The glucose flag picks the tab the list is answered on. Count and panel are what the
        // home shows afterwards.
        QTest::addColumn<bool>("glucose");
        QTest::addColumn<QJsonArray>("list");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("panel");
        // Every key the bp() helper writes is set to null, so the entry has a time field but no
        // usable value.
        QJsonObject noPressures;
        for (const char* key : {"acquisitionTime", "systolic", "diastolic", "heartRate", "level"})
            noPressures.insert(QLatin1String(key), QJsonValue::Null);
        QJsonObject noGlucose;
        for (const char* key : {"acquisitionTime", "bloodsugar", "stage", "status"})
            noGlucose.insert(QLatin1String(key), QJsonValue::Null);
        // Four fully null entries: nothing counted, dashes only.
        QTest::newRow("pressures with every field null")
            << false << QJsonArray{noPressures, noPressures, noPressures, noPressures} << 0
            << QStringList{"", "--", "舒张压(mmHg)", "--", "--"};
        // Of five entries, only the first has both pressures as numbers. "nan", a null diastolic,
        // empty strings and the all-null entry are all left out, so the count is 1 and the panel
        // shows 118/76.
        QTest::newRow("pressures without theirs among readable ones")
            << false
            << QJsonArray{bp("2026-12-01 07:00:00", 118, 76, 66), noPressures, bp("2026-12-05 07:10:00", "nan", 91),
                          bp("2026-12-06 07:00:00", 120, QJsonValue::Null), bp("2026-12-07 07:00:00", "", "")}
            << 1 << QStringList{"2026-12-01 07:00:00", "118", "舒张压(mmHg)", "76", "66"};
        // The same all-null case for glucose shows the glucose labels with its two hidden columns.
        QTest::newRow("glucose with every field null")
            << true << QJsonArray{noGlucose, noGlucose, noGlucose, noGlucose} << 0
            << QStringList{"", "<hidden>", "早起血糖值(mmol/L)", "--", "<hidden>"};
        // A null value, "inf" and "x" are left out, so only the 6.2 reading of stage 1 counts.
        QTest::newRow("glucose without its value among readable ones")
            << true
            << QJsonArray{bs("2026-12-01 06:00:00", 6.2, 1), bs("2026-12-02 06:00:00", QJsonValue::Null, 1),
                          bs("2026-12-03 06:00:00", "inf", 1), bs("2026-12-04 06:00:00", "x", 1)}
            << 1 << QStringList{"2026-12-01 06:00:00", "<hidden>", "早起血糖值(mmol/L)", "6.2", "<hidden>"};
    }
    // The refusal toast is expected with no Toast::closed signal at all. That shows the dropped
    // entries did not raise one toast each, with each replacing the last.
    void entriesWithoutTheirFiguresAreLeftOut() {
        QFETCH(bool, glucose);
        QFETCH(QJsonArray, list);
        QFETCH(int, count);
        QFETCH(QStringList, panel);
        // The spy is made before open(), so a toast that is raised and then replaced during
        // loading would be counted.
        QSignalSpy toastsReplaced(&platform::Toast::shared(), &platform::Toast::closed);
        if (glucose) {
            // For glucose rows the pressure list is answered empty first; an empty list raises no
            // toast, so the only toast left is the glucose one.
            f.open(bpList({}));
            openGlucose(bsList(list));
        } else {
            f.open(bpList(list));
        }
        QCOMPARE(f.home->shownCount(), count);
        QCOMPARE(this->panel(), panel);
        QCOMPARE(Ui::toastText(), YMUIUtil::refusalText());
        QCOMPARE(toastsReplaced.count(), 0);
    }

    // Tapping a bar selects it: the panel shows that reading, and the strip moves the row so its
    // left edge meets the selection rectangle's.
    void aTappedBarShowsItsReading() {
        f.open(bpList({bp("2026-12-01 07:00:00", 118, 76, 66), bp("2026-12-05 07:10:00", 142, 91, 72),
                       bp("2026-12-11 07:20:00", 131, 85, 80)}));
        tapBar(0);
        QCOMPARE(panel(), QStringList({"2026-12-01 07:00:00", "118", "舒张压(mmHg)", "76", "66"}));
        IZValueSelectorView* selector = f.home->selectorHorizontal();
        // selectionRect yields integer coordinates while rowRect is floating-point, so the left
        // edge is turned to double for the comparison.
        QCOMPARE(selector->rowRect(0).left(), double(selector->selectionRect().left()));
        tapBar(1);
        QCOMPARE(f.text("systolicNum"), "142");
    }

    // Six readings whose systolic rises by 2 per row, so the systolic label tells which row is
    // selected.
    void aDragComesToRestOnTheBarMostInside() {
        f.open(bpList({bp("2026-12-01 07:00:00", 118, 76), bp("2026-12-02 07:00:00", 120, 77),
                       bp("2026-12-03 07:00:00", 122, 78), bp("2026-12-04 07:00:00", 124, 79),
                       bp("2026-12-05 07:00:00", 126, 80), bp("2026-12-06 07:00:00", 128, 81)}));
        IZValueSelectorView* selector = f.home->selectorHorizontal();
        // Row 2 into the rectangle, then a drag of a row and a quarter to the left: row 3 is most inside.
        tapBar(2);
        QCOMPARE(f.text("systolicNum"), "122");
        // dragBy moves the scroll view 50 points to the left. processEvents then lets the strip
        // come to rest and update the labels before row 3's systolic, 124, is read.
        selector->scrollView()->dragBy(QPoint(-50, 0));
        Ui::processEvents();
        QCOMPARE(f.text("systolicNum"), "124");
        // Once the drag ends, the row at rest is aligned with the selection rectangle, just as
        // after a tap.
        QCOMPARE(selector->rowRect(3).left(), double(selector->selectionRect().left()));
    }

    // Tapping BPBtn while pressure is already chosen sends nothing: the only pressure request is
    // the one from open(), and no glucose request is made.
    void tappingTheSelectedTabSendsNothing() {
        f.open(bpList({bp("2026-12-01 07:00:00", 118, 76)}));
        QVERIFY(f.tap("BPBtn"));
        Ui::processEvents();
        QCOMPARE(f.server.requestCount("GET", Readings::kBloodPressurePath), 1);
        QCOMPARE(f.server.requestCount("GET", Readings::kGlucosePath), 0);
    }

    // The stage-1 readings are 6.18 and 7, stage 2 holds 9 and 5.4, and the value 30 has stage 5,
    // which no arrow reaches.
    void glucoseTabShowsTheStagesLatestReading() {
        f.open(bpList({bp("2026-12-01 07:00:00", 118, 76)}));
        openGlucose(bsList({bs("2026-12-01 06:00:00", "6.18", 1, 2), bs("2026-12-01 11:00:00", 9, 2, 3),
                            bs("2026-12-02 06:10:00", 7, 1, 3), bs("2026-12-02 10:00:00", 30, 5, 4),
                            bs("2026-12-03 12:00:00", 5.4, 2, 2)}));
        QCOMPARE(f.server.lastRequest("GET", Readings::kGlucosePath).queryValue("patientId"), "20001");
        // The glucose tab opens on stage "1", and its newest reading, 7 at 12-02 06:10, fills the
        // panel.
        QCOMPARE(f.home->timeStr(), "1");
        QCOMPARE(f.text("middleUnit"), "早起血糖值(mmol/L)");
        // Glucose is shown with one decimal, so 7 reads "7.0".
        QCOMPARE(f.text("middleNum"), "7.0");
        QCOMPARE(f.text("updateTimeLabel"), "2026-12-02 06:10:00");
        QVERIFY(!f.shown("systolicNum"));
        QVERIFY(!f.shown("heartRateNum"));
        // Only the stage in view is drawn, so two bars for stage 1.
        QCOMPARE(f.home->shownCount(), 2);

        QVERIFY(f.tap("topRightBtn"));
        // The right arrow moves to stage 2, whose newest reading is 5.4 from 12-03.
        QCOMPARE(f.home->timeStr(), "2");
        QCOMPARE(f.text("middleUnit"), "餐前血糖值(mmol/L)");
        QCOMPARE(f.text("middleNum"), "5.4");
        QVERIFY(f.tap("topRightBtn"));
        // An empty stage shows no figure and no date of another reading.
        QCOMPARE(f.text("middleUnit"), "餐后血糖值(mmol/L)");
        QCOMPARE(f.text("middleNum"), "--");
        QCOMPARE(f.text("updateTimeLabel"), "");
        QCOMPARE(f.home->shownCount(), 0);
        // From stage 3, two taps lead to stage 4 and then back to "1": the right arrow wraps after
        // 4. From 1, the left arrow wraps to 4.
        QVERIFY(f.tap("topRightBtn"));
        QVERIFY(f.tap("topRightBtn"));
        QCOMPARE(f.home->timeStr(), "1");
        QVERIFY(f.tap("topLeftBtn"));
        QCOMPARE(f.home->timeStr(), "4");
        QCOMPARE(f.text("middleUnit"), "睡前血糖值(mmol/L)");
        // The arrows ask nothing: the stage lists hold the last reply.
        QCOMPARE(f.server.requestCount("GET", Readings::kGlucosePath), 1);

        // Back to pressure: its list is asked again and the pressure columns return.
        f.server.queueReply("GET", Readings::kBloodPressurePath, bpList({bp("2026-12-09 07:00:00", 133, 88, 75)}));
        // Leaving the glucose tab asks the pressure list a second time, answered with the 133/88
        // reading queued above.
        QVERIFY(f.tap("BPBtn"));
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", Readings::kBloodPressurePath) == 2; }));
        QVERIFY(f.settle());
        QCOMPARE(panel(), QStringList({"2026-12-09 07:00:00", "133", "舒张压(mmHg)", "88", "75"}));
    }

    // A stage of 5 or 0 fits no stage, so both readings are dropped and stage 1 stays empty, with
    // "--" and no bars.
    void glucoseReadingsOfNoStageAreDropped() {
        f.open(bpList({}));
        openGlucose(bsList({bs("2026-12-01 06:00:00", 6, 5), bs("2026-12-01 06:00:00", 6, 0)}));
        QCOMPARE(f.text("middleUnit"), "早起血糖值(mmol/L)");
        QCOMPARE(f.text("middleNum"), "--");
        QCOMPARE(f.home->shownCount(), 0);
        // The arrows still appear on the glucose tab with no readings.
        QVERIFY(f.shown("topLeftBtn"));
    }

    // Each row builds one bar directly from ReadingBars for a 175-point strip, with no screen
    // involved.
    void bars_data() {
        QTest::addColumn<bool>("glucose");
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<double>("y");      // -1: no bar
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("picture");
        // A 175-point strip (a 195-point bar area).
        QTest::newRow("120/80") << false << QByteArray(R"({"systolic":120,"diastolic":80,"level":1})") << 58.33 << 58.33 << "xy_zc";
        // On that scale, 400 is cut at the top (y 0) and 150 ends 10 × 1.458 = 14.58 down, so the
        // bar is 14.58 high.
        QTest::newRow("above the scale is cut") << false << QByteArray(R"({"systolic":400,"diastolic":150,"level":4})") << 0.0 << 14.58 << "xy_3ji";
        // A systolic of 0, a diastolic above the systolic, or absent values give no bar at all.
        QTest::newRow("systolic 0") << false << QByteArray(R"({"systolic":0,"diastolic":80,"level":1})") << -1.0 << 0.0 << "";
        QTest::newRow("diastolic above systolic") << false << QByteArray(R"({"systolic":90,"diastolic":120,"level":5})") << -1.0 << 0.0 << "";
        QTest::newRow("missing values") << false << QByteArray(R"({"level":2})") << -1.0 << 0.0 << "";
        // The glucose figures fit a scale of 0 to 20 from the bottom: 10 gives a bar from y 87.5
        // to the floor, and 20 or more fills all 175 points.
        QTest::newRow("glucose 10 is half") << true << QByteArray(R"({"bloodsugar":10,"status":3})") << 87.5 << 87.5 << "xy_1ji";
        // A value sent as the text "20" is read as a number.
        QTest::newRow("glucose 20 fills") << true << QByteArray(R"({"bloodsugar":"20","status":4})") << 0.0 << 175.0 << "xy_2ji";
        QTest::newRow("glucose 33 is cut") << true << QByteArray(R"({"bloodsugar":33,"status":0})") << 0.0 << 175.0 << "xy_2ji";
        QTest::newRow("glucose missing") << true << QByteArray(R"({"status":1})") << -1.0 << 0.0 << "";
    }
    void bars() {
        QFETCH(bool, glucose);
        QFETCH(QByteArray, element);
        QFETCH(double, y);
        QFETCH(double, height);
        QFETCH(QString, picture);
        // The JSON element is turned into a QVariant, the form the fromElement readers take.
        const QVariant value = QJsonDocument::fromJson(element).toVariant();
        const auto bar = glucose ? ReadingBars::glucoseBar(GlucoseReading::fromElement(value), 175)
                                 : ReadingBars::bloodPressureBar(BloodPressureReading::fromElement(value), 175);
        // The bar comes back as an optional; a y of -1 in the row means none is expected.
        QCOMPARE(bar.has_value(), y >= 0);
        if (!bar)
            return;
        // The expected figures are rounded to two decimals, hence the 0.01 tolerance; the message
        // prints the figure actually computed.
        QVERIFY2(qAbs(bar->y - y) < 0.01, qPrintable(QString::number(bar->y)));
        QVERIFY2(qAbs(bar->height - height) < 0.01, qPrintable(QString::number(bar->height)));
        QCOMPARE(bar->picture, picture);
    }

    // The banner as the meal energy of the person shown comes: the figure and the meal of a good answer. A
    // failure, a refusal or an answer without its figure is told once and shows no figure, with the meal of
    // the hour.
    void mealBanner_data() {
        // Each row gives the reply to the meal-energy request, the fixed time of day, and the
        // expected banner text, meal title, picture and toast.
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<QTime>("at");
        QTest::addColumn<QString>("energy");
        QTest::addColumn<QString>("meal");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("toast");
        const QString network = YMUIUtil::networkFailureText();
        const QString refused = YMUIUtil::refusalText();
        const auto answer = [](const QJsonValue& energy, const QJsonValue& type) {
            return json({{"success", 1}, {"energy", energy}, {"type", type}});
        };
        const QTime two(14, 0);
        // An energy of 520.4 shows as 520kcal; types "01" to "06" each pick their own meal title
        // and picture.
        QTest::newRow("01") << answer(520.4, "01") << two << "520kcal" << "今天早餐需摄入" << "pic_zao" << "";
        QTest::newRow("02") << answer(120, "02") << two << "120kcal" << "今天早餐加餐需摄入" << "pic_jia" << "";
        QTest::newRow("03 as texts") << answer("610", "03") << two << "610kcal" << "今天中餐需摄入" << "pic_zhong" << "";
        QTest::newRow("04") << answer(90, "04") << two << "90kcal" << "今天中餐加餐需摄入" << "pic_jia" << "";
        QTest::newRow("05") << answer(700, "05") << two << "700kcal" << "今天晚餐需摄入" << "pic_wan" << "";
        QTest::newRow("06") << answer(80, "06") << two << "80kcal" << "今天晚餐加餐需摄入" << "pic_jia" << "";
        // A type of "07" picks no meal of its own, so the meal of 14:00 is shown instead.
        QTest::newRow("07 at two") << answer(300, "07") << two << "300kcal" << "今天中餐加餐需摄入" << "pic_jia" << "";
        // Without a figure, the type "03" in the answer is not used: the banner falls back to the
        // meal of the hour and the refusal toast.
        QTest::newRow("no energy") << json({{"success", 1}, {"type", "03"}}) << two << "--kcal" << "今天中餐加餐需摄入"
                                   << "pic_jia" << refused;
        QTest::newRow("null energy") << CannedReply::json(R"({"success":1,"energy":null,"type":"05"})") << two
                                     << "--kcal" << "今天中餐加餐需摄入" << "pic_jia" << refused;
        QTest::newRow("energy <null>") << CannedReply::json(R"({"success":1,"energy":"<null>","type":"05"})") << two
                                       << "--kcal" << "今天中餐加餐需摄入" << "pic_jia" << refused;
        QTest::newRow("energy a word") << answer("much", "05") << two << "--kcal" << "今天中餐加餐需摄入" << "pic_jia"
                                       << refused;
        // Texts QString::toDouble takes for numbers, none of them a figure.
        for (const char* text : {"nan", "NaN", "inf", "-inf"})
            QTest::newRow(qPrintable(QStringLiteral("energy %1").arg(QLatin1String(text))))
                << answer(QLatin1String(text), "05") << two << "--kcal" << "今天中餐加餐需摄入" << "pic_jia" << refused;
        // success 0 outweighs the 999 in the same answer.
        QTest::newRow("refused at two") << json({{"success", 0}, {"energy", 999}, {"type", "01"}}) << two << "--kcal"
                                        << "今天中餐加餐需摄入" << "pic_jia" << refused;
        // The failure rows give the meal by hour: 07:00, 12:00, 14:00, 18:00 and 21:00 each show a
        // different meal and picture.
        QTest::newRow("refused at seven") << json({{"success", 0}, {"error", 4000}}) << QTime(7, 0) << "--kcal"
                                          << "今天早餐需摄入" << "pic_zao" << refused;
        // A 500 status is told as a network failure even though its body looks like a good answer.
        QTest::newRow("server error at noon") << CannedReply::json(R"({"success":1,"energy":5})", 500) << QTime(12, 0)
                                              << "--kcal" << "今天中餐需摄入" << "pic_zhong" << network;
        QTest::newRow("not json at six") << CannedReply{200, "text/html", "<html>", 0} << QTime(18, 0) << "--kcal"
                                         << "今天晚餐需摄入" << "pic_wan" << network;
        // The delay is one hour, far beyond the 3000 ms time limit the test sets for delayed
        // replies, so the request fails by timeout.
        QTest::newRow("silent at night") << CannedReply{200, "application/json", "{}", 3600 * 1000} << QTime(21, 0)
                                         << "--kcal" << "今天晚餐加餐需摄入" << "pic_jia" << network;
    }
    void mealBanner() {
        QFETCH(CannedReply, reply);
        QFETCH(QTime, at);
        QFETCH(QString, energy);
        QFETCH(QString, meal);
        QFETCH(QString, picture);
        QFETCH(QString, toast);
        // The clock is fixed in the Asia/Shanghai zone, so the hour in the row is the one that
        // decides the meal.
        platform::Clock::setFixed(QDateTime(QDate(2026, 12, 12), at, QTimeZone("Asia/Shanghai")));
        f.open(bpList({}));
        // Nothing answered yet: no figure.
        QCOMPARE(plain(f.text("kcalLbl")), "--kcal");

        // Only the silent server is to fail by the time limit, which every other answer, the person's
        // readings sent with it among them, must beat on a busy machine.
        if (reply.delayMs > 0)
            AppSettings::instance().setRequestTimeoutMs(3000);
        // Queued after open(), so it answers the request that the change of person below sends.
        f.server.queueReply("GET", MealEnergy::kPath, reply);
        QSignalSpy answered(f.home, &HomeViewController::mealEnergyAnswered);
        // Showing patient 2 makes the home ask the meal energy for 20002, as the query checked
        // below confirms.
        Session::current().showOwnPatient(2);
        // The 30-second wait leaves room for the 3000 ms time limit of the silent case.
        QVERIFY(Ui::waitFor([&] { return answered.size() == 1; }, 30000)); // well past the time limit
        QCOMPARE(f.server.lastRequest("GET", MealEnergy::kPath).queryValue("patientId"), "20002");
        QCOMPARE(plain(f.text("kcalLbl")), energy);
        QCOMPARE(f.home->banner()->energyText(), energy);
        QCOMPARE(f.text("dateLbl"), meal);
        QCOMPARE(f.home->banner()->pictureName(), picture);
        QCOMPARE(Ui::toastText(), toast);

        // Drawn again (as the login's answer and every return to the home do): the same, and told no more.
        YMUIUtil::getInstance().closeView();
        // homeData draws the home again from the answer already kept, sending nothing, so no
        // second toast may appear.
        f.app->homeData();
        Ui::processEvents();
        QCOMPARE(Ui::toastText(), QString());
        QCOMPARE(plain(f.text("kcalLbl")), energy);
        QCOMPARE(f.text("dateLbl"), meal);
    }

    // A meal energy that comes late is for the person it was asked for: shown no more, that person's answer
    // is dropped, neither drawn nor kept for the person shown now.
    void aLateMealEnergyIsNeverShownForTheNextPerson() {
        // Two meal-energy answers are held and released one at a time. This shows an answer for a
        // person who is no longer shown is dropped, and only the answer for the person shown is
        // drawn and kept.
        f.open(bpList({}));
        // Both answers are held, and let go in the order they were asked: the switched-away person's first.
        for (const QByteArray& body : {QByteArray(R"({"success":1,"energy":650,"type":"05"})"),
                                      QByteArray(R"({"success":1,"energy":480,"type":"01"})")}) {
            CannedReply held = CannedReply::json(body);
            // A held reply waits on the server until releaseHeld lets it go.
            held.held = true;
            f.server.queueReply("GET", MealEnergy::kPath, held);
        }
        QSignalSpy answered(f.home, &HomeViewController::mealEnergyAnswered);
        Session::current().showOwnPatient(2);
        QVERIFY(f.server.waitForRequest("GET", MealEnergy::kPath));
        Session::current().showOwnPatient(1);
        // Both requests must be waiting on the server before any is released, so their order is
        // settled.
        QVERIFY(Ui::waitFor([&] { return f.server.heldRepliesPending() == 2; }));
        // The last request was for 20001, so the earlier held one belongs to 20002.
        QCOMPARE(f.server.lastRequest("GET", MealEnergy::kPath).queryValue("patientId"), "20001");

        // Releases 20002's answer (650) first. It still emits mealEnergyAnswered, but the label
        // keeps "--kcal", the Session keeps nothing and no toast is raised.
        QVERIFY(f.server.releaseHeld("GET", MealEnergy::kPath));
        QVERIFY(Ui::waitFor([&] { return answered.size() == 1; }));
        QCOMPARE(plain(f.text("kcalLbl")), "--kcal");
        QVERIFY(Session::current().mealEnergy().isEmpty());
        QCOMPARE(Ui::toastText(), QString());

        QVERIFY(f.server.releaseHeld("GET", MealEnergy::kPath));
        QVERIFY(Ui::waitFor([&] { return answered.size() == 2; }));
        QCOMPARE(plain(f.text("kcalLbl")), "480kcal");
        // 20001's answer (480) is both drawn and kept in the Session.
        QCOMPARE(Session::current().mealEnergy().value("energy").toInt(), 480);
        // Read right after the switch, before any new answer can come: the kept answer belongs to
        // 20001, so none is kept or shown for 20002.
        Session::current().showOwnPatient(2);
        QVERIFY(Session::current().mealEnergy().isEmpty());
        QCOMPARE(plain(f.text("kcalLbl")), "--kcal");
    }

    // The banner opens the plan of the meal at hand, with the last meal-energy answer as its data.
    void bannerTapOpensTheMealsPlan_data() {
        // Each map is what the Session holds, and the title is the one the pushed plan must carry.
        QTest::addColumn<QVariantMap>("meal");
        QTest::addColumn<QString>("title");
        QTest::newRow("breakfast") << QVariantMap{{"success", 1}, {"energy", 520}, {"type", "01"}} << "早餐方案";
        QTest::newRow("lunch") << QVariantMap{{"success", 1}, {"energy", 610}, {"type", "03"}} << "中餐方案";
        QTest::newRow("dinner") << QVariantMap{{"success", 1}, {"energy", 700}, {"type", "05"}} << "晚餐方案";
        QTest::newRow("a snack") << QVariantMap{{"success", 1}, {"energy", 90}, {"type", "04"}} << "加餐方案";
    }
    void bannerTapOpensTheMealsPlan() {
        QFETCH(QVariantMap, meal);
        QFETCH(QString, title);
        f.open(bpList({}));
        // The map is put straight into the Session for 20001, and homeData draws the banner from
        // it without a request.
        Session::current().setMealEnergy("20001", meal);
        f.app->homeData();
        // The tab index is kept so the test can check the plan opens inside the same tab, pushed
        // onto the home's navigation.
        const int tab = f.app->homeTabVC()->selectedIndex();
        QVERIFY(f.tap("mealEnergyTapArea"));
        platform::NavigationController* nav = f.home->navigationController();
        // The plan is pushed over the home, so the stack grows to two.
        QVERIFY(Ui::waitFor([&] { return nav->viewControllers().size() == 2; }));
        auto* plan = qobject_cast<FakeMealPlan*>(nav->topViewController());
        QVERIFY(plan);
        QCOMPARE(plan->title(), title);
        // The plan gets the Session's map unchanged as its data.
        QCOMPARE(plan->meal, meal);
        QCOMPARE(f.app->homeTabVC()->selectedIndex(), tab);
    }

    // The chart opens modally inside its own navigation controller. It gets "BG" on the glucose
    // tab and the shown patient, 20001.
    void chartButtonOpensTheChartsOfTheTab() {
        f.open(bpList({}));
        openGlucose(bsList({}));
        QVERIFY(f.tap("chartButton"));
        auto* presented = qobject_cast<platform::NavigationController*>(f.home->presentedViewController());
        QVERIFY(presented);
        auto* chart = qobject_cast<FakeChart*>(presented->topViewController());
        QVERIFY(chart);
        QCOMPARE(chart->typeStr, "BG");
        QCOMPARE(chart->patient.id, "20001");
    }

    // A reading stored by hand shows at once, whichever kind the home showed: the reading entered, in its
    // glucose stage, even when a later one of its kind was taken before.
    void aStoredReadingShowsAsEntered_data() {
        // Each row gives the kind to tap, the wheel choices, the POST path, the list path asked
        // afterwards, that list's reply, and the panel expected.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("listPath");
        QTest::addColumn<CannedReply>("list");
        QTest::addColumn<QStringList>("panel");
        using R = AddRecordVC;
        // At 09:30 the pickers start on today, now, 120/80, 80 bpm, "餐后" and 7.0.
        const Choices pressureNow{{R::DateRow, {}}, {R::TimeRow, {}}, {R::SystolicRow, {}}, {R::DiastolicRow, {}},
                                  {R::HeartRateRow, {}}};
        // Only the third date wheel is turned, to "10", and the hour wheel to "21". Empty title
        // lists leave a wheel as it starts.
        const Choices pressureEarlier{{R::DateRow, {"", "", "10"}}, {R::TimeRow, {"21"}}, {R::SystolicRow, {}},
                                      {R::DiastolicRow, {}}, {R::HeartRateRow, {}}};
        // The list returned after saving holds the new 09:30 reading, and the panel shows it.
        QTest::newRow("blood pressure")
            << "血压" << pressureNow << AddRecordVC::pressurePath() << QString(Readings::kBloodPressurePath)
            << bpList({bp("2026-12-01 07:00:00", 118, 76, 66), bp("2026-12-12 09:30:00", 120, 80, 80)})
            << QStringList{"2026-12-12 09:30:00", "120", "舒张压(mmHg)", "80", "80"};
        // The list also holds a later reading from 12-11, yet the panel shows the entered 12-10
        // 21:30 reading.
        QTest::newRow("blood pressure of an earlier evening")
            << "血压" << pressureEarlier << AddRecordVC::pressurePath() << QString(Readings::kBloodPressurePath)
            << bpList({bp("2026-12-10 21:30:00", 120, 80, 80), bp("2026-12-11 08:00:00", 135, 88, 72)})
            << QStringList{"2026-12-10 21:30:00", "120", "舒张压(mmHg)", "80", "80"};
        // Entered from the pressure tab, the glucose reading takes the home to glucose, in the
        // default stage, with 7 shown as "7.0".
        QTest::newRow("glucose after a meal, from the pressure tab")
            << "血糖" << Choices{{R::DateRow, {}}, {R::TimeRow, {}}, {R::StageRow, {}}, {R::GlucoseRow, {}}}
            << AddRecordVC::glucosePath() << QString(Readings::kGlucosePath)
            << bsList({bs("2026-12-12 06:30:00", 5.5, 1), bs("2026-12-12 09:30:00", 7, 3)})
            << QStringList{"2026-12-12 09:30:00", "<hidden>", "餐后血糖值(mmol/L)", "7.0", "<hidden>"};
        // The stage wheel is turned to 睡前, so the panel shows that stage's labels. It shows the
        // entered reading even though the list has a later one of the same stage from 12-11.
        QTest::newRow("glucose before sleep of an earlier evening")
            << "血糖"
            << Choices{{R::DateRow, {"", "", "10"}}, {R::TimeRow, {"21"}}, {R::StageRow, {"睡前"}}, {R::GlucoseRow, {}}}
            << AddRecordVC::glucosePath() << QString(Readings::kGlucosePath)
            << bsList({bs("2026-12-10 21:30:00", 7, 4), bs("2026-12-11 22:00:00", 8.1, 4),
                       bs("2026-12-12 06:30:00", 5.5, 1)})
            << QStringList{"2026-12-10 21:30:00", "<hidden>", "睡前血糖值(mmol/L)", "7.0", "<hidden>"};
    }
    // Opens manual entry from the home, picks the kind by its text, turns each wheel, saves, and
    // checks the panel once the entry screen has closed and the list has been asked again.
    void aStoredReadingShowsAsEntered() {
        QFETCH(QString, kind);
        QFETCH(Choices, choices);
        QFETCH(QString, path);
        QFETCH(QString, listPath);
        QFETCH(CannedReply, list);
        QFETCH(QStringList, panel);
        f.open(bpList({bp("2026-12-01 07:00:00", 118, 76, 66)}));
        QVERIFY(f.tap("entryButton"));
        platform::NavigationController* nav = f.home->navigationController();
        QVERIFY(Ui::waitFor([&] { return nav->viewControllers().size() == 2; }));
        auto* entry = qobject_cast<AddRecordVC*>(nav->topViewController());
        QVERIFY(entry);
        QVERIFY(Ui::tapText(entry->view(), kind));
        for (const auto& [row, titles] : choices)
            QVERIFY2(entrytest::choose(entry->field(row), entry->inputView(row), titles, f.app->window()),
                     qPrintable(QString::number(row)));
        // The count is taken before saving, so the wait below ends only on the request made after
        // the save.
        const int before = f.server.requestCount("GET", listPath);
        // The POST and the list request are both queued before the tap, so each gets its reply in
        // turn.
        f.server.queueReply("POST", path, json({{"success", 1}}));
        f.server.queueReply("GET", listPath, list);
        QVERIFY(Ui::tap(entry->sureButton()));
        // A successful save pops the entry screen, leaving only the home on the stack.
        QVERIFY(Ui::waitFor([&] { return nav->viewControllers().size() == 1; }));
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", listPath) > before; }));
        QVERIFY(f.settle());
        QCOMPARE(this->panel(), panel);
    }

    // The person shown changes elsewhere (the personal centre's user grid): the home takes the new patient at
    // once, asks its list and the meal energy for it, and what it opens acts for it. A new picture of the same
    // person asks nothing again.
    void followsTheShownPatient() {
        // Shows that the home follows a change of the shown person made through the Session, not
        // through its own buttons.
        const QString energy = MealEnergy::kPath;
        f.open(bpList({bp("2026-12-10 07:00:00", 150, 95, 88, 2)}));
        QCOMPARE(f.text("systolicNum"), "150");
        const int listsBefore = f.server.requestCount("GET", Readings::kBloodPressurePath);
        const int energyBefore = f.server.requestCount("GET", energy);

        // The switch takes effect at once: the patient id, title and dashed figures change before
        // any reply comes. The list and meal energy that are then asked get the fixture's default
        // replies.
        Session::current().showOwnPatient(2);
        QCOMPARE(f.home->patient().id, "20002");
        QCOMPARE(f.text("titleLabel"), "用户二");
        QCOMPARE(f.text("systolicNum"), "--");
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", Readings::kBloodPressurePath) == listsBefore + 1; }));
        QCOMPARE(f.server.lastRequest("GET", Readings::kBloodPressurePath).queryValue("patientId"), "20002");
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", energy) == energyBefore + 1; }));
        QCOMPARE(f.server.lastRequest("GET", energy).queryValue("patientId"), "20002");
        QVERIFY(f.settle());

        // Only the picture changes; the person stays the same, and the counts show no new list or
        // meal-energy request.
        Session::current().setShownPicture("http://127.0.0.1:1/head.png");
        QVERIFY(f.settle());
        QCOMPARE(f.server.requestCount("GET", Readings::kBloodPressurePath), listsBefore + 1);
        QCOMPARE(f.server.requestCount("GET", energy), energyBefore + 1);

        // Both the chart and the manual entry opened afterwards carry patient 20002.
        QVERIFY(f.tap("chartButton"));
        auto* presented = qobject_cast<platform::NavigationController*>(f.home->presentedViewController());
        QVERIFY(presented);
        auto* chart = qobject_cast<FakeChart*>(presented->topViewController());
        QVERIFY(chart);
        QCOMPARE(chart->patient.id, "20002");
        // The chart is dismissed without animation before the entry button is tapped.
        presented->dismissViewController(false);
        Ui::processEvents();
        QVERIFY(f.tap("entryButton"));
        platform::NavigationController* nav = f.home->navigationController();
        QVERIFY(Ui::waitFor([&] { return nav->viewControllers().size() == 2; }));
        auto* entry = qobject_cast<AddRecordVC*>(nav->topViewController());
        QVERIFY(entry);
        QCOMPARE(entry->patient().id, "20002");
    }

    // The entry button pushes the manual entry screen onto the home's own navigation stack.
    void entryButtonOpensManualEntry() {
        f.open(bpList({}));
        QVERIFY(f.tap("entryButton"));
        platform::NavigationController* nav = f.home->navigationController();
        QVERIFY(Ui::waitFor([&] { return nav->viewControllers().size() == 2; }));
        QCOMPARE(nav->topViewController()->title(), "手工录入");
    }
};

// QTEST_MAIN builds the application and runs HomeTest's slots. The moc include is needed because
// classes with Q_OBJECT are declared in this file.
QTEST_MAIN(HomeTest)
#include "tst_home.moc"
