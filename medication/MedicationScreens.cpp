/*
 * Registers seven medication screens with the core's ScreenRegistry. Each goes under its class
 * name with a title, a flag that is true only for "MyMedicationVC", and a factory lambda that
 * builds a fresh screen. makeSyncedMedicationList builds the synchronised list directly rather
 * than through the registry, so it can hand the list the reply's plans.
 */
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
                                   {QStringLiteral("我的用药"), true,
                                    [](const ScreenContext& c) { return new MyMedicationVC(c.patient); }});
    ScreenRegistry::registerScreen(
        QStringLiteral("DrugListVC"),
        {QStringLiteral("药品库"), false, [](const ScreenContext& c) { return new DrugListVC(c.patient); }});
    ScreenRegistry::registerScreen(QStringLiteral("ScanMedicationsVC"),
                                   {QStringLiteral("扫描二维码"), false,
                                    [](const ScreenContext& c) { return new ScanMedicationsVC(c.patient); }});
    // A drug typed in by hand.
    ScreenRegistry::registerScreen(QStringLiteral("AddDrugDetailVC"),
                                   {QStringLiteral("添加药品"), false, [](const ScreenContext& c) {
                                        return new AddDrugDetailVC(c.patient, nullptr, true);
                                    }});
    ScreenRegistry::registerScreen(QStringLiteral("DrugSecondVC"),
                                   {QStringLiteral("用药信息"), false,
                                    [](const ScreenContext& c) { return new DrugSecondVC(c.patient); }});
    // A new plan entered on the three-intake form.
    ScreenRegistry::registerScreen(QStringLiteral("UseDrugDetailInfoVC"),
                                   {QStringLiteral("添加药品"), false, [](const ScreenContext& c) {
                                        return new UseDrugDetailInfoVC(c.patient);
                                    }});
    ScreenRegistry::registerScreen(QStringLiteral("DoseRemindViewController"),
                                   {QStringLiteral("服药提醒"), false, [] { return new DoseRemindViewController; }});
}

platform::ViewController* makeSyncedMedicationList(const Patient& patient, const QVariantList* plans) {
    // The caller owns the returned screen, and plans is handed to it before it is returned.
    auto* list = new DrugSecondVC(patient);
    list->useDrugList(plans);
    return list;
}

