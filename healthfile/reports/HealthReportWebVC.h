/*
 * Declares the report page screen. A caller sets the title with setTitleStr and the page with
 * setUrlString. The class delegates its web view's load callbacks to itself so it can show and
 * hide the loading indicator.
 */
#pragma once

#include "core/CDBaseVC.h"
#include "platform/WebView.h"

#include <QPointer>

// One monthly report: its page filling the screen under its own back button, the navigation bar hidden.
class HealthReportWebVC : public CDBaseVC, public platform::WebViewDelegate {
    Q_OBJECT
public:
    explicit HealthReportWebVC(QObject* parent = nullptr);

    void setUrlString(const QUrl& url);
    QString titleStr() const { return m_titleStr; }
    void setTitleStr(const QString& title) { m_titleStr = title; }
    platform::WebView* webView() const { return m_webView; }

    void webViewDidStartLoad(platform::WebView* webView) override;
    void webViewDidFinishLoad(platform::WebView* webView) override;
    void didFailLoadWithError(platform::WebView* webView, const QString& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // QPointer, so webView() returns null once the view is gone instead of a dangling pointer.
    QPointer<platform::WebView> m_webView;
    QString m_titleStr;
};
