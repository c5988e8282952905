/*
 * Turns each patient's medication plans from DemoState into the day's reminder list and records
 * which doses were marked taken. Both handlers rebuild the doses from the current plans on every
 * request, so plans added elsewhere appear at once. The taken marks live in one set shared by the
 * two handlers and last while the server runs.
 */
#include "MedicationRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QSet>
#include <QJsonArray>

#include <algorithm>
#include <memory>

namespace testserver::demo {

namespace {

constexpr int kNoData = 4230;
constexpr int kBadRequest = 4000;

struct DemoDose {
    QString patientDrugId;
    QString drugName;
    QString drugImgUrl;
    double num = 1;
    QString time; // "HH:mm:ss"
};

// Joins the three parts with slashes, as in "20001/30101/073000"; the time part is the compact
// form without colons.
QString takenKey(const QString& patientId, const QString& patientDrugId, const QString& hhmmss) {
    return patientId + QLatin1Char('/') + patientDrugId + QLatin1Char('/') + hhmmss;
}

// "07:30:00" becomes "073000", the form the PUT receives.
QString compact(QString time) { return time.remove(QLatin1Char(':')); }

// The day's doses of a patient: every intake of every plan, by time of day.
QList<DemoDose> dosesOf(const QJsonArray& plans) {
    QList<DemoDose> doses;
    for (const QJsonValue& value : plans) {
        const QJsonObject plan = value.toObject();
        // Each plan has up to five intake slots, remindTime0 to remindTime4 with pillsPerTime0 to
        // pillsPerTime4; empty times are skipped, and a missing pill count reads as 0.
        for (int k = 0; k < 5; ++k) {
            const QString time = plan.value(QStringLiteral("remindTime%1").arg(k)).toString();
            if (time.isEmpty())
                continue;
            doses.append({plan.value(QStringLiteral("patientDrugId")).toString(),
                          plan.value(QStringLiteral("drugName")).toString(),
                          plan.value(QStringLiteral("drugImgUrl")).toString(),
                          plan.value(QStringLiteral("pillsPerTime%1").arg(k)).toDouble(), time});
        }
    }
    // String order of zero-padded HH:mm:ss matches time order; stable_sort keeps plan order for
    // doses at the same time.
    std::stable_sort(doses.begin(), doses.end(),
                     [](const DemoDose& a, const DemoDose& b) { return a.time < b.time; });
    return doses;
}

} // namespace

void MedicationRoutes::install(DemoRoutes& routes, DemoState& state) {
    // Taken marks per patient, plan and time of day; the demo patient took the morning's two doses.
    auto taken = std::make_shared<QSet<QString>>(
        QSet<QString>{takenKey(QStringLiteral("20001"), QStringLiteral("30101"), QStringLiteral("073000")),
                      takenKey(QStringLiteral("20001"), QStringLiteral("30102"), QStringLiteral("080000"))});

    routes.add("GET", "drugs/patientDrugs/reminders?", [&state, taken](const RecordedRequest& request) {
        const QString patientId = request.queryValue(QStringLiteral("patientId"));
        const QList<DemoDose> list = dosesOf(state.plans().value(patientId));
        // A patient without plans, or whose plans have no times, gets kNoData instead of an empty
        // list.
        if (list.isEmpty())
            return DemoRoutes::failure(kNoData);
        QJsonArray reminders;
        for (const DemoDose& dose : list) {
            reminders.append(QJsonObject{
                {"patientDrugId", dose.patientDrugId},
                {"drugName", dose.drugName},
                {"drugImgUrl", dose.drugImgUrl},
                {"num", dose.num},
                {"time", dose.time},
                {"isTake",
                 taken->contains(takenKey(patientId, dose.patientDrugId, compact(dose.time))) ? 1 : 0},
            });
        }
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"drugReminderList", reminders}});
    });

    routes.add("PUT", "drugs/patientDrugs/reminders?", [&state, taken](const RecordedRequest& request) {
        const QString patientId = request.formValue(QStringLiteral("patientId"));
        const QString patientDrugId = request.formValue(QStringLiteral("patientDrugId"));
        const QString hhmmss = request.formValue(QStringLiteral("time"));
        const QString isTake = request.formValue(QStringLiteral("isTake"));
        const QList<DemoDose> list = dosesOf(state.plans().value(patientId));
        // The time must arrive in compact form and match one of today's doses for that plan, so
        // marks for unknown doses are refused.
        const bool known = std::any_of(list.begin(), list.end(), [&](const DemoDose& dose) {
            return dose.patientDrugId == patientDrugId && compact(dose.time) == hhmmss;
        });
        if (!known || (isTake != QLatin1String("0") && isTake != QLatin1String("1")))
            return DemoRoutes::failure(kBadRequest);
        const QString key = takenKey(patientId, patientDrugId, hhmmss);
        // Inserting an existing mark or removing a missing one changes nothing, so repeating a
        // request leaves the same state.
        if (isTake == QLatin1String("1"))
            taken->insert(key);
        else
            taken->remove(key);
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });
}

} // namespace testserver::demo
