#pragma once

#include <QByteArray>
#include <QString>

namespace testserver::demo {

class DemoRoutes;
class DemoState;

// The content tabs and the points mall: the day's nutrition overview, the meal plans, the health-advice
// articles with their pages, the dish and article pictures (drawn here), the points total and the daily
// sign-in.
class ContentRoutes {
public:
    static void install(DemoRoutes& routes, DemoState& state, const QString& fixturesDir);

    // A plan's dishes for a meal type ("01" to "06") on a date ("yyyyMMdd"): the type's dishes turned by the
    // day of the month, so each day shows another order. Empty for an unknown type.
    static QByteArray mealDishes(const QByteArray& mealsFixture, const QString& type, const QString& date);
    // A small PNG picture of width x height, its colours chosen by the seed text.
    static QByteArray picture(const QString& seed, int width, int height);
};

} // namespace testserver::demo
