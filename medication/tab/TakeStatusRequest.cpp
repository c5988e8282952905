/*
 * Sends one change of a dose's taken state to the server as a PUT and lets the request object
 * handle its own reply. The constructor copies the cell's row, drug id and dose time, so the reply
 * still finds its dose after the cell is recycled. A successful reply goes to the delegate
 * captured at send time. A failed reply or a network failure shows a toast and touches the switch
 * only while the cell still shows that dose. The request deletes itself once it has an answer.
 */
#include "medication/tab/TakeStatusRequest.h"

#include "core/YMUIUtil.h"
#include "medication/tab/MDVAlarmCell.h"
#include "medication/tab/MDVSwitch.h"
#include "platform/Clock.h"

#include <QCoreApplication>

// Everything the reply needs is copied now, because a reused cell later shows another row, and
// cellShowsDose compares against these copies.
TakeStatusRequest::TakeStatusRequest(MDVAlarmCell* cell, bool taken, QObject* parent)
    : QObject(parent), m_cell(cell), m_delegate(cell->delegate), m_row(cell->row()),
      m_patientDrugId(cell->patientDrugId()), m_time(cell->doseTime()), m_taken(taken) {}

TakeStatusRequest* TakeStatusRequest::send(MDVAlarmCell* cell, const QString& patientId, bool taken) {
    if (!cell)
        return nullptr;
    // Kept by the list's owner when there is one, so the answer still arrives after the row is gone.
    QObject* owner = cell->delegate.object() ? cell->delegate.object() : QCoreApplication::instance();
    auto* request = new TakeStatusRequest(cell, taken, owner);

    // The server takes the time without colons, so "08:30:00" goes out as "083000".
    QString hhmmss = cell->doseTime();
    hhmmss.remove(QLatin1Char(':'));
    const QVariantMap body{
        {QStringLiteral("patientId"), patientId},
        {QStringLiteral("isTake"), taken ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("patientDrugId"), cell->patientDrugId()},
        {QStringLiteral("date"), platform::Clock::today().toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("time"), hhmmss},
        {QStringLiteral("num"), cell->num()},
    };
    // The request is the network delegate, so the reply comes back to this object and not to the
    // cell.
    YMNetLib::getInstance().connectWithAction(QString::fromLatin1(kPath), QStringLiteral("PUT"), {}, body,
                                              request);
    return request;
}

void TakeStatusRequest::NetDoOverSuccess(QVariant reply, const NetRequest&) {
    // A reply that arrives but is not a success is treated like a network failure.
    if (!YMNetDataUtil::isSuccess(reply)) {
        failed();
        return;
    }
    // If the list's owner is gone, nothing is updated, but the request still deletes itself.
    if (MDVAlarmCellDelegate* d = m_delegate.get())
        d->alarmCellDidSaveTake(m_row, m_patientDrugId, m_time, m_taken);
    deleteLater();
}

void TakeStatusRequest::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    failed();
}

void TakeStatusRequest::failed() {
    YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("设置失败"));
    // The switch shows what the server holds again; the list's record was never changed.
    if (cellShowsDose())
        m_cell->takeStatus()->setOn(m_taken, true);
    deleteLater();
}

// All three must match because cells are reused. m_cell is null once the cell is destroyed.
bool TakeStatusRequest::cellShowsDose() const {
    return m_cell && m_cell->row() == m_row && m_cell->patientDrugId() == m_patientDrugId &&
           m_cell->doseTime() == m_time;
}
