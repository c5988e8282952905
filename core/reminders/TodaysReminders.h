#pragma once

#include "core/reminders/ReminderItem.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <optional>

// The current patient's doses of the day, fetched from the server, and the daily dose notifications that
// follow them: the one place where the server's reminders become notifications. Whoever needs the day's
// reminders fresh calls reload(): the login and the medication tab; a change of the shown patient in the
// session reloads by itself.
// A successful load, an empty list and "no data" (4230) included, cancels every scheduled notification and
// schedules one per dose, so no dose of an earlier plan or of another person stays. A load that fails in
// any way (transport, error status, a body that is not JSON, a refusal, a list missing, null or of another
// kind, or a list with any entry that is not a dictionary or has no readable time) shows the toast
// "提醒信息拉取失败" and changes nothing: a dose left out of a half-read list would never be reminded of.
class TodaysReminders : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kPath = "drugs/patientDrugs/reminders?";

    static TodaysReminders& shared();

    // Asks for today's and tomorrow's reminders of the session's shown patient. Only the answer to the
    // latest load counts.
    void reload();
    // Reloads unless today's reminders of the current patient were loaded, and no load has failed since, or
    // are on their way. A screen showing the day calls it whenever it is shown, so a failed load is asked
    // again then and a day held asks nothing.
    void loadIfStale();
    // Takes a reply of the reminders request as the answer for the current patient's day (the benchmark
    // hands replies over directly).
    void applyReply(const QVariant& reply);
    // Forgets the day loaded and any load on its way; what is scheduled stays. Tests start a case with it.
    void forgetLoadedDay();
    // Logout: forgets the day and cancels every scheduled dose reminder, so no dose of the account that
    // left fires.
    void cancelAll();

    // The last successful load was today's of the current patient.
    bool holdsCurrentDay() const;
    // The doses of the last successful load, in reply order, as scheduled.
    QList<ReminderItem::Dose> doses() const { return m_doses; }

signals:
    // doses() holds the new day.
    void loaded();
    void failed();

private:
    friend class TodaysRemindersLoad;
    TodaysReminders();
    // The patient and day of a load.
    struct Subject {
        QString patientId;
        QDate day;
        bool operator==(const Subject&) const = default;
    };
    static Subject currentSubject();
    // True once for the load on its way; false for one that a newer load replaced.
    bool takePending(QObject* load);
    void answered(const QVariant& reply, Subject subject);
    // The reply's doses, or nothing unless the list is there and every entry in it is readable.
    static std::optional<QList<ReminderItem::Dose>> readList(const QVariantMap& reply);
    void replace(QList<ReminderItem::Dose> doses, const Subject& subject);
    void fail();

    QPointer<QObject> m_pending;
    Subject m_pendingSubject;
    Subject m_loadedSubject;
    // The latest load answered failed: the day held, if any, may be out of date.
    bool m_lastFailed = false;
    QList<ReminderItem::Dose> m_doses;
};
