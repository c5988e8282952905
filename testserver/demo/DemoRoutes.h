#pragma once

#include "testserver/CannedReply.h"
#include "testserver/RecordedRequest.h"

#include <QJsonObject>
#include <QList>

#include <functional>
#include <optional>

namespace testserver::demo {

// The demo server's routing table. Each feature registers its handlers in its own file.
class DemoRoutes {
public:
    using Route = std::function<CannedReply(const RecordedRequest&)>;

    // path as TestServer takes it: "friends?", "users/loginInfo" or a full "/tovarin/api/..." path.
    void add(const QByteArray& method, const QString& path, Route route);
    // Answers only the requests on that path that `when` accepts; the others go on to later routes.
    void addWhen(const QByteArray& method, const QString& path, std::function<bool(const RecordedRequest&)> when,
                 Route route);
    // Every path that starts with prefix, a full path such as "/sc/".
    void addPrefix(const QByteArray& method, const QString& prefix, Route route);

    std::optional<CannedReply> dispatch(const RecordedRequest& request) const;

    static CannedReply json(const QJsonObject& object, int status = 200);
    static CannedReply failure(int error); // {"success":0,"error":<error>}

private:
    struct Entry {
        QByteArray method;
        QString path;
        bool prefix = false;
        Route route;
        std::function<bool(const RecordedRequest&)> when; // empty: every request
    };
    QList<Entry> m_entries;
};

} // namespace testserver::demo
