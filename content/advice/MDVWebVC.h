#pragma once

#include "core/CDBaseVC.h"
#include "platform/WebView.h"

#include <QPointer>

// The in-app web page: one page under the title its opener gives, with the progress view while it loads.
// Only http and https addresses are loaded. Openers load the view, then give the address and the title.
class MDVWebVC : public CDBaseVC, public platform::WebViewDelegate {
    Q_OBJECT
public:
    explicit MDVWebVC(QObject* parent = nullptr);

    void setTitleStr(const QString& title) { m_titleStr = title; }
    QString titleStr() const { return m_titleStr; }
    // Loads the page; an address given before the view has loaded, or of another scheme, is not loaded.
    void setUrlString(const QString& address);
    // The openers' check before they push the page: false, with a toast that says so, for an address that
    // is no web page (not http or https), which would open an empty page.
    static bool acceptsAddress(const QString& address);
    static QString invalidAddressText() { return QStringLiteral("文章地址无效"); }

    void webViewDidStartLoad(platform::WebView* webView) override;
    void webViewDidFinishLoad(platform::WebView* webView) override;
    void didFailLoadWithError(platform::WebView* webView, const QString& error) override;

    platform::WebView* webView() const { return m_webView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString m_titleStr;
    QPointer<platform::WebView> m_webView;
};
