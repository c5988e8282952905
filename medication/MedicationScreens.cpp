#include "medication/MedicationScreens.h"

#include "core/ScreenRegistry.h"
#include "medication/plans/AddDrugDetailVC.h"
#include "medication/tab/MyMedicationVC.h"

void registerMedicationScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("MyMedicationVC"),
                                   {QStringLiteral("我的用药"), true, [] { return new MyMedicationVC; }});
    // Not built yet: it stands as a plain titled screen.
    ScreenRegistry::registerScreen(QStringLiteral("DrugListVC"), {QStringLiteral("药品库"), false, {}});
    // A drug typed in by hand.
    ScreenRegistry::registerScreen(QStringLiteral("AddDrugDetailVC"),
                                   {QStringLiteral("添加药品"), false, [] { return new AddDrugDetailVC(nullptr, true); }});
}
