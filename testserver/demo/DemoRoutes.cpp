/*
 * Keeps routes in registration order; dispatch answers with the first entry whose method, path and
 * optional condition accept the request, and returns nullopt otherwise so the caller can fall back
 * to its own reply. Exact paths are normalized at registration the same way TestServer normalizes
 * them, while prefixes are kept verbatim and must be full paths.
 */
#include "DemoRoutes.h"

#include "testserver/TestServer.h"

#include <QJsonDocument>

namespace testserver::demo {

void DemoRoutes::add(const QByteArray& method, const QString& path, Route route) {
    // Methods are upper-cased here and in dispatch, so "get" and "GET" match.
    m_entries.append({method.toUpper(), TestServer::normalizePath(path), false, std::move(route), {}});
}

void DemoRoutes::addWhen(const QByteArray& method, const QString& path,
                         std::function<bool(const RecordedRequest&)> when, Route route) {
    m_entries.append({method.toUpper(), TestServer::normalizePath(path), false, std::move(route), std::move(when)});
}

void DemoRoutes::addPrefix(const QByteArray& method, const QString& prefix, Route route) {
    m_entries.append({method.toUpper(), prefix, true, std::move(route), {}});
}

std::optional<CannedReply> DemoRoutes::dispatch(const RecordedRequest& request) const {
    const QByteArray method = request.method.toUpper();
    for (const auto& entry : m_entries) {
        // An entry without a route function is skipped, not called.
        if (!entry.route)
            continue;
        if (entry.method != method)
            continue;
        // A prefix "/hcms/educate/" matches "/hcms/educate/x.png"; an exact path must equal the
        // request path in full.
        const bool matches = entry.prefix ? request.path.startsWith(entry.path) : request.path == entry.path;
        // A rejecting condition lets the search go on, so a later entry on the same path can still
        // answer.
        if (matches && (!entry.when || entry.when(request)))
            return entry.route(request);
    }
    return std::nullopt;
}

CannedReply DemoRoutes::json(const QJsonObject& object, int status) {
    return CannedReply::json(QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

CannedReply DemoRoutes::failure(int error) {
    // Failures still go out with status 200; only "success":0 and the error number mark them.
    return json(QJsonObject{{"success", 0}, {"error", error}});
}

} // namespace testserver::demo
