#pragma once

#include "core/Patient.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

struct BloodGlucoseModel;

// What the side menu's history screens fetched last, each kept with the patient it belongs to: the
// blood-pressure readings (reply objects, newest first) and the glucose chart's records (newest first).
// Their record lists read them; a screen of another patient gets none.
class SideMenuReadings {
public:
    static SideMenuReadings& shared();

    QVariantList bloodPressureList(const Patient& patient) const;
    void setBloodPressureList(const Patient& patient, const QVariantList& list);
    // Null before a successful fetch for the patient.
    std::shared_ptr<const QList<BloodGlucoseModel>> bloodGlucoseList(const Patient& patient) const;
    void setBloodGlucoseList(const Patient& patient, std::shared_ptr<const QList<BloodGlucoseModel>> list);

    // Forgets both.
    void clear();

private:
    SideMenuReadings() = default;

    QString m_bloodPressurePatientId;
    QVariantList m_bloodPressureList;
    QString m_bloodGlucosePatientId;
    std::shared_ptr<const QList<BloodGlucoseModel>> m_bloodGlucoseList;
};
