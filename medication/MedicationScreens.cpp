#include "medication/MedicationScreens.h"

#include "core/ScreenRegistry.h"
#include "medication/library/DrugListVC.h"
#include "medication/library/ScanMedicationsVC.h"
#include "medication/plans/AddDrugDetailVC.h"
#include "medication/tab/MyMedicationVC.h"

void registerMedicationScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("MyMedicationVC"),
                                   {QStringLiteral("我的用药"), true, [] { return new MyMedicationVC; }});
    ScreenRegistry::registerScreen(QStringLiteral("DrugListVC"),
                                   {QStringLiteral("药品库"), false, [] { return new DrugListVC; }});
    ScreenRegistry::registerScreen(QStringLiteral("ScanMedicationsVC"),
                                   {QStringLiteral("扫描二维码"), false, [] { return new ScanMedicationsVC; }});
    // A drug typed in by hand.
    ScreenRegistry::registerScreen(QStringLiteral("AddDrugDetailVC"),
                                   {QStringLiteral("添加药品"), false, [] { return new AddDrugDetailVC(nullptr, true); }});
}
