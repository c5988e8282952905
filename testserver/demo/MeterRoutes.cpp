/*
 * Serves the meter-binding path: listing, binding and unbinding the network meters of a patient.
 * All three handlers work on state.boundMeters(), a map from patient id to that patient's list of
 * DemoMeter. A bind passes three checks in order: the form's fields and the imei's shape, then
 * whether any patient holds the imei, then it replaces the patient's meter of the same type. An
 * unbind removes only a meter that matches both imei and type.
 */
#include "MeterRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace testserver::demo {

namespace {

// Answered when the patient id is empty, the type is neither 1 nor 2, or the imei fails the shape
// check.
constexpr int kNoSuchMeter = 4410;
// Answered when any patient already holds the imei, the same patient included.
constexpr int kBoundAlready = 4420;
// Answered by the unbind when no meter in the patient's list matches both imei and type.
constexpr int kNotBound = 4430;

// Meters the demo knows: 8 to 20 letters and digits.
bool meterExists(const QString& imei) {
    // Anchored at both ends, so the whole imei must match: "AB12CD34" passes, while "AB12-CD34"
    // and a seven-character text fail.
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9]{8,20}$"));
    return shape.match(imei).hasMatch();
}

// Scans every patient's list, so a bind can never give one imei to two patients.
bool boundToAnyone(const DemoState& state, const QString& imei) {
    for (const QList<DemoMeter>& meters : state.boundMeters()) {
        for (const DemoMeter& meter : meters) {
            if (meter.imei == imei)
                return true;
        }
    }
    return false;
}

} // namespace

void MeterRoutes::install(DemoRoutes& routes, DemoState& state) {
    const QString path = QStringLiteral("devices/gprs/patientDevices/binding");

    routes.add("GET", path + QLatin1Char('?'), [&state](const RecordedRequest& request) {
        QJsonArray list;
        // value() leaves the map unchanged, so an unknown patient gets an empty deviceList with
        // success 1.
        for (const DemoMeter& meter : state.boundMeters().value(request.queryValue("patientId")))
            list.append(QJsonObject{{"type", meter.type}, {"imei", meter.imei}});
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"deviceList", list}});
    });

    // One meter of each kind per patient: a new one takes the place of the one bound before.
    routes.add("POST", path, [&state](const RecordedRequest& request) {
        const QString patientId = request.formValue("patientId");
        const QString imei = request.formValue("imei");
        const int type = request.formValue("type").toInt();
        if (patientId.isEmpty() || (type != 1 && type != 2) || !meterExists(imei))
            return DemoRoutes::failure(kNoSuchMeter);
        if (boundToAnyone(state, imei))
            return DemoRoutes::failure(kBoundAlready);
        // operator[] creates the patient's list on the first bind.
        QList<DemoMeter>& meters = state.boundMeters()[patientId];
        // Example: a patient holds {1, "AAAA1111"}; binding type 1 "BBBB2222" drops the first
        // meter, leaving one type-1 meter.
        meters.removeIf([type](const DemoMeter& meter) { return meter.type == type; });
        meters.append(DemoMeter{type, imei});
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });

    routes.add("DELETE", path + QLatin1Char('?'), [&state](const RecordedRequest& request) {
        QList<DemoMeter>& meters = state.boundMeters()[request.queryValue("patientId")];
        const QString imei = request.queryValue("imei");
        const int type = request.queryValue("type").toInt();
        // removeIf returns the number removed, and zero selects the failure. operator[] above
        // leaves an empty list for an unknown patient, which the GET reads as no meters.
        const auto removed =
            meters.removeIf([&](const DemoMeter& meter) { return meter.imei == imei && meter.type == type; });
        return removed ? DemoRoutes::json(QJsonObject{{"success", 1}}) : DemoRoutes::failure(kNotBound);
    });
}

} // namespace testserver::demo
