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

// The side menu's glucose history: the patient's readings, times joined by "T", the status as "level".
CannedReply glucoseHistory(DemoState& state, const RecordedRequest& request) {
    const QString patientId = request.queryValue(QStringLiteral("patientId"));
    if (patientId.isEmpty())
        return DemoRoutes::failure(kNoData);
    QJsonArray history;
    for (const QJsonValue& value : state.glucoseReadings().value(patientId)) {
        const QJsonObject reading = value.toObject();
        history.append(QJsonObject{
            {"acquisitionTime",
             reading.value(QStringLiteral("acquisitionTime")).toString().replace(QLatin1Char(' '), QLatin1Char('T'))},
            {"bloodsugar", reading.value(QStringLiteral("bloodsugar"))},
            {"stage", reading.value(QStringLiteral("stage"))},
            {"level", reading.value(QStringLiteral("status"))}});
    }
    return DemoRoutes::json(QJsonObject{{"success", 1}, {"BGs", history}});
}

} // namespace

void ReadingRoutes::install(DemoRoutes& routes, DemoState& state) {
    routes.add("GET", "measurements/bps/patientBps?", [&state](const RecordedRequest& request) {
        return listReply(state.bloodPressureReadings(), request, "patientBpList");
    });
    // The side menu's older action road: every reading, its time with a "T", its bar colour the level's.
    routes.add("GET", "action=synBPs", [&state](const RecordedRequest& request) {
        QJsonArray readings;
        for (const QJsonValue& value : state.bloodPressureReadings().value(request.queryValue("patientId"))) {
            QJsonObject reading = value.toObject();
            reading.insert("acquisitionTime", reading.value("acquisitionTime").toString().replace(' ', 'T'));
            reading.insert("status", reading.value("level"));
            reading.insert("riskScore", 0);
            readings.append(reading);
        }
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"BPs", readings}});
    });
    routes.add("GET", "measurements/bss/patientBss?", [&state](const RecordedRequest& request) {
        return listReply(state.glucoseReadings(), request, "patientBsList");
    });
    routes.add("GET", "action=synBGs", [&state](const RecordedRequest& request) { return glucoseHistory(state, request); });
}

} // namespace testserver::demo
