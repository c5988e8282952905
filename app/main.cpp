#include "chat/Chat.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/Style.h"
#include "platform/Window.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QTimer>

#include <cstdlib>

#if __has_include("account/AccountScreens.h")
#include "account/AccountScreens.h"
#define MDV_HAS_ACCOUNT 1
#endif
#if __has_include("medication/MedicationScreens.h")
#include "medication/MedicationScreens.h"
#define MDV_HAS_MEDICATION 1
#endif
#if __has_include("measurements/MeasurementScreens.h")
#include "measurements/MeasurementScreens.h"
#define MDV_HAS_MEASUREMENTS 1
#endif
#if __has_include("healthfile/HealthFileScreens.h")
#include "healthfile/HealthFileScreens.h"
#define MDV_HAS_HEALTHFILE 1
#endif
#if __has_include("content/ContentScreens.h")
#include "content/ContentScreens.h"
#define MDV_HAS_CONTENT 1
#endif

namespace {
// Quits once the first screen has painted (used by the start-up benchmark). It watches every widget: the
// window itself is fully covered by its root screen and receives no paint event of its own.
class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // Ends the process as soon as this frame is done, before any work queued behind it.
            QMetaObject::invokeMethod(qApp, [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};
} // namespace

int main(int argc, char** argv) {
    platform::Folders::keepNewFilesToOwner();
    // The web engine's shared OpenGL context is made by the web view with the first page, not here.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Medrova"));
    QApplication::setOrganizationName(QStringLiteral("Medrova"));
    QApplication::setApplicationVersion(QStringLiteral(MDV_VERSION_SHORT));
    platform::Application::installQtTranslations();
    platform::Style::install();
    if (QFontDatabase::hasFamily(QStringLiteral("WenQuanYi Micro Hei")))
        QApplication::setFont(platform::Style::applicationFont());
    AppSettings::instance().load(QApplication::arguments());
#ifdef MDV_HAS_ACCOUNT
    registerAccountScreens();
#endif
#ifdef MDV_HAS_MEDICATION
    registerMedicationScreens();
#endif
#ifdef MDV_HAS_MEASUREMENTS
    registerMeasurementScreens();
#endif
#ifdef MDV_HAS_HEALTHFILE
    registerHealthFileScreens();
#endif
#ifdef MDV_HAS_CONTENT
    registerContentScreens();
#endif
    registerChatScreens();

    AppDelegate delegate;
    platform::Application& application = platform::Application::shared();
    application.setDelegate(&delegate);
    application.setHandsOverURLs(true);
    application.launch();

    QuitAfterFirstPaint quitter;
    if (QApplication::arguments().contains(QStringLiteral("--quit-after-first-paint")))
        app.installEventFilter(&quitter);
    const int rc = app.exec();
    application.setDelegate(nullptr);
    return rc;
}
