/*
 * Holds the process-wide application: its lifecycle state, reported to a delegate through matching
 * will/did calls, and the opening of addresses outside the app. Qt's application state changes
 * feed setState, and launch reports didFinishLaunching before becoming Active. openURL records
 * each valid address. Only when m_handsOver is set does it pass the address on, either to an
 * injected opener or to the desktop after asking xdg-mime for a handler. When neither opens it,
 * the number, mail address or full address is copied and a toast says so.
 */
#include "platform/Application.h"

#include "platform/Toast.h"
#include "platform/Window.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

namespace platform {

namespace {

// The xdg-mime query is killed this many milliseconds after it is started.
constexpr int kHandlerQueryLimitMs = 3000;

// Asks the desktop, without waiting, whether it names a program for the address's scheme; `answer` runs
// once, from the event loop. Without xdg-mime (or when it does not answer in time) only a browser named by
// $BROWSER is known, for web addresses.
void askForHandler(const QUrl& url, std::function<void(bool)> answer) {
    const QString scheme = url.scheme().toLower();
    // The $BROWSER fallback is combined into every answer, so a web address with $BROWSER set
    // always counts as named.
    const bool browser = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                         !qEnvironmentVariableIsEmpty("BROWSER");
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (mime.isEmpty()) {
        // Even without xdg-mime the answer comes from the event loop, so callers see the same
        // order either way.
        QTimer::singleShot(0, QCoreApplication::instance(), [answer, browser] { answer(browser); });
        return;
    }
    auto* query = new QProcess(QCoreApplication::instance());
    QObject::connect(query, &QProcess::finished, query,
                     [query, answer, browser](int exitCode, QProcess::ExitStatus status) {
                         query->deleteLater();
                         // The desktop counts as naming a handler only when the query exits
                         // normally with code 0 and prints something.
                         answer(browser || (status == QProcess::NormalExit && exitCode == 0 &&
                                            !query->readAllStandardOutput().trimmed().isEmpty()));
                     });
    QObject::connect(query, &QProcess::errorOccurred, query,
                     [query, answer, browser](QProcess::ProcessError error) {
                         // After any other error, including the kill, finished() answers.
                         // Answering here as well would run answer twice.
                         if (error != QProcess::FailedToStart)
                             return; // finished() follows
                         query->deleteLater();
                         answer(browser);
                     });
    // A query that hangs ends as unanswered: finished() follows the kill.
    QTimer::singleShot(kHandlerQueryLimitMs, query, [query] { query->kill(); });
    query->start(mime, {QStringLiteral("query"), QStringLiteral("default"),
                        QStringLiteral("x-scheme-handler/") + scheme});
}

// What a person would type again elsewhere: the number or mail address, or the whole web address.
QString copiedText(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // For these schemes the path is the part to copy: "tel:123" copies "123".
    if (scheme == QLatin1String("tel") || scheme == QLatin1String("sms") || scheme == QLatin1String("mailto"))
        return url.path();
    return url.toString();
}

} // namespace

Application& Application::shared() {
    static Application app;
    return app;
}

Application::Application() {
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Suspended or Hidden become Background. Any other inactive state becomes Inactive only
        // while Active, so a Background app stays Background.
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
    // With no delegate, the launch counts as successful.
    const bool ok = m_delegate ? m_delegate->didFinishLaunching() : true;
    setState(State::Active);
    return ok;
}

void Application::setState(State state) {
    // Repeating the current state sends no callbacks.
    if (state == m_state)
        return;
    const State old = m_state;
    m_state = state;
    // The state changes even without a delegate, and a delegate set later gets no catch-up calls.
    if (!m_delegate)
        return;
    switch (state) {
    case State::Active:
        // Background to Active gives willEnterForeground, then didBecomeActive. Inactive to Active
        // gives only didBecomeActive.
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
        // Active to Background gives willResignActive, then didEnterBackground. Inactive to
        // Background gives only didEnterBackground.
        if (old == State::Active)
            m_delegate->willResignActive();
        m_delegate->didEnterBackground();
        break;
    }
}

bool Application::openURL(const QUrl& url) {
    if (!url.isValid())
        return false;
    // Every valid address is recorded, even one that is never handed over. Invalid ones return
    // false before this.
    m_opened.append(url);
    // The result is true without anything being opened.
    if (!m_handsOver)
        return true;
    if (m_opener) {
        if (!m_opener(url))
            tellNotOpened(url);
        return true;
    }
    askForHandler(url, [this, url](bool named) {
        // A failure is reported when the desktop names no handler and also when it names one but
        // openUrl fails.
        if (!named || !QDesktopServices::openUrl(url))
            tellNotOpened(url);
    });
    return true;
}

void Application::tellNotOpened(const QUrl& url) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(copiedText(url));
    Toast::shared().show(notOpenedText(url), m_keyWindow);
}

void Application::setDesktopOpener(DesktopOpener opener) {
    m_opener = std::move(opener);
}

QString Application::notOpenedText(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    QString what = QStringLiteral("无法打开网页，网址已复制：");
    if (scheme == QLatin1String("tel"))
        what = QStringLiteral("无法拨打电话，号码已复制：");
    else if (scheme == QLatin1String("sms"))
        what = QStringLiteral("无法发送短信，号码已复制：");
    else if (scheme == QLatin1String("mailto"))
        what = QStringLiteral("无法发送邮件，邮箱已复制：");
    return what + copiedText(url);
}

bool Application::installQtTranslations() {
    // Once a translator is installed, later calls return true without loading again. A failed
    // attempt leaves this null, so the next call tries again.
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Looks for Qt's own "qtbase" translation for Chinese (China) in Qt's translations directory,
    // joined with "_" as in qtbase_zh_CN.
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}

void Application::deliverLocalNotification(const LocalNotification& notification) {
    if (m_delegate)
        m_delegate->didReceiveLocalNotification(notification);
}

} // namespace platform
