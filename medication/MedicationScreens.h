#pragma once

#include "core/Patient.h"

#include <QVariantList>
#include <QString>

namespace platform {
class ViewController;
}

// Registers the medication screens with the core's screen registry ("MyMedicationVC", the fourth tab,
// and the drug library and plan editor that its screens open).
void registerMedicationScreens();

// The synchronised medication list ("用药信息") of the side menu's patient, showing the "drugRemind" plans of
// an "action=synPatientDrug" reply; plans nullptr (the reply failed) or empty shows its two fixed rows.
platform::ViewController* makeSyncedMedicationList(const Patient& patient, const QVariantList* plans);

namespace events {
// Posted when a synchronised plan was changed; the synchronised list fetches its plans again.
inline QString updateDrugInfo() { return QStringLiteral("updateDrugInfo"); }
} // namespace events
