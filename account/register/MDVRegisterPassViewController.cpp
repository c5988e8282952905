/*
 * Runs the registration's password step. viewDidLoad adds, under the base form, a tick box that
 * starts ticked, its label, a link to the agreement screen and the register button.
 * registerButtonAction needs a password and a ticked box before it POSTs the credentials, keeping
 * the password value it sent. NetDoOverSuccess hands the phone number and that kept value to the
 * profile wizard it presents.
 */
#include "account/register/MDVRegisterPassViewController.h"

#include "account/AccountScreens.h"
#include "account/register/AccountForm.h"
#include "account/register/AccountReply.h"
#include "account/register/MDVAgreeVC.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "platform/Button.h"
#include "platform/Image.h"

#include <QLabel>

MDVRegisterPassViewController::MDVRegisterPassViewController(QObject* parent) : AccountPasswordStep(parent) {
    setObjectName(QStringLiteral("MDVRegisterPassViewController"));
}

void MDVRegisterPassViewController::viewDidLoad() {
    AccountPasswordStep::viewDidLoad();
    buildForm(QStringLiteral("注册"));
    // The agreement row sits 15 below y 144. The register button goes 30 below the 20-high row, at
    // y 209.
    const int boxY = 144 + 15;

    m_agreeButton = new platform::Button(view());
    m_agreeButton->setObjectName(QStringLiteral("agreeButton"));
    m_agreeButton->setGeometry(30, boxY, 20, 20);
    m_agreeButton->setBackgroundImage(platform::Image::named(QStringLiteral("user_normal"), QSize(20, 20)));
    const QPixmap ticked = platform::Image::named(QStringLiteral("user_select"), QSize(20, 20));
    // The ticked image shows both while pressed and while selected. setSelected(true) makes the
    // box open ticked, and agreeButtonAction flips it on each click.
    m_agreeButton->setBackgroundImage(ticked, platform::Button::Highlighted);
    m_agreeButton->setBackgroundImage(ticked, platform::Button::Selected);
    m_agreeButton->setSelected(true);
    connect(m_agreeButton, &platform::Button::clicked, this, &MDVRegisterPassViewController::agreeButtonAction);

    auto* label = new QLabel(QStringLiteral("已阅读并同意"), view());
    label->setObjectName(QStringLiteral("agreeLabel"));
    // The label covers x 60 to 149 and the link starts at 150, so they read as one line of text.
    label->setGeometry(60, boxY, 90, 20);
    QFont font = label->font();
    font.setPixelSize(15);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);

    auto* link = new platform::Button(view());
    link->setObjectName(QStringLiteral("agreementLink"));
    link->setGeometry(150, boxY, 60, 20);
    link->setTitle(QStringLiteral("注册协议"));
    link->setTitleFontSize(15);
    QFont linkFont = link->font();
    linkFont.setUnderline(true);
    link->setFont(linkFont);
    connect(link, &platform::Button::clicked, this, &MDVRegisterPassViewController::buttonAction);

    m_registerButton = AccountForm::addConfirmButton(view(), QStringLiteral("注册"), QStringLiteral("registerButton"),
                                                     boxY + 20 + 30);
    connect(m_registerButton, &platform::Button::clicked, this,
            &MDVRegisterPassViewController::registerButtonAction);
}

// Clicks reach here only while the button lives, but the QPointer check also covers a direct call
// after it is destroyed.
void MDVRegisterPassViewController::agreeButtonAction() {
    if (m_agreeButton)
        m_agreeButton->setSelected(!m_agreeButton->isSelected());
}

void MDVRegisterPassViewController::buttonAction() {
    auto* agree = new MDVAgreeVC;
    agree->view()->setGeometry(view()->geometry());
    m_agreeVC = agree;
    // The agreement screen takes this view's geometry and is kept in m_agreeVC, which clears if
    // that screen is destroyed.
    presentViewController(agree, false);
}

void MDVRegisterPassViewController::registerButtonAction() {
    if (!YMUtil::validateTextField(passTextField())) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("请输入密码"));
        return;
    }
    // A missing tick box counts as unticked, so the request cannot go out without the box present
    // and ticked.
    if (!m_agreeButton || !m_agreeButton->isSelected()) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("请同意注册协议"));
        return;
    }
    const QVariantMap body = credentialsBody();
    // The password value actually sent is kept, so the wizard later gets what the server
    // registered even if the field is edited while the request runs.
    m_sentPasswordDigest = body.value(QStringLiteral("password")).toString();
    YMNetLib::getInstance().connectWithAction(registerPath(), QStringLiteral("POST"), {}, body, this);
}

void MDVRegisterPassViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Only an accepted POST to registerPath moves on. Other replies reaching this delegate are
    // ignored.
    if (!request.is(QStringLiteral("POST"), registerPath()) || !AccountReply::accepted(reply))
        return;
    platform::ViewController* wizard = makeProfileWizardAfterRegistration(phoneNumStr(), m_sentPasswordDigest);
    m_wizard = wizard;
    // This is the one step here presented with animation.
    presentViewController(wizard, true);
}
