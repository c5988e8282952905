#include "medication/MedicationScreens.h"

#include "core/ScreenRegistry.h"
#include "medication/tab/MyMedicationVC.h"

void registerMedicationScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("MyMedicationVC"),
                                   {QStringLiteral("我的用药"), true, [] { return new MyMedicationVC; }});
    // Not built yet: they stand as plain titled screens.
    ScreenRegistry::registerScreen(QStringLiteral("DrugListVC"), {QStringLiteral("药品库"), false, {}});
    ScreenRegistry::registerScreen(QStringLiteral("AddDrugDetailVC"), {QStringLiteral("添加药品"), false, {}});
}
