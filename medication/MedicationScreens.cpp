#include "medication/MedicationScreens.h"

#include "core/ScreenRegistry.h"
#include "medication/library/DrugListVC.h"
#include "medication/library/ScanMedicationsVC.h"
#include "medication/plans/AddDrugDetailVC.h"
#include "medication/reminders/DoseRemindViewController.h"
#include "medication/synced/DrugSecondVC.h"
#include "medication/synced/UseDrugDetailInfoVC.h"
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
    ScreenRegistry::registerScreen(QStringLiteral("DrugSecondVC"),
                                   {QStringLiteral("用药信息"), false, [] { return new DrugSecondVC; }});
    // A new plan entered on the three-intake form.
    ScreenRegistry::registerScreen(QStringLiteral("UseDrugDetailInfoVC"),
                                   {QStringLiteral("添加药品"), false, [] { return new UseDrugDetailInfoVC; }});
    ScreenRegistry::registerScreen(QStringLiteral("DoseRemindViewController"),
                                   {QStringLiteral("服药提醒"), false, [] { return new DoseRemindViewController; }});
}

platform::ViewController* makeSyncedMedicationList(const QVariantList* plans) {
    auto* list = new DrugSecondVC;
    list->useDrugList(plans);
    return list;
}
