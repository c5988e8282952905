/*
 * Shows the landing screen, plus an automatic sign-in over the action interface. viewDidLoad lays
 * out the logo, word mark and two buttons. Each button builds a new login or registration
 * controller, gives it this screen's geometry, presents it and keeps a QPointer to it. autoLogin
 * sends the stored phone, password digest and channel. A successful reply fills the session, opens
 * the shell, hides this screen and then sends the stored cid under the customer number. Both
 * network callbacks hide the loading view first, whatever the request.
 */
#include "account/login/MDVLoginViewController.h"

#include "account/AccountScreens.h"
#include "account/login/AccountBackground.h"
#include "account/login/MDVLoginMainViewController.h"
#include "core/AppDelegate.h"
#include "core/Session.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"

MDVLoginViewController::MDVLoginViewController(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("MDVLoginViewController"));
}

// These are the bare action names. The path actually sent is the system head built from them plus
// the encoded fields, which is why NetDoOverSuccess matches replies by prefix.
QString MDVLoginViewController::loginAction() {
    return QStringLiteral("action=login");
}
QString MDVLoginViewController::updateCidAction() {
    return QStringLiteral("action=updateCid");
}

void MDVLoginViewController::loadView() {
    // The view itself is clear; the background picture fills it.
    auto* v = new QWidget;
    v->setObjectName(QStringLiteral("MDVLoginViewController"));
    setView(v);
}

platform::Button* MDVLoginViewController::makeButton(const QString& title, const QString& name) {
    auto* button = new platform::Button(view());
    button->setObjectName(name);
    button->setTitle(title);
    button->setTitleFontSize(15);
    button->setBackgroundColor(Qt::transparent);
    button->setBackgroundImage(platform::Image::named(QStringLiteral("login_button_back")));
    button->setBackgroundImage(Tool::imageWithColor(QColor(255, 255, 255, int(0.3 * 255))),
                               platform::Button::Highlighted);
    button->setCornerRadius(5);
    return button;
}

void MDVLoginViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const QRect screen = platform::Screen::bounds();
    const int W = screen.width();
    const int H = screen.height();
    AccountBackground::fill(view());

    auto* logo =
        new platform::ImageView(platform::Image::named(QStringLiteral("ic_logo"), QSize(135, 135)), view());
    logo->setObjectName(QStringLiteral("logoView"));
    logo->setGeometry((W - 135) / 2, 75, 135, 135);

    // The mark sits 21 below bottom() because QRect::bottom() is the last row: 75 + 135 - 1 = 209,
    // so the mark starts at y 230. toRect rounds the half-pixel x and width.
    const QRectF markFrame((W - 99.5) / 2, logo->geometry().bottom() + 1 + 20, 99.5, 32);
    auto* mark =
        new platform::ImageView(platform::Image::named(QStringLiteral("ic_text"), QSize(100, 32)), view());
    mark->setObjectName(QStringLiteral("wordMarkView"));
    mark->setGeometry(markFrame.toRect());

    // Two buttons with 15-pixel margins at both sides and between them. On a 375-wide screen each
    // is (375 - 45) / 2 = 165 wide, at x 15 and 195, and both sit 94 above the bottom.
    const int buttonWidth = (W - 45) / 2;
    m_loginButton = makeButton(QStringLiteral("登录"), QStringLiteral("loginButton"));
    m_loginButton->setGeometry(15, H - 94, buttonWidth, 44);
    connect(m_loginButton, &platform::Button::clicked, this, &MDVLoginViewController::loginButtonAction);

    m_registerButton = makeButton(QStringLiteral("注册"), QStringLiteral("registerButton"));
    m_registerButton->setGeometry(15 + buttonWidth + 15, H - 94, buttonWidth, 44);
    connect(m_registerButton, &platform::Button::clicked, this,
            &MDVLoginViewController::registerButtonAction);
}

void MDVLoginViewController::loginButtonAction() {
    // A new login controller is made on every tap. m_loginMainVC tracks only the latest, and
    // becomes null once that controller is destroyed, as happens after it opens the shell.
    auto* login = new MDVLoginMainViewController;
    login->view()->setGeometry(view()->geometry());
    m_loginMainVC = login;
    presentViewController(login, false);
}

void MDVLoginViewController::registerButtonAction() {
    platform::ViewController* reg = makeRegisterCodeStep(QStringLiteral("注册"));
    reg->view()->setGeometry(view()->geometry());
    m_registerViewController = reg;
    presentViewController(reg, false);
}

void MDVLoginViewController::autoLogin() {
    const auto& defaults = platform::UserDefaults::standard();
    const QString channel = defaults.stringForKey(QStringLiteral("channel-key"));
    const QString phone = defaults.stringForKey(QStringLiteral("IM-PHONE"));
    const QString password = defaults.stringForKey(QStringLiteral("IM-PASS"));
    // Like every other sign-in, the password travels as its digest only.
    const QString digest = password.isEmpty() ? QString() : YMNetDataUtil::md5(password);
    // The action string carries everything: the system head for the action, then the query of user
    // name, digest and channel. No body is sent.
    const QString action = YMNetDataUtil::formateSysHeadWithAction(loginAction()) +
                           YMNetDataUtil::formateQuery({{QStringLiteral("userName"), phone},
                                                        {QStringLiteral("password"), digest},
                                                        {QStringLiteral("channel"), channel}});
    m_currentStr = loginAction();
    YMNetLib::getInstance().connectWithActionWithParam(action, QVariant(), this, true);
}

void MDVLoginViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    YMUIUtil::getInstance().hideLoadingView();
    // Only an ACTION whose path begins with the login head counts. Any other reply, and a login
    // that is not a success, only hides the loading view.
    const bool isLogin = request.method == QLatin1String("ACTION") &&
                         request.path.startsWith(YMNetDataUtil::formateSysHeadWithAction(loginAction()));
    if (!isLogin || !YMNetDataUtil::isSuccess(reply))
        return;
    autoLoginSucceeded(reply.toMap());
}

void MDVLoginViewController::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().hideLoadingView();
}

void MDVLoginViewController::autoLoginSucceeded(const QVariantMap& reply) {
    // A system message in the reply, if there is one, is shown as a tip before anything else.
    const QString message = YMNetDataUtil::textValue(YMNetDataUtil::getSysMsg(reply));
    if (!message.isEmpty())
        YMUIUtil::getInstance().showTipViewAutoDis(message);

    const QString channel = platform::UserDefaults::standard().stringForKey(QStringLiteral("channel-key"));
    // A stored channel of 1 reads the user from user1; any other value reads user2.
    const QString userKey =
        YMNetDataUtil::integerValue(channel) == 1 ? QStringLiteral("user1") : QStringLiteral("user2");
    const QVariantMap user = reply.value(userKey).toMap();
    const QString custNo = YMNetDataUtil::textValue(user.value(QStringLiteral("userName")));

    Session& session = Session::current();
    // The whole reply becomes the side menu's user list and the chosen user becomes its current
    // one. The customer number is also kept as the last one used.
    session.setSideMenuUsers(reply);
    session.setSideMenuUser(user);
    session.setCustomerNumber(custNo);
    YMUtil::setLastCustNo(custNo);

    if (AppDelegate* app = AppDelegate::delegate())
        app->homeView();
    // The shell replaced this screen as the window's root; it goes once this reply is handled.
    if (isViewLoaded())
        view()->hide();

    // The cid update is sent only after the shell has opened, under the customer number of the
    // user just chosen. The stored cid is sent as it is, even when empty.
    const QString cid = platform::UserDefaults::standard().stringForKey(QStringLiteral("MDV-CID"));
    const QString action =
        YMNetDataUtil::formateSysHeadWithAction(updateCidAction()) +
        YMNetDataUtil::formateQuery({{QStringLiteral("userName"), custNo}, {QStringLiteral("cid"), cid}});
    m_currentStr = updateCidAction();
    YMNetLib::getInstance().connectWithActionWithParam(action, QVariant(), this, true);
}
