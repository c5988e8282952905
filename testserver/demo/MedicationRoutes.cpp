#include "MedicationRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QHash>
#include <QJsonArray>

#include <memory>

namespace testserver::demo {

namespace {

constexpr int kNoData = 4230;
constexpr int kBadRequest = 4000;

struct DemoDose {
    QString patientDrugId;
    QString drugName;
    double num = 1;
    QString time; // "HH:mm:ss"
    bool taken = false;
};

// The day's doses per patient; a taken mark is kept per plan and time of day.
struct MedicationDay {
    QHash<QString, QList<DemoDose>> doses;

    MedicationDay() {
        doses.insert(QStringLiteral("20001"), {
                                                  {QStringLiteral("30101"), QStringLiteral("二甲双胍缓释片"),
                                                   2, QStringLiteral("07:30:00"), true},
                                                  {QStringLiteral("30102"), QStringLiteral("硝苯地平控释片"),
                                                   1, QStringLiteral("08:00:00"), true},
                                                  {QStringLiteral("30103"), QStringLiteral("阿司匹林肠溶片"),
                                                   1, QStringLiteral("12:30:00"), false},
                                                  {QStringLiteral("30101"), QStringLiteral("二甲双胍缓释片"),
                                                   2, QStringLiteral("18:30:00"), false},
                                                  {QStringLiteral("30104"), QStringLiteral("阿托伐他汀钙片"),
                                                   0.5, QStringLiteral("21:00:00"), false},
                                              });
        doses.insert(QStringLiteral("20003"), {
                                                  {QStringLiteral("30201"), QStringLiteral("缬沙坦胶囊"), 1,
                                                   QStringLiteral("09:00:00"), false},
                                              });
    }

    DemoDose* find(const QString& patientId, const QString& patientDrugId, const QString& hhmmss) {
        auto it = doses.find(patientId);
        if (it == doses.end())
            return nullptr;
        for (DemoDose& dose : *it) {
            QString compact = dose.time;
            compact.remove(QLatin1Char(':'));
            if (dose.patientDrugId == patientDrugId && compact == hhmmss)
                return &dose;
        }
        return nullptr;
    }
};

} // namespace

void MedicationRoutes::install(DemoRoutes& routes, DemoState& state) {
    Q_UNUSED(state);
    auto day = std::make_shared<MedicationDay>();

    routes.add("GET", "drugs/patientDrugs/reminders?", [day](const RecordedRequest& request) {
        const QList<DemoDose> list = day->doses.value(request.queryValue(QStringLiteral("patientId")));
        if (list.isEmpty())
            return DemoRoutes::failure(kNoData);
        QJsonArray reminders;
        for (const DemoDose& dose : list) {
            reminders.append(QJsonObject{
                {"patientDrugId", dose.patientDrugId},
                {"drugName", dose.drugName},
                {"drugImgUrl", ""},
                {"num", dose.num},
                {"time", dose.time},
                {"isTake", dose.taken ? 1 : 0},
            });
        }
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"drugReminderList", reminders}});
    });

    routes.add("PUT", "drugs/patientDrugs/reminders?", [day](const RecordedRequest& request) {
        DemoDose* dose = day->find(request.formValue(QStringLiteral("patientId")),
                                   request.formValue(QStringLiteral("patientDrugId")),
                                   request.formValue(QStringLiteral("time")));
        const QString isTake = request.formValue(QStringLiteral("isTake"));
        if (!dose || (isTake != QLatin1String("0") && isTake != QLatin1String("1")))
            return DemoRoutes::failure(kBadRequest);
        dose->taken = isTake == QLatin1String("1");
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });
}

} // namespace testserver::demo
