#pragma once

#include "platform/LocalNotification.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

namespace platform {

class Window;

// The application delegate's callbacks, as the phone platform sends them.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching() = 0;
    virtual void didBecomeActive() {}
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void willTerminate() {}
    virtual void didReceiveLocalNotification(const LocalNotification&) {}
};

class Application : public QObject {
    Q_OBJECT
public:
    enum class State { Active, Inactive, Background };

    static Application& shared();

    void setDelegate(ApplicationDelegate* delegate) { m_delegate = delegate; }
    ApplicationDelegate* delegate() const { return m_delegate; }

    // Sends didFinishLaunching, then makes the application active.
    bool launch();

    Window* keyWindow() const { return m_keyWindow; }
    void setKeyWindow(Window* window) { m_keyWindow = window; }

    State state() const { return m_state; }
    // Moves between the states and sends the matching callbacks; the system's own state changes come here too.
    void setState(State state);

    // tel:, sms:, mailto: and web addresses. Every address is recorded; it is handed to the desktop only when
    // handing over is enabled (off in tests). Returns at once, false only for an invalid address: the desktop
    // is asked in the background, and when it has nothing to open the address with, the number, mail address
    // or web address is copied and a toast says so.
    bool openURL(const QUrl& url);
    QList<QUrl> openedURLs() const { return m_opened; }
    void clearOpenedURLs() { m_opened.clear(); }
    void setHandsOverURLs(bool handsOver) { m_handsOver = handsOver; }
    // Test seam: what hands an address to the desktop, true when something opened it. The default asks the
    // desktop for a handler of the address's scheme first (a desktop opener "succeeds" without one), without
    // waiting for the answer.
    using DesktopOpener = std::function<bool(const QUrl&)>;
    void setDesktopOpener(DesktopOpener opener);
    // The toast shown, with the copied text, when nothing opens this address.
    static QString notOpenedText(const QUrl& url);

    // Qt's own texts (its dialogs' buttons and labels) in Chinese, from the system's Qt translations; false
    // when they are not installed.
    static bool installQtTranslations();

    // A local notification reaching the running application.
    void deliverLocalNotification(const LocalNotification& notification);

private:
    Application();
    // Copies what a person would type again elsewhere and says so, when nothing opened the address.
    void tellNotOpened(const QUrl& url);
    ApplicationDelegate* m_delegate = nullptr;
    Window* m_keyWindow = nullptr;
    State m_state = State::Inactive;
    QList<QUrl> m_opened;
    bool m_handsOver = false;
    DesktopOpener m_opener;
};

} // namespace platform
