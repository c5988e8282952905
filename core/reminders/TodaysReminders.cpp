/*
 * Keeps the shown patient's doses for today and mirrors them as daily notifications. reload()
 * sends one request, whose delegate is a TodaysRemindersLoad. Only the load that m_pending still
 * points at may deliver its answer. answered() then either replaces every notification and the
 * held doses, or marks the day as failed and leaves everything else unchanged. m_loadedSubject and
 * m_lastFailed let loadIfStale decide whether a new request is needed.
 */
#include "core/reminders/TodaysReminders.h"

#include "core/Tool.h"
#include "core/Session.h"
#include "core/YMNetLib.h"
#include "core/YMUIUtil.h"
#include "core/reminders/DoseReminders.h"
#include "platform/Clock.h"

#include <QDebug>

// One load on its way. It answers for itself, so an answer that a newer load replaced is dropped.
class TodaysRemindersLoad : public QObject, public YMNetLibDelegate {
public:
    // Parenting to the owner ties the load's lifetime to the singleton.
    TodaysRemindersLoad(TodaysReminders* owner, const TodaysReminders::Subject& subject)
        : QObject(owner), m_owner(owner), m_subject(subject) {}

    void NetDoOverSuccess(QVariant reply, const NetRequest&) override {
        // Deletion is queued before anything else, so the load is freed whether its answer is used
        // or dropped.
        deleteLater();
        if (m_owner->takePending(this))
            m_owner->answered(reply, m_subject);
    }
    void NetDoOverFaild(const QVariantMap&, const NetRequest&) override {
        deleteLater();
        if (m_owner->takePending(this))
            m_owner->fail();
    }

private:
    TodaysReminders* m_owner;
    const TodaysReminders::Subject m_subject;
};

TodaysReminders& TodaysReminders::shared() {
    // A function-local static is built on first use, and the constructor's connection to the
    // session is made then.
    static TodaysReminders reminders;
    return reminders;
}

TodaysReminders::TodaysReminders() {
    // Another person shown has other doses: theirs replace the day's notifications at once.
    connect(&Session::current(), &Session::shownPatientChanged, this, [this] { reload(); });
}

TodaysReminders::Subject TodaysReminders::currentSubject() {
    return {Session::current().shownPatient().id, platform::Clock::today()};
}

void TodaysReminders::reload() {
    if (m_pending)
        m_pending->deleteLater();
    const QDateTime now = platform::Clock::now();
    m_pendingSubject = currentSubject();
    // Both dates are formatted from now: endDate is the calendar date 24 hours later, so late in
    // the evening it is still the next day.
    const QueryItems query{
        {QStringLiteral("patientId"), m_pendingSubject.patientId},
        {QStringLiteral("startDate"), now.toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("endDate"), now.addSecs(86400).toString(QStringLiteral("yyyyMMdd"))},
    };
    // m_pending is replaced by the new load, so an answer from any earlier load fails takePending
    // and is ignored.
    auto* load = new TodaysRemindersLoad(this, m_pendingSubject);
    m_pending = load;
    YMNetLib::getInstance().connectWithAction(QString::fromLatin1(kPath), QStringLiteral("GET"), query, {},
                                              load);
}

void TodaysReminders::loadIfStale() {
    const Subject subject = currentSubject();
    // A failed load triggers a new request even when the day is held. A load already on its way
    // for the same patient and day is not duplicated.
    if ((m_loadedSubject == subject && !m_lastFailed) || (m_pending && m_pendingSubject == subject))
        return;
    reload();
}

void TodaysReminders::applyReply(const QVariant& reply) {
    // The reply is tied to the current subject, not to any pending load, and m_pending is left
    // untouched.
    answered(reply, currentSubject());
}

void TodaysReminders::forgetLoadedDay() {
    if (m_pending)
        m_pending->deleteLater();
    m_pending = nullptr;
    // A default Subject has an invalid date, so it never equals currentSubject() and
    // holdsCurrentDay() is false until the next successful load.
    m_loadedSubject = {};
    m_lastFailed = false;
    m_doses.clear();
}

void TodaysReminders::cancelAll() {
    forgetLoadedDay();
    DoseReminders::cancelAllAlarms();
}

bool TodaysReminders::holdsCurrentDay() const {
    return m_loadedSubject == currentSubject();
}

bool TodaysReminders::takePending(QObject* load) {
    // Clearing the pointer makes this true only once, so a second callback from the same load is
    // ignored.
    if (m_pending != load)
        return false;
    m_pending = nullptr;
    return true;
}

void TodaysReminders::answered(const QVariant& reply, Subject subject) {
    // Both success and "no data" end in replace(). Every other state, including an unreadable
    // list, ends in fail().
    if (YMNetDataUtil::isSuccess(reply)) {
        // A list missing, null, of another kind or with an entry that cannot be placed is no answer: a
        // dose dropped from it would never be reminded of.
        if (const std::optional<QList<ReminderItem::Dose>> doses = readList(reply.toMap()))
            replace(*doses, subject);
        else
            fail();
        return;
    }
    if (YMNetDataUtil::isNoDataState(reply)) {
        // The patient has no reminders: nothing may keep reminding of a dose that is no longer in the plan.
        replace({}, subject);
        return;
    }
    fail();
}

std::optional<QList<ReminderItem::Dose>> TodaysReminders::readList(const QVariantMap& reply) {
    const QVariant list = reply.value(QStringLiteral("drugReminderList"));
    if (list.typeId() != QMetaType::QVariantList) {
        qWarning() << "reminders reply without a drugReminderList";
        return std::nullopt;
    }
    QList<ReminderItem::Dose> doses;
    const QVariantList items = list.toList();
    // A single unreadable entry rejects the whole list, so no partial list can replace the
    // scheduled doses.
    for (qsizetype i = 0; i < items.size(); ++i) {
        std::optional<ReminderItem::Dose> dose = ReminderItem::read(items.at(i));
        if (!dose) {
            qWarning() << "reminders reply with an unreadable entry at" << i << "of" << items.size();
            return std::nullopt;
        }
        doses.append(*dose);
    }
    return doses;
}

void TodaysReminders::replace(QList<ReminderItem::Dose> doses, const Subject& subject) {
    // Everything is cancelled before scheduling, so a dose removed from the plan stops firing.
    // setAlarm may turn a null drug name into empty text, so the stored doses match what was
    // scheduled.
    DoseReminders::cancelAllAlarms();
    for (ReminderItem::Dose& dose : doses)
        DoseReminders::setAlarm(dose.model);
    m_doses = std::move(doses);
    m_loadedSubject = subject;
    m_lastFailed = false;
    emit loaded();
}

void TodaysReminders::fail() {
    // The held doses and m_loadedSubject are kept, and the flag makes loadIfStale ask again on its
    // next call.
    m_lastFailed = true;
    YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("提醒信息拉取失败"));
    emit failed();
}
