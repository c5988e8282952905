#include "measurements/MeasurementScreens.h"

#include "core/ScreenRegistry.h"
#include "measurements/meters/MDVBindingVC.h"
#include "platform/ViewController.h"

void registerMeasurementScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("HomeViewController"), {QStringLiteral("首页"), true, {}});
    ScreenRegistry::registerScreen(QStringLiteral("MDVBindingVC"), {QStringLiteral("设备绑定"), false, {}});
    ScreenRegistry::registerScreen(QStringLiteral("HorizontalViewController"), {QStringLiteral("测量数据"), false, {}});
    ScreenRegistry::registerScreen(QStringLiteral("MDVBindingVC"), [] { return new MDVBindingVC; });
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
