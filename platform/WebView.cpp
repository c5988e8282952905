#include "platform/WebView.h"

#include "platform/ModuleLoader.h"
#include "platform/webengine/WebEngineBackend.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>

#include <unistd.h>

// Qt's own setter of the context every OpenGL context shares with (exported by QtGui, no public header).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcWebEngine, "mdv.webengine")

// The engine refuses to start without its sandbox for root and ends the process: it runs without it there.
void allowRootWithoutSandbox() {
    if (geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qCInfo(lcWebEngine) << "running as root: the web engine runs without its sandbox";
}

// The engine draws through a context shared with the windows'. Made here rather than at launch (through
// Qt::AA_ShareOpenGLContexts, which can only be set before the application exists), where it costs tens of
// megabytes (a whole software renderer) to every start that never shows a page.
void shareOpenGLContexts() {
    if (QOpenGLContext::globalShareContext())
        return;
    static QOpenGLContext* context = nullptr;
    context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Kept even when it cannot be made (no OpenGL, offscreen), as the application object does: the engine
    // reads it and then draws in software.
    context->create();
    qt_gl_set_global_share_context(context);
    qAddPostRoutine([] {
        qt_gl_set_global_share_context(nullptr);
        delete context;
        context = nullptr;
    });
}

CreateWebEngineBackend engineFactory() {
    static const auto create = [] {
        allowRootWithoutSandbox();
        shareOpenGLContexts();
        return reinterpret_cast<CreateWebEngineBackend>(
            resolveInModule(QStringLiteral(MDV_WEBENGINE_MODULE), kCreateWebEngineBackendSymbol));
    }();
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
