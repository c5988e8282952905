#pragma once

#include <QString>

// The meal type codes "01" to "06" (breakfast, the snack after it, lunch, its snack, supper, its snack) and
// what the nutrition screens show for them.
namespace MealType {
// "早餐方案", "中餐方案", "晚餐方案", "加餐方案" for the three snacks; empty for any other code.
QString planTitle(const QString& type);
// "早餐", "中餐", "晚餐", "加餐" as the meal plan's header names it; empty for any other code.
QString mealName(const QString& type);
// The meal row's icon: "ic_zao", "ic_zhong", "ic_wan", "ic_jia" for the snacks; empty for any other code.
QString icon(const QString& type);
} // namespace MealType
