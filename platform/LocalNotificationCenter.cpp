#include "platform/LocalNotificationCenter.h"

#include "platform/PrivateJsonFile.h"

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Window.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

constexpr qint64 kDayMs = 86400 * 1000;
// The longest the timer sleeps: the system clock may be changed without telling anyone.
constexpr qint64 kLongestSleepMs = 30 * 1000;

const QString kDesktopService = QStringLiteral("org.freedesktop.Notifications");
const QString kDesktopPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kDesktopInterface = QStringLiteral("org.freedesktop.Notifications");

QDateTime utcMs(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// A naive wall-clock value (no zone) as text, so that reading it back never shifts it.
QString wallClockText(const QDate& day, const QTime& time) {
    return day.toString(Qt::ISODate) + QLatin1Char('T') + time.toString(Qt::ISODateWithMs);
}

bool windowIsActive() {
    Application& app = Application::shared();
    Window* window = app.keyWindow();
    return app.state() == Application::State::Active && window && window->isActiveWindow();
}

} // namespace

LocalNotificationCenter& LocalNotificationCenter::shared() {
    static LocalNotificationCenter center;
    return center;
}

LocalNotificationCenter::LocalNotificationCenter(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &LocalNotificationCenter::fireDue);
    connect(&Clock::instance(), &Clock::changed, this, &LocalNotificationCenter::fireDue);
    // The shared center outlives the application object; its timer must not.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QObject::destroyed, this, [this] {
            flushPendingSave();
            m_timer.stop();
        });
    reload();
}

LocalNotificationCenter::~LocalNotificationCenter() { flushPendingSave(); }

QString LocalNotificationCenter::filePath() const {
    return Folders::appData() + QStringLiteral("/local-notifications.json");
}

QDateTime LocalNotificationCenter::wallClockMoment(const QDate& day, const QTime& time,
                                                   const QTimeZone& zone) {
    const QTimeZone z = zone.isValid() ? zone : QTimeZone::utc();
    const qint64 naive = QDateTime(day, time, Qt::UTC).toMSecsSinceEpoch();
    auto offsetAt = [&z](qint64 ms) { return qint64(z.offsetFromUtc(utcMs(ms))) * 1000; };

    // The offsets in force around that day; a moment fits when the zone's offset then is the one used.
    QList<qint64> offsets;
    for (qint64 probe : {naive - kDayMs, naive, naive + kDayMs}) {
        const qint64 o = offsetAt(probe);
        if (!offsets.contains(o))
            offsets.append(o);
    }
    qint64 best = std::numeric_limits<qint64>::max();
    for (qint64 o : offsets)
        if (offsetAt(naive - o) == o)
            best = std::min(best, naive - o); // shown twice: the first time
    if (best != std::numeric_limits<qint64>::max())
        return utcMs(best);

    // Skipped by the clock: the moment of the jump lies between the two readings.
    const qint64 before = offsetAt(naive - kDayMs);
    const qint64 after = offsetAt(naive + kDayMs);
    const qint64 lo = naive - std::max(before, after);
    const qint64 hi = naive - std::min(before, after);
    const QTimeZone::OffsetData jump = z.nextTransition(utcMs(lo));
    if (jump.atUtc.isValid() && jump.atUtc.toMSecsSinceEpoch() <= hi)
        return jump.atUtc.toUTC();
    return utcMs(hi);
}

bool LocalNotificationCenter::prepare(Entry& entry) {
    const LocalNotification& n = entry.notification;
    if (!n.fireDate.isValid())
        return false;
    entry.startDay = n.fireDate.date();
    entry.timeOfDay = n.fireDate.time();
    if (!n.followsDeviceTimeZone)
        entry.fixedZone = n.fireDate.timeZone();
    return entry.startDay.isValid() && entry.timeOfDay.isValid();
}

QTimeZone LocalNotificationCenter::zoneOf(const Entry& entry) {
    const QTimeZone zone = entry.notification.followsDeviceTimeZone ? Clock::timeZone() : entry.fixedZone;
    return zone.isValid() ? zone : QTimeZone::utc();
}

QDateTime LocalNotificationCenter::occurrence(const Entry& entry, const QDate& day) {
    return wallClockMoment(day, entry.timeOfDay, zoneOf(entry));
}

QDate LocalNotificationCenter::latestDay(const Entry& entry, const QDateTime& now) {
    const QDate today = now.toTimeZone(zoneOf(entry)).date();
    for (QDate day = today; day >= today.addDays(-2) && day >= entry.startDay; day = day.addDays(-1))
        if (occurrence(entry, day) <= now)
            return day;
    return QDate();
}

void LocalNotificationCenter::markPassed(Entry& entry, const QDateTime& now) {
    const QDate day = latestDay(entry, now);
    entry.lastDay = day.isValid() ? day : entry.startDay.addDays(-1);
}

bool LocalNotificationCenter::scheduleLocalNotification(const LocalNotification& notification) {
    Entry entry;
    entry.notification = notification;
    if (!prepare(entry)) {
        qWarning() << "local notifications: not scheduled, no valid fire date:" << notification.alertTitle
                   << notification.userInfo;
        return false;
    }
    if (entry.notification.identifier.isEmpty())
        entry.notification.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A daily one starts with its next occurrence; a single one already past comes at the next check.
    if (entry.notification.repeatsDaily)
        markPassed(entry, Clock::now());
    m_entries.append(entry);
    saveSoon();
    scheduleTimer();
    return true;
}

QList<LocalNotification> LocalNotificationCenter::scheduledLocalNotifications() const {
    QList<LocalNotification> list;
    list.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        list.append(e.notification);
    return list;
}

void LocalNotificationCenter::cancelLocalNotification(const QString& identifier) {
    const auto removed =
        m_entries.removeIf([&](const Entry& e) { return e.notification.identifier == identifier; });
    if (removed > 0) {
        saveSoon();
        scheduleTimer();
    }
}

void LocalNotificationCenter::cancelAllLocalNotifications() {
    m_entries.clear();
    saveSoon();
    scheduleTimer();
}

void LocalNotificationCenter::fireDue() {
    if (m_suspended)
        return;
    if (m_checking) {
        m_checkAgain = true;
        return;
    }
    m_checking = true;
    QList<std::pair<QDateTime, LocalNotification>> due;
    do {
        m_checkAgain = false;
        const QDateTime now = Clock::now();
        const bool clockWentBack = m_lastCheck.isValid() && now < m_lastCheck;
        bool removed = false;
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            Entry& e = *it;
            if (!e.notification.repeatsDaily) {
                const QDateTime at = occurrence(e, e.startDay);
                if (at <= now) {
                    due.append({at, e.notification});
                    it = m_entries.erase(it);
                    removed = true;
                    continue;
                }
                ++it;
                continue;
            }
            const QDate day = latestDay(e, now);
            // A clock set back by days: the days ahead were never lived, start again from now. Travelling
            // west moves no moment back, so a day already served there is not served twice.
            if (clockWentBack && e.lastDay > now.toTimeZone(zoneOf(e)).date())
                markPassed(e, now);
            else if (day.isValid() && day > e.lastDay) {
                due.append({occurrence(e, day), e.notification});
                e.lastDay = day;
            }
            ++it;
        }
        m_lastCheck = now;
        if (removed)
            save();
    } while (m_checkAgain);
    m_checking = false;

    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const bool showOnDesktopToo = !due.isEmpty() && !windowIsActive();
    for (const auto& [at, notification] : due) {
        Application::shared().deliverLocalNotification(notification);
        if (showOnDesktopToo)
            showOnDesktop(notification);
    }
    scheduleTimer();
}

void LocalNotificationCenter::suspend() {
    m_suspended = true;
    m_timer.stop();
}

void LocalNotificationCenter::resume() {
    m_suspended = false;
    fireDue();
}

void LocalNotificationCenter::saveSoon() {
    // A reload replaces all reminders at once; one write after the burst instead of one per change.
    if (m_savePending)
        return;
    m_savePending = true;
    QMetaObject::invokeMethod(this, &LocalNotificationCenter::flushPendingSave, Qt::QueuedConnection);
}

void LocalNotificationCenter::flushPendingSave() {
    if (!m_savePending)
        return;
    m_savePending = false;
    save();
}

void LocalNotificationCenter::reload() {
    flushPendingSave();
    m_suspended = false;
    m_entries.clear();
    m_lastCheck = Clock::now();
    load();
    scheduleTimer();
}

void LocalNotificationCenter::scheduleTimer() {
    if (m_suspended || m_entries.isEmpty()) {
        m_timer.stop();
        return;
    }
    const QDateTime now = Clock::now();
    qint64 soonest = kLongestSleepMs;
    for (const Entry& e : m_entries) {
        const QDate day =
            e.notification.repeatsDaily ? std::max(e.startDay, e.lastDay.addDays(1)) : e.startDay;
        const qint64 ms = now.msecsTo(occurrence(e, day));
        soonest = std::min(soonest, std::max<qint64>(ms, 0));
    }
    m_timer.start(int(soonest));
}

void LocalNotificationCenter::load() {
    const QJsonObject stored = PrivateJsonFile::read(filePath(), "local notifications");
    const QDateTime now = Clock::now();
    bool dropped = false;
    for (const QJsonValue& value : stored.value(QStringLiteral("notifications")).toArray()) {
        const QJsonObject o = value.toObject();
        LocalNotification n;
        n.identifier = o.value(QStringLiteral("identifier")).toString();
        n.repeatsDaily = o.value(QStringLiteral("repeatsDaily")).toBool();
        n.followsDeviceTimeZone = o.value(QStringLiteral("followsDeviceTimeZone")).toBool();
        n.alertTitle = o.value(QStringLiteral("alertTitle")).toString();
        n.alertBody = o.value(QStringLiteral("alertBody")).toString();
        n.alertAction = o.value(QStringLiteral("alertAction")).toString();
        n.soundName = o.value(QStringLiteral("soundName")).toString();
        n.userInfo = o.value(QStringLiteral("userInfo")).toObject().toVariantMap();
        const QString when = o.value(QStringLiteral("fireDate")).toString();
        const QDate day = QDate::fromString(when.left(10), Qt::ISODate);
        const QTime time = QTime::fromString(when.mid(11), Qt::ISODateWithMs);
        if (n.followsDeviceTimeZone) {
            n.fireDate = QDateTime(day, time, Clock::timeZone());
        } else {
            n.fireDate = QDateTime::fromString(when, Qt::ISODateWithMs);
            const QTimeZone zone(o.value(QStringLiteral("timeZone")).toString().toUtf8());
            if (zone.isValid())
                n.fireDate = n.fireDate.toTimeZone(zone);
        }
        Entry entry;
        entry.notification = n;
        if (n.identifier.isEmpty() || !prepare(entry)) {
            qWarning() << "local notifications: unreadable entry skipped" << o;
            dropped = true;
            continue;
        }
        if (n.followsDeviceTimeZone) { // the stored wall-clock values, not the zone's reading of them
            entry.startDay = day;
            entry.timeOfDay = time;
        }
        // What came while the application was not running is not delivered now.
        if (!n.repeatsDaily) {
            if (occurrence(entry, entry.startDay) <= now) {
                dropped = true;
                continue;
            }
        } else {
            markPassed(entry, now);
        }
        m_entries.append(entry);
    }
    if (dropped)
        save();
}

bool LocalNotificationCenter::save() {
    QJsonArray list;
    for (const Entry& e : m_entries) {
        const LocalNotification& n = e.notification;
        QJsonObject o;
        o.insert(QStringLiteral("identifier"), n.identifier);
        o.insert(QStringLiteral("repeatsDaily"), n.repeatsDaily);
        o.insert(QStringLiteral("followsDeviceTimeZone"), n.followsDeviceTimeZone);
        if (n.followsDeviceTimeZone) {
            o.insert(QStringLiteral("fireDate"), wallClockText(e.startDay, e.timeOfDay));
        } else {
            o.insert(QStringLiteral("fireDate"), n.fireDate.toUTC().toString(Qt::ISODateWithMs));
            o.insert(QStringLiteral("timeZone"), QString::fromUtf8(e.fixedZone.id()));
        }
        o.insert(QStringLiteral("alertTitle"), n.alertTitle);
        o.insert(QStringLiteral("alertBody"), n.alertBody);
        o.insert(QStringLiteral("alertAction"), n.alertAction);
        o.insert(QStringLiteral("soundName"), n.soundName);
        o.insert(QStringLiteral("userInfo"), QJsonObject::fromVariantMap(n.userInfo));
        list.append(o);
    }
    return PrivateJsonFile::write(filePath(), QJsonObject{{QStringLiteral("notifications"), list}},
                                  "local notifications");
}

void LocalNotificationCenter::showOnDesktop(const LocalNotification& notification) {
    // Only where a session bus is plainly there: asking for one elsewhere may try to start one.
    const QString runtimeBus = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || !QFile::exists(runtimeBus)))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusConnectionInterface* names = bus.interface();
    if (!names || !names->isServiceRegistered(kDesktopService).value())
        return;
    if (!m_listeningToDesktop)
        m_listeningToDesktop =
            bus.connect(kDesktopService, kDesktopPath, kDesktopInterface, QStringLiteral("ActionInvoked"),
                        this, SLOT(desktopActionInvoked(uint, QString)));
    QStringList actions;
    if (!notification.alertAction.isEmpty())
        actions << QStringLiteral("default") << notification.alertAction;
    QVariantMap hints;
    if (notification.soundName.isEmpty()) // "default": the service's own sound
        hints.insert(QStringLiteral("suppress-sound"), true);
    QDBusMessage call = QDBusMessage::createMethodCall(kDesktopService, kDesktopPath, kDesktopInterface,
                                                       QStringLiteral("Notify"));
    call << QCoreApplication::applicationName() << uint(0) << QString() << notification.alertTitle
         << notification.alertBody << actions << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError())
            qWarning() << "local notifications: desktop notification failed:" << reply.error().message();
        else
            m_desktopIds.insert(reply.value());
        w->deleteLater();
    });
}

void LocalNotificationCenter::desktopActionInvoked(uint id, const QString&) {
    // Signals of every application's notifications arrive here; only ours open the window.
    if (!m_desktopIds.remove(id))
        return;
    if (Window* window = Application::shared().keyWindow()) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

} // namespace platform
