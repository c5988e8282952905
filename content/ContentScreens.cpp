#include "content/ContentScreens.h"

#include "core/ScreenRegistry.h"

void registerContentScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("NutritionPlanVC"), {QStringLiteral("营养方案"), true, {}});
    ScreenRegistry::registerScreen(QStringLiteral("HealthAdviceVC"), {QStringLiteral("健康建议"), true, {}});
    ScreenRegistry::registerScreen(QStringLiteral("IntegralMallViewController"), {QStringLiteral("积分商城"), false, {}});
}
