/*
 * Shows one report's web page over the whole screen. viewDidLoad builds the web view at the full
 * screen size and places a small back button on top of it. setUrlString points the web view at the
 * page and makes this controller its delegate, so the three load callbacks drive the shared
 * loading indicator. viewWillAppear copies m_titleStr into both titles and hides the navigation
 * bar.
 */
#include "healthfile/reports/HealthReportWebVC.h"

#include "core/YMUIUtil.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

HealthReportWebVC::HealthReportWebVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("HealthReportWebVC"));
}

void HealthReportWebVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    const QSize screen = platform::Screen::bounds().size();
    m_webView = new platform::WebView(view());
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setBackgroundColor(QColor(0xED, 0xEE, 0xF3));
    m_webView->setGeometry(0, 0, screen.width(), screen.height());
    auto* back = new platform::Button(view());
    back->setObjectName(QStringLiteral("reportBackButton"));
    back->setGeometry(15, 35, 22, 22);
    back->setBackgroundImage(platform::Image::named(QStringLiteral("nav_back"), QSize(22, 22)));
    back->setBackgroundImage(platform::Image::named(QStringLiteral("nav_back_pre"), QSize(22, 22)),
                             platform::Button::Highlighted);
    connect(back, &platform::Button::clicked, this, &HealthReportWebVC::navigationBack);
}

void HealthReportWebVC::setUrlString(const QUrl& url) {
    // Calling view() is what creates m_webView in viewDidLoad if the view has not loaded yet, so a
    // page can be set before the controller is shown.
    view();
    m_webView->setDelegate(this);
    m_webView->loadRequest(url);
}

void HealthReportWebVC::viewWillAppear(bool animated) {
    setTitle(m_titleStr);
    setNavTitle(m_titleStr);
    CDBaseVC::viewWillAppear(animated);
    // The bar is hidden because the page starts at y 0, and the back button at 15,35 sits where
    // the bar would be.
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, QColor(0xED, 0xEE, 0xF3));
    view()->setPalette(palette);
}

void HealthReportWebVC::webViewDidStartLoad(platform::WebView*) {
    // Each start hides the indicator before showing the loading one, so a second start replaces
    // the first indicator.
    YMUIUtil::getInstance().hideLoadingView();
    YMUIUtil::getInstance().showLoadingWithTitle(QStringLiteral("加载中..."));
}

void HealthReportWebVC::webViewDidFinishLoad(platform::WebView*) {
    YMUIUtil::getInstance().hideLoadingView();
}

// The error text is ignored; the user only sees the generic network failure notice.
void HealthReportWebVC::didFailLoadWithError(platform::WebView*, const QString&) {
    YMUIUtil::getInstance().hideLoadingView();
    YMUIUtil::getInstance().showNetworkFailure();
}
