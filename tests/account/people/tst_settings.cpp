// Settings, about and the function introduction as a person meets them, and logout: it ends the leaving
// account's reminders, messaging session and cached health profile, keeps the user record, and leaves the
// person on the login screen with no way back.
#include "core/YMUIUtil.h"
#include "account/login/MDVLoginMainViewController.h"
#include "account/personal/PersonalCenterVC.h"
#include "account/settings/FunctionIntroductionVC.h"
#include "account/settings/MDVAboutVC.h"
#include "account/settings/MDVSettingViewController.h"
#include "chat/Chat.h"
#include "healthfile/HealthFileScreens.h"
#include "core/AppSettings.h"
#include "core/YMUtil.h"
#include "core/reminders/DoseReminders.h"
#include "core/reminders/TodaysReminders.h"
#include "platform/Button.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/messaging/ECDevice.h"
#include "tests/account/people/PeopleFixture.h"
#include "testserver/messaging/MessageService.h"

#include <QLabel>
#include <QTcpServer>

using testsupport::Ui;

namespace {
// Checks the settings screen, its terms and about pages, the function introduction, and logout,
// against the fixture's server and a local messaging service that initTestCase starts and points
// ECDevice at. The messaging service knows kVoipAccount with kVoipPwd, so the logout test can sign
// that account in through startChat, log out from the settings screen, and then ask the service
// whether the account is still online. open creates a new MDVSettingViewController for each test,
// and cleanup drops the pointer after the fixture ends the case.
const QString kVoipAccount = QStringLiteral("8001000100010001");
const QString kVoipPwd = QStringLiteral("voip-Secret-77");
} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
    peopletest::PeopleFixture f;
    testserver::MessageService messaging;
    MDVSettingViewController* settings = nullptr;

    void open() {
        settings = new MDVSettingViewController;
        f.show(settings);
    }

private slots:
    void initTestCase() {
        f.startSuite();
        // The service must be listening before its URL is handed to ECDevice below.
        QVERIFY(messaging.listen());
        // Uses the app key and token from AppSettings so the client's sign-in is accepted by this
        // service.
        messaging.setAppCredentials(AppSettings::instance().imAppKey(), AppSettings::instance().imAppToken());
        messaging.addAccount(kVoipAccount, kVoipPwd);
        platform::ECDevice::sharedInstance().setServiceUrl(QUrl(messaging.url()));
    }
    void init() { f.startCase(); }
    void cleanup() {
        f.endCase();
        settings = nullptr;
    }

    void rowsLeadToTermsAndAbout() {
        open();
        QVERIFY(!f.nav->isNavigationBarHidden());
        // QRect::bottom() is the last row inside the button, hence the plus one: in a 568-high
        // view the button's last row is 552, and 553 equals 568 minus 15, a 15-pixel margin below
        // the button.
        QCOMPARE(Ui::byName(settings->view(), "logoutButton")->geometry().bottom() + 1,
                 settings->view()->height() - 15);
        QVERIFY(Ui::tapText(settings->view(), "服务条款"));
        QVERIFY(f.waitForTop("ServiceViewController"));
        QCOMPARE(f.top()->title(), "服务条款");
        // The terms page, plain HTTP on the server's host.
        QVERIFY(f.server.waitForRequest("GET", "/sc/common/html/policy_msg.html", 30000));
        f.nav->popViewControllerAnimated(false);

        QVERIFY(Ui::tapText(settings->view(), "关于我们"));
        QVERIFY(f.waitForTop("MDVAboutVC"));
        platform::ViewController* about = f.top();
        QCOMPARE(about->title(), "关于禾沐安");
        auto* version = Ui::byName<QLabel>(about->view(), "versionLabel");
        QCOMPARE(version->text(), QStringLiteral("版本号 ") + YMUtil::getVersion());
        // Without this check an empty version would still match a label of just the prefix.
        QVERIFY(!YMUtil::getVersion().isEmpty());

        QVERIFY(Ui::tapText(about->view(), "功能介绍"));
        QVERIFY(f.waitForTop("FunctionIntroductionVC"));
        QCOMPARE(f.top()->title(), "功能介绍");
        QVERIFY(Ui::byName(f.top()->view(), "functionImage")->isVisible());
    }

    void termsThatCannotLoadTellThePerson() {
        QTcpServer probe; // a port nobody listens on
        // Listening on LocalHost takes a free port; closing it right after leaves a port on which
        // nothing answers, so the terms page fails to load.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        AppSettings::instance().setServerBase(QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()));
        probe.close();
        open();
        QVERIFY(Ui::tapText(settings->view(), "服务条款"));
        QVERIFY(f.waitForTop("ServiceViewController"));
        // Waits up to 30 seconds for the failed load to be reported as the network failure toast.
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == YMUIUtil::networkFailureText(); }, 30000));
    }

    void logoutEndsTheAccountsSession() {
        // The leaving account: a dose scheduled, the chat signed in, the health profile cached.
        TakeRemindersModel dose;
        dose.patientDrugId = "1";
        dose.drugName = "阿司匹林";
        dose.time = "08:00:00";
        dose.num = 1;
        DoseReminders::setAlarm(dose);
        // One dose with one time gives exactly one scheduled notification, the one logout must
        // remove.
        QCOMPARE(platform::LocalNotificationCenter::shared().scheduledLocalNotifications().size(), 1);
        bool signedIn = false;
        startChat("10001", kVoipAccount, kVoipPwd, [&](const platform::ECError& error) { signedIn = error.isSuccess(); });
        // startChat reports through its callback; the test waits until it succeeds, then confirms
        // on the service side that the account is online.
        QVERIFY(Ui::waitFor([&] { return signedIn; }));
        QVERIFY(messaging.isOnline(kVoipAccount));
        keepHealthProfile("20001", QVariantMap{{"patientName", "王建国"}});
        keepHealthProfile("20003", QVariantMap{{"patientName", "李秀英"}});

        open();
        QVERIFY(Ui::tap(Ui::byName(settings->view(), "logoutButton")));
        auto* login = qobject_cast<MDVLoginMainViewController*>(settings->presentedViewController());
        QVERIFY(login);
        QCOMPARE(login->typeStr(), "OUT");
        QVERIFY(Ui::waitFor([&] { return login->view()->isVisible(); }));
        // The login screen opened by logout offers no way back: its back button is either absent
        // or hidden.
        QVERIFY(!login->backButton() || !login->backButton()->isVisible());

        QVERIFY(platform::LocalNotificationCenter::shared().scheduledLocalNotifications().isEmpty());
        QVERIFY(Ui::waitFor([&] { return !messaging.isOnline(kVoipAccount); }));
        QVERIFY(platform::ECDevice::sharedInstance().account().isEmpty());
        // Both cached profiles are removed, the logged-in user's and the relative's.
        QVERIFY(keptHealthProfile("20001").isEmpty());
        QVERIFY(keptHealthProfile("20003").isEmpty());
        // The landing screen and the next login still find the user record.
        QVERIFY(UserModel::getInstance().hasUser());
        QCOMPARE(platform::UserDefaults::standard().stringForKey("LoginUserID"), "20001");
        // The session stays ended: the client does not reconnect on its own.
        Ui::processEvents(10);
        QVERIFY(!messaging.isOnline(kVoipAccount));
    }
};

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
