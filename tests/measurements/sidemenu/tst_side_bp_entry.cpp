// The side menu's how-to-measure page and its blood-pressure entry as a person meets them: the guide of
// each meter, the fields filled from their pickers, the refusals, the reading as the server receives it,
// the result's level picture, and nothing sent without a side-menu user.
#include "measurements/sidemenu/MDVAddBloodPressureVC.h"
#include "measurements/sidemenu/MDVAddResultVC.h"
#include "measurements/sidemenu/MDVBloodPressureViewController.h"
#include "measurements/sidemenu/MDVHowMeasureVC.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/PickerView.h"
#include "tests/measurements/sidemenu/SideBpFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMovie>

using sidebptest::json;
using sidebptest::Ui;

// Lets a data column carry a canned reply.
Q_DECLARE_METATYPE(testserver::CannedReply)

namespace {
// Fixed clock for the entry cases. Start date and time are sent as "2016-3-5T08:07:09".
const QDateTime kMorning(QDate(2016, 3, 5), QTime(8, 7, 9), QTimeZone("Asia/Shanghai"));
}

class SideBpEntryTest : public QObject {
    Q_OBJECT
    sidebptest::SideBpFixture f;
    // The pressure entry under test, set by openEntry().
    MDVAddBloodPressureVC* entry = nullptr;

    // Taps the row's field, turns its wheels (when given) and taps "完成".
    bool fill(int row, int first = -1, int second = -1) {
        // A missing field or a failed tap fails the step before any wheel is touched.
        platform::TextField* field = entry->field(row);
        if (!field || !Ui::tap(field))
            return false;
        // The pressure row has separate systolic and diastolic wheels, turned by row index, not
        // title. A negative index leaves a wheel at its start. Date and time rows are only tapped
        // and confirmed here.
        if (row == MDVAddBloodPressureVC::PressureRow) {
            if (first >= 0)
                entry->systolicPicker()->turnToRow(first);
            if (second >= 0)
                entry->diastolicPicker()->turnToRow(second);
        } else if (row == MDVAddBloodPressureVC::HeartRateRow && first >= 0) {
            entry->heartRatePicker()->turnToRow(first);
        }
        return Ui::tapText(f.window.get(), "完成");
    }

    // Taps a date or time row, turns the wheels to the titles given ("" leaves one) and taps "完成".
    bool turnMoment(int row, const QStringList& titles) {
        platform::TextField* field = entry->field(row);
        if (!field || !Ui::tap(field))
            return false;
        // The date row uses the date picker; any other row given here uses the time picker.
        platform::DatePicker* picker =
            row == MDVAddBloodPressureVC::DateRow ? entry->datePicker() : entry->timePicker();
        // If there is no picker the loop is skipped and the final check returns false.
        for (int i = 0; picker && i < titles.size(); ++i) {
            if (titles.at(i).isEmpty())
                continue;
            // An unknown title gives -1 and fails the step rather than turning a wrong row.
            const int index = int(picker->wheel(i)->titles().indexOf(titles.at(i)));
            if (index < 0)
                return false;
            picker->wheel(i)->turnToRow(index);
        }
        return picker && Ui::tapText(f.window.get(), "完成");
    }

    // Defaults to the fixed morning and patient "20001". An empty patient stands for no side-menu
    // user.
    void openEntry(const QDateTime& now = kMorning, const QString& patient = "20001") {
        f.startCase(patient, now);
        entry = f.open<MDVAddBloodPressureVC>("MDVAddBloodPressureVC");
        QVERIFY(entry);
    }

    // Parses the BPs query value of the last upload into the body object.
    QJsonObject sentBody() {
        const auto request = f.server.lastRequest("GET", MDVAddBloodPressureVC::uploadAction());
        return QJsonDocument::fromJson(request.queryValue("BPs").toUtf8()).object();
    }

private slots:
    void initTestCase() { f.startSuite(); }
    // Restores the 320×568 screen, because the guide cases change its height.
    void cleanup() {
        f.endCase();
        platform::Screen::setSize(QSize(320, 568));
    }

    // "BP" shows the pressure meter's two steps and the "show" animation. "BG" and any other type
    // show the glucose steps and "howBG". The animation is 358 high on a 568 screen and 350 on a
    // 667 screen.
    void howToMeasureShowsTheMetersGuide_data() {
        QTest::addColumn<QString>("typeStr");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("animation");
        QTest::addColumn<int>("animationHeight");
        QTest::newRow("pressure meter") << "BP" << 568 << "请先按下电源键" << "再选择用户1或用户2" << "show" << 358;
        QTest::newRow("glucose meter") << "BG" << 568 << "请插入试纸" << "再滴血测量" << "howBG" << 358;
        QTest::newRow("any other kind, tall screen") << "" << 667 << "请插入试纸" << "再滴血测量" << "howBG" << 350;
    }
    void howToMeasureShowsTheMetersGuide() {
        QFETCH(QString, typeStr);
        QFETCH(int, screenHeight);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, animation);
        QFETCH(int, animationHeight);
        // The size is set before the case starts and the page is built, so the page lays out at
        // that height.
        platform::Screen::setSize(QSize(320, screenHeight));
        f.startCase();
        auto* page = new MDVHowMeasureVC;
        // The type is set before the push, so the first layout already shows that meter's guide.
        page->setTypeStr(typeStr);
        QVERIFY(page);
        f.push(page);
        const QStringList texts = Ui::visibleTexts(page->view());
        QVERIFY2(texts.contains(first) && texts.contains(second), qPrintable(texts.join('|')));
        QCOMPARE(page->animationName(), animation);
        QMovie* movie = page->animationView()->movie();
        // The animation must load and have more than one frame.
        QVERIFY(movie && movie->isValid());
        QVERIFY(movie->frameCount() > 1);
        QCOMPARE(page->animationView()->height(), animationHeight);

        // The link opens the maker's site, whatever the meter.
        platform::Application::shared().clearOpenedURLs();
        QVERIFY(Ui::tap(Ui::byName(page->view(), "netButton")));
        // The list was cleared just before, so it must hold the maker's site exactly once.
        QCOMPARE(platform::Application::shared().openedURLs(), QList<QUrl>{QUrl(MDVHowMeasureVC::makerSite())});
        // The left bar item takes the page off the top.
        QVERIFY(Ui::tap(page->navigationItem()->leftBarItem()));
        QVERIFY(f.top() != page);
    }

    // Date and time share one message, so "no time" reports the time even though the date is
    // filled. After that, pressure is checked before heart rate.
    void anEmptyFieldIsRefused_data() {
        QTest::addColumn<QList<int>>("filled");
        QTest::addColumn<QString>("toast");
        using R = MDVAddBloodPressureVC;
        QTest::newRow("nothing") << QList<int>{} << "记录时间不能为空";
        QTest::newRow("no time") << QList<int>{R::DateRow, R::PressureRow, R::HeartRateRow} << "记录时间不能为空";
        QTest::newRow("no pressure") << QList<int>{R::DateRow, R::TimeRow, R::HeartRateRow} << "血压值不能为空";
        QTest::newRow("no heart rate") << QList<int>{R::DateRow, R::TimeRow, R::PressureRow} << "心率不能为空";
    }
    // Only the listed rows are filled, at their start values. The refusal shows its toast and
    // sends no upload.
    void anEmptyFieldIsRefused() {
        QFETCH(QList<int>, filled);
        QFETCH(QString, toast);
        openEntry();
        for (int row : filled)
            QVERIFY(fill(row));
        QVERIFY(Ui::tap(entry->sureButton()));
        QCOMPARE(Ui::toastText(), toast);
        QVERIFY(f.settle());
        QCOMPARE(f.server.requestCount("GET", MDVAddBloodPressureVC::uploadAction()), 0);
    }

    // With -1 the wheels stay at their start, giving "100/60" and "50". Pressure rows equal their
    // value: 0 gives 0, 280 gives 280, 85 gives 85. Heart-rate row n shows n + 40: 30 gives 70, 20
    // gives 60, 130 gives 170. Levels 1, 4 and the text "5" pick pictures; 6 and null pick none.
    void sendsTheReadingAndShowsItsLevel_data() {
        QTest::addColumn<int>("systolicRow");
        QTest::addColumn<int>("diastolicRow");
        QTest::addColumn<int>("heartRateRow");
        QTest::addColumn<QString>("pressureText");
        QTest::addColumn<QString>("heartRate");
        QTest::addColumn<QJsonValue>("level");
        QTest::addColumn<QString>("picture");
        QTest::newRow("wheels as they open, normal") << -1 << -1 << -1 << "100/60" << "50" << QJsonValue(1) << "add-nor";
        QTest::newRow("ends of the wheels, grade 3") << 0 << 280 << 130 << "0/280" << "170" << QJsonValue(4) << "add-three";
        QTest::newRow("low, as text") << 85 << 55 << 30 << "85/55" << "70" << QJsonValue("5") << "add-low";
        QTest::newRow("unknown level") << 120 << 80 << 20 << "120/80" << "60" << QJsonValue(6) << "";
        QTest::newRow("null level") << 120 << 80 << 20 << "120/80" << "60" << QJsonValue() << "";
    }
    void sendsTheReadingAndShowsItsLevel() {
        QFETCH(int, systolicRow);
        QFETCH(int, diastolicRow);
        QFETCH(int, heartRateRow);
        QFETCH(QString, pressureText);
        QFETCH(QString, heartRate);
        QFETCH(QJsonValue, level);
        QFETCH(QString, picture);
        openEntry();
        QVERIFY(fill(MDVAddBloodPressureVC::DateRow));
        QVERIFY(fill(MDVAddBloodPressureVC::TimeRow));
        QVERIFY(fill(MDVAddBloodPressureVC::PressureRow, systolicRow, diastolicRow));
        QVERIFY(fill(MDVAddBloodPressureVC::HeartRateRow, heartRateRow));
        // The pressure field shows systolic and diastolic joined by "/".
        QCOMPARE(entry->field(MDVAddBloodPressureVC::PressureRow)->text(), pressureText);
        QCOMPARE(entry->field(MDVAddBloodPressureVC::HeartRateRow)->text(), heartRate);

        // The reply is queued before the tap so the upload is answered with this case's level.
        f.server.queueReply("GET", MDVAddBloodPressureVC::uploadAction(), json({{"success", 1}, {"level", level}}));
        QVERIFY(Ui::tap(entry->sureButton()));
        QVERIFY(f.waitForTop("MDVAddResultVC"));

        // The reading travels as pretty-printed JSON without blanks, every value a text.
        const QString sent = f.server.lastRequest("GET", MDVAddBloodPressureVC::uploadAction()).queryValue("BPs");
        QVERIFY(!sent.contains(' '));
        QVERIFY(sent.contains('\n'));
        const QJsonObject body = sentBody();
        QCOMPARE(body.value("patientId").toString(), QString("20001"));
        const QJsonArray readings = body.value("BPs").toArray();
        QCOMPARE(readings.size(), 1);
        // The expected reading is built from the field text split at "/". The time is the clock's,
        // with month and day unpadded. status, riskScore and imei go out as empty texts, and every
        // value is text.
        const QStringList pair = pressureText.split('/');
        const QJsonObject expected{{"acquisitionTime", "2016-3-5T08:07:09"}, {"systolic", pair.at(0)},
                                   {"diastolic", pair.at(1)}, {"heartRate", heartRate}, {"status", ""},
                                   {"riskScore", ""}, {"imei", ""}};
        QCOMPARE(readings.at(0).toObject(), expected);

        auto* result = qobject_cast<MDVAddResultVC*>(f.top());
        // The result shows the level's picture and each of the three values as visible text.
        QCOMPARE(result->shownLevelImage(), picture);
        const QStringList texts = Ui::visibleTexts(result->view());
        for (const QString& value : {pair.at(0), pair.at(1), heartRate})
            QVERIFY2(texts.contains(value), qPrintable(texts.join('|')));

        // Back lands on the side-menu home, not on the entry.
        QVERIFY(Ui::tap(result->navigationItem()->leftBarItem()));
        // The result's back button leads to the first screen on the stack.
        QCOMPARE(f.top(), f.nav->viewControllers().first());
    }

    // The time is checked with its date: an evening of an earlier day stays as chosen, and moving the day
    // to today brings a later time back to now.
    void dateAndTimeAreCheckedTogether_data() {
        // Wheel 1 is the month and wheel 2 the day, so "02", "27" gives 2016-2-27. 07:05 today is
        // before 08:07:09 and stays as chosen. 21:05 stays only on the 4th: once the day moves to
        // the 5th, the time returns to 08:07:09.
        QTest::addColumn<QStringList>("date");
        QTest::addColumn<QStringList>("time");
        QTest::addColumn<QStringList>("laterDate");
        QTest::addColumn<QString>("sent");
        QTest::newRow("evening of the day before")
            << QStringList{"", "", "04"} << QStringList{"21", "05"} << QStringList{} << "2016-3-4T21:05:00";
        QTest::newRow("a week before, late")
            << QStringList{"", "02", "27"} << QStringList{"23", "59"} << QStringList{} << "2016-2-27T23:59:00";
        QTest::newRow("earlier today")
            << QStringList{"", "", "05"} << QStringList{"07", "05"} << QStringList{} << "2016-3-5T07:05:00";
        QTest::newRow("evening, then today")
            << QStringList{"", "", "04"} << QStringList{"21", "05"} << QStringList{"", "", "05"} << "2016-3-5T08:07:09";
    }
    // Date, time and the optional later date are turned in that order, then pressure and heart
    // rate are filled at their start values.
    void dateAndTimeAreCheckedTogether() {
        QFETCH(QStringList, date);
        QFETCH(QStringList, time);
        QFETCH(QStringList, laterDate);
        QFETCH(QString, sent);
        openEntry();
        QVERIFY(turnMoment(MDVAddBloodPressureVC::DateRow, date));
        QVERIFY(turnMoment(MDVAddBloodPressureVC::TimeRow, time));
        if (!laterDate.isEmpty())
            QVERIFY(turnMoment(MDVAddBloodPressureVC::DateRow, laterDate));
        QVERIFY(fill(MDVAddBloodPressureVC::PressureRow));
        QVERIFY(fill(MDVAddBloodPressureVC::HeartRateRow));
        f.server.queueReply("GET", MDVAddBloodPressureVC::uploadAction(), json({{"success", 1}, {"level", 1}}));
        QVERIFY(Ui::tap(entry->sureButton()));
        QVERIFY(f.server.waitForRequest("GET", MDVAddBloodPressureVC::uploadAction()));
        QCOMPARE(sentBody().value("BPs").toArray().at(0).toObject().value("acquisitionTime").toString(), sent);
    }

    // A refusal or a non-JSON body gives the upload-failure toast, while an HTTP 500 gives the
    // network-failure toast.
    void aFailedUploadKeepsTheEntry_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << json({{"success", 0}}) << "上传测量记录失败";
        QTest::newRow("not JSON") << sidebptest::raw("<html>busy</html>") << "上传测量记录失败";
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 500) << "网络连接失败，请稍后再试";
    }
    // After a failed upload the entry stays on top and its pressure field still shows the start
    // value "100/60".
    void aFailedUploadKeepsTheEntry() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        openEntry();
        for (int row : {0, 1, 2, 3})
            QVERIFY(fill(row));
        f.server.queueReply("GET", MDVAddBloodPressureVC::uploadAction(), reply);
        QVERIFY(Ui::tap(entry->sureButton()));
        QVERIFY(f.server.waitForRequest("GET", MDVAddBloodPressureVC::uploadAction()));
        QVERIFY(f.settle());
        QCOMPARE(Ui::toastText(), toast);
        QCOMPARE(f.top(), entry);
        QCOMPARE(entry->field(MDVAddBloodPressureVC::PressureRow)->text(), QString("100/60"));
    }

    // The big title of a side-menu screen shows whole, between the bar's buttons.
    void theBigTitleShowsWhole_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::newRow("pressure entry") << "MDVAddBloodPressureVC" << "记录血压";
        QTest::newRow("pressure records") << "BloodPressureRecordViewController" << "血压测量记录";
        QTest::newRow("glucose records") << "BloodGlucoseRecordVC" << "血糖测量记录";
        QTest::newRow("glucose entry") << "AddBloodGlucoseVC" << "记录血糖";
        QTest::newRow("how to measure") << "MDVHowMeasureVC" << "如何测量";
    }
    // Each screen is opened by its class name. The title must fit its own frame at 20 pixels or
    // more, stay clear of whichever bar buttons exist, and lie inside the window.
    void theBigTitleShowsWhole() {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        f.startCase();
        platform::ViewController* shown = f.open<platform::ViewController>(screen);
        QVERIFY(shown);
        QVERIFY(f.settle());
        auto* label = Ui::byName<QLabel>(f.window.get(), "navTitleLabel");
        QVERIFY(label);
        QCOMPARE(label->text(), title);
        // The frame is mapped into window coordinates so it can be compared with the bar buttons,
        // which are mapped the same way.
        const QRect frame(label->mapTo(f.window.get(), QPoint(0, 0)), label->size());
        QVERIFY2(label->fontMetrics().horizontalAdvance(title) <= frame.width(),
                 qPrintable(QString("%1 wide in %2").arg(label->fontMetrics().horizontalAdvance(title)).arg(frame.width())));
        QVERIFY(label->font().pixelSize() >= 20);
        for (const char* button : {"navBackButton", "navRightButton"}) {
            QWidget* item = Ui::byName(f.window.get(), button);
            // A screen without one of the bar buttons skips that overlap check.
            if (!item)
                continue;
            const QRect itemFrame(item->mapTo(f.window.get(), QPoint(0, 0)), item->size());
            QVERIFY2(!itemFrame.intersects(frame), button);
        }
        QVERIFY(f.window->rect().contains(frame));
    }

    // All four rows are filled, but with no patient the only result is "请选择用户" and no upload.
    void noSideMenuUserSendsNothing() {
        openEntry(kMorning, QString());
        for (int row : {0, 1, 2, 3})
            QVERIFY(fill(row));
        QVERIFY(Ui::tap(entry->sureButton()));
        QCOMPARE(Ui::toastText(), QString("请选择用户"));
        QVERIFY(f.settle());
        QCOMPARE(f.server.requestCount("GET", MDVAddBloodPressureVC::uploadAction()), 0);
    }

    // Both the upload and the history replies are queued before the tap. The history request
    // opened from the result must carry patientId "20001".
    void theResultLeadsToTheHistory() {
        openEntry();
        for (int row : {0, 1, 2, 3})
            QVERIFY(fill(row));
        f.server.queueReply("GET", MDVAddBloodPressureVC::uploadAction(), json({{"success", 1}, {"level", 2}}));
        f.server.queueReply("GET", MDVBloodPressureViewController::historyAction(), json({{"success", 1}, {"BPs", QJsonArray()}}));
        QVERIFY(Ui::tap(entry->sureButton()));
        QVERIFY(f.waitForTop("MDVAddResultVC"));
        QVERIFY(Ui::tapText(f.top()->view(), "查看历史记录"));
        QVERIFY(f.waitForTop("MDVBloodPressureViewController"));
        QVERIFY(f.server.waitForRequest("GET", MDVBloodPressureViewController::historyAction()));
        QCOMPARE(f.server.lastRequest("GET", MDVBloodPressureViewController::historyAction()).queryValue("patientId"),
                 QString("20001"));
    }
};

// Runs every private slot as its own case.
QTEST_MAIN(SideBpEntryTest)
#include "tst_side_bp_entry.moc"
