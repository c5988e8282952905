/*
 * Runs the first step shared by registration and password reset. viewDidLoad builds the top bar,
 * the phone field with a send-code button beside it, and the code field. sendMessageCodeAction
 * asks the server for a code, and NetDoOverSuccess stores the code the reply carries and calls the
 * button's onSendClicked. nextButtonAction compares the typed code with the stored one and
 * presents the password step that matches the title, handing it the phone number and code. The
 * title is read at load, on each appearance and on each request, so it decides both the captcha
 * type and the next screen.
 */
#include "account/register/MDVRegisterViewController.h"

#include "account/Localization.h"
#include "account/login/AccountBackground.h"
#include "account/register/AccountForm.h"
#include "account/register/AccountReply.h"
#include "account/register/CDVerifyButton.h"
#include "account/register/MDVForgetPassSecondVC.h"
#include "account/register/MDVRegisterPassViewController.h"
#include "core/KeyboardToolbar.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "platform/Button.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {
// The phone field refuses insertions that would take it past this many characters.
constexpr int kPhoneLength = 11;

void toast(const QString& text) {
    YMUIUtil::getInstance().showTipViewAutoDis(text);
}
} // namespace

MDVRegisterViewController::MDVRegisterViewController(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("MDVRegisterViewController"));
}

void MDVRegisterViewController::loadView() {
    auto* v = new QWidget;
    v->setObjectName(QStringLiteral("MDVRegisterViewController"));
    setView(v);
}

void MDVRegisterViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    AccountBackground::fill(view());
    const int W = platform::Screen::bounds().width();

    platform::Button* back = AccountForm::addTopBar(view(), m_titileStr);
    // The bar's title label is found by object name so viewWillAppear can set a title changed
    // after load. If nothing matches, the pointer stays null and that update is skipped.
    m_titleLabel = view()->findChild<QLabel*>(QStringLiteral("titleLabel"));
    connect(back, &platform::Button::clicked, this, &MDVRegisterViewController::backButtonAction);

    // For W = 375 the phone field is 210 wide and spans x 30 to 239. The divider sits at 240 and
    // the send button at 255 to 344.
    const QRect phoneFrame(30, 104, W - 165, 40);
    m_phoneNum = AccountForm::addField(view(), QStringLiteral("禾沐安账号"), QStringLiteral("phoneNum"), phoneFrame);
    m_phoneNum->setKeyboardType(platform::TextField::KeyboardType::NumberPad);
    m_phoneNum->setDelegate(this);
    AccountForm::addLine(view(), phoneFrame.bottom() + 1);

    auto* divider = new QWidget(view());
    divider->setObjectName(QStringLiteral("divider"));
    divider->setAutoFillBackground(true);
    QPalette pal = divider->palette();
    pal.setColor(QPalette::Window, Tool::colorWithHexString(QStringLiteral("#FFFFFF")));
    divider->setPalette(pal);
    divider->setGeometry(phoneFrame.right() + 1, phoneFrame.y() + 7, 1, 25);

    m_sendMessageCode = new CDVerifyButton(QRect(phoneFrame.right() + 16, phoneFrame.y(), 90, 40), view());
    m_sendMessageCode->setTitle(QStringLiteral("发送验证码"));
    m_sendMessageCode->setTitleColor(Tool::colorWithHexString(QStringLiteral("#FFFFFF")));
    m_sendMessageCode->setTitleFontSize(15);
    connect(m_sendMessageCode, &platform::Button::clicked, this, &MDVRegisterViewController::sendMessageCodeAction);

    // The code field starts 21 below the phone field's bottom (143), at y 164. Its line is at 204
    // and the next button at 235.
    const QRect codeFrame(30, phoneFrame.bottom() + 21, W - 80, 40);
    m_messageCode =
        AccountForm::addField(view(), QStringLiteral("输入六位验证码"), QStringLiteral("messageCode"), codeFrame);
    m_messageCode->setInputMethodHints(Qt::ImhDigitsOnly);
    m_messageCode->setDelegate(this);
    AccountForm::addLine(view(), codeFrame.bottom() + 1);

    m_nextButton =
        AccountForm::addConfirmButton(view(), QStringLiteral("下一步"), QStringLiteral("nextButton"), codeFrame.bottom() + 32);
    connect(m_nextButton, &platform::Button::clicked, this, &MDVRegisterViewController::nextButtonAction);
}

void MDVRegisterViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    if (auto* label = qobject_cast<QLabel*>(m_titleLabel.data()))
        label->setText(m_titileStr);
}

bool MDVRegisterViewController::textFieldShouldChangeCharacters(platform::TextField* field, int, int length,
                                                                const QString& replacement) {
    // Only plain insertions (length 0, nothing replaced) are limited; deletions and replacements
    // always pass. For example, 10 characters plus a 2-character paste gives 12, which is over 11,
    // so the paste is refused.
    if (field && field == m_phoneNum && length == 0 && !replacement.isEmpty())
        return field->text().size() + replacement.size() <= kPhoneLength;
    return true;
}

void MDVRegisterViewController::textFieldDidBeginEditing(platform::TextField* field) {
    m_currentTextField = field;
    // The editing field is remembered so the toolbar's done action resigns that same field.
    KeyboardToolbar::attach(field, [this] { dismissKeyBoard(); });
}

void MDVRegisterViewController::dismissKeyBoard() {
    if (m_currentTextField)
        m_currentTextField->resignFirstResponder();
}

void MDVRegisterViewController::sendMessageCodeAction() {
    if (!YMUtil::validateTextField(m_phoneNum)) {
        toast(Localization::text(QStringLiteral("enter_the_phone_number")));
        return;
    }
    if (!YMUtil::isValidPhone(m_phoneNum->text())) {
        toast(Localization::text(QStringLiteral("mobile_number_error")));
        return;
    }
    const QueryItems query{{QStringLiteral("userName"), m_phoneNum->text()},
                           {QStringLiteral("type"), isRegistration() ? QStringLiteral("1") : QStringLiteral("2")}};
    YMNetLib::getInstance().connectWithAction(captchaPath(), QStringLiteral("GET"), query, {}, this);
}

void MDVRegisterViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    if (!request.is(QStringLiteral("GET"), captchaPath()) || !AccountReply::accepted(reply))
        return;
    // Each accepted reply replaces the stored code. nextButtonAction checks the typed code against
    // whichever code arrived last.
    m_validateCode = YMNetDataUtil::textValue(reply.toMap().value(QStringLiteral("captcha")));
    if (m_sendMessageCode)
        m_sendMessageCode->onSendClicked();
}

void MDVRegisterViewController::NetDoOverFaild(const QVariantMap&, const NetRequest& request) {
    // Failures of requests other than the captcha GET show nothing here.
    if (request.is(QStringLiteral("GET"), captchaPath()))
        YMUIUtil::getInstance().showNetworkFailure();
}

void MDVRegisterViewController::nextButtonAction() {
    if (!YMUtil::validateTextField(m_phoneNum)) {
        toast(Localization::text(QStringLiteral("enter_the_phone_number")));
        return;
    }
    if (!YMUtil::validateTextField(m_messageCode)) {
        toast(QStringLiteral("验证码不能为空"));
        return;
    }
    if (!YMUtil::isValidPhone(m_phoneNum->text())) {
        toast(Localization::text(QStringLiteral("mobile_number_error")));
        return;
    }
    // An empty stored code refuses the step, so the next screen cannot open before a code has
    // arrived.
    if (m_validateCode.isEmpty() || m_messageCode->text() != m_validateCode) {
        toast(QStringLiteral("请输入正确的验证码"));
        return;
    }
    // Both steps derive from AccountPasswordStep, so the phone number and code are handed over the
    // same way. The stored code passed here equals the typed one after the check above.
    AccountPasswordStep* step = nullptr;
    if (isRegistration())
        step = new MDVRegisterPassViewController;
    else
        step = new MDVForgetPassSecondVC;
    step->view()->setGeometry(view()->geometry());
    step->setPhoneNumStr(m_phoneNum->text());
    step->setMessageCodeStr(m_validateCode);
    m_nextStep = step;
    presentViewController(step, false);
}

void MDVRegisterViewController::backButtonAction() {
    dismissViewController(false);
}
