#pragma once

#include "platform/WeakInterface.h"
#include "platform/widgets/TableViewCell.h"

#include <QLabel>
#include <QPointer>

class MDVSwitch;

// Told when the server has stored a row's new taken state, so the list's record can follow it.
class MDVAlarmCellDelegate {
public:
    virtual ~MDVAlarmCellDelegate() = default;
    virtual void alarmCellDidSaveTake(int row, const QString& patientDrugId, const QString& time,
                                      bool taken) = 0;
};

// One dose in the medication tab's list: its time, drug name and dose, and the switch that marks it taken
// (the switch is on while the dose is not taken). Changing the switch tells the server at once; when the
// server refuses or cannot be reached the switch goes back and a toast says so.
class MDVAlarmCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "MDVAlarmTableViewCell";

    explicit MDVAlarmCell(const QString& reuseIdentifier = QString::fromLatin1(kReuseIdentifier),
                          QWidget* parent = nullptr);

    // name, time "HH:mm", dose text without its unit (empty when unknown), plan id, taken.
    void setObject(const QString& name, const QString& time, const QString& amount, const QString& drugId,
                   bool taken);
    // The dose's time "HH:mm:ss" as the server gave it; the server knows the dose by it, seconds included.
    void setDoseTime(const QString& hhmmss) { m_doseTime = hhmmss; }
    QString doseTime() const { return m_doseTime; }
    // The patient whose dose this is; its taken state is stored for that patient.
    void setPatientId(const QString& patientId) { m_patientId = patientId; }
    QString patientId() const { return m_patientId; }
    // The list row this cell shows now.
    void setRow(int row) { m_row = row; }
    int row() const { return m_row; }

    platform::WeakInterface<MDVAlarmCellDelegate> delegate;

    QLabel* time() const { return m_time; }
    QLabel* name() const { return m_name; }
    QLabel* amount() const { return m_amount; }
    MDVSwitch* takeStatus() const { return m_takeStatus; }
    QString patientDrugId() const { return m_patientDrugId; }
    QString num() const { return m_num; }
    QString srcNum() const { return m_srcNum; }

    void switchChanged();

protected:
    void layoutSubviews() override;

private:
    QLabel* m_time = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_amount = nullptr;
    MDVSwitch* m_takeStatus = nullptr;
    QString m_patientDrugId;
    QString m_num;
    QString m_srcNum;
    QString m_doseTime;
    QString m_patientId;
    int m_row = -1;
};
