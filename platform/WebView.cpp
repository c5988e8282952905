#include "platform/WebView.h"

#include "platform/ModuleLoader.h"
#include "platform/webengine/WebEngineBackend.h"

namespace platform {

namespace {
CreateWebEngineBackend engineFactory() {
    static const auto create = reinterpret_cast<CreateWebEngineBackend>(
        resolveInModule(QStringLiteral(MDV_WEBENGINE_MODULE), kCreateWebEngineBackendSymbol));
    return create;
}
} // namespace

WebView::WebView(QWidget* parent) : QWidget(parent) {
    CreateWebEngineBackend create = engineFactory();
    if (!create)
        return;
    WebEngineBackend::Handlers handlers;
    handlers.started = [this] {
        m_loading = true;
        if (WebViewDelegate* delegate = m_delegate.get())
            delegate->webViewDidStartLoad(this);
    };
    handlers.finished = [this](bool ok) {
        m_loading = false;
        WebViewDelegate* delegate = m_delegate.get();
        if (!delegate)
            return;
        if (ok)
            delegate->webViewDidFinishLoad(this);
        else
            delegate->didFailLoadWithError(this, QStringLiteral("页面加载失败"));
    };
    m_engine.reset(create(this, std::move(handlers)));
}

WebView::~WebView() {
    // The page goes first, so nothing it says on its way out reaches a half-destroyed view.
    if (m_engine)
        delete m_engine->widget();
}

void WebView::loadRequest(const QUrl& url) {
    m_requested = url;
    if (m_engine) {
        m_engine->load(url);
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (WebViewDelegate* delegate = m_delegate.get())
                delegate->didFailLoadWithError(this, QStringLiteral("页面加载失败"));
        },
        Qt::QueuedConnection);
}

void WebView::setBackgroundColor(const QColor& color) {
    if (m_engine)
        m_engine->setBackgroundColor(color);
}

void WebView::pagePlainText(std::function<void(const QString&)> done) const {
    if (m_engine)
        m_engine->toPlainText(std::move(done));
    else
        done(QString());
}

void WebView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_engine)
        m_engine->widget()->setGeometry(rect());
}

} // namespace platform
