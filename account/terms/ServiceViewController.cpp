/*
 * Loads the terms page into a full-width web view and shows the shared network-failure message if
 * the load fails.
 */
#include "account/terms/ServiceViewController.h"

#include "core/YMUIUtil.h"
#include "core/AppSettings.h"
#include "platform/Screen.h"

ServiceViewController::ServiceViewController(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("ServiceViewController"));
}

// Keeps only the host and port of the configured server base: the scheme is forced to http, the
// path is replaced and the query is cleared. Any path or query in the base is therefore dropped.
QUrl ServiceViewController::termsUrl() {
    QUrl url(AppSettings::instance().serverBase());
    url.setScheme(QStringLiteral("http"));
    url.setPath(QStringLiteral("/sc/common/html/policy_msg.html"));
    url.setQuery(QString());
    return url;
}

void ServiceViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("服务条款"));
    setTitle(QStringLiteral("服务条款"));
    const QSize screen = platform::Screen::bounds().size();
    m_webView = new platform::WebView(view());
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setBackgroundColor(Qt::white);
    m_webView->setGeometry(0, 0, screen.width(), screen.height() - 64);
    m_webView->setDelegate(this);
    m_webView->loadRequest(termsUrl());
}

void ServiceViewController::didFailLoadWithError(platform::WebView*, const QString&) {
    YMUIUtil::getInstance().showNetworkFailure();
}
