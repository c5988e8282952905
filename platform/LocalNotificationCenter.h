#pragma once

#include "platform/LocalNotification.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTime>
#include <QTimeZone>
#include <QTimer>

namespace platform {

// The application's scheduled local notifications. Each is delivered through
// Application::deliverLocalNotification when it falls due while the application runs; a daily one fires
// once per wall-clock day at its time of day. What is due is always worked out again from Clock::now(), so a
// timer that slept, a clock or time-zone change or a daylight-saving switch neither skips nor doubles one:
// per notification the wall-clock day of the last occurrence delivered or passed is kept, and only a later
// day's occurrence that has come is delivered (the latest one only, once, after a long sleep).
// A daily dose is served at most once per wall-clock day the device has reached, in whatever zone: the day
// served is kept per dose (time of day and series key, or payload without a key), so a notification of the
// same dose scheduled again, or read again at a start, carries it over. A clock set back re-arms only a day that the wall clock had not
// truly reached: one after today whose occurrence lies after the new now (travelling west moves the date
// back but no moment, so it re-arms nothing).
// The zone is read again at every check, so a zone change nobody announces counts from the next timer tick.
// A wall-clock time that the clock skips comes at the jump; one that the clock shows twice comes the first
// time. The list and the days served are kept in an owner-only file in the application's data folder;
// occurrences that came while the application was not running are not delivered afterwards.
// When the window is not active, a delivered notification is also shown by the desktop's notification
// service, where there is one.
class LocalNotificationCenter : public QObject {
    Q_OBJECT
public:
    static LocalNotificationCenter& shared();

    // Reads the stored list. Only the shared center should run in an application; tests may make another
    // to play a start of the application.
    explicit LocalNotificationCenter(QObject* parent = nullptr);
    ~LocalNotificationCenter() override;

    // Keeps a copy (given an identifier when it has none). False, and nothing kept, without a valid fire
    // date.
    bool scheduleLocalNotification(const LocalNotification& notification);
    QList<LocalNotification> scheduledLocalNotifications() const;
    void cancelLocalNotification(const QString& identifier);
    void cancelAllLocalNotifications();

    // Delivers what is due now. The timer, the Clock's changed() and resume() come here.
    void fireDue();

    // The machine going to sleep and waking: while suspended nothing is checked; on resume what came
    // meanwhile is delivered, once per notification.
    void suspend();
    void resume();
    bool isSuspended() const { return m_suspended; }

    // Reads the stored list again, as at a start of the application (not suspended).
    void reload();
    // Writes now what a recent change left to write after the current event.
    void flushPendingSave();
    // When the timer checks next, in milliseconds; -1 when it does not run.
    int nextCheckInMs() const { return m_timer.isActive() ? m_timer.remainingTime() : -1; }
    QString filePath() const;

    // The moment a wall-clock day and time of day come in a zone (see the class comment).
    static QDateTime wallClockMoment(const QDate& day, const QTime& time, const QTimeZone& zone);

private slots:
    void desktopActionInvoked(uint id, const QString& action);

private:
    struct Entry {
        LocalNotification notification;
        QDate startDay; // the first wall-clock day it may come
        QTime timeOfDay;
        QTimeZone fixedZone;        // for a notification that does not follow the device's zone
        QJsonObject storedUserInfo; // the payload as the file keeps it, made once
        QString dose;               // a daily one: its time of day and series, the same for the same dose
        QDate lastDay;              // wall-clock day of the last occurrence delivered or passed
        QDateTime lastAt;           // the moment that occurrence came; invalid when there was none
    };
    // One occurrence of a daily notification: its wall-clock day and the moment it comes.
    struct Occurrence {
        QDate day;
        QDateTime at;
    };

    static bool prepare(Entry& entry);
    static QString doseOf(const Entry& entry);
    static QTimeZone zoneOf(const Entry& entry);
    static QDateTime occurrence(const Entry& entry, const QDate& day);
    static QDateTime nextOccurrence(const Entry& entry);
    // The latest occurrence that has come by now; an invalid day when none has.
    static Occurrence latestOccurrence(const Entry& entry, const QDateTime& now);
    // False for a day after today whose occurrence lies after now: only a clock set back leaves one.
    // Travelling west leaves a day after today too, but its moment has passed.
    static bool trulyReached(const Entry& entry, const Occurrence& last, const QDateTime& now);
    void markPassed(Entry& entry, const QDateTime& now);
    // A daily entry starts from what is passed by now, or from the day its dose was last served if later.
    void startDaily(Entry& entry, const QDateTime& now);
    void load();
    bool save();
    void saveSoon();
    void scheduleTimer();
    // Wakes the timer in time for this entry too.
    void wakeFor(const Entry& entry, const QDateTime& now);
    void showOnDesktop(const LocalNotification& notification);

    QList<Entry> m_entries;
    QHash<QString, Occurrence> m_served; // by Entry::dose: the last day served and when it came
    QTimer m_timer;
    bool m_suspended = false;
    bool m_checking = false;
    bool m_checkAgain = false;
    QSet<uint> m_desktopIds;
    bool m_listeningToDesktop = false;
    bool m_savePending = false;
};

} // namespace platform
