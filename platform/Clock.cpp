#include "platform/Clock.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

namespace {
QTimeZone readSystemZone() {
    // A system whose zone cannot be told still has a wall clock: take UTC rather than no zone at all.
    const QTimeZone system = QTimeZone::systemTimeZone();
    return system.isValid() ? system : QTimeZone::utc();
}
} // namespace

QTimeZone Clock::timeZone() {
    Clock& c = instance();
    if (c.m_zoneOverridden)
        return c.m_zone;
    return c.systemZoneForThisEvent();
}

QTimeZone Clock::systemZoneForThisEvent() {
    // Without an event loop on this thread there is no "this event" to keep it for.
    if (!QCoreApplication::instance() || QThread::currentThread() != thread())
        return readSystemZone();
    if (!m_systemZoneRead) {
        m_systemZone = readSystemZone();
        m_systemZoneRead = true;
        QMetaObject::invokeMethod(
            this, [this] { m_systemZoneRead = false; }, Qt::QueuedConnection);
    }
    return m_systemZone;
}

QDateTime Clock::now() {
    const Clock& c = instance();
    const QDateTime utc = c.m_fixed ? c.m_fixedUtc : QDateTime::currentDateTimeUtc();
    return utc.toTimeZone(timeZone());
}

QDate Clock::today() { return now().date(); }

void Clock::setFixed(const QDateTime& moment) {
    Clock& c = instance();
    c.m_fixed = true;
    c.m_fixedUtc = moment.toUTC();
    emit c.changed();
}

void Clock::advanceSeconds(qint64 seconds) {
    Clock& c = instance();
    if (!c.m_fixed) {
        c.m_fixed = true;
        c.m_fixedUtc = QDateTime::currentDateTimeUtc();
    }
    c.m_fixedUtc = c.m_fixedUtc.addSecs(seconds);
    emit c.changed();
}

void Clock::useSystemTime() {
    Clock& c = instance();
    c.m_fixed = false;
    emit c.changed();
}

bool Clock::isFixed() { return instance().m_fixed; }

void Clock::setTimeZone(const QTimeZone& zone) {
    Clock& c = instance();
    c.m_zoneOverridden = true;
    c.m_zone = zone;
    emit c.changed();
}

void Clock::useSystemTimeZone() {
    Clock& c = instance();
    c.m_zoneOverridden = false;
    emit c.changed();
}

} // namespace platform
