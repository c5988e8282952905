// The medication tab as the patient sees it and as the server sees it: the day's request, the dial and
// which dose it draws large, the rows, the daily reminders it schedules, reloads, and every shape of bad
// reply.
#include "TabFixture.h"

#include "core/Events.h"
#include "core/YMUIUtil.h"
#include "core/tabshell/HomeTabVC.h"
#include "medication/plans/AddedMedicationsVC.h"
#include "platform/widgets/SwipeMenuCell.h"
#include "platform/widgets/TableView.h"
#include "platform/Clock.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"

#include <QTimeZone>

#include <numbers>

// Registers CannedReply with Qt's meta-type system, so that it can be a QTest data column and be
// read back with QFETCH in aFailedLoadChangesNothing.
Q_DECLARE_METATYPE(testserver::CannedReply)

using namespace medtest;
using testsupport::Ui;

// Drives the medication tab through the shared fixture f. Each case opens the tab against a test
// server that gives a canned reminders reply. It then checks the request, the dial, the rows and
// the daily notifications that were scheduled.
class MedicationTabTest : public QObject {
    Q_OBJECT
    TabFixture f;

    // Builds a moment on one fixed day in Asia/Shanghai, so at(9, 30) is 09:30 there, which is
    // 01:30 UTC. The data tables use it as the device's "now".
    static QDateTime at(int h, int m, int s = 0) {
        return QDateTime(QDate(2026, 12, 12), QTime(h, m, s), QTimeZone("Asia/Shanghai"));
    }

private slots:
    void initTestCase() { f.startSuite(); }
    // Every case starts from startCase without a time. A case that needs its own clock calls
    // f.startCase(now) again from its row, as the data-driven dial and request cases do.
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    // Each row pairs a device clock and zone with the startDate and endDate the request must
    // carry: today and tomorrow in the device's zone, written yyyyMMdd. The year-end row checks
    // that tomorrow rolls into the next year. The New York row turns 01:30 UTC into 20:30 on the
    // eleventh.
    void asksForTodayAndTomorrowOfTheShownPatient_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("endDate");
        QTest::newRow("morning") << at(9, 30) << "Asia/Shanghai"
                                 << "20261212"
                                 << "20261213";
        QTest::newRow("last second of the year")
            << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59), QTimeZone("Asia/Shanghai"))
            << "Asia/Shanghai"
            << "20261231"
            << "20270101";
        // The same moment is still the evening before on a phone in New York.
        QTest::newRow("device in another zone") << at(9, 30) << "America/New_York"
                                                << "20261211"
                                                << "20261212";
    }
    // Opens the tab on an empty day after setting the row's clock and zone. Exactly one GET to
    // kPath may go out, to the reminders path for patient 20001.
    void asksForTodayAndTomorrowOfTheShownPatient() {
        QFETCH(QDateTime, now);
        QFETCH(QString, zone);
        QFETCH(QString, startDate);
        QFETCH(QString, endDate);
        f.startCase(now);
        platform::Clock::setTimeZone(QTimeZone(zone.toLatin1()));
        f.open(remindersReply({}));
        const auto request = f.server.lastRequest("GET", kPath);
        QCOMPARE(request.path, QStringLiteral("/tovarin/api/drugs/patientDrugs/reminders"));
        QCOMPARE(request.queryValue("patientId"), QStringLiteral("20001"));
        QCOMPARE(request.queryValue("startDate"), startDate);
        QCOMPARE(request.queryValue("endDate"), endDate);
        QCOMPARE(f.requestCount(), 1);
    }

    // Checks the layout in the 320 by 568 window. The view is 568 − 64 = 504 high. The clock is
    // centred, since 100 + 120 / 2 = 160 = 320 / 2. The table starts at 266, where the dial area
    // ends, and is 504 − 266 − 58 = 180 high. At 09:30 the minute hand is at half a turn, which is
    // pi.
    void theScreenLooksLikeTheTab() {
        f.open(remindersReply({dose("1", "硝苯地平控释片", 1, "08:00:00")}));
        QCOMPARE(f.tab->navTitle(), QStringLiteral("我的用药"));
        auto* title = Ui::byName<QLabel>(f.nav->view(), "navTitleLabel");
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("我的用药"));
        QVERIFY(Ui::byName(f.nav->view(), "addMedicationsButton"));
        QVERIFY(!f.tab->navigationItem()->leftBarItem()); // the tab root has no back button
        QVERIFY(!f.nav->navigationBar()->backgroundImage().isNull());
        QCOMPARE(f.tab->view()->size(), QSize(320, 568 - 64));
        QCOMPARE(f.tab->clockView()->geometry(), QRect(100, 103, 120, 120));
        QCOMPARE(f.tab->circleHandle()->geometry(), QRect(0, 30, 320, 266));
        QCOMPARE(f.tab->myTableView()->geometry(), QRect(0, 266, 320, 504 - 266 - 58));
        QCOMPARE(f.tab->myTableView()->rowHeight(), 80.0);
        // The clock shows the time of the load: 09:30.
        QVERIFY(qAbs(f.tab->clockView()->minuteAngle() - std::numbers::pi_v<float>) < 0.001f);
    }

    // In these rows the dial has 60 steps of twelve minutes over twelve hours. A time lands on
    // step (hour mod 12) × 5 + minute / 12, rounded down, and the hand at 09:30 sits on step 45 +
    // 30 / 12 = 47. Equal steps are drawn once, and the first entry of drawn is the next step
    // after the hand. For example, 10:00 is step 50, the first after 47, so it leads, and 12:30 is
    // step 2.
    void theDialShowsEveryStepOnceAndTheNextDoseLarge_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QList<int>>("drawn"); // the first one large
        QTest::newRow("next dose after the hand")
            << at(9, 30) << QStringList{"12:30:00", "21:00:00", "10:00:00"} << QList<int>{50, 45, 2};
        // At 14:05 the hand is on step 2 × 5 + 5 / 12 = 10. So 08:00 on step 40 comes next, while
        // 13:00 on step 5 is already behind it.
        QTest::newRow("after two o'clock the eight o'clock dose is next")
            << at(14, 5) << QStringList{"08:00:00", "13:00:00"} << QList<int>{40, 5};
        QTest::newRow("morning and evening share a step")
            << at(9, 30) << QStringList{"08:00:00", "20:00:00"} << QList<int>{40};
        // 08:11:59 is still step 40 + 11 / 12 = 40, so the two doses draw one mark.
        QTest::newRow("within twelve minutes share a step")
            << at(9, 30) << QStringList{"08:00:00", "08:11:59"} << QList<int>{40};
        // 09:24 and 09:36 are steps 47 and 48. The hand's own step 47 counts as past, so 48 leads.
        QTest::newRow("the step of the hand is not after it")
            << at(9, 30) << QStringList{"09:24:00", "09:36:00"} << QList<int>{48, 47};
        // At 11:50 the hand is on step 55 + 50 / 12 = 59, and both doses are behind it. The search
        // wraps past twelve, and 01:00 on step 5 comes before 06:00 on step 30.
        QTest::newRow("everything before the hand: the first after 12")
            << at(11, 50) << QStringList{"06:00:00", "01:00:00"} << QList<int>{5, 30};
        // 23:59:59 maps to step 55 + 59 / 12 = 59, and midnight maps to step 0. Step 59 is the
        // first after the hand at 47.
        QTest::newRow("first and last second of the day")
            << at(9, 30) << QStringList{"23:59:59", "00:00:00"} << QList<int>{59, 0};
        QTest::newRow("no doses") << at(9, 30) << QStringList{} << QList<int>{};
    }
    // Every drawn mark has a matching icon. The first item, the next dose, is drawn at size 30 and
    // all the others at 24. The table still keeps one row per dose even where the marks merge.
    void theDialShowsEveryStepOnceAndTheNextDoseLarge() {
        QFETCH(QDateTime, now);
        QFETCH(QStringList, times);
        QFETCH(QList<int>, drawn);
        f.startCase(now);
        QJsonArray list;
        for (const QString& t : times)
            list.append(dose("7", "阿司匹林肠溶片", 1, t));
        f.open(remindersReply(list));
        QCOMPARE(f.drawnPositions(), drawn);
        QCOMPARE(f.tab->timeArray(), drawn);
        QCOMPARE(f.tab->iconArray().size(), f.tab->timeArray().size());
        const auto items = f.tab->circleHandle()->items();
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(items.at(i).iconSize, i == 0 ? 30 : 24);
        QCOMPARE(f.rowCount(), times.size()); // every dose keeps its row
    }

    // Dose times are wall-clock times wherever the phone is: the same moment in London puts the hand at
    // 01:30 and makes the two o'clock dose the next one.
    void theDialFollowsTheDevicesZone_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QList<int>>("drawn");
        QTest::addColumn<double>("hourDegrees");
        QTest::newRow("Shanghai") << "Asia/Shanghai" << QList<int>{48, 10, 5} << 285.0;
        QTest::newRow("London") << "Europe/London" << QList<int>{10, 5, 48} << 45.0;
    }
    // Reads the same moment, 09:30 in Shanghai, in two zones. In Shanghai the hand is at 09:30,
    // the hour angle is 9.5 × 30 = 285 degrees, and 09:36 on step 48 leads. London in December is
    // on UTC, so the hand is at 01:30, the angle is 1.5 × 30 = 45 degrees, and 02:00 on step 10
    // leads.
    void theDialFollowsTheDevicesZone() {
        QFETCH(QString, zone);
        QFETCH(QList<int>, drawn);
        QFETCH(double, hourDegrees);
        platform::Clock::setTimeZone(QTimeZone(zone.toLatin1()));
        f.open(remindersReply(
            {dose("1", "A", 1, "01:00:00"), dose("2", "B", 1, "02:00:00"), dose("3", "C", 1, "09:36:00")}));
        QCOMPARE(f.drawnPositions(), drawn);
        // hourAngle is in radians. Converting it to degrees lets each row hold a plain number,
        // checked to within 0.01.
        const double hour = f.tab->clockView()->hourAngle() * 180.0 / std::numbers::pi;
        QVERIFY2(qAbs(hour - hourDegrees) < 0.01, qPrintable(QString::number(hour)));
    }

    // num 2 prints with one decimal as 2.0单位, and times lose their seconds, so 08:30:15 shows as
    // 08:30. isTake 1 turns the switch off and 0 leaves it on. The switch sits 80 from the right
    // edge, at x = 320 − 80 = 240.
    void rowsShowTimeNameDoseAndTakenState() {
        f.open(remindersReply({dose("11", "二甲双胍缓释片", 2, "08:30:15", 1),
                               dose("12", "阿托伐他汀钙片", 1.5, "21:00:00", 0)}));
        QCOMPARE(f.rowCount(), 2);
        const QList<MDVAlarmCell*> rows{f.row(0), f.row(1)};
        QCOMPARE(rows[0]->time()->text(), QStringLiteral("08:30"));
        QCOMPARE(rows[0]->name()->text(), QStringLiteral("二甲双胍缓释片"));
        QCOMPARE(rows[0]->amount()->text(), QStringLiteral("2.0单位"));
        QVERIFY(!rows[0]->takeStatus()->isOn()); // taken: the switch is off
        QCOMPARE(rows[1]->time()->text(), QStringLiteral("21:00"));
        QCOMPARE(rows[1]->amount()->text(), QStringLiteral("1.5单位"));
        QVERIFY(rows[1]->takeStatus()->isOn());
        QCOMPARE(rows[1]->takeStatus()->geometry(), QRect(320 - 80, 30, 50, 20));
        // Choosing a row only deselects it.
        QVERIFY(f.tab->myTableView()->tapRowAtIndexPath(platform::IndexPath{0, 1}));
        Ui::processEvents();
        // After the event loop has run, no row stays selected.
        QVERIFY(!f.tab->myTableView()->indexPathForSelectedRow());
    }

    // Builds three doses: one with a null picture, one with a picture link and one of half a unit.
    // Each dose gets one daily reminder, in list order, even when two share 08:00. userInfo holds
    // url only when the dose has a picture, and its dose entry is the amount as text with one
    // decimal.
    void everyDoseGetsItsDailyReminder() {
        QJsonObject withPicture = dose("13", "缬沙坦胶囊", 1, "20:00:00");
        withPicture["drugImgUrl"] = "http://img.example/valsartan.png";
        QJsonObject noPicture = dose("14", "硝苯地平控释片", 1, "08:00:00");
        noPicture["drugImgUrl"] = QJsonValue::Null;
        f.open(remindersReply({noPicture, withPicture, dose("15", "阿司匹林肠溶片", 0.5, "08:00:00")}));
        const auto list = scheduled();
        QCOMPARE(list.size(), 3); // two doses at the same time give two reminders
        QStringList names;
        for (const auto& n : list) {
            QVERIFY(n.repeatsDaily);
            QCOMPARE(n.alertTitle, QStringLiteral("服药提醒"));
            QCOMPARE(n.alertBody, QStringLiteral("服药提醒"));
            QCOMPARE(n.alertAction, QStringLiteral("打开"));
            names << n.userInfo.value("name").toString();
        }
        QCOMPARE(names, (QStringList{"硝苯地平控释片", "缬沙坦胶囊", "阿司匹林肠溶片"}));
        QCOMPARE(list[0].fireDate.time(), QTime(8, 0));
        QCOMPARE(list[0].userInfo.value("dose").toString(), QStringLiteral("1.0单位"));
        QVERIFY(!list[0].userInfo.contains("url"));
        QCOMPARE(list[1].fireDate.time(), QTime(20, 0));
        QCOMPARE(list[1].userInfo.value("url").toString(),
                 QStringLiteral("http://img.example/valsartan.png"));
        QCOMPARE(list[2].userInfo.value("dose").toString(), QStringLiteral("0.5单位"));
    }

    // A posted updateReminds makes the tab ask again. The second reply replaces the rows, the dial
    // and the reminders as a whole rather than merging with them. Both first doses are gone, and
    // 21:00 draws step 9 × 5 = 45.
    void aReloadReplacesTheDay() {
        f.open(remindersReply(
            {dose("1", "硝苯地平控释片", 1, "08:00:00"), dose("2", "缬沙坦胶囊", 1, "20:00:00")}));
        QCOMPARE(scheduled().size(), 2);
        f.server.queueReply("GET", kPath, remindersReply({dose("3", "阿托伐他汀钙片", 1, "21:00:00")}));
        platform::NotificationCenter::defaultCenter().post(events::updateReminds());
        QVERIFY(f.settle());
        QCOMPARE(f.requestCount(), 2);
        QCOMPARE(f.rowCount(), 1);
        QCOMPARE(f.row(0)->name()->text(), QStringLiteral("阿托伐他汀钙片"));
        QCOMPARE(f.drawnPositions(), QList<int>{45});
        QCOMPARE(scheduled().size(), 1);
        QCOMPARE(scheduled()[0].userInfo.value("name").toString(), QStringLiteral("阿托伐他汀钙片"));
    }

    // A plan deleted on the server must not keep reminding the patient.
    void noRemindersLeftCancelsEveryReminder_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("empty list") << QByteArray(R"({"success":1,"drugReminderList":[]})");
        QTest::newRow("no data") << QByteArray(R"({"success":0,"error":4230})");
    }
    // Unlike a failed load, both replies clear the day and cancel the earlier reminder, and they
    // show no toast.
    void noRemindersLeftCancelsEveryReminder() {
        QFETCH(QByteArray, reply);
        f.open(remindersReply({dose("1", "硝苯地平控释片", 1, "08:00:00")}));
        QCOMPARE(scheduled().size(), 1);
        f.server.queueReply("GET", kPath, raw(reply));
        platform::NotificationCenter::defaultCenter().post(events::updateReminds());
        QVERIFY(f.settle());
        QCOMPARE(scheduled().size(), 0);
        QCOMPARE(f.rowCount(), 0);
        QVERIFY(f.drawnPositions().isEmpty());
        QVERIFY(Ui::toastText().isEmpty());
    }

    // On a first load, error 4230 still builds the clock view, but it draws no marks, shows no
    // rows and shows no toast.
    void noDataAtFirstShowsAnEmptyDialQuietly() {
        f.open(raw(R"({"success":0,"error":4230})"));
        QVERIFY(f.tab->clockView());
        QVERIFY(f.drawnPositions().isEmpty());
        QCOMPARE(f.rowCount(), 0);
        QVERIFY(Ui::toastText().isEmpty());
    }

    // Whatever way the load fails, the patient reads the failure and keeps the day shown and scheduled.
    void aFailedLoadChangesNothing_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<bool>("serverDown");
        QTest::newRow("refused") << raw(R"({"success":0,"error":5000})") << false;
        QTest::newRow("empty body") << raw("") << false;
        QTest::newRow("a list in place of the reply") << raw("[1,2]") << false;
        QTest::newRow("a dictionary where the list belongs")
            << raw(R"({"success":1,"drugReminderList":{"time":"08:00:00"}})") << false;
        QTest::newRow("an empty text where the list belongs")
            << raw(R"({"success":1,"drugReminderList":""})") << false;
        QTest::newRow("a number where the list belongs") << raw(R"({"success":1,"drugReminderList":0})") << false;
        QTest::newRow("no list at all") << raw(R"({"success":1})") << false;
        QTest::newRow("a null list") << raw(R"({"success":1,"drugReminderList":null})") << false;
        QTest::newRow("server error") << testserver::CannedReply::json("oops", 500) << false;
        QTest::newRow("not found") << testserver::CannedReply::json(R"({"success":1})", 404) << false;
        QTest::newRow("not JSON") << raw("<html>") << false;
        QTest::newRow("an HTML page") << testserver::CannedReply{200, "text/html", "<html></html>"} << false;
        // A default CannedReply with serverDown set: here the server is closed instead of
        // answering.
        QTest::newRow("no connection") << testserver::CannedReply() << true;
        // A list that cannot be read whole is no list: a dose left out of it would never be reminded of.
        for (const HostileList& list : hostileLists())
            QTest::newRow(list.name) << list.reply << false;
        for (const char* entry : {R"([])", R"("08:00:00")", R"({"time":"soon"})", R"({"time":800})",
                                  R"({"drugName":"C"})", R"({"time":"25:00:00"})", R"({"time":"08:60:00"})",
                                  R"({"time":"08:00"})"})
            QTest::addRow("beside a readable entry: %s", entry)
                << raw(R"({"success":1,"drugReminderList":[{"time":"07:00:00","drugName":"A"},)" +
                       QByteArray(entry) + "]}")
                << false;
    }
    // Starts from one 08:00 dose on step 40 and reloads with the row's reply. Afterwards the toast
    // shows the failure text, and the row, the dial, the single reminder and storedDrugs still
    // hold the first day.
    void aFailedLoadChangesNothing() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(bool, serverDown);
        f.open(remindersReply({dose("1", "硝苯地平控释片", 1, "08:00:00")}));
        if (serverDown)
            f.server.close();
        else
            f.server.queueReply("GET", kPath, reply);
        platform::NotificationCenter::defaultCenter().post(events::updateReminds());
        // The result of settle is kept and checked only after listen. QVERIFY returns on failure,
        // so checking it first could leave the server closed for the next case.
        const bool settled = f.settle();
        // Back on a port of its own, which the next case points at: the one it let go may be taken meanwhile.
        if (serverDown)
            QVERIFY(f.server.listen());
        QVERIFY(settled);
        QCOMPARE(Ui::toastText(), QStringLiteral("提醒信息拉取失败"));
        QCOMPARE(f.rowCount(), 1);
        QCOMPARE(f.row(0)->name()->text(), QStringLiteral("硝苯地平控释片"));
        QCOMPARE(f.drawnPositions(), QList<int>{40});
        QCOMPARE(scheduled().size(), 1);
        QCOMPARE(storedDrugs(), QStringList{"硝苯地平控释片"});
    }

    // An entry with its time is a dose, whatever else it lacks or holds of the wrong kind.
    void oddFieldsNeverBreakTheTab() {
        // success comes as the text "1", and every entry has a time, so all five become rows. A
        // name of 12345 shows as text, and num "1.5" reads as 1.5. A num of "lots", an object or
        // null shows no amount. isTake "1" or true turns the switch off, while null or [1] leaves
        // it on. Steps: 07:00 → 35, 09:00 → 45, 10:00 → 50, 11:00 → 55, 12:00 → 0, and 50 is the
        // first after the hand at 47. A null name gives an empty reminder name.
        f.open(raw(R"({"success":"1","drugReminderList":[
            {"time":"07:00:00","drugName":null,"num":null,"isTake":null,"patientDrugId":null,"drugImgUrl":null},
            {"time":"09:00:00","drugName":12345,"num":"1.5","isTake":"1","patientDrugId":99},
            {"time":"10:00:00","drugName":"E","num":"lots","isTake":true},
            {"time":"11:00:00","drugName":"F","num":{"x":1},"isTake":[1]},
            {"time":"12:00:00"}
        ]})"));
        QCOMPARE(f.rowCount(), 5);
        QCOMPARE(f.row(0)->time()->text(), QStringLiteral("07:00"));
        QCOMPARE(f.row(0)->name()->text(), QString());
        QCOMPARE(f.row(0)->amount()->text(), QString()); // no dose given: none shown
        QVERIFY(f.row(0)->takeStatus()->isOn());
        QCOMPARE(f.row(1)->name()->text(), QStringLiteral("12345"));
        QCOMPARE(f.row(1)->amount()->text(), QStringLiteral("1.5单位"));
        QCOMPARE(f.row(1)->patientDrugId(), QStringLiteral("99"));
        QVERIFY(!f.row(1)->takeStatus()->isOn());
        QCOMPARE(f.row(2)->amount()->text(), QString());
        QVERIFY(!f.row(2)->takeStatus()->isOn());
        QCOMPARE(f.row(3)->amount()->text(), QString());
        QVERIFY(f.row(3)->takeStatus()->isOn());
        QCOMPARE(f.row(4)->time()->text(), QStringLiteral("12:00"));
        QCOMPARE(f.drawnPositions(), (QList<int>{50, 35, 45, 0, 55}));
        QCOMPARE(scheduled().size(), 5);
        QCOMPARE(scheduled()[0].userInfo.value("name").toString(), QString(""));
    }

    // 200 doses sit 431 seconds apart, spanning 0 to 199 × 431 = 85769 s, which is 23:49:29. Each
    // gap is shorter than a 720-second step, so all 60 steps get a mark. The five identical 08:00
    // entries stay as five rows and five reminders, 205 in all, and row 204 is the last of them.
    void twoHundredDosesAndDuplicates() {
        QJsonArray list;
        for (int i = 0; i < 200; ++i)
            list.append(dose(QString::number(i), QStringLiteral("药%1").arg(i), 1,
                             QTime(0, 0).addSecs(i * 431).toString("HH:mm:ss")));
        for (int i = 0; i < 5; ++i)
            list.append(dose("dup", "重复", 1, "08:00:00"));
        f.open(remindersReply(list));
        QCOMPARE(f.tab->drugMutableArray().size(), 205);
        QCOMPARE(f.tab->myTableView()->numberOfRowsInSection(0), 205);
        QVERIFY(f.tab->myTableView()->visibleCells().size() < 10); // only the rows in sight are built
        QCOMPARE(f.drawnPositions().size(), 60);
        QCOMPARE(scheduled().size(), 205);
        // Scroll to the end and back: nothing breaks and the last row shows its dose.
        f.tab->myTableView()->scrollToRowAtIndexPath(platform::IndexPath{0, 204},
                                                     platform::TableView::ScrollPosition::Bottom);
        Ui::processEvents();
        auto* last = qobject_cast<MDVAlarmCell*>(f.tab->myTableView()->cellForRowAtIndexPath({0, 204}));
        QVERIFY(last);
        QCOMPARE(last->name()->text(), QStringLiteral("重复"));
        // Paints the whole view into an image after the scroll. Nothing is compared, so the check
        // is that painting runs through.
        QImage image(f.tab->view()->size(), QImage::Format_ARGB32_Premultiplied);
        f.tab->view()->render(&image);
    }

    // Tapping the right bar button pushes the list of my medications and posts hiddenTabBar only.
    // Going back posts notHiddenTabBar. The local QObject owns the observer registrations. The
    // request count stays at 1, so returning to the tab does not load the day again.
    void theRightButtonOpensMyMedications() {
        f.open(remindersReply({}));
        QStringList posted;
        QObject observer;
        for (const QString& name : {events::hiddenTabBar(), events::notHiddenTabBar()})
            platform::NotificationCenter::defaultCenter().addObserver(
                &observer, name, [&posted](const platform::Notification& n) { posted << n.name; });
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "addMedicationsButton")));
        QCOMPARE(posted, QStringList{"hiddenTabBar"});
        QCOMPARE(f.nav->viewControllers().size(), 2);
        QCOMPARE(f.nav->topViewController()->title(), QStringLiteral("我的用药"));
        // The pushed list loads the plans with its own GET, which is waited for and settled before
        // going back.
        QVERIFY(f.server.waitForRequest("GET", "drugs/patientDrugs?")); // the list loads the plans
        QVERIFY(f.settle());
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "navBackButton")));
        Ui::processEvents();
        QCOMPARE(f.nav->viewControllers().size(), 1);
        QCOMPARE(posted, (QStringList{"hiddenTabBar", "notHiddenTabBar"}));
        QCOMPARE(f.requestCount(), 1); // coming back does not reload
    }

    // The tab acts for whom the tab shell shows, also after the person changes: the list of my medications
    // it opens then asks for the new person's plans.
    void theTabFollowsTheShownPatient() {
        // After showRelative switches to 30001, the tab's patient follows at once. One more day
        // GET goes out with the new id and is answered by the queued empty reply. dayRequests is
        // read before the switch, so the wait counts only that request. The list opened afterwards
        // also asks for 30001.
        f.open(remindersReply({}));
        QCOMPARE(f.tab->patient().id, QStringLiteral("20001"));
        f.server.queueReply("GET", kPath, remindersReply({})); // the new person's day
        const int dayRequests = f.server.requestCount("GET", kPath);
        Session::current().showRelative({{"patientId", "30001"}, {"patientName", "李桂兰"}});
        QCOMPARE(f.tab->patient().id, QStringLiteral("30001"));
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kPath) == dayRequests + 1; }));
        QCOMPARE(f.server.lastRequest("GET", kPath).queryValue("patientId"), QStringLiteral("30001"));
        QVERIFY(f.settle());
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "addMedicationsButton")));
        QVERIFY(f.server.waitForRequest("GET", "drugs/patientDrugs?"));
        QCOMPARE(f.server.lastRequest("GET", "drugs/patientDrugs?").queryValue("patientId"),
                 QStringLiteral("30001"));
        QVERIFY(f.settle());
    }

    // A plan deleted from the list of my medications leaves the tab's day at once.
    void aPlanDeletedFromMyMedicationsLeavesTheDay() {
        // The queued replies are set up so that the plans list returns only the aspirin plan, the
        // DELETE succeeds, and the next day load returns only the 08:00 dose. Deleting the first
        // row and confirming with 确定 must shrink the tab's day and its reminders to one dose, with
        // a single extra day request.
        f.open(remindersReply({dose("1", "硝苯地平控释片", 1, "08:00:00"), dose("2", "阿司匹林肠溶片", 1, "12:30:00")}));
        QCOMPARE(f.rowCount(), 2);
        f.server.queueReply("GET", "drugs/patientDrugs?",
                            raw("{\"success\":1,\"patientDrugList\":[{\"patientDrugId\":\"2\",\"drugName\":\"阿司匹林肠溶片\"}]}"));
        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "addMedicationsButton")));
        auto* list = qobject_cast<AddedMedicationsVC*>(f.nav->topViewController());
        QVERIFY(list);
        QVERIFY(f.server.waitForRequest("GET", "drugs/patientDrugs?"));
        QVERIFY(f.settle());
        f.server.queueReply("DELETE", "drugs/patientDrugs?", raw("{\"success\":1}"));
        f.server.queueReply("GET", kPath, remindersReply({dose("1", "硝苯地平控释片", 1, "08:00:00")}));
        list->navigationDelete(qobject_cast<platform::SwipeMenuCell*>(
            list->tableView()->cellForRowAtIndexPath(platform::IndexPath{0, 0})));
        QVERIFY(Ui::answerAlert("确定"));
        QVERIFY(Ui::waitFor([this] { return f.tab->drugMutableArray().size() == 1; }));
        QCOMPARE(f.requestCount(), 2);
        QCOMPARE(scheduled().size(), 1);
    }

    // The day's reminders belong to the application: a load the tab asked for still replaces the
    // notifications when the tab is gone before the answer, and the gone tab is left alone.
    void aGoneTabLeavesTheLateAnswerToTheReminders() {
        // The server holds the reply until it is released, so the window is reset while the
        // request is still open, and f.tab is set to null after it. Once released, the answer
        // still replaces the notifications with one reminder for the 08:00 dose.
        f.open(remindersReply({}));
        auto late = remindersReply({dose("1", "硝苯地平控释片", 1, "08:00:00")});
        late.held = true;
        f.server.queueReply("GET", kPath, late);
        platform::NotificationCenter::defaultCenter().post(events::updateReminds());
        f.window.reset();
        f.tab = nullptr;
        QVERIFY(f.server.waitForHeld("GET", kPath));
        QVERIFY(f.server.releaseHeld("GET", kPath));
        QVERIFY(Ui::waitFor([] { return scheduled().size() == 1; }));
        QCOMPARE(scheduled()[0].userInfo.value("name").toString(), QStringLiteral("硝苯地平控释片"));
    }

    // After a login the day is loaded before the tab was ever shown: the tab shows that day and asks again
    // only on "update_reminds".
    void theTabShowsTheDayAlreadyLoaded() {
        // The day is loaded through TodaysReminders before any tab exists. Showing the tab then
        // makes no request of its own, so the count stays 1, and it shows both doses, which share
        // step 40. After endCase, a login whose patientId1 is 30001 makes the shown tab ask again
        // for 30001. It then shows only that reply, and one reminder remains.
        f.server.queueReply("GET", kPath,
                            remindersReply({dose("1", "硝苯地平控释片", 1, "08:00:00"),
                                            dose("2", "缬沙坦胶囊", 1, "20:00:00")}));
        TodaysReminders::shared().reload();
        QVERIFY(Ui::waitFor([] { return scheduled().size() == 2; }));
        QVERIFY(f.settle());
        f.show();
        QCOMPARE(f.requestCount(), 1);
        QCOMPARE(f.rowCount(), 2);
        QCOMPARE(f.row(1)->name()->text(), QStringLiteral("缬沙坦胶囊"));
        QCOMPARE(f.drawnPositions(), QList<int>{40});
        // Another patient's day is not shown: the tab asks for the shown patient's.
        f.endCase();
        UserModel::getInstance().setUserDic(QVariantMap{{"userId", "10002"}, {"patientId1", "30001"}});
        f.server.queueReply("GET", kPath, remindersReply({dose("3", "阿托伐他汀钙片", 1, "21:00:00")}));
        f.show();
        QCOMPARE(f.requestCount(), 2);
        QCOMPARE(f.server.lastRequest("GET", kPath).queryValue("patientId"), QStringLiteral("30001"));
        QCOMPARE(f.rowCount(), 1);
        QCOMPARE(f.row(0)->name()->text(), QStringLiteral("阿托伐他汀钙片"));
        QCOMPARE(scheduled().size(), 1);
    }

    // However the screen above the tab is left, the tab bar comes back and the other tabs can be reached.
    void leavingMyMedicationsBringsTheTabBarBack_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("back button") << "back button";
        QTest::newRow("edge swipe") << "edge swipe";
        QTest::newRow("pop by code") << "pop by code";
        QTest::newRow("pop to root") << "pop to root";
    }
    // Builds a five-tab shell by hand, with the tested tab at the root of its own navigation
    // controller. Each tab gets a picture name and its _pre variant. Whichever of the four ways
    // pops the pushed list, the tab is on top again, bgView is visible again, and tapping tabItem5
    // selects index 4.
    void leavingMyMedicationsBringsTheTabBarBack() {
        QFETCH(QString, how);
        f.server.queueReply("GET", kPath, remindersReply({}));
        f.window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        auto* shell = new HomeTabVC;
        shell->view()->resize(320, 568);
        f.tab = new MyMedicationVC(Session::current().shownPatient());
        QList<LSLTabPrivate> tabs;
        const QStringList pictures{"tab_yinyang", "tab_jianyi", "tab_home", "tab_yongyao", "tab_geren"};
        for (const QString& picture : pictures) {
            // Only the tab_yongyao slot gets the tested tab; the other four get plain view
            // controllers.
            platform::ViewController* root = picture == "tab_yongyao" ? f.tab : new platform::ViewController;
            tabs.append({picture, picture + "_pre", new platform::NavigationController(root)});
        }
        shell->setViewControllers(tabs);
        f.window->setRootViewController(shell);
        f.window->makeKeyAndVisible();
        shell->clickTabWithIndex(4);
        f.nav = f.tab->navigationController();
        QVERIFY(f.server.waitForRequest("GET", kPath));
        QVERIFY(f.settle());
        QVERIFY(shell->bgView()->isVisible());

        QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "addMedicationsButton")));
        QCOMPARE(f.nav->viewControllers().size(), 2);
        QVERIFY(!shell->bgView()->isVisible());
        QVERIFY(f.settle());
        if (how == "back button")
            QVERIFY(Ui::tap(Ui::byName(f.nav->view(), "navBackButton")));
        else if (how == "edge swipe")
            QVERIFY(f.nav->performEdgeSwipe());
        else if (how == "pop by code")
            QVERIFY(f.nav->popViewControllerAnimated(true));
        else
            QCOMPARE(f.nav->popToRootViewControllerAnimated(true).size(), 1);
        Ui::processEvents();
        QCOMPARE(f.nav->topViewController(), f.tab);
        QVERIFY(shell->bgView()->isVisible());
        QVERIFY(Ui::tap(Ui::byName(shell->bgView(), "tabItem5")));
        QCOMPARE(shell->selectedIndex(), 4);
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the class with Q_OBJECT is declared inside this .cpp.
QTEST_MAIN(MedicationTabTest)
#include "tst_medication_tab.moc"
