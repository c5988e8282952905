/*
 * Runs the in-app web page screen. viewDidLoad makes a platform::WebView covering the screen, and
 * setUrlString loads an http or https address into it. The WebViewDelegate callbacks drive
 * YMUIUtil's shared loading and failure views. setUrlString does nothing before viewDidLoad, so
 * the view must be loaded before the address is given.
 */
#include "content/advice/MDVWebVC.h"

#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "platform/NetworkTransfer.h"
#include "platform/Screen.h"

#include <QDebug>

namespace {
// Shared by the web view and the screen's palette, so both show the same colour.
QColor pageBackground() {
    return Tool::colorWithHexString(QStringLiteral("#EDEEF3"));
}
} // namespace

MDVWebVC::MDVWebVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("MDVWebVC"));
}

void MDVWebVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    const QSize screen = platform::Screen::bounds().size();
    m_webView = new platform::WebView(view());
    m_webView->setObjectName(QStringLiteral("webView"));
    // Full screen width; the height stops 15 points short of the screen's.
    m_webView->setGeometry(0, 0, screen.width(), screen.height() - 15);
    m_webView->setBackgroundColor(pageBackground());
}

void MDVWebVC::viewWillAppear(bool animated) {
    // The title is reapplied each time the screen appears, so a title set after loading still
    // shows.
    setNavTitle(m_titleStr);
    setTitle(m_titleStr);
    CDBaseVC::viewWillAppear(animated);
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Window, pageBackground());
    view()->setPalette(pal);
}

void MDVWebVC::setUrlString(const QString& address) {
    if (!m_webView)
        return;
    const QUrl url(address);
    // A reply names the address: nothing but a web page may open here.
    if (!platform::NetworkTransfer::isWebAddress(url)) {
        qWarning() << "web page: not a web address, not loaded";
        return;
    }
    // The screen becomes the web view's delegate only here, after the address has passed the
    // check.
    m_webView->setDelegate(this);
    m_webView->loadRequest(url);
}

bool MDVWebVC::acceptsAddress(const QString& address) {
    if (platform::NetworkTransfer::isWebAddress(QUrl(address)))
        return true;
    qWarning() << "web page: not a web address, not opened";
    YMUIUtil::getInstance().showTipViewAutoDis(invalidAddressText());
    return false;
}

void MDVWebVC::webViewDidStartLoad(platform::WebView*) {
    YMUIUtil& ui = YMUIUtil::getInstance();
    // Any loading view still up is hidden before the titled one is shown.
    ui.hideLoadingView();
    ui.showLoadingWithTitle(QStringLiteral("加载中..."));
}

void MDVWebVC::webViewDidFinishLoad(platform::WebView*) {
    YMUIUtil::getInstance().hideLoadingView();
}

void MDVWebVC::didFailLoadWithError(platform::WebView*, const QString&) {
    YMUIUtil::getInstance().hideLoadingView();
    YMUIUtil::getInstance().showNetworkFailure();
}
