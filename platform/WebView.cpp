#include "platform/WebView.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace platform {

WebView::WebView(QWidget* parent) : QWidget(parent), m_view(new QWebEngineView(this)) {
    connect(m_view, &QWebEngineView::loadStarted, this, [this] {
        m_loading = true;
        if (WebViewDelegate* delegate = m_delegate.get())
            delegate->webViewDidStartLoad(this);
    });
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_loading = false;
        WebViewDelegate* delegate = m_delegate.get();
        if (!delegate)
            return;
        if (ok)
            delegate->webViewDidFinishLoad(this);
        else
            delegate->didFailLoadWithError(this, QStringLiteral("页面加载失败"));
    });
}

WebView::~WebView() = default;

void WebView::loadRequest(const QUrl& url) {
    m_requested = url;
    m_view->load(url);
}

void WebView::setBackgroundColor(const QColor& color) {
    m_view->page()->setBackgroundColor(color);
}

void WebView::pagePlainText(std::function<void(const QString&)> done) const {
    m_view->page()->toPlainText([done = std::move(done)](const QString& text) { done(text); });
}

void WebView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
}

} // namespace platform
