#pragma once

#include "platform/WeakInterface.h"

#include <QColor>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform {

class WebEngineBackend;
class WebView;

// What a WebView tells about its loads; every operation is optional.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual void webViewDidStartLoad(WebView* webView) {}
    virtual void webViewDidFinishLoad(WebView* webView) {}
    virtual void didFailLoadWithError(WebView* webView, const QString& error) {}
};

// A web page in a view, over QtWebEngine. The engine is loaded with the first web view, so start-up never
// pays for it; when it cannot be loaded, every load fails.
class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    void setDelegate(WebViewDelegate* delegate) { m_delegate.reset(delegate); }
    void loadRequest(const QUrl& url);
    // The address last asked for.
    QUrl requestedUrl() const { return m_requested; }
    bool isLoading() const { return m_loading; }
    void setBackgroundColor(const QColor& color);

    // Test seam: the shown page's text, handed over later.
    void pagePlainText(std::function<void(const QString&)> done) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<WebEngineBackend> m_engine;
    WeakInterface<WebViewDelegate> m_delegate;
    QUrl m_requested;
    bool m_loading = false;
};

} // namespace platform
