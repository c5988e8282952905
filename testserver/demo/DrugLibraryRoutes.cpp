/*
 * Serves the drug library fixture. It is read once at install and captured by value in both
 * handlers, so later edits to the file are not seen.
 */
#include "DrugLibraryRoutes.h"

#include "DemoRoutes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace testserver::demo {

namespace {

constexpr int kNoData = 4230;

QJsonObject readLibrary(const QString& fixturesRoot) {
    QFile file(fixturesRoot + QStringLiteral("/druglibrary/drugs.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

void DrugLibraryRoutes::install(DemoRoutes& routes, const QString& fixturesRoot) {
    const QJsonObject library = readLibrary(fixturesRoot);

    routes.add("GET", "drugs/libs/drugs", [library](const RecordedRequest&) {
        return library.isEmpty() ? DemoRoutes::failure(kNoData) : DemoRoutes::json(library);
    });

    routes.add("GET", "drugs/libs/drug?", [library](const RecordedRequest& request) {
        const QString code = request.queryValue(QStringLiteral("drugNo"));
        for (const QJsonValue& drug : library.value(QStringLiteral("drugs")).toArray()) {
            QJsonObject entry = drug.toObject();
            // An empty or absent drugNo matches nothing; the first entry with the code is
            // returned, with "success" set to 1 on the copy.
            if (!code.isEmpty() && entry.value(QStringLiteral("drugNo")).toString() == code) {
                entry.insert(QStringLiteral("success"), 1);
                return DemoRoutes::json(entry);
            }
        }
        return DemoRoutes::failure(kNoData);
    });
}

} // namespace testserver::demo
