#include "medication/MedicationScreens.h"

#include "core/ScreenRegistry.h"
#include "medication/tab/MyMedicationVC.h"

void registerMedicationScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("MyMedicationVC"), [] { return new MyMedicationVC; });
}
