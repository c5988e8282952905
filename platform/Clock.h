#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimeZone>

namespace platform {

// The one source of "now" for the application. Tests fix it and move it; the time zone can be overridden
// so a test can play a device that travels or a daylight-saving switch. The system's zone is asked once per
// event of the main thread (asking looks at the system's zone files), so a burst of work on the clock reads
// it once.
class Clock : public QObject {
    Q_OBJECT
public:
    static Clock& instance();

    static QDateTime now();
    static QDate today();
    static QTimeZone timeZone();

    // Test seams.
    static void setFixed(const QDateTime& moment);
    static void advanceSeconds(qint64 seconds);
    static void useSystemTime();
    static bool isFixed();
    static void setTimeZone(const QTimeZone& zone);
    static void useSystemTimeZone();

signals:
    // Emitted when a test moves the clock or the zone, so that timers can recompute what is due.
    void changed();

private:
    Clock() = default;
    QTimeZone systemZoneForThisEvent();

    bool m_fixed = false;
    QDateTime m_fixedUtc;
    bool m_zoneOverridden = false;
    QTimeZone m_zone;
    bool m_systemZoneRead = false;
    QTimeZone m_systemZone;
};

} // namespace platform
