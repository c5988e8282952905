/*
 * Keeps one blood-pressure list and one glucose list in a single process-wide instance, each
 * tagged with the id of the patient it was stored for. Reads for any other patient get an empty
 * list or null.
 */
#include "measurements/sidemenu/SideMenuReadings.h"

#include "measurements/sidemenu/BloodGlucoseModel.h"

SideMenuReadings& SideMenuReadings::shared() {
    static SideMenuReadings readings;
    return readings;
}

QVariantList SideMenuReadings::bloodPressureList(const Patient& patient) const {
    // An empty patient never matches, not even the empty id that clear() leaves.
    return !patient.isEmpty() && patient.id == m_bloodPressurePatientId ? m_bloodPressureList
                                                                        : QVariantList();
}

void SideMenuReadings::setBloodPressureList(const Patient& patient, const QVariantList& list) {
    m_bloodPressurePatientId = patient.id;
    m_bloodPressureList = list;
}

std::shared_ptr<const QList<BloodGlucoseModel>>
SideMenuReadings::bloodGlucoseList(const Patient& patient) const {
    return !patient.isEmpty() && patient.id == m_bloodGlucosePatientId ? m_bloodGlucoseList : nullptr;
}

void SideMenuReadings::setBloodGlucoseList(const Patient& patient,
                                           std::shared_ptr<const QList<BloodGlucoseModel>> list) {
    m_bloodGlucosePatientId = patient.id;
    m_bloodGlucoseList = std::move(list);
}

void SideMenuReadings::clear() {
    *this = SideMenuReadings();
}
