#include "platform/Application.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace platform {

Application& Application::shared() {
    static Application app;
    return app;
}

Application::Application() {
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
            if (s == Qt::ApplicationActive)
                setState(State::Active);
            else if (s == Qt::ApplicationSuspended || s == Qt::ApplicationHidden)
                setState(State::Background);
            else if (m_state == State::Active)
                setState(State::Inactive);
        });
    }
}

bool Application::launch() {
    const bool ok = m_delegate ? m_delegate->didFinishLaunching() : true;
    setState(State::Active);
    return ok;
}

void Application::setState(State state) {
    if (state == m_state)
        return;
    const State old = m_state;
    m_state = state;
    if (!m_delegate)
        return;
    switch (state) {
    case State::Active:
        if (old == State::Background)
            m_delegate->willEnterForeground();
        m_delegate->didBecomeActive();
        break;
    case State::Inactive:
        if (old == State::Active)
            m_delegate->willResignActive();
        else if (old == State::Background) // on the way back to the front
            m_delegate->willEnterForeground();
        break;
    case State::Background:
        if (old == State::Active)
            m_delegate->willResignActive();
        m_delegate->didEnterBackground();
        break;
    }
}

bool Application::openURL(const QUrl& url) {
    if (!url.isValid())
        return false;
    m_opened.append(url);
    if (m_handsOver)
        return QDesktopServices::openUrl(url);
    return true;
}

void Application::deliverLocalNotification(const LocalNotification& notification) {
    if (m_delegate)
        m_delegate->didReceiveLocalNotification(notification);
}

} // namespace platform
