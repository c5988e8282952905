// A dose that comes while the window is not active is also shown by the desktop's notification service.
// The suite runs its own session bus with a stand-in service on it.
#include "core/AppDelegate.h"
#include "core/reminders/DoseReminders.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "tests/support/AppLauncher.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

using platform::Clock;
using platform::LocalNotificationCenter;
using testsupport::Ui;

namespace {

// What a desktop's notification service receives.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // One record per Notify call, keeping only the arguments the cases check.
    struct Shown {
        QString app, summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    // Entries are kept in call order. init clears the list, so each case starts with it empty.
    QList<Shown> shown;

public slots:
    // Exported through ExportAllSlots in initTestCase. The unnamed arguments are accepted and
    // ignored. The returned id is the list size after appending, so ids run 1, 2, 3… and are never
    // 0.
    uint Notify(const QString& app, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int) {
        shown.append({app, summary, body, actions, hints});
        return uint(shown.size());
    }
    // Reports both "body" and "actions", so a caller that asks first may send both.
    QStringList GetCapabilities() { return {"body", "actions"}; }
};

} // namespace

// Each case gets a fresh application from init, while the bus and the service live for the whole
// suite. initTestCase starts a private dbus-daemon and points DBUS_SESSION_BUS_ADDRESS at it
// before any application is launched. The service is registered on a connection of its own named
// "desktop", so the application's Notify calls travel over the bus.
class DesktopNotificationTest : public QObject {
    Q_OBJECT

    QProcess bus;
    // Stays registered on the "desktop" connection until cleanupTestCase disconnects it.
    FakeNotificationService service;
    std::unique_ptr<AppDelegate> app;

private slots:
    void initTestCase() {
        testsupport::TestEnvironment::initSuite();
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            QSKIP("no dbus-daemon here");
        // --nofork keeps the daemon a child that terminate() can stop, and --print-address=1
        // writes its address to standard output.
        bus.start(daemon, {"--session", "--nofork", "--print-address=1"});
        QVERIFY(bus.waitForStarted());
        // canReadLine is true only once a whole line has come, so the address read next is
        // complete.
        QVERIFY(Ui::waitFor([this] { return bus.canReadLine(); }));
        const QByteArray address = bus.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        // A separately named connection, not the default session one, is used for the service's
        // side.
        QDBusConnection peer = QDBusConnection::connectToBus(QString::fromUtf8(address), "desktop");
        QVERIFY(peer.isConnected());
        QVERIFY(
            peer.registerObject("/org/freedesktop/Notifications", &service, QDBusConnection::ExportAllSlots));
        // Fails if the well-known name already has an owner on this bus.
        QVERIFY(peer.registerService("org.freedesktop.Notifications"));
    }
    void cleanupTestCase() {
        // The connection is closed before the daemon it talks to is stopped.
        QDBusConnection::disconnectFromBus("desktop");
        if (bus.state() != QProcess::NotRunning) {
            bus.terminate();
            bus.waitForFinished(3000);
        }
    }
    void init() {
        testsupport::TestEnvironment::resetCase();
        LocalNotificationCenter::shared().reload();
        service.shown.clear();
        // Set before launching, so the new application reads it at start.
        platform::UserDefaults::standard().setObject("1", "is_first");
        app = testsupport::AppLauncher::launch();
    }
    void cleanup() {
        // Cancelled before quitting, so no stored reminder carries into the next case.
        LocalNotificationCenter::shared().cancelAllLocalNotifications();
        testsupport::AppLauncher::quit(app);
    }

    void doseInTheBackgroundReachesTheDesktop() {
        // The state is set before the alarm, so the dose arrives while the application is in the
        // background.
        platform::Application::shared().setState(platform::Application::State::Background);
        TakeRemindersModel r;
        r.drugName = "阿司匹林";
        r.num = 1;
        r.time = "09:31:00";
        DoseReminders::setAlarm(r);
        // From the case's start at 09:30, sixty seconds passes the 09:31:00 dose.
        Clock::advanceSeconds(60);
        QVERIFY(Ui::waitFor([this] { return !service.shown.isEmpty(); }));
        const FakeNotificationService::Shown& n = service.shown.first();
        QCOMPARE(n.summary, QStringLiteral("服药提醒"));
        QCOMPARE(n.body, QStringLiteral("服药提醒"));
        QCOMPARE(n.actions, (QStringList{"default", "打开"}));
        QVERIFY(!n.hints.value("suppress-sound").toBool());
        QCOMPARE(n.app, QCoreApplication::applicationName());
        // The application's own alert is there too when the person comes back.
        QCOMPARE(AppDelegate::topView()->findChildren<QObject*>("SLAlertView").size(), 1);
        // More event rounds, then the count again: the dose must reach the desktop only once.
        Ui::processEvents(5);
        QCOMPARE(service.shown.size(), 1);
    }

    void doseInAnActiveWindowStaysInTheApplication() {
        platform::Window* window = app->window();
        window->activateWindow();
        // Without an active window the case would not test what it claims, so it is skipped.
        if (!QTest::qWaitForWindowActive(window))
            QSKIP("this platform does not activate windows");
        platform::Application::shared().setState(platform::Application::State::Active);
        TakeRemindersModel r;
        r.drugName = "阿司匹林";
        r.time = "09:31:00";
        DoseReminders::setAlarm(r);
        Clock::advanceSeconds(60);
        QCOMPARE(AppDelegate::topView()->findChildren<QObject*>("SLAlertView").size(), 1);
        Ui::processEvents(10);
        // After ten rounds of events, no call may have reached the service.
        QVERIFY(service.shown.isEmpty());
    }
};

QTEST_MAIN(DesktopNotificationTest)
#include "tst_desktopnotification.moc"
