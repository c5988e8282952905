/*
 * Keeps the application's scheduled local notifications, delivers them from a single-shot timer
 * and stores them as JSON in the data folder. Each Entry pairs a notification with values derived
 * from it: start day, time of day, fixed zone, payload as JSON and, for daily ones, the last day
 * served and a dose text naming the series. A separate map keyed by dose remembers the latest day
 * each dose was served, so cancelling and scheduling the same dose again, or reloading, does not
 * deliver it twice in a day. fireDue is where delivery happens; the timer, the clock's change
 * signal and resume drive it, and scheduleTimer and wakeFor set the timer to the nearest next
 * occurrence, capped at 30 seconds. Changes are written once per event-loop turn through saveSoon.
 */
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

// The standard desktop notification service on the session bus, its object path and interface.
const QString kDesktopService = QStringLiteral("org.freedesktop.Notifications");
const QString kDesktopPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kDesktopInterface = QStringLiteral("org.freedesktop.Notifications");

QDateTime utcMs(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// A naive wall-clock value (no zone) as text, so that reading it back never shifts it.
QString wallClockText(const QDate& day, const QTime& time) {
    // No offset suffix: load cuts this text at fixed places, the date being its first ten
    // characters and the time following the 'T'.
    return day.toString(Qt::ISODate) + QLatin1Char('T') + time.toString(Qt::ISODateWithMs);
}

bool windowIsActive() {
    Application& app = Application::shared();
    Window* window = app.keyWindow();
    // Only an active application whose key window has focus counts; otherwise fired notifications
    // are also shown on the desktop.
    return app.state() == Application::State::Active && window && window->isActiveWindow();
}

} // namespace

LocalNotificationCenter& LocalNotificationCenter::shared() {
    // Built on first use and destroyed at program exit, which is why the constructor guards
    // against the application object going first.
    static LocalNotificationCenter center;
    return center;
}

LocalNotificationCenter::LocalNotificationCenter(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    // A precise timer, so the wake-up lands on the due millisecond instead of within the coarse
    // timer's slack.
    connect(&m_timer, &QTimer::timeout, this, &LocalNotificationCenter::fireDue);
    // A change of clock or zone may make occurrences due or move them, so the entries are checked
    // again at once.
    connect(&Clock::instance(), &Clock::changed, this, &LocalNotificationCenter::fireDue);
    // The shared center outlives the application object; its timer must not.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QObject::destroyed, this, [this] {
            flushPendingSave();
            m_timer.stop();
        });
    // Loading may drop stale entries and rewrite the file before the first timer is set.
    reload();
}

// Writes a change whose queued flush has not run yet.
LocalNotificationCenter::~LocalNotificationCenter() { flushPendingSave(); }

QString LocalNotificationCenter::filePath() const {
    return Folders::appData() + QStringLiteral("/local-notifications.json");
}

QDateTime LocalNotificationCenter::wallClockMoment(const QDate& day, const QTime& time,
                                                   const QTimeZone& zone) {
    // An invalid zone is read as UTC.
    const QTimeZone z = zone.isValid() ? zone : QTimeZone::utc();
    // The wall-clock reading taken as if it were UTC; subtracting an offset o gives the true
    // moment whenever the zone's offset at that moment is o.
    const qint64 naive = QDateTime(day, time, Qt::UTC).toMSecsSinceEpoch();
    auto offsetAt = [&z](qint64 ms) { return qint64(z.offsetFromUtc(utcMs(ms))) * 1000; };

    // The offsets in force around that day; a moment fits when the zone's offset then is the one used.
    QList<qint64> offsets;
    // Probing a day on either side catches both offsets around a daylight-saving change on that
    // day.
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
    // Without a transition in that window, the reading with the smaller offset is used.
    return utcMs(hi);
}

bool LocalNotificationCenter::prepare(Entry& entry) {
    const LocalNotification& n = entry.notification;
    if (!n.fireDate.isValid())
        return false;
    // The fire date's own day and time of day; for a device-following entry, load replaces them
    // afterwards with the stored values.
    entry.startDay = n.fireDate.date();
    entry.timeOfDay = n.fireDate.time();
    // Only fixed-moment entries keep a zone; device-following ones ask Clock::timeZone() each time
    // through zoneOf.
    if (!n.followsDeviceTimeZone)
        entry.fixedZone = n.fireDate.timeZone();
    // The payload is turned into JSON once here; doseOf and save use this copy.
    entry.storedUserInfo = QJsonObject::fromVariantMap(n.userInfo);
    // False for an invalid fire date, so the caller rejects or skips the notification.
    return entry.startDay.isValid() && entry.timeOfDay.isValid();
}

QString LocalNotificationCenter::doseOf(const Entry& entry) {
    // With a series key the dose reads "08:00:00.000 key morning", without one "08:00:00.000"
    // followed by the compact payload; the time of day is part of both, so the same key at another
    // time is a different series.
    const QString time = entry.timeOfDay.toString(Qt::ISODateWithMs) + QLatin1Char(' ');
    if (!entry.notification.seriesKey.isEmpty())
        return time + QStringLiteral("key ") + entry.notification.seriesKey;
    return time + QString::fromUtf8(QJsonDocument(entry.storedUserInfo).toJson(QJsonDocument::Compact));
}

QTimeZone LocalNotificationCenter::zoneOf(const Entry& entry) {
    // A device-following entry uses whichever zone the device has now, so its occurrences move
    // with that zone.
    const QTimeZone zone = entry.notification.followsDeviceTimeZone ? Clock::timeZone() : entry.fixedZone;
    return zone.isValid() ? zone : QTimeZone::utc();
}

QDateTime LocalNotificationCenter::occurrence(const Entry& entry, const QDate& day) {
    return wallClockMoment(day, entry.timeOfDay, zoneOf(entry));
}

QDateTime LocalNotificationCenter::nextOccurrence(const Entry& entry) {
    const QDate day =
        entry.notification.repeatsDaily ? std::max(entry.startDay, entry.lastDay.addDays(1)) : entry.startDay;
    return occurrence(entry, day);
}

LocalNotificationCenter::Occurrence LocalNotificationCenter::latestOccurrence(const Entry& entry,
                                                                              const QDateTime& now) {
    const QDate today = now.toTimeZone(zoneOf(entry)).date();
    // Looks back at most two days before today and never before the start day; the first
    // occurrence not later than now wins, and none found gives an empty Occurrence.
    for (QDate day = today; day >= today.addDays(-2) && day >= entry.startDay; day = day.addDays(-1)) {
        const QDateTime at = occurrence(entry, day);
        if (at <= now)
            return {day, at};
    }
    return {};
}

bool LocalNotificationCenter::trulyReached(const Entry& entry, const Occurrence& last, const QDateTime& now) {
    // False only when the occurrence's moment and its day both lie ahead of now, which happens
    // after the clock was set back; a record without a moment counts as reached.
    return !last.at.isValid() || last.at <= now || last.day <= now.toTimeZone(zoneOf(entry)).date();
}

void LocalNotificationCenter::markPassed(Entry& entry, const QDateTime& now) {
    const Occurrence last = latestOccurrence(entry, now);
    // Nothing has passed yet: the day before the start day counts as served, so the start day
    // comes next.
    entry.lastDay = last.day.isValid() ? last.day : entry.startDay.addDays(-1);
    entry.lastAt = last.at;
}

void LocalNotificationCenter::startDaily(Entry& entry, const QDateTime& now) {
    // Every occurrence already past counts as passed, so scheduling a daily entry never delivers
    // an old one at once.
    entry.dose = doseOf(entry);
    markPassed(entry, now);
    const auto served = m_served.constFind(entry.dose);
    // After a move to a zone where today's time is still ahead, markPassed finds yesterday, but
    // the dose was already served today; a served record later than lastDay and not ahead of the
    // clock keeps that day served.
    if (served != m_served.cend() && served->day > entry.lastDay && trulyReached(entry, *served, now)) {
        entry.lastDay = served->day;
        entry.lastAt = served->at;
    }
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
    const QDateTime now = Clock::now();
    // A daily one starts with its next occurrence; a single one already past comes at the next check.
    if (entry.notification.repeatsDaily)
        startDaily(entry, now);
    m_entries.append(entry);
    saveSoon();
    // wakeFor only ever brings the timer forward, so the new entry is enough to consider here.
    wakeFor(m_entries.constLast(), now);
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
        // The removed entry may have been the one the timer waits for, so the timer is rebuilt
        // from the rest.
        scheduleTimer();
    }
}

void LocalNotificationCenter::cancelAllLocalNotifications() {
    // The days served stay: the same doses scheduled again must not come twice on a day.
    m_entries.clear();
    saveSoon();
    scheduleTimer();
}

void LocalNotificationCenter::fireDue() {
    // While suspended nothing fires; resume checks everything that came due in the meantime.
    if (m_suspended)
        return;
    // A call arriving while the entries are being checked only asks for another pass, so the list
    // is never walked twice at once.
    if (m_checking) {
        m_checkAgain = true;
        return;
    }
    m_checking = true;
    QList<std::pair<QDateTime, LocalNotification>> due;
    bool changed = false;
    do {
        m_checkAgain = false;
        const QDateTime now = Clock::now();
        // Single entries are erased while walking; erase returns the next element.
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            Entry& e = *it;
            if (!e.notification.repeatsDaily) {
                // A single entry is due once its moment has come; it leaves the list as it is
                // delivered.
                const QDateTime at = occurrence(e, e.startDay);
                if (at <= now) {
                    due.append({at, e.notification});
                    it = m_entries.erase(it);
                    changed = true;
                    continue;
                }
                ++it;
                continue;
            }
            // A clock set back by days: the days ahead were never lived, start again from now.
            if (!trulyReached(e, {e.lastDay, e.lastAt}, now)) {
                // A served record that also lies ahead is dropped as well, so the next scheduling
                // does not carry it over.
                const auto served = m_served.constFind(e.dose);
                if (served != m_served.cend() && !trulyReached(e, *served, now))
                    m_served.erase(served);
                markPassed(e, now);
                changed = true;
            }
            // Only the latest passed occurrence is delivered: a dose missed over several days,
            // while the machine slept say, comes once.
            const Occurrence latest = latestOccurrence(e, now);
            if (latest.day.isValid() && latest.day > e.lastDay) {
                due.append({latest.at, e.notification});
                e.lastDay = latest.day;
                e.lastAt = latest.at;
                // Keyed by dose, so a later entry with the same dose replaces the record.
                m_served.insert(e.dose, latest);
                changed = true;
            }
            ++it;
        }
    } while (m_checkAgain);
    m_checking = false;
    if (changed)
        saveSoon();

    // Delivered in order of their due moments; the stable sort keeps list order for equal moments.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Decided once for the whole batch, before any delivery can change which window is active.
    const bool showOnDesktopToo = !due.isEmpty() && !windowIsActive();
    for (const auto& [at, notification] : due) {
        // Delivery runs after the check has finished and works on copies, so a handler may
        // schedule or cancel without disturbing the walk.
        Application::shared().deliverLocalNotification(notification);
        if (showOnDesktopToo)
            showOnDesktop(notification);
    }
    // The timer is set again from the updated last days.
    scheduleTimer();
}

void LocalNotificationCenter::suspend() {
    m_suspended = true;
    // Stopping the timer alone is not enough: the flag also turns away clock signals and later
    // wakeFor calls.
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
    // Queued, so it runs once after the current event handling; the pending flag collapses every
    // call before then into one write.
    QMetaObject::invokeMethod(this, &LocalNotificationCenter::flushPendingSave, Qt::QueuedConnection);
}

void LocalNotificationCenter::flushPendingSave() {
    if (!m_savePending)
        return;
    m_savePending = false;
    save();
}

void LocalNotificationCenter::reload() {
    // Pending changes are written before the file is read again, so they are not lost; reload also
    // ends any suspension.
    flushPendingSave();
    m_suspended = false;
    m_entries.clear();
    m_served.clear();
    load();
    scheduleTimer();
}

void LocalNotificationCenter::scheduleTimer() {
    // Rebuilt from scratch, because each wakeFor can only bring the timer forward.
    m_timer.stop();
    if (m_suspended)
        return;
    const QDateTime now = Clock::now();
    for (const Entry& e : std::as_const(m_entries))
        wakeFor(e, now);
}

void LocalNotificationCenter::wakeFor(const Entry& entry, const QDateTime& now) {
    if (m_suspended)
        return;
    // An overdue occurrence gives 0, firing on the next turn; one two hours away gives 30000 ms,
    // after which fireDue rechecks and sets the timer again.
    const qint64 ms = std::clamp<qint64>(now.msecsTo(nextOccurrence(entry)), 0, kLongestSleepMs);
    // Keeps the nearest wake-up among all entries.
    if (!m_timer.isActive() || ms < m_timer.remainingTime())
        m_timer.start(int(ms));
}

void LocalNotificationCenter::load() {
    const QJsonObject stored = PrivateJsonFile::read(filePath(), "local notifications");
    const QDateTime now = Clock::now();
    for (const QJsonValue& value : stored.value(QStringLiteral("served")).toArray()) {
        const QJsonObject o = value.toObject();
        const QString dose = o.value(QStringLiteral("dose")).toString();
        const Occurrence served{
            QDate::fromString(o.value(QStringLiteral("day")).toString(), Qt::ISODate),
            QDateTime::fromString(o.value(QStringLiteral("at")).toString(), Qt::ISODateWithMs)};
        // A served record missing its dose, day or moment is skipped.
        if (!dose.isEmpty() && served.day.isValid() && served.at.isValid())
            m_served.insert(dose, served);
    }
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
        n.seriesKey = o.value(QStringLiteral("seriesKey")).toString();
        const QString when = o.value(QStringLiteral("fireDate")).toString();
        // A device-following entry's date is naive wall-clock text, cut at fixed places as written
        // by save.
        const QDate day = QDate::fromString(when.left(10), Qt::ISODate);
        const QTime time = QTime::fromString(when.mid(11), Qt::ISODateWithMs);
        if (n.followsDeviceTimeZone) {
            // Built in the current device zone only to pass prepare's checks; the stored day and
            // time then replace that reading.
            n.fireDate = QDateTime(day, time, Clock::timeZone());
        } else {
            // Stored in UTC and turned into its stored zone, so prepare reads that zone's day and
            // time and keeps the zone; an unknown zone id leaves the parsed UTC value.
            n.fireDate = QDateTime::fromString(when, Qt::ISODateWithMs);
            const QTimeZone zone(o.value(QStringLiteral("timeZone")).toString().toUtf8());
            if (zone.isValid())
                n.fireDate = n.fireDate.toTimeZone(zone);
        }
        Entry entry;
        entry.notification = n;
        // An entry without an identifier or a readable date is dropped, and the file is rewritten
        // without it.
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
            // A single notification due while the application was not running is dropped; a daily
            // one has its passed days marked instead.
            if (occurrence(entry, entry.startDay) <= now) {
                dropped = true;
                continue;
            }
        } else {
            startDaily(entry, now);
        }
        m_entries.append(entry);
    }
    // The file is rewritten only when something was dropped.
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
            // Wall-clock text without a zone, so the time of day survives a change of device zone.
            o.insert(QStringLiteral("fireDate"), wallClockText(e.startDay, e.timeOfDay));
        } else {
            // A fixed moment in UTC plus its zone id, so load can rebuild the wall-clock reading
            // in that zone.
            o.insert(QStringLiteral("fireDate"), n.fireDate.toUTC().toString(Qt::ISODateWithMs));
            o.insert(QStringLiteral("timeZone"), QString::fromUtf8(e.fixedZone.id()));
        }
        o.insert(QStringLiteral("alertTitle"), n.alertTitle);
        o.insert(QStringLiteral("alertBody"), n.alertBody);
        o.insert(QStringLiteral("alertAction"), n.alertAction);
        o.insert(QStringLiteral("soundName"), n.soundName);
        // The JSON made from the payload when the entry was prepared.
        o.insert(QStringLiteral("userInfo"), e.storedUserInfo);
        if (!n.seriesKey.isEmpty())
            o.insert(QStringLiteral("seriesKey"), n.seriesKey);
        list.append(o);
    }
    // A day served matters while some zone's today can still be that day; older ones go.
    const QDate oldest = Clock::today().addDays(-2);
    // Pruning happens on every save and changes the map in memory too.
    m_served.removeIf([&oldest](const auto& it) { return it.value().day < oldest; });
    QJsonArray served;
    for (auto it = m_served.cbegin(); it != m_served.cend(); ++it)
        served.append(QJsonObject{{QStringLiteral("dose"), it.key()},
                                  {QStringLiteral("day"), it->day.toString(Qt::ISODate)},
                                  {QStringLiteral("at"), it->at.toUTC().toString(Qt::ISODateWithMs)}});
    return PrivateJsonFile::write(
        filePath(), QJsonObject{{QStringLiteral("notifications"), list}, {QStringLiteral("served"), served}},
        "local notifications");
}

void LocalNotificationCenter::showOnDesktop(const LocalNotification& notification) {
    // Only where a session bus is plainly there: asking for one elsewhere may try to start one.
    const QString runtimeBus = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus");
    // Neither a bus address nor the usual socket in the runtime folder: no desktop notification is
    // tried.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || !QFile::exists(runtimeBus)))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusConnectionInterface* names = bus.interface();
    // Without a registered notification service nothing is shown and no error is logged.
    if (!names || !names->isServiceRegistered(kDesktopService).value())
        return;
    // Subscribed on the first display only; a failed subscription leaves the flag false, so the
    // next display tries again.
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
    // Notify's arguments in order: application name, id 0 to replace nothing, no icon, summary,
    // body, actions, hints, and -1 for the server's default timeout.
    call << QCoreApplication::applicationName() << uint(0) << QString() << notification.alertTitle
         << notification.alertBody << actions << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    // The id the service answers is recorded, so desktopActionInvoked can tell our notifications
    // from others.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError())
            qWarning() << "local notifications: desktop notification failed:" << reply.error().message();
        else
            m_desktopIds.insert(reply.value());
        // Each watcher is freed once its reply has arrived.
        w->deleteLater();
    });
}

void LocalNotificationCenter::desktopActionInvoked(uint id, const QString&) {
    // Signals of every application's notifications arrive here; only ours open the window.
    if (!m_desktopIds.remove(id))
        return;
    if (Window* window = Application::shared().keyWindow()) {
        // Shows, raises and focuses the key window, bringing the application to the front.
        window->show();
        window->raise();
        window->activateWindow();
    }
}

} // namespace platform
