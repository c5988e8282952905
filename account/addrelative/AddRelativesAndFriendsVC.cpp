/*
 * Builds the relative form below a custom header, then runs a two-step request chain. Confirming
 * posts the name, the phone and the session user to followPath(), and NetDoOverSuccess routes the
 * answer by method and path. A 404 error raises an alert whose confirm posts the same body, read
 * afresh from the fields, to createPath(). A created account opens PerfectMyInfoSexVC typed
 * "FRIEND" with the reply map; other follow outcomes show a tip and pop back, or leave the screen
 * as it is.
 */
#include "account/addrelative/AddRelativesAndFriendsVC.h"

#include "account/register/AccountForm.h"
#include "account/wizard/PerfectMyInfoSexVC.h"
#include "core/Events.h"
#include "core/SecretMask.h"
#include "core/Session.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "platform/AddressBookPicker.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PersonalLog.h"
#include "platform/Screen.h"
#include "platform/TextField.h"

#include <QLabel>

namespace {
// Draws the rounded outline of one form row. WA_StyledBackground lets the style sheet paint on a
// plain QWidget, and the box ignores the mouse so it never takes a tap meant for the field.
QWidget* box(QWidget* parent, const QRect& frame) {
    auto* b = new QWidget(parent);
    b->setAttribute(Qt::WA_StyledBackground);
    b->setAttribute(Qt::WA_TransparentForMouseEvents);
    b->setStyleSheet(QStringLiteral("border:1px solid #656D78;border-radius:5px;background:transparent;"));
    b->setGeometry(frame);
    return b;
}
} // namespace

AddRelativesAndFriendsVC::AddRelativesAndFriendsVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("AddRelativesAndFriendsVC"));
}

void AddRelativesAndFriendsVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("亲情账号"));
    setTitle(QStringLiteral("亲情账号"));
    initTopView();
    initForm();
}

// Runs on both viewWillAppear and viewDidAppear; with the navigation bar hidden, the title bar and
// back button built in initTopView take its place.
void AddRelativesAndFriendsVC::hideBars() {
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
}

void AddRelativesAndFriendsVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    hideBars();
}

void AddRelativesAndFriendsVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    hideBars();
}

void AddRelativesAndFriendsVC::initTopView() {
    // All geometry is in fixed points from the top: the 276-high header, then rows at 291, 346 and
    // 401, each 40 high with a 15-point gap.
    const int W = platform::Screen::bounds().width();
    m_topView = new QWidget(view());
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setGeometry(0, 0, W, 276);
    auto* background = new platform::ImageView(platform::Image::named(QStringLiteral("person_bg"), QSize(W, 276)), m_topView);
    background->setGeometry(0, 0, W, 276);

    auto* titleBar = new QWidget(m_topView);
    titleBar->setGeometry(0, 0, W, 64);
    auto* title = new QLabel(QStringLiteral("个人中心"), titleBar);
    title->setGeometry(0, 40, W, 20);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color:white;background:transparent;font-size:18px;"));
    platform::Button* back = AccountForm::addBackButton(titleBar, QPoint(20, 40));
    connect(back, &platform::Button::clicked, this, [this] { navigationBack(); });

    auto* avatar = new platform::ImageView(platform::Image::named(QStringLiteral("user_man"), QSize(120, 120)), m_topView);
    avatar->setGeometry((W - 120) / 2, 94, 120, 120);
    auto* label = new QLabel(QStringLiteral("用户"), m_topView);
    label->setGeometry(0, 236, W, 20);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:#FFFFFF;background:transparent;font-size:15px;"));
}

platform::TextField* AddRelativesAndFriendsVC::makeField(const QRect& frame, const QString& placeholder,
                                                        const QString& name) {
    auto* field = new platform::TextField(view());
    field->setObjectName(name);
    field->setGeometry(frame);
    field->setPlaceholderText(placeholder);
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("background:transparent;font-size:17px;"));
    field->setDelegate(this);
    return field;
}

void AddRelativesAndFriendsVC::initForm() {
    const int W = platform::Screen::bounds().width();
    box(view(), QRect(15, 291, W - 30, 40));
    m_nameField = makeField(QRect(30, 291, W - 60, 40), QStringLiteral("请输入称谓"), QStringLiteral("nameField"));
    // m_nameStr must already hold the name, set through setNameStr by makeAddRelativeScreen; a
    // later setNameStr does not reach the field.
    m_nameField->setText(m_nameStr);
    box(view(), QRect(15, 346, W - 30, 40));
    // The phone field stops 29 points short of the name field to leave room for the address-book
    // button. On a 375-wide screen the field spans x 30 to 316, the button 326 to 345, and the box
    // ends at 360.
    m_phoneField = makeField(QRect(30, 346, W - 89, 40), QStringLiteral("亲友手机号"), QStringLiteral("phoneField"));
    m_phoneField->setKeyboardType(platform::TextField::KeyboardType::NumberPad);

    m_phoneButton = new platform::Button(view());
    m_phoneButton->setObjectName(QStringLiteral("phoneButton"));
    m_phoneButton->setGeometry(W - 49, 356, 19, 20);
    const QPixmap book = platform::Image::named(QStringLiteral("ic_phoneuer"), QSize(19, 20));
    m_phoneButton->setBackgroundImage(book);
    m_phoneButton->setBackgroundImage(book, platform::Button::Highlighted);
    connect(m_phoneButton, &platform::Button::clicked, this, &AddRelativesAndFriendsVC::phoneButtonAction);

    m_sureButton = new platform::Button(view());
    m_sureButton->setObjectName(QStringLiteral("sureButton"));
    m_sureButton->setGeometry(15, 401, W - 30, 40);
    m_sureButton->setTitle(QStringLiteral("确定"));
    m_sureButton->setTitleColor(Qt::white);
    m_sureButton->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#15BEEE"))));
    m_sureButton->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#18A6ED"))),
                                     platform::Button::Highlighted);
    m_sureButton->setCornerRadius(20);
    connect(m_sureButton, &platform::Button::clicked, this, &AddRelativesAndFriendsVC::sureButtonAction);
}

bool AddRelativesAndFriendsVC::textFieldShouldChangeCharacters(platform::TextField* field, int, int length,
                                                               const QString& replacement) {
    // Only insertions into the phone field are checked, and a paste is judged whole: nine digits
    // plus a pasted "123" would make twelve, so the paste is refused outright rather than cut to
    // eleven.
    if (!field || field != m_phoneField)
        return true;
    // Typing stops at eleven digits; replacing a selection is never limited.
    if (length == 0 && !replacement.isEmpty())
        return field->text().size() + replacement.size() <= kPhoneLength;
    return true;
}

void AddRelativesAndFriendsVC::phoneButtonAction() {
    // The picker answers later, so the guarded pointer drops the answer if the screen is gone by
    // then; an empty value is ignored too.
    QPointer<AddRelativesAndFriendsVC> self(this);
    platform::AddressBookPicker::pick(this, [self](const platform::Contact& contact, const QString& value) {
        if (self && !value.isEmpty())
            self->contactPicked(contact, value);
    });
}

void AddRelativesAndFriendsVC::contactPicked(const platform::Contact& contact, const QString& value) {
    // The name is replaced even when the number turns out to have no digits.
    if (m_nameField)
        m_nameField->setText(contact.lastName + contact.firstName);
    // An address-book number may carry spaces, dashes or the country code; a value without digits (a mail
    // address) leaves the phone field as it was.
    QString digits;
    // Only ASCII digits are kept. "+86 123-4567-8901" yields "8612345678901", thirteen digits
    // starting with 86, which loses the prefix to become "12345678901". An eleven-digit number
    // starting with 86 keeps its prefix, because the strip needs more than eleven digits.
    for (const QChar c : value)
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    if (digits.size() > kPhoneLength && digits.startsWith(QLatin1String("86")))
        digits.remove(0, 2);
    if (!digits.isEmpty() && m_phoneField)
        m_phoneField->setText(digits);
}

// The name is checked before the phone, so only one tip shows at a time; both checks must pass
// before any request goes out.
void AddRelativesAndFriendsVC::sureButtonAction() {
    if (!YMUtil::validateTextField(m_nameField)) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("请输入称谓"));
        return;
    }
    if (!m_phoneField || !YMUtil::isValidPhone(m_phoneField->text())) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("请输入正确的手机号"));
        return;
    }
    send(followPath());
}

void AddRelativesAndFriendsVC::send(const QString& path) {
    // The same body serves both the follow request and the create request. It is read from the
    // fields when sent, so edits made while the alert is up change what the create request
    // carries.
    const QVariantMap body{
        {QStringLiteral("userId"), Session::current().userId()},
        {QStringLiteral("friendUserName"), m_phoneField ? m_phoneField->text() : QString()},
        {QStringLiteral("friendNickName"), m_nameField ? m_nameField->text() : QString()},
    };
    YMNetLib::getInstance().connectWithAction(path, QStringLiteral("POST"), {}, body, this);
}

void AddRelativesAndFriendsVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    qCDebug(lcPersonal).noquote() << "获取到的数据为KKKK" << SecretMask::replyLogText(reply);
    const QVariantMap map = reply.toMap();
    if (request.is(QStringLiteral("POST"), followPath())) {
        followAnswered(map);
    } else if (request.is(QStringLiteral("POST"), createPath())) {
        // A create reply that is not a success stays on this screen with a tip; a successful one
        // hands the whole reply map to the wizard.
        if (!YMNetDataUtil::isSuccess(map)) {
            YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("创建账号失败"));
            return;
        }
        auto* wizard = new PerfectMyInfoSexVC;
        wizard->setTypeStr(QStringLiteral("FRIEND"));
        wizard->setBodyDic(map);
        // The wizard is deleted when there is no navigation controller, since nothing else would
        // own it.
        if (platform::NavigationController* nav = navigationController())
            nav->pushViewController(wizard, false);
        else
            delete wizard;
    }
}

void AddRelativesAndFriendsVC::followAnswered(const QVariantMap& reply) {
    const auto leaveWith = [this](const QString& text) {
        YMUIUtil::getInstance().showTipViewAutoDis(text);
        if (platform::NavigationController* nav = navigationController())
            nav->popViewControllerAnimated(true);
    };
    if (YMNetDataUtil::isSuccess(reply)) {
        leaveWith(QStringLiteral("关注成功"));
        return;
    }
    // The error code decides what follows: 404 leads to the offer of a new account, 4510 and 4520
    // leave with their tips, and any other code leaves the screen open without a message.
    switch (YMNetDataUtil::integerValue(reply.value(QStringLiteral("error")))) {
    case 404:
        offerNewAccount();
        break;
    case 4510:
        leaveWith(QStringLiteral("已经关注"));
        break;
    case 4520:
        leaveWith(QStringLiteral("不能关注自己"));
        break;
    default:
        break;
    }
}

void AddRelativesAndFriendsVC::offerNewAccount() {
    if (m_nameField)
        m_nameField->resignFirstResponder();
    if (m_phoneField)
        m_phoneField->resignFirstResponder();
    auto* alert = new platform::AlertView(QStringLiteral("提示"),
                                          QStringLiteral("禾沐安账号不存在，你可以为对方注册一个新用户。"),
                                          QStringLiteral("取消"), {QStringLiteral("确定")});
    QPointer<AddRelativesAndFriendsVC> self(this);
    // Only button index 1 sends the create request; any other index, or a screen already
    // destroyed, does nothing.
    alert->onButton = [self](int index) {
        if (self && index == 1)
            self->send(createPath());
    };
    alert->show();
}

void AddRelativesAndFriendsVC::NetDoOverFaild(const QVariantMap&, const NetRequest& request) {
    // A failed create gets its own tip; a failure of the follow request or of any other request
    // shows the general network-failure tip.
    if (request.is(QStringLiteral("POST"), createPath()))
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("创建账号失败"));
    else
        YMUIUtil::getInstance().showNetworkFailure();
}

platform::Button* AddRelativesAndFriendsVC::sureButton() const {
    return m_sureButton;
}

platform::Button* AddRelativesAndFriendsVC::phoneButton() const {
    return m_phoneButton;
}
