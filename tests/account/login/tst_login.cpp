// The login screen as a person meets it: typing the phone and password, the button's enabling rule, the
// request the server sees, what a successful login stores and opens, the refusals' texts, replies of any
// shape, the keyboard toolbar and the road back in after logout.
#include "account/AccountScreens.h"
#include "core/Session.h"
#include "account/login/MDVLoginMainViewController.h"
#include "account/login/MDVLoginViewController.h"
#include "chat/Chat.h"
#include "chat/incoming/DeviceDelegateHelper.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/HomeScreen.h"
#include "core/ScreenRegistry.h"
#include "core/UserModel.h"
#include "core/YMUIUtil.h"
#include "core/tabshell/HomeTabVC.h"
#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "platform/messaging/ECDevice.h"
#include "tests/support/AppLauncher.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"
#include "testserver/demo/DemoServer.h"
#include "testserver/messaging/MessageService.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

using testserver::CannedReply;
using testsupport::Ui;

namespace {

// Drives the login screens through the app's real delegate against a local HTTP test server and a
// local messaging service, checking what a person sees and what each side receives. Before each
// case, init resets the environment, points the client at both services, clears canned replies and
// captured requests, and relaunches the app; cleanup resets the messaging client, closes the chat
// store and quits the app. A case queues its canned replies first, opens the login screen from the
// landing screen, types and taps through the Ui helpers, then waits on the server or on the
// window's root controller. g_log and captureLog gather log messages while a case has the handler
// installed, so the log can then be searched for secrets.
QStringList g_log;
// Installed through qInstallMessageHandler in the success case. It only appends, so messages are
// not printed while it is in place. That case restores the previous handler before it reads g_log.
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_log.append(message);
}

// Stands in for the home tab: counts the banner redraws and what it read then.
class FakeHome : public platform::ViewController, public HomeScreen {
    Q_OBJECT
public:
    // Named like the screen key it is registered under in initTestCase.
    FakeHome() { setObjectName(QStringLiteral("HomeViewController")); }
    // Called when the banner is to redraw. Copying the session's meal energy at that moment lets a
    // case check what the home read, not only that it redrew.
    void homeData() override {
        ++redraws;
        seen = Session::current().mealEnergy();
    }
    int redraws = 0;
    QVariantMap seen;
};

// Eleven digits with a leading 1, the length at which the login button enables. The demo rows use
// the same number.
const QString kPhone = QStringLiteral("13800138000");
const QString kPassword = QStringLiteral("s3cret-Pass");
// This chat account and password are returned by successReply, and initTestCase registers the same
// pair with the messaging service. The sign-in therefore succeeds unless a case changes one side.
const QString kVoipAccount = QStringLiteral("8001000100010001");
const QString kVoipPwd = QStringLiteral("voip-Secret-77");
// What a login that fails without a refusal code shows.
const QString kFailure = QStringLiteral("登录失败，请稍后再试");

// Upper-case hex MD5 of the UTF-8 text. The posted password field is compared with it, and the log
// check uses it so that a leaked digest is caught too.
QString digestOf(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

// A complete success reply with ids as strings and a null head image. Cases copy it and change
// single fields to test other shapes.
QJsonObject successReply() {
    return QJsonObject{{"success", 1},
                       {"userId", "10001"},
                       {"patientId1", "20001"},
                       {"patientId2", "20002"},
                       {"patientName", "王建国"},
                       {"headImgUrl", QJsonValue::Null},
                       {"voipAccount", kVoipAccount},
                       {"voipPwd", kVoipPwd}};
}

// Compact-encodes the object as a JSON body for queueReply or setDefaultReply.
CannedReply jsonReply(const QJsonObject& object) {
    return CannedReply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// The two services live for the whole run and start listening once, in initTestCase. app is
// rebuilt by init for every case and handed to quit in cleanup.
class LoginTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;
    testserver::MessageService messaging;
    // window and root below dereference this, so they are only usable while a launched app is
    // held.
    std::unique_ptr<AppDelegate> app;

    platform::Window* window() const { return app->window(); }
    // The root changes from the landing screen to the tab shell on login, so callers read it again
    // each time instead of keeping it.
    platform::ViewController* root() const { return window()->rootViewController(); }

    // Stores is_first as "1" before launching; every case then expects the landing screen as the
    // first root.
    void launch() {
        platform::UserDefaults::standard().setObject("1", "is_first");
        app = testsupport::AppLauncher::launch();
    }

    // The landing screen's "登录".
    MDVLoginMainViewController* openLogin() {
        // Returns null, which the caller's QVERIFY reports, when the root is not the landing
        // screen or its text cannot be tapped. Otherwise it returns whatever the landing
        // presented, cast to the login screen.
        auto* landing = qobject_cast<MDVLoginViewController*>(root());
        if (!landing || !Ui::tapText(landing->view(), "登录"))
            return nullptr;
        return qobject_cast<MDVLoginMainViewController*>(landing->presentedViewController());
    }

    // A QVERIFY in this helper records the failure but returns only from the helper, so the
    // calling case goes on to its later checks.
    static void typeIn(MDVLoginMainViewController* login, const QString& phone, const QString& password) {
        QVERIFY(Ui::type(Ui::byName(login->view(), "phoneNum"), phone));
        QVERIFY(Ui::type(Ui::byName(login->view(), "password"), password));
    }

    // Returns null if waitFor gives up before the root becomes the tab shell; callers check the
    // result.
    HomeTabVC* waitForShell() {
        HomeTabVC* shell = nullptr;
        Ui::waitFor([&] { return (shell = qobject_cast<HomeTabVC*>(root())) != nullptr; });
        return shell;
    }

    // Sends a login the way a person does and waits for the server to see it.
    bool logIn(MDVLoginMainViewController* login, const QString& phone = kPhone,
               const QString& password = kPassword) {
        // False if the tap fails or the server never sees the POST, so one QVERIFY in the caller
        // covers both. It does not wait for the reply to be handled; cases that need that settle
        // or wait afterwards.
        typeIn(login, phone, password);
        return Ui::tap(login->sureButton()) && server.waitForRequest("POST", "users/loginInfo");
    }

    // The screen stays as it was after a refused or unreadable reply.
    void verifyStillOnLogin(MDVLoginMainViewController* login) {
        // After a refusal all of these must hold: no progress view, the landing still root with
        // this same login screen presented and visible, and no user kept in the defaults or the
        // user model.
        QVERIFY(!Ui::progressShown());
        QVERIFY(qobject_cast<MDVLoginViewController*>(root()));
        QCOMPARE(root()->presentedViewController(), login);
        QVERIFY(login->view()->isVisible());
        QVERIFY(!platform::UserDefaults::standard().contains("LoginUserID"));
        QVERIFY(!UserModel::getInstance().hasUser());
    }

private slots:
    // Runs once for the suite. Registers the real account screens, replaces the home screen with
    // FakeHome, starts both services and gives the messaging service the app's credentials and the
    // chat account that every success reply names.
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        registerAccountScreens();
        ScreenRegistry::registerScreen("HomeViewController", [] { return new FakeHome; });
        QVERIFY(server.listen());
        QVERIFY(messaging.listen());
        messaging.setAppCredentials(AppSettings::instance().imAppKey(), AppSettings::instance().imAppToken());
        messaging.addAccount(kVoipAccount, kVoipPwd);
    }
    void init() {
        testsupport::TestEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        // The timeout is set to 0 for each case; the cases that need a real time limit raise it
        // themselves.
        AppSettings::instance().setRequestTimeoutMs(0);
        server.clearReplies();
        server.clearRequests();
        // Every login also asks for the day's reminders; a patient with none keeps the screen quiet.
        server.setDefaultReply("GET", "drugs/patientDrugs/reminders?",
                               CannedReply::json("{\"success\":1,\"drugReminderList\":[]}"));
        // Clearing here keeps one case's captured messages out of the next case's log check.
        g_log.clear();
        // Pointed again every case, because a case may have aimed the messaging client at another
        // port or closed the service.
        platform::ECDevice::sharedInstance().setServiceUrl(QUrl(messaging.url()));
        // Launched last, so every setting above is in place before the app starts.
        launch();
    }
    void cleanup() {
        // The messaging client and chat store are reset before the app quits, so the next case's
        // login starts without an open store or a connected client.
        platform::ECDevice::sharedInstance().reset();
        IMMsgDBAccess::sharedInstance().closeDatabase();
        // On a port of its own: the one it let go may be taken by another process meanwhile. The next case
        // points the client at it.
        if (!messaging.isListening())
            QVERIFY(messaging.listen());
        testsupport::AppLauncher::quit(app);
    }

    void theLandingOpensTheLoginScreen() {
        auto* landing = qobject_cast<MDVLoginViewController*>(root());
        QVERIFY(landing);
        // On a 320 by 568 screen both buttons are 44 high at y 568 - 94 = 474. Each is (320 - 45)
        // / 2 = 137 wide in integer division, so login spans x 15 to 152 and register starts at 15
        // + 137 + 15 = 167.
        QCOMPARE(landing->loginButton()->geometry(), QRect(15, 568 - 94, (320 - 45) / 2, 44));
        QCOMPARE(landing->registerButton()->geometry(),
                 QRect(15 + (320 - 45) / 2 + 15, 568 - 94, (320 - 45) / 2, 44));

        MDVLoginMainViewController* login = openLogin();
        QVERIFY(login);
        QCOMPARE(landing->loginMainVC(), login);
        // An empty typeStr marks the login opened from the landing screen; the logout case sets it
        // to OUT instead.
        QVERIFY(login->typeStr().isEmpty());
        QCOMPARE(login->topView()->geometry(), QRect(0, 20, 320, 44));
        QCOMPARE(login->phoneNum()->geometry(), QRect(30, 140, 260, 40));
        QCOMPARE(login->password()->geometry(), QRect(30, 200, 240, 40));
        QCOMPARE(login->phoneNum()->placeholderText(), QStringLiteral("禾沐安账号"));
        QCOMPARE(login->password()->placeholderText(), QStringLiteral("密码"));
        QCOMPARE(login->password()->echoMode(), QLineEdit::Password);
        QVERIFY(Ui::byText(login->view(), "马上注册"));

        // back returns to the landing screen, which opens a fresh login screen next time
        QPointer<MDVLoginMainViewController> first = login;
        // The QPointer turning null shows that the dismissed screen was destroyed, not merely
        // hidden.
        QVERIFY(Ui::tap(Ui::byName(login->view(), "backButton")));
        Ui::processEvents();
        QVERIFY(first.isNull());
        QVERIFY(!landing->presentedViewController());
        // Opening again must present a new controller after the first was destroyed.
        MDVLoginMainViewController* second = openLogin();
        QVERIFY(second);
    }

    void theButtonFollowsWhatIsTyped() {
        MDVLoginMainViewController* login = openLogin();
        QVERIFY(login);
        // The same button pointer is kept across every edit below, because its enabled state is
        // what the case follows.
        platform::Button* sure = login->sureButton();
        auto* phone = login->phoneNum();
        auto* password = login->password();

        // enabled before any edit: a tap at once asks for the phone number and sends nothing
        QVERIFY(sure->isEnabled());
        QVERIFY(Ui::tap(sure));
        QCOMPARE(Ui::toastText(), QStringLiteral("请输入手机号码"));
        YMUIUtil::getInstance().closeView();

        // Ten digits and an empty password.
        Ui::type(phone, "1380013800");
        QVERIFY(!sure->isEnabled());
        Ui::type(password, "x");
        QVERIFY(!sure->isEnabled()); // ten digits are not enough
        // With the eleventh digit and a non-empty password the button enables, so the rule needs
        // at least eleven digits and some password.
        Ui::type(phone, "0");
        QVERIFY(sure->isEnabled());

        // a twelfth digit leaves it enabled; the tap then reports a wrong number
        Ui::type(phone, "5");
        QCOMPARE(phone->text(), QStringLiteral("138001380005"));
        QVERIFY(sure->isEnabled());
        QVERIFY(Ui::tap(sure));
        QCOMPARE(Ui::toastText(), QStringLiteral("手机号码格式不正确"));

        // a thirteenth character is refused; typing over a selection is not limited
        Ui::type(phone, "7");
        QCOMPARE(phone->text(), QStringLiteral("138001380005"));
        phone->selectAll();
        QTest::keyClick(phone, Qt::Key_9);
        // Replacing the whole selection with one key leaves a single digit, which is again too
        // few.
        QCOMPARE(phone->text(), QStringLiteral("9"));
        QVERIFY(!sure->isEnabled());

        // deleting the password disables it again
        Ui::type(phone, "1380013800");
        QVERIFY(sure->isEnabled());
        QTest::keyClick(password, Qt::Key_Backspace);
        QVERIFY(password->text().isEmpty());
        QVERIFY(!sure->isEnabled());
        // No tap above reached the server; the client's own checks stopped both of them.
        QCOMPARE(server.requestCount("POST", "users/loginInfo"), 0);
    }

    // The phone field takes digits only, so only a number of digits can reach the server; one that is not
    // a phone number is refused before sending.
    void onlyDigitsReachTheServer_data() {
        // Each row gives what is typed, what the field keeps after filtering, the toast expected
        // when nothing is sent, and whether a request goes out.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("sent");
        // Eleven digits enable the button, but the tap fails the format check on the leading 2.
        QTest::newRow("first digit not 1") << "23800138000" << "23800138000" << "手机号码格式不正确" << false;
        // Dropping the letter leaves ten digits, so the button stays disabled and nothing is
        // shown.
        QTest::newRow("a letter at the end") << "1380013800a" << "1380013800" << "" << false;
        // Blanks are dropped, and the eleven digits are sent and meet the queued refusal.
        QTest::newRow("blanks") << "138 0013 8000" << "13800138000" << "" << true;
        QTest::newRow("Chinese between") << "138中00138000" << "13800138000" << "" << true;
        // Full-width digits are not kept at all, leaving an empty field.
        QTest::newRow("full-width digits") << "１３８００１３８０００" << "" << "" << false;
        // The signs are dropped, leaving ten digits, too few to enable the button.
        QTest::newRow("signs") << "+86-13800138" << "8613800138" << "" << false;
    }
    void onlyDigitsReachTheServer() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, toast);
        QFETCH(bool, sent);
        // Queued for every row. Only rows that send use it, and init clears the rest before the
        // next row.
        server.queueReply("POST", "users/loginInfo", CannedReply::json(R"({"success":0,"error":4120})"));
        MDVLoginMainViewController* login = openLogin();
        QVERIFY(login);
        typeIn(login, typed, kPassword);
        QCOMPARE(login->phoneNum()->text(), kept);
        // Tapping only when enabled means rows with too few digits never tap, so their empty toast
        // is what the field alone produces.
        if (login->sureButton()->isEnabled())
            QVERIFY(Ui::tap(login->sureButton()));
        if (sent) {
            QVERIFY(server.waitForRequest("POST", "users/loginInfo"));
            QCOMPARE(server.lastRequest("POST", "users/loginInfo").formValue("userName"), kept);
            // The refusal text only appears once the reply is handled, so settle must succeed
            // before the toast is read.
            QVERIFY(testsupport::TestEnvironment::settle());
            QCOMPARE(Ui::toastText(), QStringLiteral("密码错误"));
        } else {
            Ui::processEvents();
            QCOMPARE(Ui::toastText(), toast);
            QCOMPARE(server.requestCount("POST", "users/loginInfo"), 0);
            QVERIFY(!Ui::progressShown());
        }
    }

    void theKeyboardToolbarClosesTheKeyboard() {
        MDVLoginMainViewController* login = openLogin();
        QVERIFY(login);
        // Focusing the password makes it the current text field that the toolbar acts on.
        QVERIFY(login->password()->becomeFirstResponder());
        QCOMPARE(login->currentTextField(), login->password());
        QWidget* toolbar = login->password()->inputAccessoryView();
        QVERIFY(toolbar);
        // A bar 35 high and as wide as the 320 screen.
        QCOMPARE(toolbar->size(), QSize(320, 35));
        QVERIFY(toolbar->isVisible());
        // Tapping the bar's text ends the editing and hides the bar with the keyboard.
        QVERIFY(Ui::tapText(toolbar, "完成"));
        QVERIFY(!login->password()->isEditing());
        QVERIFY(!toolbar->isVisible());
    }

    void aSuccessfulLoginOpensTheShellOnTheHomeTab_data() {
        // The second row sends success as text and the ids as numbers. Both rows expect userId to
        // be read as the text 10001.
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("userId");
        QTest::newRow("texts") << successReply() << "10001";
        QJsonObject numbers = successReply();
        numbers["success"] = "1";
        numbers["userId"] = 10001;
        numbers["patientId1"] = 20001;
        QTest::newRow("numbers and a text success") << numbers << "10001";
    }
    void aSuccessfulLoginOpensTheShellOnTheHomeTab() {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, userId);
        server.queueReply("POST", "users/loginInfo", jsonReply(reply));
        // the meal energy answers once the shell stands (the other order has its own case)
        CannedReply energyReply =
            CannedReply::json(R"({"success":1,"energy":520.6,"type":"03","note":null})");
        // A held reply waits for releaseHeld, so the shell and the stored values can be checked
        // before the energy arrives.
        energyReply.held = true;
        server.queueReply("GET", "nes2/mealEnergy?", energyReply);
        // Counted before the login, so the check below asks for exactly one new sign-in.
        const int loginsBefore = messaging.loginCount(kVoipAccount);
        // The previous handler is restored near the end, before the log is read.
        auto previous = qInstallMessageHandler(captureLog);

        MDVLoginMainViewController* login = openLogin();
        QVERIFY(login);
        // These QPointers later show that both the login and the landing screens were destroyed
        // when the shell replaced them.
        QPointer<MDVLoginMainViewController> screen = login;
        QPointer<platform::ViewController> landing = root();
        QVERIFY(logIn(login));

        // what the server sees: the phone as typed, the password's digest and the common fields
        const auto request = server.lastRequest("POST", "users/loginInfo");
        QCOMPARE(request.formValue("userName"), kPhone);
        QCOMPARE(request.formValue("password"), digestOf(kPassword));
        QCOMPARE(request.formValue("versionType"), QStringLiteral("personal"));
        QCOMPARE(request.formValue("platform"), QStringLiteral("ios"));
        QVERIFY(!request.formValue("versionCode").isEmpty());
        // The phone goes only under userName, never under a key of its own.
        QVERIFY(!request.hasFormKey("phone"));

        HomeTabVC* shell = waitForShell();
        QVERIFY(shell);
        QCOMPARE(app->homeTabVC(), shell);
        // Index 2 is the home tab the shell must open on.
        QCOMPARE(shell->selectedIndex(), 2);
        QVERIFY(!Ui::progressShown());
        Ui::processEvents();
        QVERIFY(screen.isNull());
        QVERIFY(landing.isNull());

        // the chat: its delegate object on the messaging client, the store of the reply's user, the sign-in
        QCOMPARE(platform::ECDevice::sharedInstance().delegate(),
                 static_cast<platform::ECDeviceDelegate*>(&DeviceDelegateHelper::sharedInstance()));
        // The store must open under the folder of the reply's userId, so the numeric-id row must
        // land in the same folder as the text row.
        QVERIFY(IMMsgDBAccess::sharedInstance().isOpen());
        QVERIFY(IMMsgDBAccess::sharedInstance().databaseFilePath().startsWith(
            IMMsgDBAccess::userFolderPath(userId)));
        // One new sign-in for the reply's chat account, which the service now reports as online.
        QCOMPARE(messaging.loginCount(kVoipAccount), loginsBefore + 1);
        QVERIFY(messaging.isOnline(kVoipAccount));
        QCOMPARE(platform::ECDevice::sharedInstance().account(), kVoipAccount);

        // what is stored: the login's patient and the record, the chat password in memory only
        auto& defaults = platform::UserDefaults::standard();
        // LoginUserID holds patientId1 from the reply, not userId.
        QCOMPARE(defaults.stringForKey("LoginUserID"), QStringLiteral("20001"));
        const QVariantMap record = UserModel::getInstance().getUserInfo();
        QCOMPARE(UserModel::getInstance().value("userId"), userId);
        QCOMPARE(UserModel::getInstance().value("patientId1"), QStringLiteral("20001"));
        QCOMPARE(record.value("voipAccount").toString(), QStringLiteral("8001000100010001"));
        // The reply's null head image is kept as an empty string.
        QCOMPARE(record.value("headImgUrl").toString(), QString(""));
        QCOMPARE(UserModel::getInstance().voipPwd(), kVoipPwd);
        // Reading the defaults file itself checks that neither the chat password nor the plain
        // login password was written to disk.
        QFile file(defaults.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY(!stored.contains(kVoipPwd.toUtf8()));
        QVERIFY(!stored.contains(kPassword.toUtf8()));

        // the meal energy of the login's patient, now, reaches the application and the home screen
        QVERIFY(server.waitForRequest("GET", "nes2/mealEnergy"));
        const auto energy = server.lastRequest("GET", "nes2/mealEnergy");
        // The request names the patient from patientId1, the same id kept under LoginUserID.
        QCOMPARE(energy.queryValue("patientId"), QStringLiteral("20001"));
        QCOMPARE(energy.queryValue("date"), QStringLiteral("20261212093000"));
        QCOMPARE(energy.queryValue("versionType"), QStringLiteral("personal"));
        // Still empty, because the reply is held.
        QVERIFY(Session::current().mealEnergy().isEmpty());
        QVERIFY(server.releaseHeld("GET", "nes2/mealEnergy"));
        QVERIFY(Ui::waitFor([&] { return !Session::current().mealEnergy().isEmpty(); }));
        QCOMPARE(Session::current().mealEnergy().value("type").toString(), QStringLiteral("03"));
        QCOMPARE(Session::current().mealEnergy().value("energy").toDouble(), 520.6);
        auto* home = qobject_cast<FakeHome*>(app->homeViewController());
        QVERIFY(home);
        Ui::waitFor([&] { return home->redraws > 0; });
        // Exactly one redraw: the energy that arrives after the shell stands redraws the home
        // once, and the home read the new figure at that moment.
        QCOMPARE(home->redraws, 1);
        QCOMPARE(home->seen.value("type").toString(), QStringLiteral("03"));

        qInstallMessageHandler(previous);
        // secrets never reach the log
        const QString log = g_log.join('\n');
        QVERIFY(!log.contains(kVoipPwd));
        QVERIFY(!log.contains(kPassword));
        // The digest is checked as well as the plain password, because the digest is what the
        // request carries.
        QVERIFY(!log.contains(digestOf(kPassword)));
    }

    void aFailedMessagingLoginStillOpensTheShell_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("wrong chat password") << "password";
        QTest::newRow("refused by the service") << "refused";
        QTest::newRow("service down") << "down";
    }
    // Each row breaks the chat sign-in in a different way before the login: a wrong password in
    // the reply, an error injected into the service, or the service closed. cleanup starts a
    // closed service listening again.
    void aFailedMessagingLoginStillOpensTheShell() {
        QFETCH(QString, how);
        QJsonObject reply = successReply();
        if (how == "password")
            reply["voipPwd"] = "not-the-password";
        else if (how == "refused")
            messaging.injectError(testserver::MessageService::Operation::Login, 171130);
        else
            messaging.close();
        server.queueReply("POST", "users/loginInfo", jsonReply(reply));
        const int loginsBefore = messaging.loginCount(kVoipAccount);
        MDVLoginMainViewController* login = openLogin();
        QVERIFY(login);
        QVERIFY(logIn(login));
        HomeTabVC* shell = waitForShell();
        QVERIFY(shell);
        QCOMPARE(shell->selectedIndex(), 2);
        QVERIFY(!Ui::progressShown());
        QCOMPARE(platform::UserDefaults::standard().stringForKey("LoginUserID"), QStringLiteral("20001"));
        QCOMPARE(UserModel::getInstance().value("userId"), QStringLiteral("10001"));
        QVERIFY(IMMsgDBAccess::sharedInstance().isOpen());
        QVERIFY(!messaging.isOnline(kVoipAccount));
        // The count is unchanged in every row, so a failed sign-in adds nothing to it.
        QCOMPARE(messaging.loginCount(kVoipAccount), loginsBefore);
    }

    // What a doctor wrote while the patient was away, and what he writes once the patient is in, both land
    // in the chat store of the account that logged in.
    void aDoctorsMessagesLandInTheLoggedInUsersStore() {
        const QString doctor = QStringLiteral("8001000100020002");
        // Sent before the login, while the account is not yet online.
        const qint64 sentAway = QDateTime(QDate(2026, 12, 11), QTime(20, 0)).toMSecsSinceEpoch();
        messaging.sendText(doctor, kVoipAccount, QStringLiteral("昨晚的血压记得记录"), sentAway);
        server.queueReply("POST", "users/loginInfo", jsonReply(successReply()));
        MDVLoginMainViewController* login = openLogin();
        QVERIFY(login);
        QVERIFY(logIn(login));
        QVERIFY(waitForShell());
        QVERIFY(messaging.waitForOnline(kVoipAccount));
        // Sent only after waitForOnline, so this message goes over the live connection.
        messaging.sendText(doctor, kVoipAccount, QStringLiteral("今天感觉怎么样"));

        IMMsgDBAccess& store = IMMsgDBAccess::sharedInstance();
        QVERIFY(store.databaseFilePath().startsWith(IMMsgDBAccess::userFolderPath("10001")));
        // Both messages are in the doctor's session, with the one sent away first and its
        // timestamp kept as a string of milliseconds.
        QVERIFY(Ui::waitFor([&] { return store.getAllMessageOfSessionId(doctor).size() == 2; }));
        const QList<platform::ECMessage> stored = store.getAllMessageOfSessionId(doctor);
        QCOMPARE(stored.at(0).timestamp, QString::number(sentAway));
        QCOMPARE(stored.at(0).bodyAs<platform::ECTextMessageBody>()->text,
                 QStringLiteral("昨晚的血压记得记录"));
        QCOMPARE(stored.at(1).bodyAs<platform::ECTextMessageBody>()->text, QStringLiteral("今天感觉怎么样"));
        // Neither message has been read, so the session counts both as unread.
        QCOMPARE(store.loadAllSessions().value(doctor).unreadCount, qint64(2));
        // The acknowledgement follows the write over the connection.
        QVERIFY(Ui::waitFor([&] { return messaging.offlineCount(kVoipAccount) == 0; }));
    }

    // A service that takes the connection and never answers keeps the messaging login waiting. The login
    // is still under way: its progress view stays, a second tap sends nothing, and the meal energy may
    // come first. When the connection drops, the one shell opens and stays.
    void theLoginWaitsForTheMessagingAnswer() {
        // A bare TCP listener accepts the socket but never answers, so the messaging login neither
        // succeeds nor fails until the socket is aborted.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        platform::ECDevice::sharedInstance().setServiceUrl(
            QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(silent.serverPort())));
        // A default reply rather than a queued one, so a second POST would also be answered and
        // counted; that makes the count of 1 below meaningful.
        server.setDefaultReply("POST", "users/loginInfo", jsonReply(successReply()));
        server.queueReply("GET", "nes2/mealEnergy?", CannedReply::json(R"({"success":1,"energy":610,"type":"05"})"));
        MDVLoginMainViewController* login = openLogin();
        QVERIFY(login);
        QVERIFY(logIn(login));
        // Here the energy arrives before the shell exists, the other order from the success case.
        QVERIFY(Ui::waitFor([&] { return !Session::current().mealEnergy().isEmpty(); }));
        QCOMPARE(Session::current().mealEnergy().value("type").toString(), QStringLiteral("05"));
        QVERIFY(Ui::waitFor([&] { return silent.hasPendingConnections(); }));
        QTcpSocket* pending = silent.nextPendingConnection();
        QVERIFY(pending);
        Ui::processEvents(5);
        // no shell yet, so no home screen to redraw; the login screen waits under its progress view
        QVERIFY(qobject_cast<MDVLoginViewController*>(root()));
        QVERIFY(login->view()->isVisible());
        // No shell has been built, so no home controller exists either.
        QVERIFY(!app->homeViewController());
        QVERIFY(Ui::progressShown());

        // the progress view takes the tap; one that reaches the button however sends nothing either
        Ui::tap(login->sureButton());
        // Calling the action directly gets past the progress view, so this checks that the action
        // itself refuses a second login while one is under way.
        login->loginButtonAction();
        Ui::processEvents(5);
        QCOMPARE(server.requestCount("POST", "users/loginInfo"), 1);
        QVERIFY(Ui::progressShown());

        // the connection drops: the answer is a failure, and the shell opens all the same
        pending->abort();
        QPointer<HomeTabVC> shell = waitForShell();
        QVERIFY(shell);
        QCOMPARE(shell->selectedIndex(), 2);
        QVERIFY(!Ui::progressShown());
        QCOMPARE(Session::current().mealEnergy().value("type").toString(), QStringLiteral("05"));
        // After more events the same shell is still root and still the app's shell, so the dropped
        // connection opened it only once.
        Ui::processEvents(10);
        QCOMPARE(root(), shell.data());
        QCOMPARE(app->homeTabVC(), shell.data());
        QCOMPARE(server.requestCount("POST", "users/loginInfo"), 1);
    }

    void theDemoAccount_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("toast");
        QTest::newRow("its password") << "13800138000"
                                      << "123456"
                                      << "";
        QTest::newRow("a wrong password") << "13800138000"
                                          << "654321"
                                          << "密码错误";
        QTest::newRow("an unknown number") << "13900000000"
                                           << "123456"
                                           << "该号码尚未注册";
    }
    void theDemoAccount() {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        QFETCH(QString, toast);
        // A DemoServer on any free port answers by its own rules instead of canned replies.
        testserver::demo::DemoServer demo;
        QVERIFY(demo.listen(0));
        testsupport::TestEnvironment::pointAt(demo.server());
        MDVLoginMainViewController* login = openLogin();
        QVERIFY(login);
        typeIn(login, phone, password);
        QVERIFY(Ui::tap(login->sureButton()));
        if (toast.isEmpty()) {
            QVERIFY(waitForShell());
            QCOMPARE(platform::UserDefaults::standard().stringForKey("LoginUserID"), QStringLiteral("20001"));
            QVERIFY(Ui::waitFor([&] { return !Session::current().mealEnergy().isEmpty(); }));
            // The demo answers the meal of the hour: at the tests' half past nine, the breakfast snack.
            QCOMPARE(Session::current().mealEnergy().value("type").toString(), QStringLiteral("02"));
        } else {
            QVERIFY(Ui::waitFor([&] { return !Ui::toastText().isEmpty(); }));
            QCOMPARE(Ui::toastText(), toast);
            verifyStillOnLogin(login);
        }
        // Pointed back at the canned server. If an earlier QVERIFY fails this is skipped, but init
        // points at server again for the next case.
        testsupport::TestEnvironment::pointAt(server);
    }

    void aRefusalShowsItsText_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("4120") << QByteArray(R"({"success":0,"error":4120})") << "密码错误";
        QTest::newRow("4000") << QByteArray(R"({"success":0,"error":4000})") << "消息格式错误";
        QTest::newRow("4110") << QByteArray(R"({"success":0,"error":4110})") << "该号码尚未注册";
        QTest::newRow("4130") << QByteArray(R"({"success":0,"error":4130})") << "验证码不匹配";
        QTest::newRow("4140") << QByteArray(R"({"success":0,"error":4140})") << "账户已注册";
        QTest::newRow("4300") << QByteArray(R"({"success":0,"error":4300})") << "登录超时";
        // Codes and success given as text are read like numbers.
        QTest::newRow("code as text") << QByteArray(R"({"success":"0","error":"4110"})") << "该号码尚未注册";
        // A word is not success, so the code still decides the text.
        QTest::newRow("success as a word") << QByteArray(R"({"success":"yes","error":4120})") << "密码错误";
        // Unknown, missing, overflowing or null codes show no toast; the login only stays where it
        // was.
        QTest::newRow("other code") << QByteArray(R"({"success":0,"error":4230})") << "";
        QTest::newRow("no code") << QByteArray(R"({"success":0})") << "";
        QTest::newRow("huge code") << QByteArray(R"({"success":0,"error":1e300})") << "";
        QTest::newRow("nulls") << QByteArray(R"({"success":null,"error":null,"userId":null})") << "";
        // Without a success field the reply is not a success, even though it carries ids.
        QTest::newRow("no success") << QByteArray(R"({"userId":"10001","patientId1":"20001"})") << "";
        // a reply that is not a dictionary, or no reply at all, is a failed login
        QTest::newRow("a list") << QByteArray(R"([{"success":1}])") << kFailure;
        QTest::newRow("an empty list") << QByteArray("[]") << kFailure;
        QTest::newRow("a number") << QByteArray("1") << kFailure; // the client reads it as not JSON
        QTest::newRow("empty body") << QByteArray() << kFailure;
        QTest::newRow("not JSON") << QByteArray("<html>502</html>") << kFailure;
        // A success without a usable userId or patientId1 counts as a failed login and shows the
        // general failure text.
        QTest::newRow("success without userId") << QByteArray(R"({"success":1,"patientId1":"20001"})") << kFailure;
        QTest::newRow("success without patient")
            << QByteArray(R"({"success":1,"userId":"10001","patientId1":null,"voipPwd":"x"})") << kFailure;
        QTest::newRow("success with odd ids")
            << QByteArray(R"({"success":1,"userId":{"a":1},"patientId1":["20001"]})") << kFailure;
        // A pad of 2 * 1024 * 1024 = 2097152 bytes around a normal refusal checks that a large
        // body is still read whole and gives the same text.
        const QByteArray padding(2 * 1024 * 1024, 'x');
        QTest::newRow("huge reply") << QByteArray("{\"success\":0,\"error\":4120,\"pad\":\"" + padding +
                                                  "\"}")
                                    << "密码错误";
    }
    // After settling, each reply must leave the login screen intact, ask for no meal energy and
    // start no chat sign-in; the enabled button means another try is possible.
    void aRefusalShowsItsText() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        server.queueReply("POST", "users/loginInfo", CannedReply::json(reply));
        const int loginsBefore = messaging.loginCount(kVoipAccount);
        MDVLoginMainViewController* login = openLogin();
        QVERIFY(login);
        QVERIFY(logIn(login));
        QVERIFY(testsupport::TestEnvironment::settle());
        Ui::processEvents(5);
        QCOMPARE(Ui::toastText(), text);
        verifyStillOnLogin(login);
        QCOMPARE(server.requestCount("GET", "nes2/mealEnergy"), 0);
        QCOMPARE(messaging.loginCount(kVoipAccount), loginsBefore);
        QVERIFY(login->sureButton()->isEnabled()); // the person can try again
    }

    // A server that is down, broken or silent: the progress view goes, the person is told, and can try again.
    void aFailedLoginRequestShowsTheFailure_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("html page") << "html";
        QTest::newRow("status 500") << "500";
        QTest::newRow("status 404") << "404";
        QTest::newRow("server down") << "down";
        QTest::newRow("silent server") << "silent";
    }
    void aFailedLoginRequestShowsTheFailure() {
        QFETCH(QString, how);
        // A 300 ms limit lets the silent row fail quickly; its reply is delayed 3600 * 1000 ms, an
        // hour.
        AppSettings::instance().setRequestTimeoutMs(300);
        testserver::TestServer down;
        if (how == "html") {
            server.setDefaultReply("POST", "users/loginInfo", CannedReply{200, "text/html", "<html>oops</html>"});
        } else if (how == "500" || how == "404") {
            server.setDefaultReply("POST", "users/loginInfo", CannedReply::json("{}", how.toInt()));
        } else if (how == "silent") {
            server.setDefaultReply("POST", "users/loginInfo",
                                   CannedReply{200, "application/json", "{}", 3600 * 1000});
        } else {
            // The down row takes a free port and closes it again, so the client is aimed at a port
            // with nothing listening.
            QVERIFY(down.listen());
            testsupport::TestEnvironment::pointAt(down);
            down.close();
        }
        MDVLoginMainViewController* login = openLogin();
        QVERIFY(login);
        typeIn(login, kPhone, kPassword);
        // Two attempts show that the first failure leaves the screen able to send again.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            // Closing what YMUIUtil shows before each tap means the wait below sees this attempt's
            // toast, not the last one.
            YMUIUtil::getInstance().closeView();
            QVERIFY(Ui::tap(login->sureButton()));
            // A closed server records no requests, so only the other rows wait for the count to
            // reach the attempt number.
            if (how != "down")
                QVERIFY(Ui::waitFor([&] { return server.requestCount("POST", "users/loginInfo") == attempt; }));
            QVERIFY(Ui::waitFor([] { return !Ui::toastText().isEmpty(); }));
            QCOMPARE(Ui::toastText(), kFailure);
            verifyStillOnLogin(login);
            QVERIFY(login->sureButton()->isEnabled());
        }
    }

    // The meal energy of the patient signed in fails, is refused or comes without its figure: the person is
    // told once, and no figure is kept for the home to show.
    void aMealEnergyWithoutItsFigureIsTold_data() {
        // Transport failures and unreadable bodies expect the network failure text; a refusal or a
        // null figure expects the refusal text.
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("status 500") << CannedReply::json(R"({"success":1,"energy":300})", 500)
                                    << YMUIUtil::networkFailureText();
        QTest::newRow("silent") << CannedReply{200, "application/json", "{}", 3600 * 1000}
                                << YMUIUtil::networkFailureText();
        QTest::newRow("not json") << CannedReply{200, "text/html", "<html>", 0} << YMUIUtil::networkFailureText();
        QTest::newRow("refused") << CannedReply::json(R"({"success":0,"energy":300,"type":"01"})")
                                 << YMUIUtil::refusalText();
        QTest::newRow("no figure") << CannedReply::json(R"({"success":1,"energy":null,"type":"01"})")
                                   << YMUIUtil::refusalText();
    }
    void aMealEnergyWithoutItsFigureIsTold() {
        QFETCH(CannedReply, reply);
        QFETCH(QString, toast);
        // Only the silent server is to fail by the time limit, which the login and the day's reminders must
        // beat on a busy machine.
        if (reply.delayMs > 0)
            AppSettings::instance().setRequestTimeoutMs(3000);
        // Clears any figure left from before, so the emptiness check below can pass only if this
        // case keeps none.
        Session::current().reset();
        server.queueReply("POST", "users/loginInfo", jsonReply(successReply()));
        server.queueReply("GET", "nes2/mealEnergy?", reply);
        MDVLoginMainViewController* login = openLogin();
        QVERIFY(login);
        QVERIFY(logIn(login));
        QVERIFY(waitForShell());
        // 30000 ms is well past the 3000 ms limit set for the silent row.
        QVERIFY(Ui::waitFor([&] { return Ui::toastText() == toast; }, 30000)); // well past the time limit
        QVERIFY(Session::current().mealEnergy().isEmpty());
    }

    void afterLogoutTheLoginHasNoWayBackAndBuildsANewShell() {
        server.setDefaultReply("POST", "users/loginInfo", jsonReply(successReply()));
        // Default replies answer both logins in this case, the first and the one after logout.
        server.setDefaultReply("GET", "nes2/mealEnergy?", CannedReply::json(R"({"success":1,"energy":1,"type":"02"})"));
        MDVLoginMainViewController* first = openLogin();
        QVERIFY(first);
        QVERIFY(logIn(first));
        QPointer<HomeTabVC> oldShell = waitForShell();
        QVERIFY(oldShell);

        // logout presents the login screen over the running shell
        auto* tab = qobject_cast<platform::NavigationController*>(oldShell->viewControllers().value(4));
        QVERIFY(tab);
        auto* again = new MDVLoginMainViewController;
        again->setTypeStr("OUT");
        tab->topViewController()->presentViewController(again, true);
        QVERIFY(again->view()->isVisible());
        // Without a back button this login offers no way back to the old shell.
        QVERIFY(!Ui::byName(again->view(), "backButton"));
        QVERIFY(!again->backButton()->isVisibleTo(again->view()));

        // Clearing the requests means the wait in logIn can only match the second login's POST.
        server.clearRequests();
        QVERIFY(logIn(again));
        // The old shell is destroyed, and a new one becomes root on the home tab.
        QVERIFY(Ui::waitFor([&] { return oldShell.isNull(); }));
        auto* shell = qobject_cast<HomeTabVC*>(root());
        QVERIFY(shell);
        QCOMPARE(shell->selectedIndex(), 2);
        QCOMPARE(platform::UserDefaults::standard().stringForKey("LoginUserID"), QStringLiteral("20001"));
    }
};

// Builds a main that creates the application object and runs the private slots of LoginTest in
// order, with init and cleanup around each case.
QTEST_MAIN(LoginTest)
#include "tst_login.moc"
