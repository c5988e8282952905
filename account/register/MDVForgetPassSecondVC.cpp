/*
 * Runs the password reset's second step. viewDidLoad adds a repeat-password field and a confirm
 * button under the form AccountPasswordStep builds. sureButtonAction checks both fields and sends
 * the PUT. NetDoOverSuccess answers an accepted reply by presenting a login screen.
 */
#include "account/register/MDVForgetPassSecondVC.h"

#include "account/login/MDVLoginMainViewController.h"
#include "account/register/AccountForm.h"
#include "account/register/AccountReply.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "platform/Button.h"
#include "platform/Screen.h"

MDVForgetPassSecondVC::MDVForgetPassSecondVC(QObject* parent) : AccountPasswordStep(parent) {
    setObjectName(QStringLiteral("MDVForgetPassSecondVC"));
}

void MDVForgetPassSecondVC::viewDidLoad() {
    AccountPasswordStep::viewDidLoad();
    buildForm(QStringLiteral("忘记密码"));
    const int W = platform::Screen::bounds().width();
    // The repeat field starts 20 below y 144, at y 164, and is 40 high. Its width is W - 80, so on
    // a 375-wide screen it runs from x 30 to 324. Its bottom is 203, the line goes at 204 and the
    // button at 235.
    const QRect repeatFrame(30, 144 + 20, W - 80, 40);
    m_surePassTextField =
        addSecureField(QStringLiteral("请再输入一次"), QStringLiteral("surePassTextField"), repeatFrame);
    AccountForm::addLine(view(), repeatFrame.bottom() + 1);
    m_sureButton = AccountForm::addConfirmButton(view(), QStringLiteral("完成"), QStringLiteral("sureButton"),
                                                 repeatFrame.bottom() + 32);
    connect(m_sureButton, &platform::Button::clicked, this, &MDVForgetPassSecondVC::sureButtonAction);
}

void MDVForgetPassSecondVC::sureButtonAction() {
    // The empty check runs before the comparison, so two empty fields get the empty tip instead of
    // passing as equal.
    if (!YMUtil::validateTextField(passTextField()) || !YMUtil::validateTextField(m_surePassTextField)) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("密码不能为空"));
        return;
    }
    if (passTextField()->text() != m_surePassTextField->text()) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("两次输入密码不一致"));
        return;
    }
    YMNetLib::getInstance().connectWithAction(resetPath(), QStringLiteral("PUT"), {}, credentialsBody(), this);
}

void MDVForgetPassSecondVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Replies to other requests also reach this delegate. Only an accepted PUT to resetPath goes
    // on.
    if (!request.is(QStringLiteral("PUT"), resetPath()) || !AccountReply::accepted(reply))
        return;
    // The login screen takes this view's geometry so it covers the same area. m_loginMainVC clears
    // itself if that screen is destroyed.
    auto* login = new MDVLoginMainViewController;
    login->view()->setGeometry(view()->geometry());
    m_loginMainVC = login;
    presentViewController(login, false);
}
