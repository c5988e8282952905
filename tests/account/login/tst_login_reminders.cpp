// Every login fetches the day's reminders of the account's patient at once and reschedules the dose
// notifications, whether or not the medication tab was ever shown: after logging in as another account, the
// earlier account's doses stop at once, and the tab shows what was fetched.
#include "account/AccountScreens.h"
#include "account/login/MDVLoginMainViewController.h"
#include "account/login/MDVLoginViewController.h"
#include "chat/Chat.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/YMUIUtil.h"
#include "core/reminders/DoseReminders.h"
#include "core/reminders/TodaysReminders.h"
#include "core/tabshell/HomeTabVC.h"
#include "medication/MedicationScreens.h"
#include "medication/tab/MyMedicationVC.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "platform/messaging/ECDevice.h"
#include "tests/support/ReminderReplies.h"
#include "tests/support/AppLauncher.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"
#include "testserver/messaging/MessageService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using testserver::CannedReply;
using testsupport::Ui;

namespace {

const QString kRemindersPath = QStringLiteral("drugs/patientDrugs/reminders?");

struct Account {
    QString phone;
    QString userId;
    QString patientId;
    QString voipAccount;
};
const Account kFirst{"13800138000", "10001", "20001", "8001000100010001"};
const Account kSecond{"13900139000", "10002", "30001", "8001000100010002"};
const QString kPassword = QStringLiteral("s3cret-Pass");
const QString kVoipPwd = QStringLiteral("voip-Secret-77");

CannedReply json(const QJsonObject& object) {
    return CannedReply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

CannedReply loginReply(const Account& account) {
    return json(QJsonObject{{"success", 1},
                            {"userId", account.userId},
                            {"patientId1", account.patientId},
                            {"patientName", "王建国"},
                            {"voipAccount", account.voipAccount},
                            {"voipPwd", kVoipPwd}});
}

CannedReply doses(const QStringList& drugs, const QString& time) {
    QJsonArray list;
    for (const QString& drug : drugs)
        list.append(QJsonObject{
            {"patientDrugId", drug}, {"drugName", drug}, {"num", 1}, {"time", time}, {"isTake", 0}});
    return json(QJsonObject{{"success", 1}, {"drugReminderList", list}});
}

QStringList scheduledDrugs() {
    QStringList names;
    for (const auto& n : platform::LocalNotificationCenter::shared().scheduledLocalNotifications())
        names << n.userInfo.value("name").toString();
    return names;
}

} // namespace

Q_DECLARE_METATYPE(testserver::CannedReply)

class LoginRemindersTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;
    testserver::MessageService messaging;
    std::unique_ptr<AppDelegate> app;

    platform::ViewController* root() const { return app->window()->rootViewController(); }

    // Types the account's phone and the password into the login screen, sends it and waits for the shell
    // that replaces the given one.
    HomeTabVC* logIn(MDVLoginMainViewController* login, const Account& account,
                     HomeTabVC* previous = nullptr) {
        if (!login)
            return nullptr;
        Ui::type(Ui::byName(login->view(), "phoneNum"), account.phone);
        Ui::type(Ui::byName(login->view(), "password"), kPassword);
        if (!Ui::tap(login->sureButton()))
            return nullptr;
        HomeTabVC* shell = nullptr;
        Ui::waitFor([&] {
            shell = qobject_cast<HomeTabVC*>(root());
            return shell && shell != previous;
        });
        return shell != previous ? shell : nullptr;
    }

    // Doses scheduled in an earlier run and read again at this start, whose login is the first account's.
    void startWithScheduled(const QStringList& drugs) {
        for (const QString& drug : drugs) {
            TakeRemindersModel reminder;
            reminder.patientDrugId = drug;
            reminder.drugName = drug;
            reminder.time = QStringLiteral("08:00:00");
            DoseReminders::setAlarm(reminder);
        }
        platform::LocalNotificationCenter::shared().flushPendingSave();
        platform::LocalNotificationCenter::shared().reload();
        server.setDefaultReply("GET", "nes2/mealEnergy?", CannedReply::json("{\"success\":1,\"energy\":1,\"type\":\"02\"}"));
        server.queueReply("POST", "users/loginInfo", loginReply(kFirst));
    }

    // From the landing screen, as a person logs in.
    bool logInFirstFromLanding() {
        auto* landing = qobject_cast<MDVLoginViewController*>(root());
        return landing && Ui::tapText(landing->view(), "登录") &&
               logIn(qobject_cast<MDVLoginMainViewController*>(landing->presentedViewController()), kFirst);
    }

    bool medicationTabLoaded() const {
        platform::ViewController* tab = app->myMedicationVC();
        return tab && tab->isViewLoaded();
    }

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        registerAccountScreens();
        registerMedicationScreens();
        QVERIFY(server.listen());
        QVERIFY(messaging.listen());
        messaging.setAppCredentials(AppSettings::instance().imAppKey(), AppSettings::instance().imAppToken());
        messaging.addAccount(kFirst.voipAccount, kVoipPwd);
        messaging.addAccount(kSecond.voipAccount, kVoipPwd);
    }
    void init() {
        testsupport::TestEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        server.clearReplies();
        server.clearRequests();
        TodaysReminders::shared().forgetLoadedDay();
        platform::ECDevice::sharedInstance().setServiceUrl(QUrl(messaging.url()));
        platform::UserDefaults::standard().setObject("1", "is_first");
        app = testsupport::AppLauncher::launch();
    }
    void cleanup() {
        platform::ECDevice::sharedInstance().reset();
        IMMsgDBAccess::sharedInstance().closeDatabase();
        testsupport::AppLauncher::quit(app);
    }

    void theNextAccountsRemindersReplaceTheEarlierOnes_data() {
        QTest::addColumn<CannedReply>("secondDay");
        QTest::addColumn<QStringList>("secondDrugs");
        QTest::newRow("doses") << doses({"缬沙坦胶囊"}, "20:00:00") << QStringList{"缬沙坦胶囊"};
        QTest::newRow("no plans") << CannedReply::json("{\"success\":0,\"error\":4230}") << QStringList{};
    }
    void theNextAccountsRemindersReplaceTheEarlierOnes() {
        QFETCH(CannedReply, secondDay);
        QFETCH(QStringList, secondDrugs);
        server.setDefaultReply("GET", "nes2/mealEnergy?",
                               CannedReply::json("{\"success\":1,\"energy\":1,\"type\":\"02\"}"));
        server.queueReply("POST", "users/loginInfo", loginReply(kFirst));
        server.queueReply("POST", "users/loginInfo", loginReply(kSecond));
        server.queueReply("GET", kRemindersPath, doses({"硝苯地平控释片", "阿司匹林肠溶片"}, "08:00:00"));
        server.queueReply("GET", kRemindersPath, secondDay);

        auto* landing = qobject_cast<MDVLoginViewController*>(root());
        QVERIFY(landing);
        QVERIFY(Ui::tapText(landing->view(), "登录"));
        QPointer<HomeTabVC> first =
            logIn(qobject_cast<MDVLoginMainViewController*>(landing->presentedViewController()), kFirst);
        QVERIFY(first);
        QVERIFY(Ui::waitFor([] {
            return scheduledDrugs() == QStringList{"硝苯地平控释片", "阿司匹林肠溶片"};
        }));
        QCOMPARE(server.lastRequest("GET", kRemindersPath).queryValue("patientId"), kFirst.patientId);
        QVERIFY(!medicationTabLoaded());

        // Logout presents the login screen over the running shell; the next login is another account.
        auto* personal = qobject_cast<platform::NavigationController*>(first->viewControllers().value(4));
        QVERIFY(personal);
        auto* again = new MDVLoginMainViewController;
        again->setTypeStr("OUT");
        personal->topViewController()->presentViewController(again, true);
        QVERIFY(logIn(again, kSecond, first));
        QVERIFY(Ui::waitFor([&] { return scheduledDrugs() == secondDrugs; }));
        QCOMPARE(server.requestCount("GET", kRemindersPath), 2);
        QCOMPARE(server.lastRequest("GET", kRemindersPath).queryValue("patientId"), kSecond.patientId);
        QVERIFY(!medicationTabLoaded());

        // The tab, opened now, shows the day that was fetched and asks nothing more.
        QVERIFY(testsupport::TestEnvironment::settle());
        auto* shell = qobject_cast<HomeTabVC*>(root());
        QVERIFY(shell);
        shell->clickTabWithIndex(4);
        auto* tab = qobject_cast<MyMedicationVC*>(app->myMedicationVC());
        QVERIFY(tab);
        QVERIFY(tab->isViewLoaded());
        QStringList shown;
        for (const TakeRemindersModel& dose : tab->drugMutableArray())
            shown << dose.drugName;
        QCOMPARE(shown, secondDrugs);
        QCOMPARE(tab->myTableView()->numberOfRowsInSection(0), secondDrugs.size());
        Ui::processEvents();
        QCOMPARE(server.requestCount("GET", kRemindersPath), 2);
    }

    // A login whose day cannot be read whole takes no reminder away, neither from the running application
    // nor from the notifications file the next start reads, and says so; the tab, not handed a day, asks
    // again. Only a readable day replaces the reminders.
    void aDayNotReadWholeKeepsTheReminders_data() {
        QTest::addColumn<CannedReply>("day");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a readable day") << doses({"缬沙坦胶囊"}, "20:00:00") << false;
        for (const reminderstest::HostileList& list : reminderstest::hostileLists())
            QTest::newRow(list.name) << list.reply << true;
    }
    void aDayNotReadWholeKeepsTheReminders() {
        QFETCH(CannedReply, day);
        QFETCH(bool, kept);
        const QStringList earlier{"硝苯地平控释片", "阿司匹林肠溶片"};
        const QStringList drugs = kept ? earlier : QStringList{"缬沙坦胶囊"};
        startWithScheduled(earlier);
        server.setDefaultReply("GET", kRemindersPath, day);
        // The login's answer is handled when the day is loaded or has failed; the progress view may go
        // before that, hidden by another answer.
        QSignalSpy loaded(&TodaysReminders::shared(), &TodaysReminders::loaded);
        QSignalSpy failed(&TodaysReminders::shared(), &TodaysReminders::failed);
        const auto answers = [&] { return loaded.count() + failed.count(); };
        QVERIFY(logInFirstFromLanding());
        QVERIFY(Ui::waitFor([&] { return answers() == 1; }));
        QCOMPARE(failed.count(), kept ? 1 : 0);
        QCOMPARE(Ui::toastText(), kept ? QStringLiteral("提醒信息拉取失败") : QString());
        QCOMPARE(scheduledDrugs(), drugs);
        QCOMPARE(reminderstest::storedDrugs(), drugs);

        auto* shell = qobject_cast<HomeTabVC*>(root());
        QVERIFY(shell);
        shell->clickTabWithIndex(4);
        auto* tab = qobject_cast<MyMedicationVC*>(app->myMedicationVC());
        QVERIFY(tab);
        // A tab not handed a day waits for its own answer; one handed the day asks nothing.
        QVERIFY(Ui::waitFor([&] { return answers() == (kept ? 2 : 1); }));
        QVERIFY(testsupport::TestEnvironment::settle());
        QCOMPARE(failed.count(), kept ? 2 : 0);
        QCOMPARE(tab->myTableView()->numberOfRowsInSection(0), kept ? 0 : 1);
        QCOMPARE(server.requestCount("GET", kRemindersPath), kept ? 2 : 1);
        QCOMPARE(reminderstest::storedDrugs(), drugs);
    }

    // A start whose day is refused or cannot be read keeps the earlier run's reminders scheduled; the tab
    // asks again each time it is shown until the day comes, then shows and schedules it, and asks nothing
    // more once it holds it.
    void theTabAsksAgainForADayTheStartMissed_data() {
        QTest::addColumn<CannedReply>("failure");
        QTest::newRow("refused") << CannedReply::json(R"({"success":0,"error":5000})");
        for (const reminderstest::HostileList& list : reminderstest::hostileLists())
            QTest::newRow(list.name) << list.reply;
    }
    void theTabAsksAgainForADayTheStartMissed() {
        QFETCH(CannedReply, failure);
        const QStringList earlier{"硝苯地平控释片"};
        startWithScheduled(earlier);
        server.queueReply("GET", kRemindersPath, failure); // the login's
        server.queueReply("GET", kRemindersPath, failure); // the tab's first
        QVERIFY(logInFirstFromLanding());
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == QStringLiteral("提醒信息拉取失败"); }));
        QVERIFY(testsupport::TestEnvironment::settle());
        auto* shell = qobject_cast<HomeTabVC*>(root());
        QVERIFY(shell);
        const auto tapTab = [shell](Tab tab) {
            return Ui::tap(Ui::byName(shell->bgView(), QStringLiteral("tabItem%1").arg(int(tab))));
        };

        YMUIUtil::getInstance().closeView();
        QVERIFY(tapTab(Tab::MyMedication));
        auto* tab = qobject_cast<MyMedicationVC*>(app->myMedicationVC());
        QVERIFY(tab);
        QVERIFY(Ui::waitFor([&] { return server.requestCount("GET", kRemindersPath) == 2; }));
        QVERIFY(testsupport::TestEnvironment::settle());
        QCOMPARE(Ui::toastText(), QStringLiteral("提醒信息拉取失败"));
        QCOMPARE(tab->myTableView()->numberOfRowsInSection(0), 0);
        QCOMPARE(scheduledDrugs(), earlier);
        QCOMPARE(reminderstest::storedDrugs(), earlier);

        // The server answers again.
        YMUIUtil::getInstance().closeView();
        server.queueReply("GET", kRemindersPath, doses({"缬沙坦胶囊"}, "20:00:00"));
        QVERIFY(tapTab(Tab::Home));
        QVERIFY(tapTab(Tab::MyMedication));
        QVERIFY(Ui::waitFor([&] { return server.requestCount("GET", kRemindersPath) == 3; }));
        QVERIFY(Ui::waitFor([&] { return tab->myTableView()->numberOfRowsInSection(0) == 1; }));
        QCOMPARE(tab->drugMutableArray().value(0).drugName, QStringLiteral("缬沙坦胶囊"));
        QCOMPARE(scheduledDrugs(), QStringList{"缬沙坦胶囊"});
        QVERIFY(testsupport::TestEnvironment::settle());
        QVERIFY(tapTab(Tab::Home));
        QVERIFY(tapTab(Tab::MyMedication));
        Ui::processEvents();
        QVERIFY(testsupport::TestEnvironment::settle());
        QCOMPARE(server.requestCount("GET", kRemindersPath), 3);
        QVERIFY(Ui::toastText().isEmpty());
    }
};

QTEST_MAIN(LoginRemindersTest)
#include "tst_login_reminders.moc"
