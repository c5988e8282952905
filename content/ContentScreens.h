#pragma once

#include "core/Patient.h"

#include <QVariant>
#include <QVariantMap>

namespace platform {
class ViewController;
}

// Registers the content screens with the core's screen registry: the nutrition and health-advice tabs, the
// meal plan, the points mall, the side menu's pushed-information screens and the (empty) article detail.
void registerContentScreens();

// The meal plan ("NutritionPlanMainVC") of one meal type: the meal dictionary's "type" ("01" to "06")
// chooses the dishes asked for and the titles.
class MealPlanScreen {
public:
    virtual ~MealPlanScreen() = default;
    virtual void setDicD(const QVariantMap& meal) = 0;
};
// Creates the patient's meal plan titled for the meal's "type" ("早餐方案", "中餐方案", "晚餐方案",
// "加餐方案") with the meal handed over, as the nutrition tab's rows and the home screen's meal-energy banner
// open it.
platform::ViewController* makeMealPlanScreen(const Patient& patient, const QVariantMap& meal);

// The points mall ("IntegralMallViewController"), shown with the account's points history as the personal
// centre fetched it (the reply's "patientPointList"; anything but a list shows no rows).
class PointsMallScreen {
public:
    virtual ~PointsMallScreen() = default;
    virtual void setDataArray(const QVariant& history) = 0;
};
platform::ViewController* makePointsMallScreen(const QVariant& history);
