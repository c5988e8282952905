#pragma once

#include "core/YMNetLib.h"

#include <QObject>
#include <QPointer>

#include <functional>

// Deletes one medication plan (DELETE "drugs/patientDrugs?") and tells its sender how it went. A deleted
// plan posts "update_reminds", so the day's reminders are loaded again.
class PlanDeleteRequest : public QObject, public YMNetLibDelegate {
    Q_OBJECT
public:
    enum class Outcome { Deleted, NoData, Failed };
    using Done = std::function<void(Outcome)>;

    // done runs only while context lives.
    static void send(QObject* context, const QString& patientDrugId, Done done);

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

private:
    PlanDeleteRequest(QObject* context, Done done);
    void finish(Outcome outcome);

    QPointer<QObject> m_context;
    Done m_done;
};
