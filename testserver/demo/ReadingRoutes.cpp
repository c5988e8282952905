#include "ReadingRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

namespace testserver::demo {

namespace {

constexpr int kNoData = 4230;

// The patient's whole list; a patient without readings gets "no data", as the server answers.
CannedReply listReply(const QHash<QString, QJsonArray>& lists, const RecordedRequest& request, const char* key) {
    const QJsonArray list = lists.value(request.queryValue(QStringLiteral("patientId")));
    if (list.isEmpty())
        return DemoRoutes::failure(kNoData);
    return DemoRoutes::json(QJsonObject{{"success", 1}, {QLatin1String(key), list}});
}

} // namespace

void ReadingRoutes::install(DemoRoutes& routes, DemoState& state) {
    routes.add("GET", "measurements/bps/patientBps?", [&state](const RecordedRequest& request) {
        return listReply(state.bloodPressureReadings(), request, "patientBpList");
    });
    routes.add("GET", "measurements/bss/patientBss?", [&state](const RecordedRequest& request) {
        return listReply(state.glucoseReadings(), request, "patientBsList");
    });
}

} // namespace testserver::demo
