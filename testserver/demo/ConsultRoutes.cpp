/*
 * Serves the consultant list and one consultant's details from consultants.json. The file is read
 * once at install and its object captured by value in both routes, so later edits to it take
 * effect only after the next install. A missing or unreadable file gives an empty object: the list
 * then comes back empty and every details query fails with kNoSuchConsultant.
 */
#include "ConsultRoutes.h"

#include "DemoRoutes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace testserver::demo {

namespace {

constexpr int kNoSuchConsultant = 4230;

QJsonObject readConsultants(const QString& fixturesRoot) {
    QFile file(fixturesRoot + QStringLiteral("/consultants.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

void ConsultRoutes::install(DemoRoutes& routes, const QString& fixturesRoot) {
    const QJsonObject fixture = readConsultants(fixturesRoot);

    // The relatives share the path; the consultant query names a branch store.
    routes.addWhen(
        "GET", "friends?", [](const RecordedRequest& request) { return request.hasQueryKey(QStringLiteral("branchStoreId")); },
        [fixture](const RecordedRequest&) {
            // Each row loses its "details" object, which is served only through "employees/info?".
            QJsonArray list;
            for (const QJsonValue& consultant : fixture.value(QStringLiteral("consultants")).toArray()) {
                QJsonObject row = consultant.toObject();
                row.remove(QStringLiteral("details"));
                list.append(row);
            }
            return DemoRoutes::json(QJsonObject{{"success", 1}, {"patientList", list}});
        });

    routes.add("GET", "employees/info?", [fixture](const RecordedRequest& request) {
        const QString userId = request.queryValue(QStringLiteral("employeeUserId"));
        for (const QJsonValue& consultant : fixture.value(QStringLiteral("consultants")).toArray()) {
            const QJsonObject row = consultant.toObject();
            // An empty employeeUserId never matches, not even a row with an empty userId; the
            // first matching row wins and its details get "success":1 added.
            if (!userId.isEmpty() && row.value(QStringLiteral("userId")).toString() == userId) {
                QJsonObject details = row.value(QStringLiteral("details")).toObject();
                details.insert(QStringLiteral("success"), 1);
                return DemoRoutes::json(details);
            }
        }
        return DemoRoutes::failure(kNoSuchConsultant);
    });
}

} // namespace testserver::demo
