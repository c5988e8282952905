/*
 * Shared base of both password steps. It provides the screen-sized view, the common form, the
 * secure-field factory and the request body, and handles network failure and the keyboard.
 * buildForm must run after the view exists, since every widget is parented to view().
 */
#include "account/register/AccountPasswordStep.h"

#include "core/YMUIUtil.h"
#include "account/login/AccountBackground.h"
#include "account/register/AccountForm.h"
#include "core/KeyboardToolbar.h"
#include "core/YMNetDataUtil.h"
#include "platform/Button.h"
#include "platform/Screen.h"

AccountPasswordStep::AccountPasswordStep(QObject* parent) : platform::ViewController(parent) {}

void AccountPasswordStep::loadView() {
    auto* v = new QWidget;
    v->setObjectName(objectName());
    // Sized to the screen bounds here so that the width-based layout in AccountForm sees the full
    // width when buildForm runs.
    v->resize(platform::Screen::bounds().size());
    setView(v);
}

void AccountPasswordStep::buildForm(const QString& title) {
    const QSize size = platform::Screen::bounds().size();
    AccountBackground::fill(view(), QStringLiteral("login_background"));

    platform::Button* back = AccountForm::addTopBar(view(), title);
    connect(back, &platform::Button::clicked, this, &AccountPasswordStep::backButtonAction);

    // On a 375-wide screen the field runs from x 30 to x 240 (210 wide). The line at y 144 sits
    // right under its bottom edge (104 + 40).
    m_passTextField = addSecureField(QStringLiteral("请输入您的密码"), QStringLiteral("passTextField"),
                                     QRect(30, 104, size.width() - 165, 40));
    AccountForm::addLine(view(), 144);
}

platform::TextField* AccountPasswordStep::addSecureField(const QString& placeholder, const QString& name,
                                                         const QRect& frame) {
    platform::TextField* field = AccountForm::addField(view(), placeholder, name, frame);
    field->setSecureTextEntry(true);
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // Acting as the delegate lets textFieldDidBeginEditing record which field is active.
    field->setDelegate(this);
    return field;
}

QVariantMap AccountPasswordStep::credentialsBody() const {
    // Only the md5 digest of the password is sent. If the field is gone, the digest of an empty
    // string is sent.
    return {{QStringLiteral("userName"), m_phoneNumStr},
            {QStringLiteral("password"), YMNetDataUtil::md5(m_passTextField ? m_passTextField->text() : QString())},
            {QStringLiteral("captcha"), m_messageCodeStr}};
}

void AccountPasswordStep::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    // Every failure shows the same generic message; the error content is ignored.
    YMUIUtil::getInstance().showNetworkFailure();
}

void AccountPasswordStep::textFieldDidBeginEditing(platform::TextField* field) {
    m_currentTextField = field;
    // m_currentTextField is a QPointer, so dismissKeyBoard does nothing once that field has been
    // destroyed.
    KeyboardToolbar::attach(field, [this] { dismissKeyBoard(); });
}

void AccountPasswordStep::dismissKeyBoard() {
    if (m_currentTextField)
        m_currentTextField->resignFirstResponder();
}

void AccountPasswordStep::backButtonAction() {
    dismissViewController(false);
}
