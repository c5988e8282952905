#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace platform {

// The web engine behind a WebView. It lives in a module of its own (mdv_webengine), loaded when the first
// page is shown: the engine's libraries cost more at start-up than the rest of the application together.
class WebEngineBackend {
public:
    struct Handlers {
        std::function<void()> started;
        std::function<void(bool ok)> finished;
    };

    virtual ~WebEngineBackend() = default;
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void setBackgroundColor(const QColor& color) = 0;
    virtual void toPlainText(std::function<void(const QString&)> done) = 0;
};

// The module's one entry point; the backend's widget is a child of the parent.
using CreateWebEngineBackend = WebEngineBackend* (*)(QWidget* parent, WebEngineBackend::Handlers handlers);
constexpr const char* kCreateWebEngineBackendSymbol = "mdvCreateWebEngineBackend";

} // namespace platform
