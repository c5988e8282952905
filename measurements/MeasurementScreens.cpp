/*
 * Registers the measurement screens by class name, each with a title, a flag and a factory. It
 * also offers helpers that create registered screens by name and then configure them through the
 * BindingScreen or TrendChartScreen interface. The helpers create only by name, so they depend on
 * registerMeasurementScreens having run first.
 */
#include "measurements/MeasurementScreens.h"

#include "core/ScreenRegistry.h"
#include "measurements/charts/HorizontalViewController.h"
#include "measurements/entry/AddRecordVC.h"
#include "measurements/home/HomeViewController.h"
#include "measurements/meters/MDVBindingVC.h"
#include "measurements/sidemenu/AddBGResultVC.h"
#include "measurements/sidemenu/AddBloodGlucoseVC.h"
#include "measurements/sidemenu/BloodGlucoseRecordVC.h"
#include "measurements/sidemenu/BloodGlucoseVC.h"
#include "measurements/sidemenu/BloodPressureRecordViewController.h"
#include "measurements/sidemenu/EarlyWarningViewController.h"
#include "measurements/sidemenu/MDVAddBloodPressureVC.h"
#include "measurements/sidemenu/MDVBloodPressureViewController.h"
#include "measurements/sidemenu/MDVHowMeasureVC.h"
#include "platform/ViewController.h"

void registerMeasurementScreens() {
    // The home screen is the only entry registered with the flag set to true.
    ScreenRegistry::registerScreen(QStringLiteral("HomeViewController"),
                                   {QStringLiteral("首页"), true,
                                    [](const ScreenContext& c) { return new HomeViewController(c.patient); }});
    // Most factories build their screen for the patient carried in the ScreenContext.
    ScreenRegistry::registerScreen(QStringLiteral("MDVBindingVC"),
                                   {QStringLiteral("设备绑定"), false,
                                    [](const ScreenContext& c) { return new MDVBindingVC(c.patient); }});
    ScreenRegistry::registerScreen(QStringLiteral("HorizontalViewController"),
                                   {QStringLiteral("测量数据"), false, [](const ScreenContext& c) {
                                        return new HorizontalViewController(c.patient);
                                    }});
    ScreenRegistry::registerScreen(QStringLiteral("AddRecordVC"),
                                   {QStringLiteral("手工录入"), false,
                                    [](const ScreenContext& c) { return new AddRecordVC(c.patient); }});
    // The side menu's screens.
    ScreenRegistry::registerScreen(QStringLiteral("MDVHowMeasureVC"),
                                   {QStringLiteral("如何测量"), false, [] { return new MDVHowMeasureVC; }});
    // The side-menu blood-pressure and blood-glucose screens also receive the context's patient.
    ScreenRegistry::registerScreen(QStringLiteral("MDVAddBloodPressureVC"),
                                   {QStringLiteral("记录血压"), false, [](const ScreenContext& c) {
                                        return new MDVAddBloodPressureVC(c.patient);
                                    }});
    ScreenRegistry::registerScreen(QStringLiteral("MDVBloodPressureViewController"),
                                   {QStringLiteral("血压记录"), false, [](const ScreenContext& c) {
                                        return new MDVBloodPressureViewController(c.patient);
                                    }});
    ScreenRegistry::registerScreen(QStringLiteral("BloodPressureRecordViewController"),
                                   {QStringLiteral("血压测量记录"), false, [](const ScreenContext& c) {
                                        return new BloodPressureRecordViewController(c.patient);
                                    }});
    ScreenRegistry::registerScreen(QStringLiteral("AddBloodGlucoseVC"),
                                   {QStringLiteral("记录血糖"), false,
                                    [](const ScreenContext& c) { return new AddBloodGlucoseVC(c.patient); }});
    ScreenRegistry::registerScreen(QStringLiteral("AddBGResultVC"),
                                   {QStringLiteral("记录结果"), false,
                                    [](const ScreenContext& c) { return new AddBGResultVC(c.patient); }});
    ScreenRegistry::registerScreen(QStringLiteral("BloodGlucoseVC"),
                                   {QStringLiteral("血糖记录"), false,
                                    [](const ScreenContext& c) { return new BloodGlucoseVC(c.patient); }});
    ScreenRegistry::registerScreen(QStringLiteral("BloodGlucoseRecordVC"),
                                   {QStringLiteral("血糖测量记录"), false, [](const ScreenContext& c) {
                                        return new BloodGlucoseRecordVC(c.patient);
                                    }});
    // Like MDVHowMeasureVC, this factory takes no context, so the screen is built without a
    // patient.
    ScreenRegistry::registerScreen(QStringLiteral("EarlyWarningViewController"),
                                   {QStringLiteral("预警信息"), false, [] { return new EarlyWarningViewController; }});
}

platform::ViewController* makeBindingScreen(const Patient& patient, const QString& typeStr,
                                            const QVariantMap& bodyDic) {
    // The binding screen is created through the registry, so its factory above is what builds it.
    platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("MDVBindingVC"), patient);
    // dynamic_cast gives nullptr both for a null screen and for one that is not a BindingScreen.
    // In either case configuration is skipped and the screen is returned as created.
    if (auto* binding = dynamic_cast<BindingScreen*>(screen)) {
        binding->setTypeStr(typeStr);
        binding->setBodyDic(bodyDic);
    }
    return screen;
}

// Creates the chart with no type set.
platform::ViewController* makeTrendChartScreen(const Patient& patient) {
    return ScreenRegistry::create(QStringLiteral("HorizontalViewController"), patient);
}

platform::ViewController* makeTrendChartScreen(const Patient& patient, const QString& typeStr) {
    // Builds through the first overload, so both overloads use the same registered name. The type
    // is set only when the result is a TrendChartScreen.
    platform::ViewController* screen = makeTrendChartScreen(patient);
    if (auto* chart = dynamic_cast<TrendChartScreen*>(screen))
        chart->setTypeStr(typeStr);
    return screen;
}
