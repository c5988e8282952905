/*
 * Sends one DELETE for a plan id and turns the network reply into an Outcome for the caller. send
 * creates the request as the network delegate, parented to the application so it is not tied to
 * the caller. Both network callbacks end in finish, which posts the reminders update only on
 * Deleted, runs the callback only if the context still lives, and then deletes the request.
 */
#include "medication/plans/PlanDeleteRequest.h"

#include "core/Events.h"
#include "core/YMNetDataUtil.h"
#include "medication/plans/PlanScreens.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>

PlanDeleteRequest::PlanDeleteRequest(QObject* context, Done done)
    : QObject(QCoreApplication::instance()), m_context(context), m_done(std::move(done)) {}

void PlanDeleteRequest::send(QObject* context, const QString& patientDrugId, Done done) {
    auto* request = new PlanDeleteRequest(context, std::move(done));
    YMNetLib::getInstance().connectWithAction(planscreens::kPlansPath, QStringLiteral("DELETE"),
                                              {{QStringLiteral("patientDrugId"), patientDrugId}}, {}, request);
}

void PlanDeleteRequest::NetDoOverSuccess(QVariant reply, const NetRequest&) {
    // A reply that is not a success but reports the no-data state becomes NoData; any other reply
    // becomes Failed.
    if (YMNetDataUtil::isSuccess(reply))
        finish(Outcome::Deleted);
    else
        finish(YMNetDataUtil::isNoDataState(reply) ? Outcome::NoData : Outcome::Failed);
}

void PlanDeleteRequest::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    finish(Outcome::Failed);
}

void PlanDeleteRequest::finish(Outcome outcome) {
    if (outcome == Outcome::Deleted)
        platform::NotificationCenter::defaultCenter().post(events::updateReminds());
    if (m_context && m_done)
        m_done(outcome);
    deleteLater();
}
