// The landscape trend charts as a person meets them: the window turning, the readings of the last 7, 30
// or 90 days of local time on named dates in two time zones, the kinds and stages, empty windows, odd
// replies, and every point drawn on the scale row of its value.
#include "core/CustomNavigationController.h"
#include "core/YMUIUtil.h"
#include "measurements/charts/HorizontalViewController.h"
#include "measurements/charts/NewLineChartView.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Toast.h"
#include "tests/measurements/charts/MeasurementFixture.h"

#include <QJsonArray>
#include <QLabel>
#include <QScopeGuard>
#include <QTextDocument>

using measurementtest::json;
using testsupport::Ui;

// Registers the canned reply so cases can use it as a QTest data column.
Q_DECLARE_METATYPE(testserver::CannedReply)

namespace {

// Builds a pressure entry as the server lists it, figures as numbers and level fixed at 1.
QJsonObject pressure(const QString& time, int systolic, int diastolic, int heartRate) {
    return {{"acquisitionTime", time}, {"systolic", systolic}, {"diastolic", diastolic}, {"heartRate", heartRate}, {"level", 1}};
}

// Builds a glucose entry with status fixed at 2 and the stage as given.
QJsonObject glucose(const QString& time, double value, int stage) {
    return {{"acquisitionTime", time}, {"bloodsugar", value}, {"stage", stage}, {"status", 2}};
}

// Builds a successful reply carrying the list under patientBpList. glucoseList does the same under
// patientBsList.
testserver::CannedReply pressureList(const QJsonArray& list) {
    return json({{"success", 1}, {"patientBpList", list}});
}

testserver::CannedReply glucoseList(const QJsonArray& list) {
    return json({{"success", 1}, {"patientBsList", list}});
}

// The count label holds HTML. Loading it into a QTextDocument drops the markup so cases compare
// plain text.
QString plain(const QLabel* label) {
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Counts a pixel as red when its red channel is strong and green and blue are weak.
// pointsStandOnTheirScaleRows uses it to find the drawn line.
bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 140 && qBlue(c) < 140; }

} // namespace

class TrendChartTest : public QObject {
    Q_OBJECT
    measurementtest::MeasurementFixture f;
    HorizontalViewController* chart = nullptr;
    CustomNavigationController* presented = nullptr;

    // Presents the charts as the home screen does for its patient, answering the first list request with the
    // reply.
    void open(const QString& typeStr, const testserver::CannedReply& reply, const QString& patientId = "20001") {
        // Only "BP" asks the pressure path. Any other typeStr, "BG" or empty, asks the glucose
        // path.
        const QString path = typeStr == "BP" ? HorizontalViewController::pressurePath() : HorizontalViewController::glucosePath();
        // The reply is queued before the screen is presented so the first list request finds it.
        f.server.queueReply("GET", path, reply);
        // A plain screen is pushed to present the charts from.
        f.push(new platform::ViewController);
        // The cast gives null if the factory returns another type, and QVERIFY then stops the
        // helper.
        chart = dynamic_cast<HorizontalViewController*>(makeTrendChartScreen(Patient{patientId, {}, {}}, typeStr));
        QVERIFY(chart);
        presented = new CustomNavigationController(chart);
        f.top()->presentViewController(presented, true);
        // Waits for the first list request, then settles so its reply is drawn before the case
        // reads anything.
        QVERIFY(f.server.waitForRequest("GET", path));
        settle();
    }

    void settle() { QVERIFY(f.settle()); }

    QString count() { return plain(chart->contentText()); }

    platform::Button* button(const QString& name) { return chart->view()->findChild<platform::Button*>(name); }

    // Queues the reply before the tap and counts requests on the path first. Only a request made
    // by this tap ends the wait, not one already recorded.
    bool tapAndAnswer(const QString& name, const QString& path, const testserver::CannedReply& reply) {
        f.server.queueReply("GET", path, reply);
        const int before = f.server.requestCount("GET", path);
        if (!Ui::tap(button(name)))
            return false;
        if (!Ui::waitFor([&] { return f.server.requestCount("GET", path) > before; }))
            return false;
        settle();
        return true;
    }

    // Returns the largest point count among the charts, so pressure's two lines count once.
    int points() {
        int total = 0;
        for (NewLineChartView* view : chart->charts())
            total = qMax(total, int(view->array().size()));
        return total;
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void turnsToLandscapeAndBack() {
        open("BP", pressureList({}));
        // The charts turn the window to landscape, 568 by 320. Closing returns it to 320 by 568
        // with nothing left presented.
        QCOMPARE(f.window->size(), QSize(568, 320));
        QCOMPARE(chart->view()->size(), QSize(568, 320));
        QVERIFY(Ui::tap(button("closeButton")));
        Ui::processEvents();
        QCOMPARE(f.window->size(), QSize(320, 568));
        QVERIFY(!f.top()->presentedViewController());
    }

    void opensOnTheKindAsked_data() {
        QTest::addColumn<QString>("typeStr");
        QTest::addColumn<QString>("patientId");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sentFor");
        QTest::addColumn<bool>("stages");
        QTest::newRow("blood pressure of the home screen's patient")
            << "BP" << "20001" << HorizontalViewController::pressurePath() << "20001" << false;
        // An empty typeStr opens on glucose, and the query carries the patient id given.
        QTest::newRow("glucose of a relative") << "" << "30003" << HorizontalViewController::glucosePath() << "30003" << true;
        QTest::newRow("glucose asked") << "BG" << "20001" << HorizontalViewController::glucosePath() << "20001" << true;
    }
    void opensOnTheKindAsked() {
        QFETCH(QString, typeStr);
        QFETCH(QString, patientId);
        QFETCH(QString, path);
        QFETCH(QString, sentFor);
        QFETCH(bool, stages);
        // A success reply with no list gives a count of 0.
        open(typeStr, json({{"success", 1}}), patientId);
        QCOMPARE(f.server.lastRequest("GET", path).queryValue("patientId"), sentFor);
        // kindButton23 is selected for pressure and kindButton22 for glucose. The stage buttons
        // show only with glucose, the bottom image only with pressure.
        QCOMPARE(button("kindButton23")->isSelected(), !stages);
        QCOMPARE(button("kindButton22")->isSelected(), stages);
        QCOMPARE(button("stageButton49")->isVisible(), stages);
        QCOMPARE(chart->view()->findChild<QWidget*>("bottomImage")->isVisible(), !stages);
        QCOMPARE(count(), QString("测量的次数为0次"));
    }

    // The window is [now - N days, now] of local wall-clock time, ends included; a time that does not
    // read is in no window.
    void windowOnNamedDates_data() {
        QTest::addColumn<QString>("zone");
        // The same wall-clock strings must give the same counts in a zone east and a zone west of
        // UTC.
        for (const char* zone : {"Asia/Shanghai", "America/New_York"})
            QTest::newRow(zone) << zone;
    }
    void windowOnNamedDates() {
        QFETCH(QString, zone);
        const QTimeZone timeZone(zone.toLatin1());
        // Now is 2026-03-10 09:30:00 in the row's zone, and the Clock is set to that zone as well.
        f.startCase(QDateTime(QDate(2026, 3, 10), QTime(9, 30, 0), timeZone));
        platform::Clock::setTimeZone(timeZone);
        // Worked: 7 days back is 2026-03-03 09:30:00, 30 days back is 2026-02-08 09:30:00, and 90
        // days back is 2025-12-10 09:30:00, with the ends counted in. Anything after now, or whose
        // time does not read, is left out.
        const QJsonArray list{
            pressure("2025-12-10 09:29:59", 150, 90, 70), // before 90 days
            pressure("2025-12-10 09:30:00", 150, 90, 70), // the 90-day start
            pressure("2026-02-08 09:30:00", 140, 85, 71), // the 30-day start
            pressure("2026-03-03 09:29:59", 130, 80, 72), // just before the week
            pressure("2026-03-03 09:30:00", 131, 81, 73), // the week's start
            pressure("2026-03-03 12:00:00", 132, 82, 74),
            pressure("2026-03-10 09:30:00", 133, 83, 75), // now
            pressure("2026-03-10 09:30:01", 134, 84, 76), // a second ahead
            pressure("2026-03-10 17:00:00", 135, 85, 77), // hours ahead
            pressure("2026-3-5 10:00", 120, 80, 70),      // does not read
            pressure("", 120, 80, 70),
            QJsonObject{{"systolic", 120}},
        };
        open("BP", pressureList(list));
        // The week holds 131/81, 132/82 and 133/83. The reading at 09:29:59 on the 3rd is one
        // second early.
        QCOMPARE(count(), QString("测量的次数为3次"));
        QCOMPARE(points(), 3);
        QCOMPARE(chart->charts().size(), 2);
        // The last chart's first point is 81, the diastolic of the week's first reading, so the
        // second line is diastolic.
        QCOMPARE(chart->charts().last()->array().first().y(), 81.0);

        QVERIFY(Ui::tap(button("windowButton30")));
        // 30 days add the readings of 02-08 and 03-03 09:29:59, making 5. 90 days add 12-10
        // 09:30:00, making 6, while 09:29:59 that day stays out.
        QCOMPARE(count(), QString("测量的次数为5次"));
        QCOMPARE(points(), 5);
        QVERIFY(Ui::tap(button("windowButton90")));
        QCOMPARE(count(), QString("测量的次数为6次"));
        QVERIFY(Ui::tap(button("windowButton7")));
        // After another window has been shown, the week's count is worded with the kind.
        // weekCountNamesTheKind checks all three kinds.
        QCOMPARE(count(), QString("您总共进行了 3次 血压测量"));
        QCOMPARE(points(), 3);
    }

    // A kind without readings in the window shows none, whichever window turns out empty.
    void emptyWindowClearsTheChart_data() {
        QTest::addColumn<testserver::CannedReply>("glucoseReply");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("toast");
        // An empty glucose list shows no toast. success 0 is told as a refusal, and turning to 30
        // or 90 days then toasts that window's empty notice.
        QTest::newRow("glucose with none this week") << glucoseList({}) << "" << "";
        QTest::newRow("a month with none") << json({{"success", 0}}) << "windowButton30" << "近一个月没有测量记录";
        QTest::newRow("a season with none") << json({{"success", 0}}) << "windowButton90" << "近一季度没有测量记录";
    }
    void emptyWindowClearsTheChart() {
        QFETCH(testserver::CannedReply, glucoseReply);
        QFETCH(QString, window);
        QFETCH(QString, toast);
        // The pressure reading is at 08:00 today so that it falls in the week.
        const QString today = platform::Clock::now().toString("yyyy-MM-dd 08:00:00");
        open("BP", pressureList({pressure(today, 120, 80, 70)}));
        QCOMPARE(chart->charts().size(), 2);
        QVERIFY(tapAndAnswer("kindButton22", HorizontalViewController::glucosePath(), glucoseReply));
        // A refusal is told; the person closes its toast before turning the window.
        platform::Toast::shared().close();
        Ui::processEvents();
        if (!window.isEmpty())
            QVERIFY(Ui::tap(button(window)));
        // The count is 0 and no chart is left, although pressure had a reading.
        QCOMPARE(count(), QString("测量的次数为0次"));
        QVERIFY(chart->charts().isEmpty());
        QCOMPARE(Ui::toastText(), toast);
    }

    void weekWithoutReadingsShowsNoToast() {
        const QString today = platform::Clock::now().toString("yyyy-MM-dd 08:00:00");
        // One glucose reading today is shown under the 30-day window before the switch to an empty
        // pressure list.
        open("BG", glucoseList({glucose(today, 6.8, 3)}));
        QVERIFY(Ui::tap(button("windowButton30")));
        QCOMPARE(points(), 1);
        QVERIFY(tapAndAnswer("kindButton23", HorizontalViewController::pressurePath(), pressureList({})));
        QVERIFY(chart->charts().isEmpty());
        QVERIFY(Ui::tap(button("windowButton7")));
        QCOMPARE(count(), QString("测量的次数为0次"));
        // Back on the week with nothing shown there is no toast, unlike the empty stage filter in
        // stagesFilterGlucose.
        QCOMPARE(Ui::toastText(), QString());
    }

    void stagesFilterGlucose() {
        const QDate today = platform::Clock::today();
        // at(n) gives n days before today at 08:00.
        const auto at = [&](int daysAgo) { return today.addDays(-daysAgo).toString("yyyy-MM-dd") + " 08:00:00"; };
        // Stages 1, 3, 3 and 9. All four are counted while no stage is filtered.
        open("", glucoseList({glucose(at(1), 5.5, 1), glucose(at(2), 6.8, 3), glucose(at(3), 9.1, 3), glucose(at(4), 7, 9)}));
        QCOMPARE(count(), QString("测量的次数为4次"));
        // stageButton51 leaves the two stage-3 entries, 6.8 and 9.1. The first point is 6.8, the
        // first of them in the list.
        QVERIFY(Ui::tap(button("stageButton51")));
        QCOMPARE(count(), QString("测量的次数为2次"));
        QCOMPARE(points(), 2);
        QCOMPARE(chart->charts().first()->array().first().y(), 6.8);
        // The marker shows the value with its decimal.
        NewLineChartView* view = chart->charts().first();
        // A click at the centre of marker 0 opens its popup.
        QTest::mouseClick(view, Qt::LeftButton, {}, view->markerCenter(0).toPoint());
        QCOMPARE(view->popView()->text(), QString("6.8"));

        // stageButton52 matches none, so the chart empties and the week's empty notice is toasted.
        QVERIFY(Ui::tap(button("stageButton52")));
        QCOMPARE(count(), QString("测量的次数为0次"));
        QVERIFY(chart->charts().isEmpty());
        QCOMPARE(Ui::toastText(), QString("近一周没有测量记录"));
    }

    void heartRateIsDrawnFromThePressureList() {
        const QString today = platform::Clock::now().toString("yyyy-MM-dd 08:00:00");
        open("BG", glucoseList({}));
        // Heart rate is asked on the pressure path and drawn as one chart of heartRate values.
        QVERIFY(tapAndAnswer("kindButton24", HorizontalViewController::pressurePath(),
                             pressureList({pressure(today, 120, 80, 72)})));
        QCOMPARE(chart->charts().size(), 1);
        QCOMPARE(chart->charts().first()->array().first().y(), 72.0);
        // Heart rate shows neither the stage buttons nor the bottom image.
        QVERIFY(!button("stageButton49")->isVisible());
        QVERIFY(!chart->view()->findChild<QWidget*>("bottomImage")->isVisible());
    }

    // The rendered chart puts a systolic 120 on the row labelled "120" and a diastolic 80 on "80".
    void pointsStandOnTheirScaleRows() {
        const QDate today = platform::Clock::today();
        QJsonArray list;
        // Six readings of 120/80, today and the five days before at 07:00, all inside the week.
        for (int i = 0; i < 6; ++i)
            list.append(pressure(today.addDays(-i).toString("yyyy-MM-dd") + " 07:00:00", 120, 80, 70));
        open("BP", pressureList(list));
        QList<NewLineChartView*> views = chart->charts();
        QCOMPARE(views.size(), 2);
        // The chart is rendered onto white so that only drawn pixels carry colour.
        QImage image(chart->chartArea()->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        chart->chartArea()->render(&image);
        // Uses the pixel column of the first point on the first view.
        const int x = int(views.first()->array().first().x());
        int top = -1, bottom = -1;
        // top and bottom end as the first and last red rows in that column.
        for (int y = 0; y < image.height(); ++y) {
            if (isRed(image.pixel(x, y))) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        QVERIFY(top >= 0);
        // Worked: red from 100 to 109 gives (100 + 109 + 1) / 2 = 105, the middle of the run,
        // which must lie within half a pixel of row 4 on the first view.
        QVERIFY(qAbs((top + bottom + 1) / 2.0 - views.first()->rowHeight(4)) <= 0.5);
        // The diastolic marker must stand exactly on row 2 of the last view.
        QCOMPARE(views.last()->markerCenter(0).y(), views.last()->rowHeight(2));
        QVERIFY(!views.first()->showsScale());
        QVERIFY(views.last()->showsScale());
    }

    void oddRepliesDrawOnlyReadings_data() {
        QTest::addColumn<int>("readings");
        QTest::addColumn<bool>("sameTime");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("one") << 1 << false;
        QTest::newRow("equal times") << 3 << true;
        QTest::newRow("5000") << 5000 << false;
    }
    void oddRepliesDrawOnlyReadings() {
        QFETCH(int, readings);
        QFETCH(bool, sameTime);
        const QDateTime now = platform::Clock::now();
        QJsonArray list;
        for (int i = 0; i < readings; ++i) {
            // Worked: reading i lies (i + 1) * 80 * 86400 / 5000 seconds back, which is 1382 s for
            // i = 0 after integer division. The 5000th lies 6,912,000 s back, 80 days, inside 90.
            const QDateTime at = sameTime ? now.addSecs(-60) : now.addSecs(-qint64(i + 1) * 80 * 86400 / 5000);
            // The glucose values are text, 4 to 13, and the stages run 0 to 6. Every reading is
            // expected to be counted.
            list.append(QJsonObject{{"acquisitionTime", at.toString("yyyy-MM-dd HH:mm:ss")},
                                    {"bloodsugar", QString::number(4 + i % 10)}, {"stage", i % 7}});
        }
        open("BG", glucoseList(list));
        // The 90-day window holds every reading.
        QVERIFY(Ui::tap(button("windowButton90")));
        QCOMPARE(count(), QString("测量的次数为%1次").arg(readings));
        QCOMPARE(points(), readings);
        const int width = chart->chartArea()->width();
        for (NewLineChartView* view : chart->charts()) {
            for (int i = 0; i < view->array().size(); ++i)
                QVERIFY(view->markerCenter(i).x() >= 60 && view->markerCenter(i).x() <= width - 10);
        }
        // grab paints the chart area once with all its markers.
        chart->chartArea()->grab();
    }

    // An entry without its figures is neither drawn nor counted; the list is told as refused, once for the
    // answer.
    void entriesWithoutTheirFiguresAreLeftOut_data() {
        QTest::addColumn<QString>("typeStr");
        QTest::addColumn<QJsonArray>("list");
        QTest::addColumn<int>("readings");
        const QString today = platform::Clock::now().toString("yyyy-MM-dd 08:00:00");
        // without gives only today's time, stage 1 and the named keys set to null. No entry it
        // builds carries all of its kind's figures.
        const auto without = [&today](std::initializer_list<const char*> keys) {
            QJsonObject entry{{"acquisitionTime", today}, {"stage", 1}};
            for (const char* key : keys)
                entry.insert(QLatin1String(key), QJsonValue::Null);
            return entry;
        };
        const QJsonObject noPressures = without({"systolic", "diastolic", "heartRate", "level"});
        const QJsonObject noGlucose = without({"bloodsugar", "status"});
        // Expected counts are 0, 2, 0 and 2: only the readings built by pressure() or glucose()
        // are kept.
        QTest::newRow("pressures all null") << "BP" << QJsonArray{noPressures, noPressures, noPressures} << 0;
        QTest::newRow("pressures without theirs among readable ones")
            << "BP"
            << QJsonArray{pressure(today, 120, 80, 70), noPressures, without({"diastolic"}),
                          pressure(today, 130, 85, 72)}
            << 2;
        QTest::newRow("glucose all null") << "BG" << QJsonArray{noGlucose, noGlucose, noGlucose} << 0;
        QTest::newRow("glucose without its value among readable ones")
            << "BG" << QJsonArray{glucose(today, 6.5, 1), noGlucose, glucose(today, 7.5, 2)} << 2;
    }
    void entriesWithoutTheirFiguresAreLeftOut() {
        QFETCH(QString, typeStr);
        QFETCH(QJsonArray, list);
        QFETCH(int, readings);
        // Zero closes means the refusal toast is shown once and never replaced.
        QSignalSpy toastsReplaced(&platform::Toast::shared(), &platform::Toast::closed);
        open(typeStr, json({{"success", 1}, {typeStr == "BP" ? "patientBpList" : "patientBsList", list}}));
        QCOMPARE(count(), QString("测量的次数为%1次").arg(readings));
        QCOMPARE(points(), readings);
        // The refusal is toasted even when readable entries are drawn.
        QCOMPARE(Ui::toastText(), YMUIUtil::refusalText());
        QCOMPARE(toastsReplaced.count(), 0);
    }

    void failedOrRefusedReplyKeepsWhatIsShown_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        // A list that is an object rather than an array is told like a refusal.
        QTest::newRow("refused") << json({{"success", 0}, {"error", 4230}}) << "请求未能完成，请稍后再试";
        QTest::newRow("list of another type") << json({{"success", 1}, {"patientBpList", QJsonObject{{"a", 1}}}})
                                              << "请求未能完成，请稍后再试";
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 500) << "网络连接失败，请稍后再试";
        QTest::newRow("not json") << testserver::CannedReply{200, "text/html", "<html>"} << "网络连接失败，请稍后再试";
    }
    // Heart rate comes from the pressure list already answered: a failed new answer keeps it, drawn as
    // heart rate under the heart-rate button.
    void failedOrRefusedReplyKeepsWhatIsShown() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        const QString today = platform::Clock::now().toString("yyyy-MM-dd 08:00:00");
        // One reading, 120/80 with heart rate 70, is answered before the heart-rate switch asks
        // again.
        open("BP", pressureList({pressure(today, 120, 80, 70)}));
        QVERIFY(tapAndAnswer("kindButton24", HorizontalViewController::pressurePath(), reply));
        QCOMPARE(Ui::toastText(), toast);
        // After the failed answer the count stays 1, with one chart whose first point is 70 from
        // the kept list.
        QCOMPARE(count(), QString("测量的次数为1次"));
        QCOMPARE(chart->charts().size(), 1);
        QCOMPARE(chart->charts().first()->array().first().y(), 70.0);
    }

    // A kind whose list never came shows no chart and no count of another kind under its button.
    void aKindNeverAnsweredShowsNoOtherKind_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("path");
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        const QString bp = HorizontalViewController::pressurePath();
        const QString bg = HorizontalViewController::glucosePath();
        // Each row starts on a kind that was answered, then switches to one whose only answer
        // fails.
        QTest::newRow("to glucose, refused") << "BP" << "kindButton22" << bg << json({{"success", 0}, {"error", 4000}})
                                             << "请求未能完成，请稍后再试";
        QTest::newRow("to glucose, list of another type")
            << "BP" << "kindButton22" << bg << json({{"success", 1}, {"patientBsList", "none"}})
            << "请求未能完成，请稍后再试";
        QTest::newRow("to glucose, server error") << "BP" << "kindButton22" << bg
                                                  << testserver::CannedReply::json("{}", 500) << "网络连接失败，请稍后再试";
        QTest::newRow("to pressure, refused") << "BG" << "kindButton23" << bp << json({{"success", 0}})
                                              << "请求未能完成，请稍后再试";
        QTest::newRow("to heart rate, not json") << "BG" << "kindButton24" << bp
                                                 << testserver::CannedReply{200, "text/html", "<html>"}
                                                 << "网络连接失败，请稍后再试";
    }
    void aKindNeverAnsweredShowsNoOtherKind() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, path);
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        const QString today = platform::Clock::now().toString("yyyy-MM-dd 08:00:00");
        // Two readings are shown before the switch.
        open(from, from == "BP" ? pressureList({pressure(today, 120, 80, 70), pressure(today, 125, 85, 72)})
                                : glucoseList({glucose(today, 6.5, 1), glucose(today, 7.5, 2)}));
        QCOMPARE(count(), QString("测量的次数为2次"));
        QVERIFY(!chart->charts().isEmpty());
        QVERIFY(tapAndAnswer(to, path, reply));
        QVERIFY(button(to)->isSelected());
        QCOMPARE(Ui::toastText(), toast);
        // The switched-to button stays selected, no chart is drawn, and the count is empty rather
        // than 0.
        QVERIFY(chart->charts().isEmpty());
        QCOMPARE(count(), QString());
    }

    // The person turns to glucose while the pressure list is on its way: the pressure answer that comes
    // after the glucose one, before it or after it failed, is kept for the pressure button, never drawn or
    // counted over the glucose shown.
    void aLateAnswerForTheOtherKindIsNotDrawn_data() {
        QTest::addColumn<QString>("glucoseAnswer");
        QTest::addColumn<QString>("shownCount");
        QTest::addColumn<int>("shownPoints");
        QTest::newRow("the glucose list came") << "came" << "测量的次数为2次" << 2;
        QTest::newRow("the glucose list has not come yet") << "not yet" << "" << 0;
        QTest::newRow("the glucose list failed") << "failed" << "" << 0;
    }
    void aLateAnswerForTheOtherKindIsNotDrawn() {
        QFETCH(QString, glucoseAnswer);
        QFETCH(QString, shownCount);
        QFETCH(int, shownPoints);
        const QString bp = HorizontalViewController::pressurePath();
        const QString bg = HorizontalViewController::glucosePath();
        const QString today = platform::Clock::now().toString("yyyy-MM-dd 08:00:00");
        // The server holds this pressure answer until releaseHeld.
        testserver::CannedReply late = pressureList(
            {pressure(today, 120, 80, 70), pressure(today, 125, 85, 72), pressure(today, 130, 90, 74)});
        late.held = true;
        f.server.queueReply("GET", bp, late);
        // A row that fails midway lets its held answers go, so that they do not spill into the next row.
        const auto releaseHeld = qScopeGuard([&] {
            f.server.releaseHeld("GET", bp);
            f.server.releaseHeld("GET", bg);
        });
        // Presented as in open(), but without waiting for the answer, which is held.
        f.push(new platform::ViewController);
        chart = dynamic_cast<HorizontalViewController*>(makeTrendChartScreen(Patient{"20001", {}, {}}, "BP"));
        QVERIFY(chart);
        f.top()->presentViewController(new CustomNavigationController(chart), true);
        // Waits until the pressure request has arrived and is being held.
        QVERIFY(f.server.waitForHeld("GET", bp));
        // The one progress view goes with the first answer of any request; here another screen's answer
        // has taken it down, so the kind buttons can be tapped while the pressure list is out.
        QVERIFY(Ui::waitFor([] { return Ui::progressShown(); }));
        // Hides the loading view so the kind buttons can be tapped.
        YMUIUtil::getInstance().hideLoadingView();

        // Records request paths in the order their answers are handed on.
        QStringList answered;
        // Goes with the list when the test ends, whichever way it ends.
        QObject listening;
        // listening is the receiver, so the connection ends when it goes out of scope.
        connect(&YMNetLib::getInstance(), &YMNetLib::answerHanded, &listening,
                [&](const NetRequest& request) { answered << request.path; });
        // The failed row answers with 500. The others answer with two readings, held only in the
        // not-yet row.
        testserver::CannedReply glucoseReply = glucoseAnswer == "failed"
                                                   ? testserver::CannedReply::json("{}", 500)
                                                   : glucoseList({glucose(today, 6.5, 1), glucose(today, 7.5, 2)});
        glucoseReply.held = glucoseAnswer == "not yet";
        f.server.queueReply("GET", bg, glucoseReply);
        QVERIFY(Ui::tap(button("kindButton22")));
        if (glucoseReply.held)
            QVERIFY(f.server.waitForHeld("GET", bg));
        else
            QVERIFY(Ui::waitFor([&] { return answered == QStringList{bg}; }));
        // Expected: 2 if the glucose list came, otherwise an empty count.
        QCOMPARE(count(), shownCount);
        // The pressure list comes only now.
        QVERIFY(f.server.releaseHeld("GET", bp));
        // Waits until the late pressure answer has been handed on.
        QVERIFY(Ui::waitFor([&] { return answered.contains(bp); }));
        // A glucose answer still held keeps the network from settling; the pressure one is handled by now.
        if (glucoseReply.held)
            Ui::processEvents();
        else
            QVERIFY(f.settle());

        // Glucose stays selected, and the count and points are as before, so the late pressure
        // list is not drawn.
        QVERIFY(button("kindButton22")->isSelected());
        QCOMPARE(count(), shownCount);
        QCOMPARE(points(), shownPoints);
        if (glucoseReply.held) {
            // Releasing the held glucose answer then draws its two readings.
            QVERIFY(f.server.releaseHeld("GET", bg));
            QVERIFY(Ui::waitFor([&] { return answered.contains(bg); }));
            QVERIFY(f.settle());
            QCOMPARE(count(), QString("测量的次数为2次"));
            QCOMPARE(points(), 2);
        }
        // When glucose was held, pressure is answered first; otherwise glucose is.
        QCOMPARE(answered, glucoseReply.held ? (QStringList{bp, bg}) : (QStringList{bg, bp}));
        if (points() > 0)
            QCOMPARE(chart->charts().first()->array().first().y(), 6.5);

        // Back on blood pressure, the kept list shows at once, before its new answer.
        f.server.queueReply("GET", bp, testserver::CannedReply::json("{}", 500));
        // The new request will fail with 500, yet the three kept readings count at once. settle
        // then lets the failure be handled.
        QVERIFY(Ui::tap(button("kindButton23")));
        QCOMPARE(count(), QString("测量的次数为3次"));
        QCOMPARE(points(), 3);
        QVERIFY(f.settle());
    }

    // The week's count names the kind shown.
    void weekCountNamesTheKind_data() {
        QTest::addColumn<QString>("kindButton");
        QTest::addColumn<QString>("text");
        // The pressure row taps no kind button.
        QTest::newRow("blood pressure") << "" << "您总共进行了 2次 血压测量";
        QTest::newRow("glucose") << "kindButton22" << "您总共进行了 2次 血糖测量";
        QTest::newRow("heart rate") << "kindButton24" << "您总共进行了 2次 心率测量";
    }
    void weekCountNamesTheKind() {
        QFETCH(QString, kindButton);
        QFETCH(QString, text);
        const QString today = platform::Clock::now().toString("yyyy-MM-dd 08:00:00");
        open("BP", pressureList({pressure(today, 120, 80, 70), pressure(today, 125, 85, 72)}));
        // Glucose is asked on the glucose path. Heart rate is asked on the pressure path.
        if (kindButton == "kindButton22")
            QVERIFY(tapAndAnswer(kindButton, HorizontalViewController::glucosePath(),
                                 glucoseList({glucose(today, 6.5, 1), glucose(today, 7.5, 2)})));
        else if (!kindButton.isEmpty())
            QVERIFY(tapAndAnswer(kindButton, HorizontalViewController::pressurePath(),
                                 pressureList({pressure(today, 120, 80, 70), pressure(today, 125, 85, 72)})));
        // Turning to 30 days and back to 7 brings up the worded week count naming the kind.
        QVERIFY(Ui::tap(button("windowButton30")));
        QVERIFY(Ui::tap(button("windowButton7")));
        QCOMPARE(count(), text);
    }

    // A reading whose heart rate is missing or unreadable keeps its pressures but has no point on the
    // heart-rate line, and is not counted there: nothing stands at 0.
    void heartRateLineLeavesOutReadingsWithoutOne_data() {
        QTest::addColumn<QJsonObject>("odd"); // timed by the case, whose clock is set then
        // 130/85, with its heart rate removed here and then set to each value below.
        QJsonObject odd = pressure(QString(), 130, 85, 0);
        odd.remove("heartRate");
        QTest::newRow("no heart rate") << odd;
        // QJsonValue() is null. "<null>", "fast" and "nan" are strings that are not numbers.
        for (const QJsonValue& rate : {QJsonValue(), QJsonValue("<null>"), QJsonValue("fast"), QJsonValue("nan")}) {
            odd.insert("heartRate", rate);
            // Names the row "null" for a null value, otherwise by its string.
            QTest::newRow(qPrintable("heart rate " + (rate.isNull() ? QString("null") : rate.toString()))) << odd;
        }
    }
    void heartRateLineLeavesOutReadingsWithoutOne() {
        QFETCH(QJsonObject, odd);
        const QString day = platform::Clock::now().toString("yyyy-MM-dd ");
        // The time is set here, once the case's clock is running.
        odd.insert("acquisitionTime", day + "08:00:00");
        const QJsonArray list{pressure(day + "07:00:00", 120, 80, 72), odd, pressure(day + "09:00:00", 125, 82, 75)};
        open("BP", pressureList(list));
        // The odd reading still gives a pressure point, making 3, with no toast.
        QCOMPARE(points(), 3);
        QCOMPARE(Ui::toastText(), QString());

        QVERIFY(tapAndAnswer("kindButton24", HorizontalViewController::pressurePath(), pressureList(list)));
        // The heart-rate line counts two readings.
        QCOMPARE(count(), QString("测量的次数为2次"));
        QCOMPARE(chart->charts().size(), 1);
        NewLineChartView* line = chart->charts().first();
        QList<qreal> rates;
        for (const QPointF& point : line->array())
            rates.append(point.y());
        // Only 72 and 75 are drawn, with no point at 0.
        QCOMPARE(rates, (QList<qreal>{72, 75}));
        QTest::mouseClick(line, Qt::LeftButton, {}, line->markerCenter(1).toPoint());
        // The popup shows the rate as a whole number.
        QCOMPARE(line->popView()->text(), QString("75"));

        // The 30-day window also leaves the odd reading out.
        QVERIFY(Ui::tap(button("windowButton30")));
        QCOMPARE(count(), QString("测量的次数为2次"));
        QCOMPARE(points(), 2);
    }
};

QTEST_MAIN(TrendChartTest)
#include "tst_trend_chart.moc"
