#pragma once

#include "core/CDBaseVC.h"
#include "platform/WebView.h"

#include <QPointer>

// "服务条款": the terms page of the application server in a web view.
class ServiceViewController : public CDBaseVC, public platform::WebViewDelegate {
    Q_OBJECT
public:
    explicit ServiceViewController(QObject* parent = nullptr);

    // Plain HTTP on the application server's host (and port).
    static QUrl termsUrl();

    void didFailLoadWithError(platform::WebView* webView, const QString& error) override;

    platform::WebView* webView() const { return m_webView; }

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::WebView> m_webView;
};
