#include "MeasurementRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

namespace testserver::demo {

void MeasurementRoutes::install(DemoRoutes& routes, DemoState& state) {
    Q_UNUSED(state);
    // The meal of the hour the application asks at ("date" is "yyyyMMddHHmmss"), so the home's banner names
    // the meal a person would expect; an unreadable date is answered for lunch.
    routes.add("GET", "nes2/mealEnergy?", [](const RecordedRequest& request) {
        struct Meal {
            int untilHour;
            const char* type;
            int energy;
        };
        static constexpr Meal kMeals[] = {{9, "01", 480},  {11, "02", 150}, {13, "03", 520},
                                          {17, "04", 150}, {19, "05", 560}, {24, "06", 120}};
        bool ok = false;
        const int hour = request.queryValue(QStringLiteral("date")).mid(8, 2).toInt(&ok);
        const Meal* meal = &kMeals[2];
        if (ok)
            for (const Meal& candidate : kMeals)
                if (hour < candidate.untilHour) {
                    meal = &candidate;
                    break;
                }
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"energy", meal->energy}, {"type", meal->type}});
    });
}

} // namespace testserver::demo
