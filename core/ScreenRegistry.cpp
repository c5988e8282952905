#include "core/ScreenRegistry.h"

#include "core/PlaceholderScreen.h"

#include <QHash>

namespace {
QHash<QString, ScreenRegistry::Factory>& factories() {
    static QHash<QString, ScreenRegistry::Factory> table;
    return table;
}

QString placeholderTitle(const QString& className) {
    static const QHash<QString, QString> titles{
        {QStringLiteral("NutritionPlanVC"), QStringLiteral("营养方案")},
        {QStringLiteral("HealthAdviceVC"), QStringLiteral("健康建议")},
        {QStringLiteral("HomeViewController"), QStringLiteral("首页")},
        {QStringLiteral("MyMedicationVC"), QStringLiteral("我的用药")},
        {QStringLiteral("PersonalCenterVC"), QStringLiteral("个人中心")},
        {QStringLiteral("MDVLoginViewController"), QStringLiteral("欢迎")},
    };
    return titles.value(className, className);
}

// Tab roots show the custom tab bar again when they come on screen.
bool isTabRoot(const QString& className) {
    static const QStringList roots{QStringLiteral("NutritionPlanVC"), QStringLiteral("HealthAdviceVC"),
                                   QStringLiteral("HomeViewController"), QStringLiteral("MyMedicationVC"),
                                   QStringLiteral("PersonalCenterVC")};
    return roots.contains(className);
}
} // namespace

void ScreenRegistry::registerScreen(const QString& className, Factory factory) {
    factories().insert(className, std::move(factory));
}

bool ScreenRegistry::has(const QString& className) { return factories().contains(className); }

platform::ViewController* ScreenRegistry::create(const QString& className) {
    auto it = factories().constFind(className);
    if (it != factories().constEnd() && *it)
        return (*it)();
    auto* screen = new PlaceholderScreen(placeholderTitle(className), isTabRoot(className));
    screen->setObjectName(className);
    return screen;
}
