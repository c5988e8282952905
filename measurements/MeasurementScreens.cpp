#include "measurements/MeasurementScreens.h"

#include "core/ScreenRegistry.h"

void registerMeasurementScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("HomeViewController"), {QStringLiteral("首页"), true, {}});
}
