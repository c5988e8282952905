/*
 * Shows the registration terms page in a web view below the shared top bar. Back dismisses the
 * screen without animation, and a failed load shows the generic network-failure tip.
 */
#include "account/register/MDVAgreeVC.h"

#include "core/YMUIUtil.h"
#include "account/login/AccountBackground.h"
#include "account/register/AccountForm.h"
#include "account/terms/ServiceViewController.h"
#include "core/Tool.h"
#include "platform/Button.h"
#include "platform/Screen.h"

MDVAgreeVC::MDVAgreeVC(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("MDVAgreeVC"));
}

void MDVAgreeVC::loadView() {
    auto* v = new QWidget;
    v->setObjectName(QStringLiteral("MDVAgreeVC"));
    v->resize(platform::Screen::bounds().size());
    v->setAutoFillBackground(true);
    QPalette pal = v->palette();
    // This colour matches the web view's background colour at 488.
    pal.setColor(QPalette::Window, Tool::colorWithHexString(QStringLiteral("#1FBEED")));
    v->setPalette(pal);
    setView(v);
}

void MDVAgreeVC::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const QSize size = platform::Screen::bounds().size();
    AccountBackground::fill(view(), QStringLiteral("login_background"));

    platform::Button* back = AccountForm::addTopBar(view(), QStringLiteral("注册协议"));
    connect(back, &platform::Button::clicked, this, &MDVAgreeVC::backButtonAction);

    m_webView = new platform::WebView(view());
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setBackgroundColor(Tool::colorWithHexString(QStringLiteral("#1FBEED")));
    // The web view starts 10 points below the bar, which ends at y 64 (20 + 44), with 5-point side
    // margins. On a 375×667 screen it is 365×593.
    m_webView->setGeometry(5, 74, size.width() - 10, size.height() - 74);
    m_webView->setDelegate(this);
    // The address comes from ServiceViewController, so this page and that screen load the same
    // terms.
    m_webView->loadRequest(ServiceViewController::termsUrl());
}

void MDVAgreeVC::didFailLoadWithError(platform::WebView*, const QString&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

void MDVAgreeVC::backButtonAction() {
    dismissViewController(false);
}
