/*
 * Maps meal type codes to their texts through one lookup: "01", "03" and "05" are the main meals,
 * and "02", "04" and "06" share the snack text.
 */
#include "content/nutrition/MealType.h"

namespace {
// The main meals by code; the snacks are "02", "04", "06".
QString pick(const QString& type, const char* breakfast, const char* lunch, const char* supper, const char* snack) {
    if (type == QLatin1String("01"))
        return QString::fromUtf8(breakfast);
    if (type == QLatin1String("03"))
        return QString::fromUtf8(lunch);
    if (type == QLatin1String("05"))
        return QString::fromUtf8(supper);
    if (type == QLatin1String("02") || type == QLatin1String("04") || type == QLatin1String("06"))
        return QString::fromUtf8(snack);
    // Any other code, including an empty one, gives an empty string.
    return QString();
}
} // namespace

namespace MealType {

QString planTitle(const QString& type) {
    // Each caller passes its four texts in breakfast, lunch, supper, snack order.
    return pick(type, "早餐方案", "中餐方案", "晚餐方案", "加餐方案");
}

QString mealName(const QString& type) {
    return pick(type, "早餐", "中餐", "晚餐", "加餐");
}

QString icon(const QString& type) {
    return pick(type, "ic_zao", "ic_zhong", "ic_wan", "ic_jia");
}

} // namespace MealType
