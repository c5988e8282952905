// Entering a reading by hand as a person does: every value from its picker, the save button, what the
// server receives for each kind, the checks in order, and a date and time never later than now.
#include "core/YMUIUtil.h"
#include "measurements/entry/AddRecordVC.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/TableView.h"
#include "tests/measurements/charts/MeasurementFixture.h"
#include "tests/support/platform/Finger.h"

using measurementtest::json;
using testsupport::Ui;
using Row = AddRecordVC::Row;

namespace {
// Each case that sets its own now builds it in this zone, so the wall-clock fields the test picks
// line up with the acquisitionTime strings it expects.
const QTimeZone kZone("Asia/Shanghai");
// Rows and the titles to turn their pickers to ("" leaves the picker on its start value).
using Choices = QList<QPair<int, QString>>;
} // namespace

// Registers the canned server reply with Qt's meta-type system so
// refusedOrFailedSaveKeepsTheScreen can use it as a QTest data column.
Q_DECLARE_METATYPE(testserver::CannedReply)

class ManualEntryTest : public QObject {
    Q_OBJECT
    measurementtest::MeasurementFixture f;
    // Set by open() for each case, and every helper below reads it, so open() must run before any
    // of them.
    AddRecordVC* screen = nullptr;

    // Starts the case with the fixture's clock at the given moment, then builds the entry screen
    // for patient 20001 and pushes it. The cases below show that the start values of the date, the
    // time and the glucose stage follow this moment.
    void open(const QDateTime& now) {
        f.startCase(now);
        screen = new AddRecordVC(Patient{"20001", "王建国", {}});
        f.push(screen);
    }

    // Returns the screen's text field for a row. choose() treats a null result as a failure.
    platform::TextField* field(int row) { return screen->field(row); }

    // Taps the field, turns its picker to the title (when given) and taps "完成".
    bool choose(int row, const QString& title = {}, int wheel = 0) {
        // Returns false if the row has no field or the tap misses. The tap is what brings up the
        // input view fetched next.
        platform::TextField* target = field(row);
        if (!target || !Ui::tap(target))
            return false;
        QWidget* input = screen->inputView(row);
        // With an empty title the picker stays where it opened, so "完成" stores its start value.
        // This is how the tables fill a field with its default.
        if (!title.isEmpty()) {
            platform::PickerView* picker = qobject_cast<platform::PickerView*>(input);
            // A date picker holds several wheels and the wheel argument picks one. The cases use 2
            // for the day wheel of the date row and 0 for the hour wheel of the time row.
            if (auto* date = qobject_cast<platform::DatePicker*>(input))
                picker = date->wheel(wheel);
            // A title the wheel does not list, or an input view that is no picker, gives -1, and
            // the method returns false before anything is turned.
            const int index = picker ? int(picker->titles().indexOf(title)) : -1;
            if (index < 0)
                return false;
            picker->turnToRow(index);
        }
        // The button is looked up by its text across the whole window, not only the screen, so it
        // is found wherever the input view shows it.
        return Ui::tapText(f.window.get(), "完成");
    }

    // Runs the choices in list order and stops at the first that fails. Order matters where an
    // earlier choice changes a later field, as the date does the time.
    bool chooseAll(const Choices& choices) {
        for (const auto& [row, title] : choices) {
            if (!choose(row, title))
                return false;
        }
        return true;
    }

    bool switchTo(const QString& kind) {
        // processEvents after the tap lets the table rebuild for the new kind before the caller
        // reads rows or fields. The return value only says whether a control with that text was
        // tapped.
        const bool tapped = Ui::tapText(screen->view(), kind);
        Ui::processEvents();
        return tapped;
    }

    // Takes the first recorded POST whose path ends with the given path less its last character
    // and copies its form pairs into a map. With no match it returns an empty map, so every
    // compared value then reads as empty.
    QVariantMap sentForm(const QString& path) {
        const auto requests = f.server.requests();
        for (const auto& request : requests) {
            if (request.method == "POST" && request.path.endsWith(path.chopped(1))) {
                QVariantMap form;
                for (const auto& [key, value] : request.form)
                    form.insert(key, value);
                return form;
            }
        }
        return {};
    }

private slots:
    // Sets up the fixture once for the suite. The cases start themselves in open(), so there is no
    // init().
    void initTestCase() { f.startSuite(); }
    void cleanup() { f.endCase(); }

    // Columns: the kind tab to use, the moment open() gets as now, the rows to fill in order with
    // the titles to turn to, the path the save posts to, and every form value the server must
    // receive.
    void savesTheReadingAsChosen_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariantMap>("sent");
        // With all start values the expected form carries this moment to the second,
        // 20160301080509.
        const QDateTime morning(QDate(2016, 3, 1), QTime(8, 5, 9), kZone);
        QTest::newRow("pressure, start values")
            << "血压" << morning
            << Choices{{Row::DateRow, ""}, {Row::TimeRow, ""}, {Row::SystolicRow, ""}, {Row::DiastolicRow, ""}, {Row::HeartRateRow, ""}}
            << AddRecordVC::pressurePath()
            << QVariantMap{{"patientId", "20001"}, {"acquisitionTime", "20160301080509"}, {"systolic", "120"},
                           {"diastolic", "80"}, {"heartRate", "80"}};
        // Worked: turning the hour wheel to 07 from now 08:05:09 keeps the minutes and drops the
        // seconds, giving 20160301070500. The date row, chosen last with its start value, leaves
        // that time as it is.
        QTest::newRow("pressure, turned")
            << "血压" << morning
            << Choices{{Row::HeartRateRow, "62"}, {Row::SystolicRow, "135"}, {Row::DiastolicRow, "95"}, {Row::TimeRow, "07"}, {Row::DateRow, ""}}
            << AddRecordVC::pressurePath()
            << QVariantMap{{"patientId", "20001"}, {"acquisitionTime", "20160301070500"}, {"systolic", "135"},
                           {"diastolic", "95"}, {"heartRate", "62"}};
        // At 08:05:09 the stage starts on the one sent as 3. The rows at 22:00 and 05:59:59 show
        // the start stage following the time of day, 4 and 1.
        QTest::newRow("glucose, start values after a meal")
            << "血糖" << morning
            << Choices{{Row::DateRow, ""}, {Row::TimeRow, ""}, {Row::StageRow, ""}, {Row::GlucoseRow, ""}}
            << AddRecordVC::glucosePath()
            << QVariantMap{{"patientId", "20001"}, {"acquisitionTime", "20160301080509"}, {"bloodsugar", "7.0"},
                           {"stage", "3"}};
        QTest::newRow("glucose 5.0 before sleep")
            << "血糖" << QDateTime(QDate(2016, 3, 1), QTime(22, 0, 0), kZone)
            << Choices{{Row::GlucoseRow, "5.0"}, {Row::StageRow, ""}, {Row::TimeRow, ""}, {Row::DateRow, ""}}
            << AddRecordVC::glucosePath()
            << QVariantMap{{"patientId", "20001"}, {"acquisitionTime", "20160301220000"}, {"bloodsugar", "5.0"},
                           {"stage", "4"}};
        // 19.9 is the last title of the glucose wheel, as startValuesAndLists checks.
        QTest::newRow("glucose on waking")
            << "血糖" << QDateTime(QDate(2016, 3, 1), QTime(5, 59, 59), kZone)
            << Choices{{Row::DateRow, ""}, {Row::TimeRow, ""}, {Row::StageRow, ""}, {Row::GlucoseRow, "19.9"}}
            << AddRecordVC::glucosePath()
            << QVariantMap{{"patientId", "20001"}, {"acquisitionTime", "20160301055959"}, {"bloodsugar", "19.9"},
                           {"stage", "1"}};
    }
    void savesTheReadingAsChosen() {
        QFETCH(QString, kind);
        QFETCH(QDateTime, now);
        QFETCH(Choices, choices);
        QFETCH(QString, path);
        QFETCH(QVariantMap, sent);
        open(now);
        // The screen opens on blood pressure, so only glucose needs a switch. The typeStr check
        // then confirms which tab is shown.
        if (kind == "血糖")
            QVERIFY(switchTo(kind));
        QCOMPARE(screen->typeStr(), kind);
        // Save is checked before each choice, so it must still be off after all but the last field
        // holds a value.
        for (int i = 0; i < choices.size(); ++i) {
            QVERIFY2(!screen->sureButton()->isEnabled(), "save ready before every field holds a value");
            QVERIFY(choose(choices.at(i).first, choices.at(i).second));
        }
        QVERIFY(screen->sureButton()->isEnabled());
        // The success reply is queued before the tap so the save's POST finds it waiting.
        f.server.queueReply("POST", path, json({{"success", 1}}));
        QVERIFY(Ui::tap(screen->sureButton()));
        QVERIFY(f.server.waitForRequest("POST", path));
        QCOMPARE(sentForm(path).value("patientId"), sent.value("patientId"));
        // Every expected key is compared as text, so a value held in another type still matches
        // when it reads the same.
        for (const QString& key : sent.keys())
            QCOMPARE(sentForm(path).value(key).toString(), sent.value(key).toString());
        // A successful save closes the screen, so the case waits until the screen is no longer on
        // top.
        QVERIFY(Ui::waitFor([&] { return f.top() != screen; }));
    }

    void startValuesAndLists() {
        // At 06:10 the stage starts on 餐前, which the stage check below reads back.
        open(QDateTime(QDate(2016, 3, 1), QTime(6, 10), kZone));
        QVERIFY(switchTo("血糖"));
        // Glucose shows four rows, with stage before value.
        QCOMPARE(screen->tableContentArray(), (QList<int>{Row::DateRow, Row::TimeRow, Row::StageRow, Row::GlucoseRow}));
        auto* glucose = qobject_cast<platform::PickerView*>(screen->inputView(Row::GlucoseRow));
        QVERIFY(glucose);
        // Worked: 0.1 to 19.9 in steps of 0.1 makes 199 titles, so the count and both ends
        // together pin the whole list.
        QCOMPARE(glucose->titles().size(), 199);
        QCOMPARE(glucose->titles().first(), QString("0.1"));
        QCOMPARE(glucose->titles().last(), QString("19.9"));
        // Choosing with no title commits the start value so the field text can be read.
        QVERIFY(choose(Row::StageRow));
        QCOMPARE(field(Row::StageRow)->text(), QString("餐前"));
        QVERIFY(switchTo("血压"));
        // Switching back gives the pressure rows their own pickers, and heart rate runs from 40 to
        // 170.
        auto* heartRate = qobject_cast<platform::PickerView*>(screen->inputView(Row::HeartRateRow));
        QCOMPARE(heartRate->titles().first(), QString("40"));
        QCOMPARE(heartRate->titles().last(), QString("170"));
    }

    // The checks behind the save button, in their order.
    void emptyFieldsAreNamedInOrder_data() {
        // Columns: the kind, the fields filled before the save, and the toast that must name the
        // first empty field.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QString>("toast");
        // Pressure checks run date, time, diastolic, systolic, heart rate. Each row fills every
        // field ahead of the one named, so the toast names the next field in that order even where
        // later ones are also empty.
        QTest::newRow("nothing") << "血压" << Choices{} << "日期不能为空";
        QTest::newRow("date only") << "血压" << Choices{{Row::DateRow, ""}} << "时间不能为空";
        QTest::newRow("diastolic before systolic") << "血压" << Choices{{Row::DateRow, ""}, {Row::TimeRow, ""}} << "舒张压不能为空";
        QTest::newRow("systolic") << "血压" << Choices{{Row::DateRow, ""}, {Row::TimeRow, ""}, {Row::DiastolicRow, ""}} << "收缩压不能为空";
        QTest::newRow("heart rate") << "血压" << Choices{{Row::DateRow, ""}, {Row::TimeRow, ""}, {Row::DiastolicRow, ""}, {Row::SystolicRow, ""}} << "心率不能为空";
        // With date and glucose filled, the toast still names time. A field later in the order
        // that holds a value does not change which empty one is named.
        QTest::newRow("glucose, time") << "血糖" << Choices{{Row::DateRow, ""}, {Row::GlucoseRow, ""}} << "时间不能为空";
        // For glucose, stage is checked before the value.
        QTest::newRow("stage before value") << "血糖" << Choices{{Row::DateRow, ""}, {Row::TimeRow, ""}} << "时段不能为空";
        QTest::newRow("glucose value") << "血糖" << Choices{{Row::DateRow, ""}, {Row::TimeRow, ""}, {Row::StageRow, ""}} << "血糖不能为空";
    }
    void emptyFieldsAreNamedInOrder() {
        QFETCH(QString, kind);
        QFETCH(Choices, choices);
        QFETCH(QString, toast);
        // defaultNow gives the fixture's standard clock; the checks do not depend on which date or
        // time is chosen.
        open(testsupport::PlatformEnvironment::defaultNow());
        if (kind == "血糖")
            QVERIFY(switchTo(kind));
        QVERIFY(chooseAll(choices));
        QVERIFY(!screen->sureButton()->isEnabled());
        // The save button is disabled, so the action is called directly to run the checks a tap
        // would not reach.
        screen->sureAction();
        QCOMPARE(Ui::toastText(), toast);
        Ui::processEvents();
        // A failed check sends nothing. processEvents runs first so that any request would have
        // been recorded.
        QCOMPARE(f.server.requests().size(), 0);
    }

    // An evening reading of an earlier day can be entered; moving the day to today brings a later time
    // back to now.
    void dateAndTimeTogetherNotLaterThanNow() {
        // Worked: now is 2026-03-10 09:30:00. Day 09 on wheel 2 moves to yesterday and keeps
        // 09:30:00. Hour 21 on wheel 0 then gives 21:30:00, later than now's clock time but on an
        // earlier day.
        open(QDateTime(QDate(2026, 3, 10), QTime(9, 30, 0), kZone));
        QVERIFY(choose(Row::DateRow, "09", 2));
        QCOMPARE(field(Row::DateRow)->text(), QString("2026-03-09"));
        QVERIFY(choose(Row::TimeRow, "21", 0));
        QCOMPARE(field(Row::TimeRow)->text(), QString("21:30:00"));

        // Moving back to day 10 with 21:30:00 chosen would pass now, so the time falls back to
        // 09:30:00. An hour of 22 on today is refused the same way.
        QVERIFY(choose(Row::DateRow, "10", 2));
        QCOMPARE(field(Row::TimeRow)->text(), QString("09:30:00"));
        QVERIFY(choose(Row::TimeRow, "22", 0));
        QCOMPARE(field(Row::TimeRow)->text(), QString("09:30:00"));
        // A day after today is brought back to today.
        QVERIFY(choose(Row::DateRow, "12", 2));
        QCOMPARE(field(Row::DateRow)->text(), QString("2026-03-10"));
    }

    void eveningOfAnEarlierDayIsSent() {
        open(QDateTime(QDate(2026, 3, 10), QTime(9, 30, 0), kZone));
        // Worked: the date first takes today, 2026-03-10. Day 08 and then hour 23 give 2026-03-08
        // 23:30:00, keeping now's minutes and zero seconds, which is sent as 20260308233000.
        QVERIFY(chooseAll({{Row::DateRow, ""}, {Row::SystolicRow, ""}, {Row::DiastolicRow, ""}, {Row::HeartRateRow, ""}}));
        QVERIFY(choose(Row::DateRow, "08", 2));
        QVERIFY(choose(Row::TimeRow, "23", 0));
        f.server.queueReply("POST", AddRecordVC::pressurePath(), json({{"success", 1}}));
        QVERIFY(Ui::tap(screen->sureButton()));
        QVERIFY(f.server.waitForRequest("POST", AddRecordVC::pressurePath()));
        QCOMPARE(sentForm(AddRecordVC::pressurePath()).value("acquisitionTime").toString(), QString("20260308233000"));
    }

    void switchingKindEmptiesEveryField() {
        open(testsupport::PlatformEnvironment::defaultNow());
        // All five pressure fields are filled so save is enabled before the round trip between
        // kinds.
        QVERIFY(chooseAll({{Row::DateRow, ""}, {Row::TimeRow, ""}, {Row::SystolicRow, ""}, {Row::DiastolicRow, ""}, {Row::HeartRateRow, ""}}));
        QVERIFY(screen->sureButton()->isEnabled());
        QVERIFY(switchTo("血糖"));
        QVERIFY(!screen->sureButton()->isEnabled());
        QVERIFY(switchTo("血压"));
        QVERIFY(!screen->sureButton()->isEnabled());
        // After switching to glucose and back, every pressure row shows an empty field.
        for (int row : screen->tableContentArray()) {
            QVERIFY(field(row));
            QVERIFY2(field(row)->text().isEmpty(), qPrintable(QString("row %1 kept a value").arg(row)));
        }
        // Worked: five pressure rows of 55 each give 275, so the table is sized for pressure
        // again, not left at glucose's four rows.
        QCOMPARE(screen->view()->findChild<platform::TableView*>()->height(), 5 * 55);
    }

    void tapOnRowClearsAndOpensItsField() {
        open(testsupport::PlatformEnvironment::defaultNow());
        QVERIFY(choose(Row::DiastolicRow, "70"));
        QCOMPARE(field(Row::DiastolicRow)->text(), QString("70"));
        auto* table = screen->view()->findChild<platform::TableView*>();
        // Worked: 40 + 3*55 + 20 = 225, and 225 - 40 = 185 in table coordinates. That is 20 pixels
        // into the fourth 55-pixel row, the row the test expects to hold diastolic.
        const int y = 40 + 3 * 55 + 20;
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(20, y - 40));
        Ui::processEvents();
        // The tap on the row opens its field for editing and empties it while the picker is up.
        QVERIFY(field(Row::DiastolicRow)->isEditing());
        QVERIFY(field(Row::DiastolicRow)->text().isEmpty());
        // "完成" without turning brings back 70, the picker's current row, so the tap did not lose
        // the earlier choice.
        QVERIFY(Ui::tapText(f.window.get(), "完成"));
        QCOMPARE(field(Row::DiastolicRow)->text(), QString("70"));
    }

    // A tap on a row of a wheel, as with a mouse, chooses that row and it is what is saved.
    void tappedWheelRowIsSaved() {
        open(QDateTime(QDate(2016, 3, 1), QTime(6, 10), kZone));
        QVERIFY(switchTo("血糖"));
        // Stage is left out here so that it is chosen by the tap on the wheel below.
        QVERIFY(chooseAll({{Row::DateRow, ""}, {Row::TimeRow, ""}, {Row::GlucoseRow, "5.0"}}));
        QVERIFY(Ui::tap(field(Row::StageRow)));
        auto* stages = qobject_cast<platform::PickerView*>(screen->inputView(Row::StageRow));
        QVERIFY(stages);
        QCOMPARE(stages->titles().value(stages->selectedRow()), QString("餐前"));
        QWidget* window = f.window.get();
        // 睡前 lies two rows below the middle band.
        const int below = stages->height() / 2 + 2 * platform::PickerView::kRowHeight;
        const QPoint at = stages->mapTo(window, QPoint(stages->width() / 2, below));
        // The picker must be the widget under the point, or the Finger's press would land on
        // something else.
        QCOMPARE(window->childAt(at), stages);
        // The Finger presses at the point when it is made, and lift() releases it: a tap without a
        // drag.
        testsupport::Finger finger(window, at);
        finger.lift();
        // QTRY_COMPARE polls because the wheel may settle on the tapped row only after the event
        // loop runs.
        QTRY_COMPARE(stages->titles().value(stages->selectedRow()), QString("睡前"));
        QVERIFY(Ui::tapText(window, "完成"));
        QCOMPARE(field(Row::StageRow)->text(), QString("睡前"));
        f.server.queueReply("POST", AddRecordVC::glucosePath(), json({{"success", 1}}));
        QVERIFY(Ui::tap(screen->sureButton()));
        QVERIFY(f.server.waitForRequest("POST", AddRecordVC::glucosePath()));
        // 睡前 is sent as stage 4, as in the before-sleep row of savesTheReadingAsChosen.
        QCOMPARE(sentForm(AddRecordVC::glucosePath()).value("stage").toString(), QString("4"));
    }

    void refusedOrFailedSaveKeepsTheScreen_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        // A reply with success 0 gives the request-failed toast. An HTTP 500 and a body that is
        // not JSON both give the network-failure toast.
        QTest::newRow("refused") << json({{"success", 0}, {"error", 4000}}) << "请求未能完成，请稍后再试";
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 500) << "网络连接失败，请稍后再试";
        QTest::newRow("not json") << testserver::CannedReply{200, "text/html", "oops"} << "网络连接失败，请稍后再试";
    }
    void refusedOrFailedSaveKeepsTheScreen() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        open(testsupport::PlatformEnvironment::defaultNow());
        QVERIFY(chooseAll({{Row::DateRow, ""}, {Row::TimeRow, ""}, {Row::SystolicRow, ""}, {Row::DiastolicRow, ""}, {Row::HeartRateRow, ""}}));
        f.server.queueReply("POST", AddRecordVC::pressurePath(), reply);
        QVERIFY(Ui::tap(screen->sureButton()));
        QVERIFY(f.server.waitForRequest("POST", AddRecordVC::pressurePath()));
        // settle lets the reply be handled and the toast shown before the toast is read.
        QVERIFY(f.settle());
        QCOMPARE(Ui::toastText(), toast);
        // A failed save keeps the screen on top with the chosen values, 120 being the systolic
        // start value, and save enabled for another try.
        QCOMPARE(f.top(), screen);
        QCOMPARE(field(Row::SystolicRow)->text(), QString("120"));
        QVERIFY(screen->sureButton()->isEnabled());
    }
};

QTEST_MAIN(ManualEntryTest)
#include "tst_manual_entry.moc"
