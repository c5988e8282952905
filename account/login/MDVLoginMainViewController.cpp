/*
 * Runs the phone-and-password login. viewDidLoad builds the form, field edits enable or disable
 * the login button, and a tap posts the number and the password digest to loginPath with this
 * object as the network delegate. The reply is sorted into refused, failed or succeeded. Success
 * stores the user in Session, starts the day's reminders and meal energy, and signs in to the
 * messaging client, whose answer opens the tab shell and deletes this screen. m_loggingIn blocks
 * repeat taps until a failure or refusal clears it, and m_awaitingMessaging keeps the loading view
 * up until the messaging answer arrives.
 */
#include "account/login/MDVLoginMainViewController.h"

#include "account/AccountScreens.h"
#include "account/login/AccountBackground.h"
#include "account/register/AccountForm.h"
#include "account/Localization.h"
#include "chat/Chat.h"
#include "core/AppDelegate.h"
#include "core/KeyboardToolbar.h"
#include "core/MealEnergy.h"
#include "core/SecretMask.h"
#include "core/Session.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "core/reminders/TodaysReminders.h"
#include "core/tabshell/HomeTabVC.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/PersonalLog.h"
#include "platform/Screen.h"
#include "platform/Toolbar.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLogin, "mdv.account.login")

namespace {

// Typing limit for the phone field. kPhoneLength is the only length that can enable the login
// button.
constexpr int kPhoneFieldCap = 12;
constexpr int kPhoneLength = 11;

} // namespace

MDVLoginMainViewController::MDVLoginMainViewController(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("MDVLoginMainViewController"));
}

QString MDVLoginMainViewController::failureText() { return QStringLiteral("登录失败，请稍后再试"); }

// Codes not listed, including 0, fall through to an empty string, which loginRefused treats as
// nothing to show.
QString MDVLoginMainViewController::refusalText(qlonglong error) {
    // Each code on its own, in the order the server documents them.
    if (error == 4120)
        return QStringLiteral("密码错误");
    if (error == 4000)
        return QStringLiteral("消息格式错误");
    if (error == 4110)
        return QStringLiteral("该号码尚未注册");
    if (error == 4130)
        return QStringLiteral("验证码不匹配");
    if (error == 4140)
        return QStringLiteral("账户已注册");
    if (error == 4300)
        return QStringLiteral("登录超时");
    return QString();
}

void MDVLoginMainViewController::loadView() {
    // The view itself is clear; the background picture fills it.
    auto* v = new QWidget;
    v->setObjectName(QStringLiteral("MDVLoginMainViewController"));
    setView(v);
}

platform::TextField* MDVLoginMainViewController::makeField(const QString& placeholder, const QString& name) {
    auto* field = new platform::TextField(view());
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    AccountForm::styleField(field);
    // As delegate, this screen receives textFieldShouldChangeCharacters and
    // textFieldDidBeginEditing for both fields.
    field->setDelegate(this);
    // Both fields call passwordTextChanged on textEdited, so a change in either one re-evaluates
    // the button. textEdited comes from the user's typing, not from a programmatic setText.
    connect(field, &QLineEdit::textEdited, this, &MDVLoginMainViewController::passwordTextChanged);
    return field;
}

QWidget* MDVLoginMainViewController::makeLine(int y) {
    return AccountForm::addLine(view(), y);
}

void MDVLoginMainViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const QRect screen = platform::Screen::bounds();
    const int W = screen.width();
    // The background is lowered beneath all children, so making it before the widgets below does
    // not change their stacking.
    AccountBackground::fill(view());

    m_topView = new QWidget(view());
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setGeometry(0, 20, W, 44);

    m_backButton = new platform::Button(m_topView);
    m_backButton->setObjectName(QStringLiteral("backButton"));
    m_backButton->setGeometry(15, 6, 22, 22);
    m_backButton->setBackgroundImage(platform::Image::named(QStringLiteral("nav_back"), QSize(22, 22)));
    m_backButton->setBackgroundImage(platform::Image::named(QStringLiteral("nav_back_pre"), QSize(22, 22)),
                                     platform::Button::Highlighted);
    connect(m_backButton, &platform::Button::clicked, this, &MDVLoginMainViewController::backButtonAction);
    // m_typeStr is read only here, so a setTypeStr after the view loads leaves the back button as
    // it was.
    if (m_typeStr == QLatin1String("OUT"))
        m_backButton->hide();

    auto* logo =
        new platform::ImageView(platform::Image::named(QStringLiteral("ic_lgo_s"), QSize(55, 55)), view());
    logo->setObjectName(QStringLiteral("logoView"));
    // Centred horizontally: on a 375-wide screen the 55-pixel logo starts at x (375 - 55) / 2 =
    // 160.
    logo->setGeometry((W - 55) / 2, 65, 55, 55);

    m_phoneNum = makeField(QStringLiteral("禾沐安账号"), QStringLiteral("phoneNum"));
    m_phoneNum->setGeometry(30, 140, W - 60, 40);
    m_phoneNum->setKeyboardType(platform::TextField::KeyboardType::NumberPad);
    makeLine(180);

    m_password = makeField(QStringLiteral("密码"), QStringLiteral("password"));
    // The password field is 20 narrower than the phone field and ends at x W - 50. That is where
    // the forgot-password button sits, 20 wide at y 210, inside the field's 200 to 240 band.
    m_password->setGeometry(30, 200, W - 80, 40);
    m_password->setSecureTextEntry(true);
    // These hints ask input methods to hide, not store and not predict the password text.
    m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    makeLine(240);

    m_sureButton = new platform::Button(view());
    m_sureButton->setObjectName(QStringLiteral("sureButton"));
    m_sureButton->setGeometry(15, 271, W - 30, 45);
    m_sureButton->setTitle(QStringLiteral("登录"));
    m_sureButton->setTitleFontSize(15);
    // A disabled button fades its title, as the platform's buttons do.
    m_sureButton->setTitleColor(QColor(255, 255, 255, 128), platform::Button::Disabled);
    m_sureButton->setBackgroundImage(platform::Image::named(QStringLiteral("login_sure_button")));
    m_sureButton->setBackgroundImage(Tool::imageWithColor(QColor(255, 255, 255, int(0.3 * 255))),
                                     platform::Button::Highlighted);
    m_sureButton->setCornerRadius(5);
    // The button starts enabled. passwordTextChanged can disable it only after the first edit of
    // either field, and loginButtonAction checks the phone on its own.
    m_sureButton->setEnabled(true);
    connect(m_sureButton, &platform::Button::clicked, this, &MDVLoginMainViewController::loginButtonAction);

    m_forgetPassButton = new platform::Button(view());
    m_forgetPassButton->setObjectName(QStringLiteral("forgetPassButton"));
    m_forgetPassButton->setGeometry(W - 50, 210, 20, 20);
    const QPixmap question = platform::Image::named(QStringLiteral("ic_question"), QSize(20, 20));
    m_forgetPassButton->setBackgroundImage(question);
    m_forgetPassButton->setBackgroundImage(question, platform::Button::Highlighted);
    connect(m_forgetPassButton, &platform::Button::clicked, this,
            &MDVLoginMainViewController::forgetPassButtonAction);

    m_registerButton = new platform::Button(view());
    m_registerButton->setObjectName(QStringLiteral("registerButton"));
    m_registerButton->setGeometry(W - 95, 326, 80, 20);
    m_registerButton->setTitle(QStringLiteral("马上注册"));
    m_registerButton->setTitleFontSize(13);
    const QPixmap clear = Tool::imageWithColor(Qt::transparent);
    m_registerButton->setBackgroundImage(clear);
    m_registerButton->setBackgroundImage(clear, platform::Button::Highlighted);
    connect(m_registerButton, &platform::Button::clicked, this,
            &MDVLoginMainViewController::registerButtonAction);
}

void MDVLoginMainViewController::passwordTextChanged() {
    if (!m_phoneNum || !m_password || !m_sureButton)
        return;
    const int phoneLength = int(m_phoneNum->text().size());
    const bool hasPassword = !m_password->text().isEmpty();
    // Worked cases: 10 digits with a password is disabled by the second check. 11 digits with a
    // password passes both checks and is then enabled. 12 digits with a password matches none of
    // the three checks, so the button keeps its previous state. Any length without a password is
    // disabled.
    if (!hasPassword)
        m_sureButton->setEnabled(false);
    if (phoneLength <= kPhoneLength - 1)
        m_sureButton->setEnabled(false);
    if (phoneLength == kPhoneLength && hasPassword)
        m_sureButton->setEnabled(true);
}

bool MDVLoginMainViewController::textFieldShouldChangeCharacters(platform::TextField* field, int, int length,
                                                                 const QString& replacement) {
    // Typing into the phone number stops one character past a valid number; replacing a
    // selection is never limited.
    if (field && field == m_phoneNum && length == 0 && !replacement.isEmpty())
        return field->text().size() + replacement.size() <= kPhoneFieldCap;
    return true;
}

void MDVLoginMainViewController::textFieldDidBeginEditing(platform::TextField* field) {
    // Remembered so dismissKeyBoard resigns whichever field was focused last. The QPointer goes
    // null if that field is destroyed.
    m_currentTextField = field;
    doAddToolbar(field);
}

void MDVLoginMainViewController::doAddToolbar(platform::TextField* field) {
    // The toolbar's action resigns the field that is current when it is tapped, not necessarily
    // the one it was attached to.
    KeyboardToolbar::attach(field, [this] { dismissKeyBoard(); });
}

void MDVLoginMainViewController::dismissKeyBoard() {
    if (m_currentTextField)
        m_currentTextField->resignFirstResponder();
}

void MDVLoginMainViewController::loginButtonAction() {
    // One login at a time: a second tap while one is under way would open a second shell over the first.
    if (m_loggingIn)
        return;
    // Each failed check shows a localized tip and returns before m_loggingIn is set, so a
    // corrected form can be sent on the next tap.
    if (!YMUtil::validateTextField(m_phoneNum)) {
        YMUIUtil::getInstance().showTipViewAutoDis(
            Localization::text(QStringLiteral("enter_the_phone_number")));
        return;
    }
    if (!YMUtil::isValidPhone(m_phoneNum->text())) {
        YMUIUtil::getInstance().showTipViewAutoDis(Localization::text(QStringLiteral("mobile_number_error")));
        return;
    }
    m_loggingIn = true;
    const QVariantMap body =
        loginBody(m_phoneNum->text(), YMNetDataUtil::md5(m_password ? m_password->text() : QString()));
    // m_currentStr records the path for other screens to read. Replies are matched by their
    // request, not by this field.
    m_currentStr = loginPath();
    // With this object as delegate, the reply comes back through NetDoOverSuccess or
    // NetDoOverFaild.
    YMNetLib::getInstance().connectWithAction(loginPath(), QStringLiteral("POST"), {}, body, this);
}

QVariantMap MDVLoginMainViewController::loginBody(const QString& phone, const QString& passwordDigest) {
    return QVariantMap{{QStringLiteral("userName"), phone}, {QStringLiteral("password"), passwordDigest}};
}

bool MDVLoginMainViewController::isCompleteLogin(const QVariantMap& reply) {
    // All three must hold. An empty userId or patientId1 turns an otherwise successful reply into
    // a failure in NetDoOverSuccess.
    return YMNetDataUtil::isSuccess(reply) &&
           !YMNetDataUtil::textValue(reply.value(QStringLiteral("userId"))).isEmpty() &&
           !YMNetDataUtil::textValue(reply.value(QStringLiteral("patientId1"))).isEmpty();
}

void MDVLoginMainViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // The reply is logged through SecretMask::replyLogText before any filtering, so replies to
    // other requests are logged too.
    qCDebug(lcPersonal).noquote() << "获取到的数据为KKKK" << SecretMask::replyLogText(reply);
    // Replies to anything but this screen's login POST are ignored.
    if (!request.is(QStringLiteral("POST"), loginPath()))
        return;
    // A reply that is not a dictionary answers nothing the login can read: it failed like no answer did.
    if (reply.typeId() != QMetaType::QVariantMap) {
        loginFailed();
        return;
    }
    const QVariantMap map = reply.toMap();
    // A login without the account or its patient cannot open the shell: it counts as failed.
    if (!YMNetDataUtil::isSuccess(map))
        loginRefused(map);
    else if (isCompleteLogin(map))
        loginSucceeded(map);
    else
        loginFailed();
}

void MDVLoginMainViewController::NetDoOverFaild(const QVariantMap&, const NetRequest& request) {
    // Failures of other requests change nothing. A login failure clears m_loggingIn through
    // loginFailed.
    if (request.is(QStringLiteral("POST"), loginPath()))
        loginFailed();
}

void MDVLoginMainViewController::loginFailed() {
    // Clearing the flag lets loginButtonAction send again.
    m_loggingIn = false;
    YMUIUtil::getInstance().showTipViewAutoDis(failureText());
}

void MDVLoginMainViewController::loginRefused(const QVariant& reply) {
    m_loggingIn = false;
    const QVariantMap map = reply.toMap();
    // The error field is read as an integer. For example, 4110 shows the not-registered text,
    // while a code that refusalText does not list shows no tip, though the button is re-armed.
    const QString text = refusalText(YMNetDataUtil::integerValue(map.value(QStringLiteral("error"))));
    if (!text.isEmpty())
        YMUIUtil::getInstance().showTipViewAutoDis(text);
}

void MDVLoginMainViewController::loginSucceeded(const QVariantMap& reply) {
    // Signing in comes first because the reminder load, the messaging sign-in and the meal-energy
    // request below all work from Session::current().
    Session::current().signIn(reply);
    // The day's reminders of the patient signed in, at once: a new shown patient has started that load
    // already, so it is not sent twice.
    TodaysReminders::shared().loadIfStale();
    // The client hides its progress view whenever an answer has been handled (this one, the day's
    // reminders); the login is not over until the messaging client answers, so the view comes back.
    m_awaitingMessaging = true;
    // A new connection is made on each success. The flag stops it from showing the loading view
    // once openShellAfterMessagingLogin clears it, and the connection ends when this screen is
    // deleted.
    connect(&YMNetLib::getInstance(), &YMNetLib::answerHanded, this, [this] {
        if (m_awaitingMessaging)
            YMUIUtil::getInstance().showLoadingWithTitle(QStringLiteral("加载中..."));
    });
    loginPelvoxIm();
    getEnergyNum(Session::current().shownPatient().id);
}

void MDVLoginMainViewController::loginPelvoxIm() {
    const Session& session = Session::current();
    // Whatever the messaging client answers, the shell opens; the screen may be gone by then.
    QPointer<MDVLoginMainViewController> self(this);
    startChat(session.userId(), session.messagingAccount(), session.messagingPassword(),
              [self](const platform::ECError& error) {
                  if (!error.isSuccess())
                      qCWarning(lcLogin) << "messaging login failed with" << error.errorCode;
                  // Success and failure take the same path. A failed messaging login is only
                  // logged.
                  openShellAfterMessagingLogin(self);
              });
}

void MDVLoginMainViewController::openShellAfterMessagingLogin(QPointer<MDVLoginMainViewController> screen) {
    // Cleared first, so the answerHanded handler no longer brings back the loading view that is
    // hidden next.
    if (screen)
        screen->m_awaitingMessaging = false;
    YMUIUtil::getInstance().hideLoadingView();
    if (AppDelegate* app = AppDelegate::delegate()) {
        // homeView switches the app to the tab shell, and the Home tab is clicked when the shell
        // is available.
        app->homeView();
        if (HomeTabVC* shell = app->homeTabVC())
            shell->clickTab(Tab::Home);
    }
    // The screen goes with the root it was presented over; until then it must not show.
    if (screen) {
        if (screen->isViewLoaded())
            screen->view()->hide();
        // deleteLater defers destruction to the event loop, so nothing still running in this call
        // stack is destroyed under it.
        screen->deleteLater();
    }
}

void MDVLoginMainViewController::getEnergyNum(const QString& patientId) {
    // Answered after this screen may have gone: the answer is for the application, not for the screen.
    MealEnergy::request(patientId, QCoreApplication::instance(), [] {
        // The delegate is looked up when the answer arrives, and the refresh is skipped if there
        // is none.
        if (AppDelegate* app = AppDelegate::delegate())
            app->homeData();
    });
}

void MDVLoginMainViewController::presentRegisterScreen(const QString& title) {
    // Registration and password reset start from the same code step; only the title differs.
    platform::ViewController* reg = makeRegisterCodeStep(title);
    // The presented screen takes this screen's geometry, so it covers the same area.
    reg->view()->setGeometry(view()->geometry());
    // Held in a QPointer, so registerViewController() returns null once the presented screen is
    // destroyed.
    m_registerViewController = reg;
    presentViewController(reg, false);
}

void MDVLoginMainViewController::registerButtonAction() {
    presentRegisterScreen(QStringLiteral("注册"));
}

void MDVLoginMainViewController::forgetPassButtonAction() {
    presentRegisterScreen(QStringLiteral("忘记密码"));
}

void MDVLoginMainViewController::backButtonAction() {
    dismissViewController(false);
}
