#include "MeasurementRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

namespace testserver::demo {

void MeasurementRoutes::install(DemoRoutes& routes, DemoState& state) {
    Q_UNUSED(state);
    routes.add("GET", "nes2/mealEnergy?", [](const RecordedRequest&) {
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"energy", 520}, {"type", "03"}});
    });
}

} // namespace testserver::demo
