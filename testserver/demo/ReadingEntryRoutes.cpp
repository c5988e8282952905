/*
 * Takes hand-entered blood-pressure and glucose readings, from the form road and from the side
 * menu's action road. It checks each reading, classifies it, and stores it in the per-patient
 * lists in state that the reading lists serve. Form times come as "yyyyMMddHHmmss" and action
 * times as "yyyy-M-dTHH:mm:ss". Both are stored as "yyyy-MM-dd HH:mm:ss", whose fixed width lets
 * plain text comparison keep the lists in time order. A reading that fails a check is answered
 * with kRefused and nothing is stored.
 */
#include "ReadingEntryRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace testserver::demo {

namespace {
// Every refused reading gets this one code.
constexpr int kRefused = 4000;

// "yyyyMMddHHmmss" as the entry sends it, written back the way reading lists carry it.
QString listTime(const QString& stamp) {
    const QDateTime time = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss"));
    // A stamp that does not parse gives an empty text, which the handlers treat as a refusal.
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// The server's classes: blood-pressure level 1 normal to 4 grade 3, 5 low; glucose status 1 low to 4 very high.
int pressureLevel(int systolic, int diastolic) {
    // The low class is tested first, so 85/120 is level 5 although 120 reaches grade 3. After that
    // the highest grade wins, and either value reaching a threshold sets it: 150/95 is 2, 150/105
    // is 3.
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

int glucoseStatus(double value) {
    // Each boundary belongs to the upper class: 3.9 is 2, 7.0 is 3, and 11.1 is 4.
    if (value < 3.9)
        return 1;
    if (value < 7.0)
        return 2;
    if (value < 11.1)
        return 3;
    return 4;
}

// Lists are kept oldest first, as the server sends them.
void insertInTimeOrder(QJsonArray& list, const QJsonObject& reading) {
    const QString time = reading.value(QStringLiteral("acquisitionTime")).toString();
    qsizetype at = list.size();
    // Walks back only past strictly later times, so a new reading goes after readings with the
    // same time. Example: with 08:00, 12:00 and 20:00 stored, a new 12:00 lands between the stored
    // 12:00 and 20:00.
    while (at > 0 && list.at(at - 1).toObject().value(QStringLiteral("acquisitionTime")).toString() > time)
        --at;
    list.insert(at, reading);
}

// The side menu's reading time, "yyyy-M-dTHH:mm:ss", written the way reading lists carry it.
QString sideMenuListTime(const QString& stamp) {
    // Accepts one- or two-digit month and day. An invalid stamp gives an empty text.
    const QDateTime time = QDateTime::fromString(stamp, QStringLiteral("yyyy-M-d'T'HH:mm:ss"));
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

bool isWhole(const QString& text, int low, int high) {
    bool ok = false;
    // toInt fails on empty, fractional or non-numeric text. The range is inclusive, so "300"
    // passes and "12.5" fails.
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

// The side menu's upload: "BGs" holds {"patientId", "BGs": [readings]}, every value a text and the time
// "yyyy-M-dTHH:mm:ss". Answers the last reading's status; nothing is kept unless every reading reads.
CannedReply uploadGlucose(DemoState& state, const RecordedRequest& request) {
    const QJsonObject upload = QJsonDocument::fromJson(request.queryValue(QStringLiteral("BGs")).toUtf8()).object();
    const QString patientId = upload.value(QStringLiteral("patientId")).toString();
    const QJsonArray readings = upload.value(QStringLiteral("BGs")).toArray();
    if (patientId.isEmpty() || readings.isEmpty())
        return DemoRoutes::failure(kRefused);
    // Readings are collected first, so a bad reading anywhere stops the upload before any reading
    // is stored.
    QList<QJsonObject> taken;
    for (const QJsonValue& value : readings) {
        const QJsonObject reading = value.toObject();
        const QDateTime time = QDateTime::fromString(reading.value(QStringLiteral("acquisitionTime")).toString(),
                                                     QStringLiteral("yyyy-M-d'T'HH:mm:ss"));
        bool numeric = false;
        // Values arrive as text. A JSON number here converts to an empty text and is refused.
        const double glucose = reading.value(QStringLiteral("bloodsugar")).toString().toDouble(&numeric);
        const QString stage = reading.value(QStringLiteral("stage")).toString();
        // The same bounds as the form road: glucose above 0 and at most 40, and stage a whole
        // number from 1 to 4.
        if (!time.isValid() || !numeric || glucose <= 0 || glucose > 40 || !isWhole(stage, 1, 4))
            return DemoRoutes::failure(kRefused);
        taken.append(QJsonObject{{"acquisitionTime", time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                                 {"bloodsugar", glucose},
                                 {"stage", stage.toInt()},
                                 {"status", glucoseStatus(glucose)}});
    }
    for (const QJsonObject& reading : std::as_const(taken))
        insertInTimeOrder(state.glucoseReadings()[patientId], reading);
    // taken cannot be empty here, because readings was not empty and every reading was either
    // taken or refused.
    return DemoRoutes::json(QJsonObject{{"success", 1}, {"status", taken.last().value(QStringLiteral("status"))}});
}
} // namespace

void ReadingEntryRoutes::install(DemoRoutes& routes, DemoState& state) {
    routes.add("POST", "measurements/bps/handInputBps?", [&state](const RecordedRequest& request) {
        const QString time = listTime(request.formValue("acquisitionTime"));
        // Each of the three values must be a whole number from 0 to 300. A bad time or an empty
        // patient id also refuses.
        if (request.formValue("patientId").isEmpty() || time.isEmpty() ||
            !isWhole(request.formValue("systolic"), 0, 300) || !isWhole(request.formValue("diastolic"), 0, 300) ||
            !isWhole(request.formValue("heartRate"), 0, 300))
            return DemoRoutes::failure(kRefused);
        // Parsed again after the check, and the same ints feed both the stored values and the
        // level.
        const int systolic = request.formValue("systolic").toInt();
        const int diastolic = request.formValue("diastolic").toInt();
        insertInTimeOrder(state.bloodPressureReadings()[request.formValue("patientId")],
                          QJsonObject{{"acquisitionTime", time},
                                      {"systolic", systolic},
                                      {"diastolic", diastolic},
                                      {"heartRate", request.formValue("heartRate").toInt()},
                                      {"level", pressureLevel(systolic, diastolic)}});
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });
    // The side menu's older action road: one reading as JSON in the query item "BPs", answered with its level.
    routes.add("GET", "action=uploadBPs", [&state](const RecordedRequest& request) {
        const QJsonObject body = QJsonDocument::fromJson(request.queryValue("BPs").toUtf8()).object();
        const QString patientId = body.value(QStringLiteral("patientId")).toString();
        // Only the first element of the "BPs" array is read, and any further readings are ignored.
        const QJsonObject reading = body.value(QStringLiteral("BPs")).toArray().first().toObject();
        const QString time = sideMenuListTime(reading.value(QStringLiteral("acquisitionTime")).toString());
        // As in the glucose upload, values must be JSON texts, since a number reads as an empty
        // text and is refused.
        const QString systolic = reading.value(QStringLiteral("systolic")).toString();
        const QString diastolic = reading.value(QStringLiteral("diastolic")).toString();
        const QString heartRate = reading.value(QStringLiteral("heartRate")).toString();
        if (patientId.isEmpty() || time.isEmpty() || !isWhole(systolic, 0, 300) || !isWhole(diastolic, 0, 300) ||
            !isWhole(heartRate, 0, 300))
            return DemoRoutes::failure(kRefused);
        // Computed once, so the stored level and the answered level are the same.
        const int level = pressureLevel(systolic.toInt(), diastolic.toInt());
        insertInTimeOrder(state.bloodPressureReadings()[patientId],
                          QJsonObject{{"acquisitionTime", time},
                                      {"systolic", systolic.toInt()},
                                      {"diastolic", diastolic.toInt()},
                                      {"heartRate", heartRate.toInt()},
                                      {"level", level}});
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"level", level}});
    });
    routes.add("POST", "measurements/bss/handInputBss?", [&state](const RecordedRequest& request) {
        const QString time = listTime(request.formValue("acquisitionTime"));
        bool numeric = false;
        // The numeric flag catches text that does not parse, which would otherwise read as 0.
        const double glucose = request.formValue("bloodsugar").toDouble(&numeric);
        if (request.formValue("patientId").isEmpty() || time.isEmpty() || !numeric || glucose <= 0 ||
            glucose > 40 || !isWhole(request.formValue("stage"), 1, 4))
            return DemoRoutes::failure(kRefused);
        insertInTimeOrder(state.glucoseReadings()[request.formValue("patientId")],
                          QJsonObject{{"acquisitionTime", time},
                                      {"bloodsugar", glucose},
                                      {"stage", request.formValue("stage").toInt()},
                                      {"status", glucoseStatus(glucose)}});
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });
    // Delegated so that one function holds the batch checks and the all-or-nothing store.
    routes.add("GET", "action=uploadBGs",
               [&state](const RecordedRequest& request) { return uploadGlucose(state, request); });
}

} // namespace testserver::demo
