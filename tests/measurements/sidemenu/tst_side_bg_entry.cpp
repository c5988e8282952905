// The side menu's glucose entry as a person uses it: four wheels, the checks in order (the period among
// them), the reading the server receives for the chosen patient, and the result screen the reply leads to.
#include "measurements/sidemenu/AddBGResultVC.h"
#include "measurements/sidemenu/AddBloodGlucoseVC.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "platform/Toast.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/PickerView.h"
#include "tests/measurements/sidemenu/GlucoseMenuFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

using sidemenutest::json;
using testsupport::Ui;
using Row = AddBloodGlucoseVC::Row;

namespace {
// Fixed clock for every case. The date and time wheels start here, so a reading left at its start
// values is sent as "2015-9-9T16:16:16", with month and day unpadded and the seconds kept.
const QDateTime kNow(QDate(2015, 9, 9), QTime(16, 16, 16), QTimeZone("Asia/Shanghai"));
// A row and, for each wheel of its picker, the title to turn it to ("" leaves that wheel).
struct Choice {
    // Held as an int so rows can be written in brace lists; the helpers turn it back with
    // Row(row).
    int row;
    // Entry i names the title for wheel i. An empty list only taps the field and confirms, so the
    // row takes the wheel's start value.
    QStringList wheels;
};
using Choices = QList<Choice>;
// Taps and confirms every row without turning a wheel. The tests expect this to give the current
// time, "早起" (stage "1") and "1.1".
const Choices kEveryRow{{Row::DateRow, {}}, {Row::TimeRow, {}}, {Row::PeriodRow, {}}, {Row::ValueRow, {}}};
} // namespace

// Registered so that QTest data columns can carry a list of choices and a canned server reply.
Q_DECLARE_METATYPE(Choices)
Q_DECLARE_METATYPE(testserver::CannedReply)

class SideGlucoseEntryTest : public QObject {
    Q_OBJECT
    sidemenutest::GlucoseMenuFixture f;
    // The entry under test, set by open() and compared against the fixture's top screen.
    AddBloodGlucoseVC* screen = nullptr;

    // Each case starts with a patient id and the fixed clock, and the entry is built for the
    // fixture's patient and pushed. An empty id stands for no chosen side-menu user, which
    // sendsNothingWithoutAChosenUser relies on.
    void open(const QString& patientId = QStringLiteral("20001")) {
        f.startCase(patientId, kNow);
        screen = new AddBloodGlucoseVC(f.patient());
        f.push(screen);
    }

    // A DatePicker row yields its indexed wheel. Any other input counts as one PickerView at index
    // 0. A higher index on a plain picker, or an input of another kind, gives nullptr.
    platform::PickerView* wheel(int row, int index) {
        QWidget* input = screen->inputView(Row(row));
        if (auto* date = qobject_cast<platform::DatePicker*>(input))
            return date->wheel(index);
        return index == 0 ? qobject_cast<platform::PickerView*>(input) : nullptr;
    }

    // Taps the row's field, turns its wheels and taps "完成".
    bool choose(const Choice& choice) {
        // Returns false at the first step that fails so the calling QVERIFY stops the case there.
        if (!Ui::tap(screen->field(Row(choice.row))))
            return false;
        for (int i = 0; i < choice.wheels.size(); ++i) {
            if (choice.wheels.at(i).isEmpty())
                continue;
            platform::PickerView* picker = wheel(choice.row, i);
            // Looks wheels up by title, not position. A missing picker or an unknown title gives
            // -1, which fails the choice instead of turning a wrong row.
            const int index = picker ? int(picker->titles().indexOf(choice.wheels.at(i))) : -1;
            if (index < 0)
                return false;
            picker->turnToRow(index);
        }
        // The confirm text is searched in the whole window, not just the row's field.
        return Ui::tapText(f.window.get(), QStringLiteral("完成"));
    }

    // Stops at the first failing choice. An empty list returns true without tapping anything,
    // which is how "nothing chosen" leaves every field empty.
    bool chooseAll(const Choices& choices) {
        for (const Choice& choice : choices) {
            if (!choose(choice))
                return false;
        }
        return true;
    }

    // Counts the upload requests the fixture server recorded. The refusal tests use it to prove
    // nothing was sent.
    int uploads() { return f.server.requestCount("GET", AddBloodGlucoseVC::uploadAction()); }

    // Fills every row with its start value, confirms and answers with the reply.
    bool confirmAnswered(const testserver::CannedReply& reply) {
        // The reply is queued before the tap so it is ready when the request arrives. settle() at
        // the end lets the reply's handling finish before the caller checks the toast or the top
        // screen.
        f.server.queueReply("GET", AddBloodGlucoseVC::uploadAction(), reply);
        return chooseAll(kEveryRow) && Ui::tap(screen->sureButton()) &&
               f.server.waitForRequest("GET", AddBloodGlucoseVC::uploadAction()) && f.settle();
    }

private slots:
    // The fixture starts the suite once. cleanup ends each case, so every test begins from open().
    void initTestCase() { f.startSuite(); }
    void cleanup() { f.endCase(); }

    // 199 titles are the tenths from 0.1 to 19.9. Index 64 is 0.1 + 64 × 0.1 = 6.5, and both 0.0
    // and 20.0 are left out. The period titles come in this order, and the expected stages below
    // follow it: "早起" 1, "餐后" 3, "睡前" 4.
    void theValueWheelOffersTenthsBelowTwenty() {
        open();
        const QStringList values = screen->BGArray();
        QCOMPARE(values.size(), 199);
        QCOMPARE(values.first(), QString("0.1"));
        QCOMPARE(values.at(64), QString("6.5"));
        QCOMPARE(values.last(), QString("19.9"));
        QVERIFY(!values.contains("0.0") && !values.contains("20.0"));
        QCOMPARE(wheel(Row::ValueRow, 0)->titles(), values);
        QCOMPARE(wheel(Row::PeriodRow, 0)->titles(), QStringList({"早起", "餐前", "餐后", "睡前"}));
    }

    // Each row lists the choices in the order they are made and the single reading expected in the
    // upload. Every value is sent as text, with an empty imei.
    void sendsTheReadingAsChosen_data() {
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QJsonObject>("reading");
        QTest::newRow("start values: now, on waking, 1.1")
            << kEveryRow
            << QJsonObject{{"acquisitionTime", "2015-9-9T16:16:16"}, {"bloodsugar", "1.1"}, {"stage", "1"}, {"imei", ""}};
        // The value and period are chosen before the date and time, and the start date and time
        // still give now. "餐后" is the third period title and is sent as stage "3".
        QTest::newRow("after a meal, 6.5")
            << Choices{{Row::ValueRow, {"6.5"}}, {Row::PeriodRow, {"餐后"}}, {Row::TimeRow, {}}, {Row::DateRow, {}}}
            << QJsonObject{{"acquisitionTime", "2015-9-9T16:16:16"}, {"bloodsugar", "6.5"}, {"stage", "3"}, {"imei", ""}};
        // Date wheel 2 is the day, so "01" gives 2015-9-1. The time wheels are hour and minute,
        // and the seconds become 00. The hour keeps its leading zero while the month and day do
        // not.
        QTest::newRow("an earlier day and hour, before sleep, 19.9")
            << Choices{{Row::DateRow, {"", "", "01"}}, {Row::TimeRow, {"07", "05"}}, {Row::PeriodRow, {"睡前"}},
                       {Row::ValueRow, {"19.9"}}}
            << QJsonObject{{"acquisitionTime", "2015-9-1T07:05:00"}, {"bloodsugar", "19.9"}, {"stage", "4"}, {"imei", ""}};
        // The time is checked with its date: an evening of an earlier day stays, moving to today brings it
        // back to now.
        QTest::newRow("the evening before")
            << Choices{{Row::DateRow, {"", "", "08"}}, {Row::TimeRow, {"21", "05"}}, {Row::PeriodRow, {}},
                       {Row::ValueRow, {}}}
            << QJsonObject{{"acquisitionTime", "2015-9-8T21:05:00"}, {"bloodsugar", "1.1"}, {"stage", "1"}, {"imei", ""}};
        // 21:05 is later than the 16:16:16 clock. Once the day is moved back to the 9th, the time
        // returns to now.
        QTest::newRow("an evening, then today")
            << Choices{{Row::DateRow, {"", "", "08"}}, {Row::TimeRow, {"21", "05"}}, {Row::DateRow, {"", "", "09"}},
                       {Row::PeriodRow, {}}, {Row::ValueRow, {}}}
            << QJsonObject{{"acquisitionTime", "2015-9-9T16:16:16"}, {"bloodsugar", "1.1"}, {"stage", "1"}, {"imei", ""}};
    }
    // Checks the fixed query values, then the BGs text. The text must hold line breaks but no
    // spaces, so it is pretty-printed JSON with the blanks removed. It parses to the patient id
    // and an array of exactly one reading.
    void sendsTheReadingAsChosen() {
        QFETCH(Choices, choices);
        QFETCH(QJsonObject, reading);
        open();
        QVERIFY(chooseAll(choices));
        QVERIFY(Ui::tap(screen->sureButton()));
        QVERIFY(f.server.waitForRequest("GET", AddBloodGlucoseVC::uploadAction()));
        const testserver::RecordedRequest sent = f.server.lastRequest("GET", AddBloodGlucoseVC::uploadAction());
        QCOMPARE(sent.queryValue("versionType"), QString("personal"));
        QCOMPARE(sent.queryValue("platform"), QString("ios"));
        const QString text = sent.queryValue("BGs");
        QVERIFY2(!text.contains(' '), qPrintable(text));
        QVERIFY2(text.contains('\n'), "the pretty-printed lines were joined");
        const QJsonObject upload = QJsonDocument::fromJson(text.toUtf8()).object();
        QCOMPARE(upload.value("patientId").toString(), QString("20001"));
        QCOMPARE(upload.value("BGs").toArray(), QJsonArray{reading});
    }

    // Date and time share one message, so a missing date or time both give "记录时间不能为空". The
    // messages come in order of time, period, then value, which is why "nothing chosen" reports
    // the time first.
    void refusesAnIncompleteReading_data() {
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QString>("toast");
        QTest::newRow("nothing chosen") << Choices{} << "记录时间不能为空";
        QTest::newRow("no date") << Choices{{Row::TimeRow, {}}, {Row::PeriodRow, {}}, {Row::ValueRow, {}}}
                                 << "记录时间不能为空";
        QTest::newRow("no time") << Choices{{Row::DateRow, {}}, {Row::PeriodRow, {}}, {Row::ValueRow, {}}}
                                 << "记录时间不能为空";
        QTest::newRow("no period") << Choices{{Row::DateRow, {}}, {Row::TimeRow, {}}, {Row::ValueRow, {}}}
                                   << "时段不能为空";
        QTest::newRow("no value") << Choices{{Row::DateRow, {}}, {Row::TimeRow, {}}, {Row::PeriodRow, {}}}
                                  << "血糖值不能为空";
    }
    // A refusal shows its toast, sends no upload and keeps the entry on top.
    void refusesAnIncompleteReading() {
        QFETCH(Choices, choices);
        QFETCH(QString, toast);
        open();
        QVERIFY(chooseAll(choices));
        QVERIFY(Ui::tap(screen->sureButton()));
        QCOMPARE(Ui::toastText(), toast);
        QVERIFY(f.settle());
        QCOMPARE(uploads(), 0);
        QCOMPARE(f.top(), screen);
    }

    // Text typed into the period field, not chosen on its wheel, still counts as no period.
    void aTypedPeriodIsNoPeriod() {
        open();
        QVERIFY(chooseAll({{Row::DateRow, {}}, {Row::TimeRow, {}}, {Row::ValueRow, {}}}));
        screen->field(Row::PeriodRow)->setText(QStringLiteral("午后"));
        QVERIFY(Ui::tap(screen->sureButton()));
        QCOMPARE(Ui::toastText(), QString("时段不能为空"));
        QVERIFY(f.settle());
        QCOMPARE(uploads(), 0);
    }

    // All four rows are filled, but with no patient id the only result is "请选择用户" and no upload.
    void sendsNothingWithoutAChosenUser() {
        open(QString());
        QVERIFY(chooseAll(kEveryRow));
        QVERIFY(Ui::tap(screen->sureButton()));
        QCOMPARE(Ui::toastText(), QString("请选择用户"));
        QVERIFY(f.settle());
        QCOMPARE(uploads(), 0);
    }

    // Status 1 to 4 each pick a picture, and the text "3" picks the same one as the number would.
    // A status of 0, 5 or none gives an empty picture name.
    void aStoredReadingShowsItsClass_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("picture");
        QTest::newRow("low") << QJsonObject{{"success", 1}, {"status", 1}} << "GB_level_low";
        QTest::newRow("normal") << QJsonObject{{"success", 1}, {"status", 2}} << "GB_level_nor";
        QTest::newRow("high, as text") << QJsonObject{{"success", 1}, {"status", "3"}} << "GB_level_high";
        QTest::newRow("very high") << QJsonObject{{"success", 1}, {"status", 4}} << "GB_level_veryhigh";
        QTest::newRow("status 0") << QJsonObject{{"success", 1}, {"status", 0}} << "";
        QTest::newRow("status 5") << QJsonObject{{"success", 1}, {"status", 5}} << "";
        QTest::newRow("no status") << QJsonObject{{"success", 1}} << "";
    }
    // The result shows the chosen 6.5 and "餐后". The stack holds three screens, so the result is
    // pushed over the entry rather than replacing it.
    void aStoredReadingShowsItsClass() {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, picture);
        open();
        QVERIFY(choose({Row::ValueRow, {"6.5"}}));
        QVERIFY(choose({Row::PeriodRow, {"餐后"}}));
        QVERIFY(confirmAnswered(json(reply)));
        QVERIFY(f.waitForTop("AddBGResultVC"));
        auto* result = qobject_cast<AddBGResultVC*>(f.top());
        QVERIFY(result);
        QCOMPARE(result->statusPictureName(), picture);
        QCOMPARE(result->valueLabel()->text(), QString("6.5"));
        QCOMPARE(result->periodLabel()->text(), QString("餐后"));
        QCOMPARE(f.nav->viewControllers().size(), 3);
    }

    // A refusal, a non-JSON body and an HTTP 500 all end in the same toast here.
    void aRefusedUploadKeepsTheReading_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::newRow("refused") << json({{"success", 0}});
        QTest::newRow("not JSON") << sidemenutest::raw("<html>busy</html>");
        QTest::newRow("server error") << testserver::CannedReply{500, "text/plain", "down", 0};
    }
    // After a failed upload the entry stays on top and keeps its start values, 1.1 and "早起".
    void aRefusedUploadKeepsTheReading() {
        QFETCH(testserver::CannedReply, reply);
        open();
        QVERIFY(confirmAnswered(reply));
        QCOMPARE(Ui::toastText(), QString("上传测量记录失败"));
        QCOMPARE(f.top(), screen);
        QCOMPARE(screen->field(Row::ValueRow)->text(), QString("1.1"));
        QCOMPARE(screen->field(Row::PeriodRow)->text(), QString("早起"));
    }

    // The history button pushes a fourth screen titled "血糖记录". That screen is then popped and any
    // toast is closed. The back button on the result must leave only the root screen, skipping
    // past the entry.
    void theResultLeadsToTheHistoryOrHome() {
        open();
        QVERIFY(confirmAnswered(json({{"success", 1}, {"status", 2}})));
        QVERIFY(f.waitForTop("AddBGResultVC"));
        QVERIFY(Ui::tap(qobject_cast<AddBGResultVC*>(f.top())->historyButton()));
        QCOMPARE(f.nav->viewControllers().size(), 4);
        QCOMPARE(f.top()->title(), QString("血糖记录"));
        QVERIFY(f.settle());
        f.nav->popViewControllerAnimated(false);
        platform::Toast::shared().close();
        Ui::processEvents();
        QVERIFY(f.tapBarButton("navBackButton"));
        QVERIFY(Ui::waitFor([this] { return f.nav->viewControllers().size() == 1; }));
    }
};

// QTEST_MAIN creates the application and runs the private slots. The .moc include supplies the
// Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(SideGlucoseEntryTest)
#include "tst_side_bg_entry.moc"
