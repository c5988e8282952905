// Registration and password reset as a person meets them: the phone and SMS-code step with its code request
// and 60-second button on the clock, the refusals, the registration's password step and agreement, and the
// reset's two passwords; what the server receives and what the person reads.
#include "account/AccountScreens.h"
#include "core/YMUIUtil.h"
#include "account/login/MDVLoginMainViewController.h"
#include "account/register/CDVerifyButton.h"
#include "account/register/MDVAgreeVC.h"
#include "account/register/MDVForgetPassSecondVC.h"
#include "account/register/MDVRegisterPassViewController.h"
#include "account/register/MDVRegisterViewController.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Toast.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"
#include "testserver/demo/DemoServer.h"
#include "testserver/demo/DemoState.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QtTest>

#include <memory>

using testserver::CannedReply;
using testsupport::Ui;

namespace {

// Walks registration and password reset from the shared code step, presented over a bare root
// screen in a 320x568 window, against a TestServer whose queued replies answer each request. A
// message handler installed in initTestCase copies every log line into g_log so tests can check
// the SMS code never appears there, and digestOf rebuilds the password digest the screens must
// send. requestCode and reachSecondStep chain: a test opens the step, asks for a code, types it
// and taps next to reach MDVRegisterPassViewController or MDVForgetPassSecondVC.
// platform::Clock::advanceSeconds drives the 60-second countdown without real waiting.
const QString kPhone = QStringLiteral("13900139000");
const QString kCode = QStringLiteral("274913");

QStringList g_log;
QtMessageHandler g_previous = nullptr;
// Records the message, then passes it on to the handler that was installed before, so output still
// appears as usual.
void captureLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_log.append(message);
    if (g_previous)
        g_previous(type, context, message);
}

QString digestOf(const QString& text) {
    // The MD5 of the UTF-8 bytes as 32 uppercase hex characters, so passwords with spaces or emoji
    // are digested over their UTF-8 form.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

CannedReply reply(const QByteArray& body, int status = 200) {
    return CannedReply::json(body, status);
}

} // namespace

class RegisterTest : public QObject {
    Q_OBJECT

    testserver::TestServer server;
    // Replaced by each open and dropped by cleanup, or earlier by the demo test while its server
    // is still alive.
    std::unique_ptr<platform::Window> window;
    MDVRegisterViewController* step = nullptr;

    // The code step presented over a plain screen, as the landing and login screens present it.
    void open(const QString& title) {
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        auto* root = new platform::ViewController;
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // dynamic_cast yields nullptr if makeRegisterCodeStep returns another kind of screen;
        // QVERIFY then leaves open with step null.
        step = dynamic_cast<MDVRegisterViewController*>(makeRegisterCodeStep(title));
        QVERIFY(step);
        root->presentViewController(step, false);
        Ui::processEvents();
    }

    // The toast read, it goes before the next step (a person's next tap would close it on its way).
    void closeToast() {
        // Closed directly instead of waiting for it to fade, and checked empty so the next toast
        // read is the next step's own.
        platform::Toast::shared().close();
        QVERIFY(Ui::toastText().isEmpty());
    }

    bool settle() { return testsupport::TestEnvironment::settle(); }

    // Types the number, asks for the code and lets the server answer it.
    void requestCode(const QString& phone, const QByteArray& answer, int status = 200) {
        // Queued before the tap so the code request is answered with this body and status; the
        // path keeps its trailing question mark, as the request path is matched with it.
        server.queueReply("GET", "system/captchas?", reply(answer, status));
        QVERIFY(Ui::type(step->phoneNum(), phone));
        QVERIFY(Ui::tap(step->sendMessageCode()));
        QVERIFY(server.waitForRequest("GET", "system/captchas?"));
        // Settles so the reply has been handled, the countdown started or the refusal shown,
        // before the caller asserts.
        QVERIFY(settle());
    }

    // Goes through the code step to its second step.
    template <typename Step>
    Step* reachSecondStep(const QString& title) {
        open(title);
        // A reply with success 1 carrying kCode, so typing kCode afterwards matches the code the
        // step received.
        requestCode(kPhone, "{\"success\":1,\"captcha\":\"" + kCode.toUtf8() + "\"}");
        Ui::type(step->messageCode(), kCode);
        Ui::tap(step->nextButton());
        Ui::processEvents();
        // Type and tap results are not checked here; a next step that is missing or of another
        // type comes back as nullptr, which the caller QVERIFYs.
        return qobject_cast<Step*>(step->nextStep());
    }

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        registerAccountScreens();
        QVERIFY(server.listen());
        // Installed once for the suite, keeping the previous handler so captureLog can forward to
        // it.
        g_previous = qInstallMessageHandler(captureLog);
    }
    void init() {
        testsupport::TestEnvironment::resetCase();
        // Every case starts pointed at this server with no queued replies, no recorded requests
        // and an empty log; the demo test points elsewhere on its own.
        testsupport::TestEnvironment::pointAt(server);
        server.clearReplies();
        server.clearRequests();
        g_log.clear();
    }
    void cleanup() {
        // Pending work settles before the window and its screens are dropped.
        settle();
        window.reset();
        step = nullptr;
        Ui::processEvents();
    }

    void codeRequestCountdownAndNextStep_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("nextStep");
        // Registration asks for its code with type "1" and leads to the password step; reset uses
        // type "2" and leads to the two-password step.
        QTest::newRow("registration") << "注册" << "1" << "MDVRegisterPassViewController";
        QTest::newRow("reset") << "忘记密码" << "2" << "MDVForgetPassSecondVC";
    }
    void codeRequestCountdownAndNextStep() {
        QFETCH(QString, title);
        QFETCH(QString, type);
        QFETCH(QString, nextStep);
        open(title);
        QCOMPARE(Ui::byName<QLabel>(step->view(), "titleLabel")->text(), title);
        // The phone field and code button sit side by side at fixed positions in the 320-wide
        // window: field from x 30 to 185, button from 200 to 290.
        QCOMPARE(step->phoneNum()->geometry(), QRect(30, 104, 155, 40));
        QCOMPARE(step->sendMessageCode()->geometry(), QRect(200, 104, 90, 40));
        QCOMPARE(step->sendMessageCode()->currentTitle(), QStringLiteral("发送验证码"));

        requestCode(kPhone, "{\"success\":1,\"captcha\":\"" + kCode.toUtf8() + "\"}");
        const testserver::RecordedRequest sent = server.lastRequest("GET", "system/captchas?");
        QCOMPARE(sent.queryValue("userName"), kPhone);
        QCOMPARE(sent.queryValue("type"), type);
        // The code request carries only the number and the type; no captcha goes with it.
        QVERIFY(!sent.hasFormKey("captcha"));
        // The code the server sends back never reaches a log line.
        QVERIFY(!g_log.join('\n').contains(kCode));

        CDVerifyButton* button = step->sendMessageCode();
        // Right after a code arrives the button is disabled and counts down from 60: one second
        // gives 59, 58 more give 1 while it is still disabled, and the last second re-enables it
        // with its first title.
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->currentTitle(), QStringLiteral("还剩60秒"));
        platform::Clock::advanceSeconds(1);
        QCOMPARE(button->currentTitle(), QStringLiteral("还剩59秒"));
        platform::Clock::advanceSeconds(58);
        QCOMPARE(button->currentTitle(), QStringLiteral("还剩1秒"));
        QVERIFY(!button->isEnabled());
        platform::Clock::advanceSeconds(1);
        QVERIFY(button->isEnabled());
        QCOMPARE(button->currentTitle(), QStringLiteral("发送验证码"));

        // The number changed after the code came: the next step gets the new number with the kept code.
        const QString otherPhone = QStringLiteral("13700137000");
        step->phoneNum()->clear();
        QVERIFY(Ui::type(step->phoneNum(), otherPhone));
        QVERIFY(Ui::type(step->messageCode(), kCode));
        QVERIFY(Ui::tap(step->nextButton()));
        Ui::processEvents();
        auto* second = qobject_cast<AccountPasswordStep*>(step->nextStep());
        QVERIFY(second);
        QCOMPARE(second->objectName(), nextStep);
        QCOMPARE(step->presentedViewController(), second);
        // The second step takes the number typed last and the code typed, not the number the code
        // was requested for.
        QCOMPARE(second->phoneNumStr(), otherPhone);
        QCOMPARE(second->messageCodeStr(), kCode);

        // Back on the second step returns to the code step.
        QVERIFY(Ui::tap(Ui::byName(second->view(), "backButton")));
        Ui::processEvents();
        QVERIFY(!step->presentedViewController());
    }

    void codeStepRefusesBadInput_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("askCode");
        QTest::addColumn<QString>("toast");
        // Sending a code checks only the number: empty, ten digits, a letter, or a first digit
        // other than 1. Next checks the number first, then the code, then the number's format, and
        // refuses a code when none has come from the server yet.
        QTest::newRow("send without number") << "" << "" << true << "请输入手机号码";
        QTest::newRow("send short number") << "1390013900" << "" << true << "手机号码格式不正确";
        QTest::newRow("send number with letters") << "1390013900a" << "" << true << "手机号码格式不正确";
        QTest::newRow("send number not starting with 1") << "23900139000" << "" << true << "手机号码格式不正确";
        QTest::newRow("next without number") << "" << kCode << false << "请输入手机号码";
        QTest::newRow("next without code") << kPhone << "" << false << "验证码不能为空";
        QTest::newRow("next with bad number") << "139001390" << kCode << false << "手机号码格式不正确";
        QTest::newRow("next before any code came") << kPhone << kCode << false << "请输入正确的验证码";
    }
    void codeStepRefusesBadInput() {
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(bool, askCode);
        QFETCH(QString, toast);
        open("注册");
        if (!phone.isEmpty())
            QVERIFY(Ui::type(step->phoneNum(), phone));
        if (!code.isEmpty())
            QVERIFY(Ui::type(step->messageCode(), code));
        // The static_cast gives both branches of the conditional one pointer type, as the button
        // types differ.
        QVERIFY(Ui::tap(askCode ? static_cast<QWidget*>(step->sendMessageCode()) : step->nextButton()));
        Ui::processEvents();
        QCOMPARE(Ui::toastText(), toast);
        // No row reaches the server: each refusal happens on the device.
        QVERIFY(server.requests().isEmpty());
        QVERIFY(!step->presentedViewController());
    }

    void wrongCodeStaysOnTheStep() {
        open("注册");
        requestCode(kPhone, "{\"success\":1,\"captcha\":\"" + kCode.toUtf8() + "\"}");
        QVERIFY(Ui::type(step->messageCode(), "111111"));
        QVERIFY(Ui::tap(step->nextButton()));
        QCOMPARE(Ui::toastText(), QStringLiteral("请输入正确的验证码"));
        QVERIFY(!step->presentedViewController());
        // Only the earlier code request was sent; the wrong code is refused on the device.
        QCOMPARE(server.requests().size(), 1);
    }

    void phoneFieldStopsAtElevenDigits() {
        open("注册");
        // Twelve digits are typed and only the first eleven are kept.
        QVERIFY(Ui::type(step->phoneNum(), "139001390001"));
        QCOMPARE(step->phoneNum()->text(), QStringLiteral("13900139000"));
    }

    // Registration and reset take digits only in the phone field, so the code request carries nothing else.
    void phoneFieldTakesDigitsOnly_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        for (const char* title : {"注册", "忘记密码"}) {
            QTest::newRow(QByteArray(title) + ": blanks and signs")
                << QString(title) << QStringLiteral("+139 0013-9000") << kPhone;
            QTest::newRow(QByteArray(title) + ": letters and Chinese")
                << QString(title) << QStringLiteral("139ab00中139000") << kPhone;
            QTest::newRow(QByteArray(title) + ": full-width digits")
                << QString(title) << QStringLiteral("１３９") << QString();
        }
    }
    void phoneFieldTakesDigitsOnly() {
        QFETCH(QString, title);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        open(title);
        QVERIFY(Ui::type(step->phoneNum(), typed));
        QCOMPARE(step->phoneNum()->text(), kept);
        if (kept.isEmpty())
            return;
        server.queueReply("GET", "system/captchas?", reply("{\"success\":1,\"captcha\":\"" + kCode.toUtf8() + "\"}"));
        QVERIFY(Ui::tap(step->sendMessageCode()));
        QVERIFY(server.waitForRequest("GET", "system/captchas?"));
        // The number sent is exactly the digits the field kept.
        QCOMPARE(server.lastRequest("GET", "system/captchas?").queryValue("userName"), kept);
    }

    void codeRequestRefusals_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        // Known error codes map to their own toasts, and 4300 is matched when sent as a string
        // too. An unknown code or a JSON list shows nothing, and an HTTP 500 or a body that is not
        // JSON shows the network failure text.
        QTest::newRow("4120") << QByteArray("{\"success\":0,\"error\":4120}") << 200 << "密码错误";
        QTest::newRow("4000") << QByteArray("{\"success\":0,\"error\":4000}") << 200 << "消息格式错误";
        QTest::newRow("4110") << QByteArray("{\"success\":0,\"error\":4110}") << 200 << "该号码尚未注册";
        QTest::newRow("4130") << QByteArray("{\"success\":0,\"error\":4130}") << 200 << "验证码不匹配";
        QTest::newRow("4140") << QByteArray("{\"success\":0,\"error\":4140}") << 200 << "账户已注册";
        QTest::newRow("4300") << QByteArray("{\"success\":0,\"error\":\"4300\"}") << 200 << "登录超时";
        QTest::newRow("other code") << QByteArray("{\"success\":0,\"error\":4999}") << 200 << "";
        QTest::newRow("a list") << QByteArray("[1,2]") << 200 << "";
        QTest::newRow("server error") << QByteArray("{}") << 500 << YMUIUtil::networkFailureText();
        QTest::newRow("not json") << QByteArray("<html>") << 200 << YMUIUtil::networkFailureText();
    }
    void codeRequestRefusals() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, toast);
        open("注册");
        requestCode(kPhone, answer, status);
        QCOMPARE(Ui::toastText(), toast);
        // After any refusal the button stays enabled with its first title, no countdown runs, and
        // the step holds no code to compare against.
        QVERIFY(step->sendMessageCode()->isEnabled());
        QVERIFY(step->validateCode().isEmpty());
        QCOMPARE(step->sendMessageCode()->currentTitle(), QStringLiteral("发送验证码"));
    }

    void registrationSendsNumberDigestAndCode_data() {
        QTest::addColumn<QString>("password");
        // A one-character password and one with spaces and an emoji must both arrive as digestOf
        // of what was typed.
        QTest::newRow("one character") << "a";
        QTest::newRow("spaces and emoji") << QStringLiteral("my pass 😀");
    }
    void registrationSendsNumberDigestAndCode() {
        QFETCH(QString, password);
        auto* pass = reachSecondStep<MDVRegisterPassViewController>("注册");
        QVERIFY(pass);
        // The agreement starts accepted on the password step.
        QVERIFY(pass->agreeButton()->isSelected());
        server.queueReply("POST", "users/user?", reply("{\"success\":1}"));
        QVERIFY(Ui::type(pass->passTextField(), password));
        QVERIFY(Ui::tap(pass->registerButton()));
        QVERIFY(server.waitForRequest("POST", "users/user?"));
        QVERIFY(settle());
        const testserver::RecordedRequest sent = server.lastRequest("POST", "users/user?");
        QCOMPARE(sent.formValue("userName"), kPhone);
        QCOMPARE(sent.formValue("password"), digestOf(password));
        QCOMPARE(sent.formValue("captcha"), kCode);
        // The profile wizard's first screen follows, above the password step.
        QVERIFY(Ui::waitFor([&] { return pass->presentedViewController() != nullptr; }));
        QCOMPARE(pass->presentedViewController()->objectName(), QStringLiteral("PerfectMyInfoFirstVC"));
        QVERIFY(!g_log.join('\n').contains(kCode));
    }

    void registrationInputAndRefusal() {
        auto* pass = reachSecondStep<MDVRegisterPassViewController>("注册");
        QVERIFY(pass);
        QVERIFY(Ui::tap(pass->registerButton()));
        // An empty password is refused first, before the agreement is checked.
        QCOMPARE(Ui::toastText(), QStringLiteral("请输入密码"));
        closeToast();

        QVERIFY(Ui::type(pass->passTextField(), "secret"));
        // Tapping the agreement toggles it off, and registering without it is refused on the
        // device, so no POST is sent.
        QVERIFY(Ui::tap(pass->agreeButton()));
        QVERIFY(!pass->agreeButton()->isSelected());
        QVERIFY(Ui::tap(pass->registerButton()));
        QCOMPARE(Ui::toastText(), QStringLiteral("请同意注册协议"));
        QCOMPARE(server.requestCount("POST", "users/user?"), 0);
        closeToast();

        // A second tap accepts it again, so the next tap on register reaches the server and its
        // refusal.
        QVERIFY(Ui::tap(pass->agreeButton()));
        server.queueReply("POST", "users/user?", reply("{\"success\":0,\"error\":4130}"));
        QVERIFY(Ui::tap(pass->registerButton()));
        QVERIFY(server.waitForRequest("POST", "users/user?"));
        QVERIFY(settle());
        QCOMPARE(Ui::toastText(), QStringLiteral("验证码不匹配"));
        QVERIFY(!pass->presentedViewController());
        // A refused registration leaves the person on the password step with nothing presented
        // over it.
        QVERIFY(pass->view()->isVisible());
    }

    void agreementPageShowsTheTerms() {
        auto* pass = reachSecondStep<MDVRegisterPassViewController>("注册");
        QVERIFY(pass);
        QVERIFY(Ui::tapText(pass->view(), "注册协议"));
        Ui::processEvents();
        auto* agree = qobject_cast<MDVAgreeVC*>(pass->agreeVC());
        QVERIFY(agree);
        QCOMPARE(pass->presentedViewController(), agree);
        // The terms fill the 320x568 window with a 5-pixel margin at each side below y 74: 5 plus
        // 310 leaves 5 on the right, and 74 plus 494 reaches 568.
        QCOMPARE(agree->webView()->geometry(), QRect(5, 74, 310, 494));
        QVERIFY(server.waitForRequest("GET", "/sc/common/html/policy_msg.html", 30000));
        QVERIFY(Ui::tap(Ui::byName(agree->view(), "backButton")));
        Ui::processEvents();
        QVERIFY(!pass->presentedViewController());
    }

    void resetRefusesBadInput_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("toast");
        // Either field empty gives the same toast; "secret " with a trailing space counts as
        // different from "secret".
        QTest::newRow("both empty") << "" << "" << "密码不能为空";
        QTest::newRow("repeat empty") << "secret" << "" << "密码不能为空";
        QTest::newRow("first empty") << "" << "secret" << "密码不能为空";
        QTest::newRow("different") << "secret" << "secret " << "两次输入密码不一致";
    }
    void resetRefusesBadInput() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, toast);
        auto* reset = reachSecondStep<MDVForgetPassSecondVC>("忘记密码");
        QVERIFY(reset);
        if (!first.isEmpty())
            QVERIFY(Ui::type(reset->passTextField(), first));
        if (!second.isEmpty())
            QVERIFY(Ui::type(reset->surePassTextField(), second));
        QVERIFY(Ui::tap(reset->sureButton()));
        QCOMPARE(Ui::toastText(), toast);
        QCOMPARE(server.requestCount("PUT", "users/userInfo/password"), 0);
    }

    void resetSendsAndOpensTheLogin() {
        auto* reset = reachSecondStep<MDVForgetPassSecondVC>("忘记密码");
        QVERIFY(reset);
        const QString password = QStringLiteral("new pass 😀");
        QVERIFY(Ui::type(reset->passTextField(), password));
        QVERIFY(Ui::type(reset->surePassTextField(), password));

        // The first attempt is refused with the code mismatch and stays on the step; the same
        // fields are then sent again.
        server.queueReply("PUT", "users/userInfo/password", reply("{\"success\":0,\"error\":4130}"));
        QVERIFY(Ui::tap(reset->sureButton()));
        QVERIFY(server.waitForRequest("PUT", "users/userInfo/password"));
        QVERIFY(settle());
        QCOMPARE(Ui::toastText(), QStringLiteral("验证码不匹配"));
        QVERIFY(!reset->presentedViewController());
        closeToast();

        // Cleared so the request checked below is the second attempt's.
        server.clearRequests();
        server.queueReply("PUT", "users/userInfo/password", reply("{\"success\":1}"));
        QVERIFY(Ui::tap(reset->sureButton()));
        QVERIFY(server.waitForRequest("PUT", "users/userInfo/password"));
        QVERIFY(settle());
        const testserver::RecordedRequest sent = server.lastRequest("PUT", "users/userInfo/password");
        QCOMPARE(sent.formValue("userName"), kPhone);
        QCOMPARE(sent.formValue("password"), digestOf(password));
        QCOMPARE(sent.formValue("captcha"), kCode);
        auto* login = qobject_cast<MDVLoginMainViewController*>(reset->loginMainVC());
        QVERIFY(login);
        QCOMPARE(reset->presentedViewController(), login);
        // Unlike the login screen shown after logout, this one keeps a visible back button.
        QVERIFY(login->backButton()->isVisible());
    }

    // Against the demo server, as a person following the README: a new number registers and the demo
    // account resets its password with the fixed code the README names, typed by hand; the account then
    // takes the password typed.
    void theDemoTakesItsNamedCode_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("phone");
        QTest::newRow("registration") << "注册" << "13911113333";
        QTest::newRow("reset") << "忘记密码" << "13800138000";
    }
    void theDemoTakesItsNamedCode() {
        QFETCH(QString, title);
        QFETCH(QString, phone);
        testserver::demo::DemoServer demo;
        // The demo server owns its own state; pointing the environment at it replaces the
        // TestServer set in init for this test only.
        QVERIFY(demo.listen(0));
        testsupport::TestEnvironment::pointAt(demo.server());
        open(title);
        QVERIFY(Ui::type(step->phoneNum(), phone));
        QVERIFY(Ui::tap(step->sendMessageCode()));
        // Waits until the step holds a code from the demo before typing the fixed code by hand.
        QVERIFY(Ui::waitFor([&] { return !step->validateCode().isEmpty(); }));
        QVERIFY(settle());
        QVERIFY(Ui::type(step->messageCode(), "888888"));
        QVERIFY(Ui::tap(step->nextButton()));
        platform::ViewController* done = nullptr;
        // The code step leads to whichever second step the title chose; each is filled with the
        // same password and confirmed.
        if (auto* pass = qobject_cast<MDVRegisterPassViewController*>(step->nextStep())) {
            QVERIFY(Ui::type(pass->passTextField(), "demo pass"));
            QVERIFY(Ui::tap(pass->registerButton()));
            done = pass;
        } else if (auto* reset = qobject_cast<MDVForgetPassSecondVC*>(step->nextStep())) {
            QVERIFY(Ui::type(reset->passTextField(), "demo pass"));
            QVERIFY(Ui::type(reset->surePassTextField(), "demo pass"));
            QVERIFY(Ui::tap(reset->sureButton()));
            done = reset;
        }
        // Neither second step appeared, so the typed code was refused.
        QVERIFY2(done, "the code was not taken");
        QVERIFY(Ui::waitFor([&] { return done->presentedViewController() != nullptr; }));
        QVERIFY(settle());
        const testserver::demo::DemoAccount* account = demo.state().accountByPhone(phone);
        QVERIFY(account);
        // The demo's stored account takes the digest of the password typed, both for the new
        // number and for the reset account.
        QCOMPARE(account->passwordDigest, digestOf("demo pass"));
        // The window goes before demo leaves scope at the end of the test; cleanup then finds it
        // already dropped.
        window.reset();
        step = nullptr;
        Ui::processEvents();
    }
};

QTEST_MAIN(RegisterTest)
#include "tst_register.moc"
