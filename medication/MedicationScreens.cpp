#include "medication/MedicationScreens.h"

#include "core/ScreenRegistry.h"
#include "medication/tab/MyMedicationVC.h"

void registerMedicationScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("MyMedicationVC"),
                                   {QStringLiteral("我的用药"), true, [] { return new MyMedicationVC; }});
}
