#include "ReadingEntryRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QDateTime>

namespace testserver::demo {

namespace {
constexpr int kRefused = 4000;

// "yyyyMMddHHmmss" as the entry sends it, written back the way reading lists carry it.
QString listTime(const QString& stamp) {
    const QDateTime time = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss"));
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// The server classifies what it stores; the demo uses the common office thresholds.
int pressureLevel(int systolic, int diastolic) {
    if (systolic < 90 || diastolic < 60)
        return 5;
    if (systolic >= 180 || diastolic >= 110)
        return 4;
    if (systolic >= 160 || diastolic >= 100)
        return 3;
    if (systolic >= 140 || diastolic >= 90)
        return 2;
    return 1;
}

int glucoseStatus(double value, int stage) {
    const double high = stage == 3 ? 7.8 : 6.1;
    if (value < 3.9)
        return 1;
    if (value >= 11.1)
        return 4;
    return value >= high ? 3 : 2;
}

// Kept in time order, so a reading entered for an earlier day lands where the lists expect it.
void insertByTime(QJsonArray& list, const QJsonObject& reading) {
    const QString time = reading.value(QStringLiteral("acquisitionTime")).toString();
    qsizetype at = list.size();
    while (at > 0 && list.at(at - 1).toObject().value(QStringLiteral("acquisitionTime")).toString() > time)
        --at;
    list.insert(at, reading);
}

bool isWhole(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}
} // namespace

void ReadingEntryRoutes::install(DemoRoutes& routes, DemoState& state) {
    routes.add("POST", "measurements/bps/handInputBps?", [&state](const RecordedRequest& request) {
        const QString time = listTime(request.formValue("acquisitionTime"));
        if (request.formValue("patientId").isEmpty() || time.isEmpty() ||
            !isWhole(request.formValue("systolic"), 0, 300) || !isWhole(request.formValue("diastolic"), 0, 300) ||
            !isWhole(request.formValue("heartRate"), 0, 300))
            return DemoRoutes::failure(kRefused);
        const int systolic = request.formValue("systolic").toInt();
        const int diastolic = request.formValue("diastolic").toInt();
        insertByTime(state.bloodPressureReadings()[request.formValue("patientId")],
                     QJsonObject{{"acquisitionTime", time},
                                 {"systolic", systolic},
                                 {"diastolic", diastolic},
                                 {"heartRate", request.formValue("heartRate").toInt()},
                                 {"level", pressureLevel(systolic, diastolic)}});
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });
    routes.add("POST", "measurements/bss/handInputBss?", [&state](const RecordedRequest& request) {
        const QString time = listTime(request.formValue("acquisitionTime"));
        bool numeric = false;
        const double glucose = request.formValue("bloodsugar").toDouble(&numeric);
        if (request.formValue("patientId").isEmpty() || time.isEmpty() || !numeric || glucose <= 0 ||
            glucose > 40 || !isWhole(request.formValue("stage"), 1, 4))
            return DemoRoutes::failure(kRefused);
        const int stage = request.formValue("stage").toInt();
        insertByTime(state.glucoseReadings()[request.formValue("patientId")],
                     QJsonObject{{"acquisitionTime", time},
                                 {"bloodsugar", glucose},
                                 {"stage", stage},
                                 {"status", glucoseStatus(glucose, stage)}});
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });
}

} // namespace testserver::demo
