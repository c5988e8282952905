/*
 * Binds screen names to factories in ScreenRegistry and builds the meal-plan and points-mall
 * screens through it. Each registration gives a title (empty for some screens), a flag and a
 * factory. The factories of the two tab screens and of the meal plan take the patient from the
 * ScreenContext; the others take nothing. The make functions create a screen by name, then
 * configure it only through the interfaces it turns out to implement.
 */
#include "content/ContentScreens.h"

#include "content/advice/HealthAdviceVC.h"
#include "content/banner/HAdInfoDetailViewController.h"
#include "content/nutrition/MealType.h"
#include "content/nutrition/NutritionPlanMainVC.h"
#include "content/nutrition/NutritionPlanVC.h"
#include "content/points/IntegralMallViewController.h"
#include "content/pushinfo/MDVHealthAdviceViewController.h"
#include "content/pushinfo/PushInfoListVC.h"
#include "core/CDBaseVC.h"
#include "core/ScreenRegistry.h"

void registerContentScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("NutritionPlanVC"),
                                   {QStringLiteral("营养方案"), true,
                                    [](const ScreenContext& c) { return new NutritionPlanVC(c.patient); }});
    ScreenRegistry::registerScreen(QStringLiteral("HealthAdviceVC"),
                                   {QStringLiteral("健康建议"), true,
                                    [](const ScreenContext& c) { return new HealthAdviceVC(c.patient); }});
    ScreenRegistry::registerScreen(
        QStringLiteral("NutritionPlanMainVC"),
        {QString(), false, [](const ScreenContext& c) { return new NutritionPlanMainVC(c.patient); }});
    ScreenRegistry::registerScreen(QStringLiteral("IntegralMallViewController"),
                                   {QStringLiteral("积分商城"), false, [] { return new IntegralMallViewController; }});
    ScreenRegistry::registerScreen(QStringLiteral("MDVHealthAdviceViewController"),
                                   {QStringLiteral("健康建议"), false, [] { return new MDVHealthAdviceViewController; }});
    ScreenRegistry::registerScreen(QStringLiteral("CYJViewController"),
                                   {QString(), false, [] { return new CYJViewController; }});
    ScreenRegistry::registerScreen(QStringLiteral("HAdInfoListViewController"),
                                   {QString(), false, [] { return new HAdInfoListViewController; }});
    ScreenRegistry::registerScreen(QStringLiteral("HAdInfoDetailViewController"),
                                   {QString(), false, [] { return new HAdInfoDetailViewController; }});
}

platform::ViewController* makeMealPlanScreen(const Patient& patient, const QVariantMap& meal) {
    // The registry is given the patient, which the NutritionPlanMainVC factory registered above
    // passes to the new screen.
    platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("NutritionPlanMainVC"), patient);
    // A meal without "type" reads as an empty string, which is what MealType::planTitle then
    // receives.
    const QString title = MealType::planTitle(meal.value(QStringLiteral("type")).toString());
    // Each step is guarded by its own check, so a null screen or a screen of another type is
    // returned with none of them applied.
    if (auto* base = qobject_cast<CDBaseVC*>(screen))
        base->setNavTitle(title);
    if (screen)
        screen->setTitle(title);
    if (auto* plan = dynamic_cast<MealPlanScreen*>(screen))
        plan->setDicD(meal);
    return screen;
}

platform::ViewController* makePointsMallScreen(const QVariant& history) {
    // No patient is given; the factory registered for this name takes no context.
    platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("IntegralMallViewController"));
    // A screen that is not a PointsMallScreen is returned without the history.
    if (auto* mall = dynamic_cast<PointsMallScreen*>(screen))
        mall->setDataArray(history);
    return screen;
}
