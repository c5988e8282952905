#include "PlanRoutes.h"

#include "DemoRoutes.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

namespace testserver::demo {

namespace {

constexpr int kBadRequest = 4000;

// Plans per patient id, in the order they were added.
using Plans = QHash<QString, QJsonArray>;

Plans seedPlans() {
    QFile file(QStringLiteral(MDV_DEMO_FIXTURES_DIR "/plans.json"));
    Plans plans;
    if (!file.open(QIODevice::ReadOnly))
        return plans;
    const QJsonObject seeds = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = seeds.begin(); it != seeds.end(); ++it)
        plans.insert(it.key(), it.value().toArray());
    return plans;
}

} // namespace

void PlanRoutes::install(DemoRoutes& routes) {
    auto plans = std::make_shared<Plans>(seedPlans());

    routes.add("GET", "drugs/patientDrugs?", [plans](const RecordedRequest& request) {
        const QJsonArray list = plans->value(request.queryValue(QStringLiteral("patientId")));
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"patientDrugList", list}});
    });

    routes.add("DELETE", "drugs/patientDrugs?", [plans](const RecordedRequest& request) {
        const QString id = request.queryValue(QStringLiteral("patientDrugId"));
        for (QJsonArray& list : *plans) {
            for (qsizetype i = 0; i < list.size(); ++i) {
                if (list.at(i).toObject().value(QStringLiteral("patientDrugId")).toString() == id) {
                    list.removeAt(i);
                    return DemoRoutes::json(QJsonObject{{"success", 1}});
                }
            }
        }
        return DemoRoutes::failure(kBadRequest);
    });
}

} // namespace testserver::demo
