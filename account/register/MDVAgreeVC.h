#pragma once

#include "platform/ViewController.h"
#include "platform/WebView.h"

#include <QPointer>

// "注册协议": the registration agreement, the application server's terms page, over the registration step.
class MDVAgreeVC : public platform::ViewController, public platform::WebViewDelegate {
    Q_OBJECT
public:
    explicit MDVAgreeVC(QObject* parent = nullptr);

    void backButtonAction();
    void didFailLoadWithError(platform::WebView* webView, const QString& error) override;

    platform::WebView* webView() const { return m_webView; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    QPointer<platform::WebView> m_webView;
};
