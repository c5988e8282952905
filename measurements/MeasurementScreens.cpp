#include "measurements/MeasurementScreens.h"

#include "core/ScreenRegistry.h"
#include "measurements/home/HomeViewController.h"
#include "platform/ViewController.h"

void registerMeasurementScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("HomeViewController"),
                                   {QStringLiteral("首页"), true, [] { return new HomeViewController; }});
    ScreenRegistry::registerScreen(QStringLiteral("MDVBindingVC"), {QStringLiteral("设备绑定"), false, {}});
    ScreenRegistry::registerScreen(QStringLiteral("HorizontalViewController"), {QStringLiteral("测量数据"), false, {}});
    if (!ScreenRegistry::has(QStringLiteral("AddRecordVC")))
        ScreenRegistry::registerScreen(QStringLiteral("AddRecordVC"), {QStringLiteral("手工录入"), false, {}});
}

platform::ViewController* makeBindingScreen(const QString& typeStr, const QVariantMap& bodyDic) {
    platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("MDVBindingVC"));
    if (auto* binding = dynamic_cast<BindingScreen*>(screen)) {
        binding->setTypeStr(typeStr);
        binding->setBodyDic(bodyDic);
    }
    return screen;
}

platform::ViewController* makeTrendChartScreen(const QString& patientId) {
    platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("HorizontalViewController"));
    if (auto* chart = dynamic_cast<TrendChartScreen*>(screen))
        chart->setPatientId(patientId);
    return screen;
}

platform::ViewController* makeTrendChartScreen(const QString& patientId, const QString& typeStr) {
    platform::ViewController* screen = makeTrendChartScreen(patientId);
    if (auto* chart = dynamic_cast<TrendChartScreen*>(screen))
        chart->setTypeStr(typeStr);
    return screen;
}
