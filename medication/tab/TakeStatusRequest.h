#pragma once

#include "core/YMNetLib.h"
#include "platform/WeakInterface.h"

#include <QObject>
#include <QPointer>

class MDVAlarmCell;
class MDVAlarmCellDelegate;

// One change of a dose's taken state on its way to the server (PUT "drugs/patientDrugs/reminders?").
// It answers for itself, so a reply finds its dose even after the row was recycled or several changes
// overlap: on success the list's record follows, otherwise the toast "设置失败" and the switch goes back.
class TakeStatusRequest : public QObject, public YMNetLibDelegate {
    Q_OBJECT
public:
    static constexpr const char* kPath = "drugs/patientDrugs/reminders?";

    // The cell's dose of that patient is marked taken or not.
    static TakeStatusRequest* send(MDVAlarmCell* cell, const QString& patientId, bool taken);

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

private:
    TakeStatusRequest(MDVAlarmCell* cell, bool taken, QObject* parent);
    void failed();
    // The cell still shows this request's dose.
    bool cellShowsDose() const;

    QPointer<MDVAlarmCell> m_cell;
    platform::WeakInterface<MDVAlarmCellDelegate> m_delegate;
    int m_row = -1;
    QString m_patientDrugId;
    QString m_time;
    bool m_taken = false;
};
