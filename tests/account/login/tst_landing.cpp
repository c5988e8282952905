// The landing screen: its two buttons, the registration and password-reset screens they and the login
// screen open, and the automatic login on the action road that no screen calls.
#include "account/AccountScreens.h"
#include "core/Session.h"
#include "account/login/MDVLoginMainViewController.h"
#include "account/login/MDVLoginViewController.h"
#include "core/AppDelegate.h"
#include "core/ScreenRegistry.h"
#include "core/YMUtil.h"
#include "core/tabshell/HomeTabVC.h"
#include "platform/Application.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "tests/support/AppLauncher.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtTest>
#include <memory>

using testserver::CannedReply;
using testsupport::Ui;

namespace {

// Stands in for the code screen of registration and password reset.
class FakeRegister : public platform::ViewController, public RegisterCodeStep {
    Q_OBJECT
public:
    // The object name matches the registry key, so anything looking the code screen up by name
    // finds this one.
    FakeRegister() { setObjectName(QStringLiteral("MDVRegisterViewController")); }
    // Keeps the title the presenting screen sets, which theButtonsOpenFreshScreens compares with
    // the expected one.
    void setTitileStr(const QString& title) override { titileStr = title; }
    QString titileStr;
};

// Upper-case hex MD5 of the UTF-8 text, the form the password query value is expected to take.
QString digestOf(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

} // namespace

class LandingTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;
    // Launched anew in each init() and quit in cleanup(), so no case sees screens left by another.
    std::unique_ptr<AppDelegate> app;

    platform::ViewController* root() const { return app->window()->rootViewController(); }
    // Null once the root is no longer the landing screen, e.g. after the home shell replaces it.
    MDVLoginViewController* landing() const { return qobject_cast<MDVLoginViewController*>(root()); }

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        registerAccountScreens();
        // Registered after the account screens so presenting the code screen yields a FakeRegister
        // whose title the tests can read.
        ScreenRegistry::registerScreen("MDVRegisterViewController", [] { return new FakeRegister; });
        // The server listens once for the suite; each case clears its replies and requests and
        // points the environment at it again.
        QVERIFY(server.listen());
    }
    void init() {
        testsupport::TestEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        server.clearReplies();
        server.clearRequests();
        // Set before every launch, so each case starts from the same stored flag.
        platform::UserDefaults::standard().setObject("1", "is_first");
        app = testsupport::AppLauncher::launch();
    }
    void cleanup() {
        testsupport::AppLauncher::quit(app);
    }

    void everyLaunchShowsTheLanding() {
        QVERIFY(landing());
        QCOMPARE(app->loginViewController(), landing());
        QWidget* view = landing()->view();
        QCOMPARE(view->size(), QSize(320, 568));
        QCOMPARE(Ui::byName(view, "backgroundView")->geometry(), QRect(0, 0, 320, 568));
        // The logo is centred: (320 - 135) / 2 is 92 in integer division, so its rectangle is (92,
        // 75, 135, 135).
        QCOMPARE(Ui::byName(view, "logoView")->geometry(), QRect((320 - 135) / 2, 75, 135, 135));
        // The word mark starts 20 below the logo's bottom edge: 75 + 135 + 20 = 230.
        QCOMPARE(Ui::byName(view, "wordMarkView")->geometry().top(), 75 + 135 + 20);
        QVERIFY(Ui::byText(view, "登录"));
        QVERIFY(Ui::byText(view, "注册"));
    }

    void theButtonsOpenFreshScreens_data() {
        QTest::addColumn<QString>("from"); // "landing" or "login"
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("landing register") << "landing"
                                          << "注册"
                                          << "注册";
        QTest::newRow("login register") << "login"
                                        << "马上注册"
                                        << "注册";
        QTest::newRow("login forgotten password") << "login"
                                                  << "forgetPassButton"
                                                  << "忘记密码";
    }
    void theButtonsOpenFreshScreens() {
        QFETCH(QString, from);
        QFETCH(QString, button);
        QFETCH(QString, title);
        platform::ViewController* presenter = landing();
        // For the login rows, 登录 is tapped first and the login main screen becomes the one that
        // presents.
        if (from == "login") {
            QVERIFY(Ui::tapText(landing()->view(), "登录"));
            presenter = landing()->loginMainVC();
            QVERIFY(presenter);
        }
        QWidget* target = Ui::byText(presenter->view(), button);
        // forgetPassButton has no text to match, so it is found by object name instead.
        if (!target)
            target = Ui::byName(presenter->view(), button);
        QVERIFY(Ui::tap(target));
        auto* code = qobject_cast<FakeRegister*>(presenter->presentedViewController());
        QVERIFY(code);
        QCOMPARE(code->titileStr, title);
        QVERIFY(code->view()->isVisible());

        // dismissed and tapped again: a new screen each time
        QPointer<FakeRegister> first = code;
        // The QPointer turns null once the dismissed screen is deleted after events run, proving
        // the second tap must build a new one.
        presenter->dismissViewController(false);
        Ui::processEvents();
        QVERIFY(first.isNull());
        QVERIFY(Ui::tap(target));
        QVERIFY(qobject_cast<FakeRegister*>(presenter->presentedViewController()));
    }

    void theAutomaticLoginSendsTheDigestAndOpensTheShell_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("custNo");
        QTest::newRow("user one") << "1"
                                  << "C-0001";
        QTest::newRow("user two") << "2"
                                  << "C-0002";
    }
    void theAutomaticLoginSendsTheDigestAndOpensTheShell() {
        QFETCH(QString, channel);
        QFETCH(QString, custNo);
        auto& defaults = platform::UserDefaults::standard();
        defaults.setObject(channel, "channel-key");
        defaults.setObject("13800138000", "IM-PHONE");
        defaults.setObject("pa ss&word", "IM-PASS");
        defaults.setObject("cid-77", "MDV-CID");
        // The defaults file is read before the login so the end of the case can compare what was
        // stored.
        QFile file(defaults.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray storedBefore = file.readAll();
        file.close();
        // The reply holds both users; the stored channel decides which one is used, "1" giving
        // user1 with C-0001.
        server.queueReply(
            "GET", "action=login",
            CannedReply::json(
                R"({"success":1,"msg":"登录成功","user1":{"userName":"C-0001","patientId":"p1"},)"
                R"("user2":{"userName":"C-0002","patientId":"p2"}})"));
        server.queueReply("GET", "action=updateCid", CannedReply::json(R"({"success":1})"));

        QPointer<MDVLoginViewController> screen = landing();
        screen->autoLogin();
        // The action is set as soon as autoLogin() is called, before any reply arrives.
        QCOMPARE(screen->currentStr(), QStringLiteral("action=login"));
        QVERIFY(server.waitForRequest("GET", "action=login"));
        const auto login = server.lastRequest("GET", "action=login");
        QCOMPARE(login.queryValue("userName"), QStringLiteral("13800138000"));
        // The password goes out as the digest of the stored value, never as the plain text.
        QCOMPARE(login.queryValue("password"), digestOf("pa ss&word"));
        QCOMPARE(login.queryValue("channel"), channel);
        QCOMPARE(login.queryValue("versionType"), QStringLiteral("personal"));
        // The percent-encoded plain password must not appear anywhere in the raw query either.
        QVERIFY(!login.rawQuery.contains("pa%20ss"));

        // The home shell replacing the root is the sign that the login was accepted.
        QVERIFY(Ui::waitFor([&] { return qobject_cast<HomeTabVC*>(root()) != nullptr; }));
        QCOMPARE(Ui::toastText(), QStringLiteral("登录成功"));
        QCOMPARE(Session::current().customerNumber(), custNo);
        QCOMPARE(Session::current().sideMenuUser().value("userName").toString(), custNo);
        QCOMPARE(Session::current().sideMenuUsers().value("msg").toString(), QStringLiteral("登录成功"));
        QCOMPARE(YMUtil::lastCustNo(), custNo);

        // After the login a cid update carries the chosen customer number and the stored MDV-CID
        // value.
        QVERIFY(server.waitForRequest("GET", "action=updateCid"));
        const auto cid = server.lastRequest("GET", "action=updateCid");
        QCOMPARE(cid.queryValue("userName"), custNo);
        QCOMPARE(cid.queryValue("cid"), QStringLiteral("cid-77"));
        Ui::processEvents();
        // The landing screen is deleted once the shell takes over.
        QVERIFY(screen.isNull());
        QVERIFY(!Ui::progressShown());

        // nothing new about the password was stored
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray storedAfter = file.readAll();
        // The plain password may already sit in the file from setObject above, so counts before
        // and after are compared rather than its absence.
        QCOMPARE(storedAfter.count("pa ss&word"), storedBefore.count("pa ss&word"));
        QVERIFY(!storedAfter.contains(digestOf("pa ss&word").toLatin1()));
    }

    void anOddAutomaticLoginReply_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("opensShell");
        QTest::newRow("refused") << QByteArray(R"({"success":0,"error":4120})") << false;
        QTest::newRow("not JSON") << QByteArray("<html/>") << false;
        QTest::newRow("a list") << QByteArray(R"([1])") << false;
        // a success without user records opens the shell with an empty customer number
        QTest::newRow("success without users")
            << QByteArray(R"({"success":1,"msg":null,"user1":null})") << true;
    }
    void anOddAutomaticLoginReply() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, opensShell);
        // Channel 1 makes the login look for user1.
        platform::UserDefaults::standard().setObject("1", "channel-key");
        server.queueReply("GET", "action=login", CannedReply::json(reply));
        landing()->autoLogin();
        QVERIFY(server.waitForRequest("GET", "action=login"));
        QVERIFY(testsupport::TestEnvironment::settle());
        Ui::processEvents(5);
        if (opensShell) {
            QVERIFY(qobject_cast<HomeTabVC*>(root()));
            QVERIFY(Session::current().customerNumber().isEmpty());
            QVERIFY(Ui::toastText().isEmpty());
        } else {
            QVERIFY(landing());
            QVERIFY(landing()->view()->isVisible());
            // A reply that does not open the shell must also never lead to a cid update.
            QCOMPARE(server.requestCount("GET", "action=updateCid"), 0);
        }
    }
};

QTEST_MAIN(LandingTest)
#include "tst_landing.moc"
