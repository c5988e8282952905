/*
 * Implements WebEngineBackend over a QWebEngineView and exports its factory under a C-linkage
 * name, so a loader can find it by symbol. The handlers are connected with the view as context
 * object, so they stop firing once the view is destroyed.
 */
#include "platform/webengine/WebEngineBackend.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

class QtWebEngineBackend final : public platform::WebEngineBackend {
public:
    // The view is a child of parent, so the parent widget deletes it; destroying this backend
    // leaves the view in place.
    QtWebEngineBackend(QWidget* parent, Handlers handlers) : m_view(new QWebEngineView(parent)) {
        QObject::connect(m_view, &QWebEngineView::loadStarted, m_view, std::move(handlers.started));
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, std::move(handlers.finished));
    }

    QWidget* widget() override { return m_view; }
    void load(const QUrl& url) override { m_view->load(url); }
    void setBackgroundColor(const QColor& color) override { m_view->page()->setBackgroundColor(color); }
    void toPlainText(std::function<void(const QString&)> done) override {
        // The page answers asynchronously, so done runs later, after this call has returned.
        m_view->page()->toPlainText([done = std::move(done)](const QString& text) { done(text); });
    }

private:
    QWebEngineView* m_view; // owned by the parent widget
};

} // namespace

// The name must match kCreateWebEngineBackendSymbol. The caller owns the returned backend.
extern "C" Q_DECL_EXPORT platform::WebEngineBackend* mdvCreateWebEngineBackend(
    QWidget* parent, platform::WebEngineBackend::Handlers handlers) {
    return new QtWebEngineBackend(parent, std::move(handlers));
}
