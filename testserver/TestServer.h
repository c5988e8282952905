#pragma once

#include "CannedReply.h"
#include "RecordedRequest.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace testserver {

class HttpEndpoint;

// Loopback stand-in of the application server, living on the caller's thread and event loop.
//
// Paths given to queueReply/setDefaultReply/lastRequest/requestCount/waitForRequest are either the full
// decoded path ("/tovarin/api/friends") or relative to "/tovarin/api/" ("friends", "friends?",
// "action=getUpToken"); anything from the first '?' on is ignored. Methods are matched case-insensitively.
//
// A request is answered by, in order: the oldest reply queued for its method and path, the default reply
// for them, the handler, and finally 404 {"success":0,"error":404}.
//
// A held reply (CannedReply::held) stays unsent until the test releases it, so that the test, not the time,
// sets the order in which answers arrive.
class TestServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<std::optional<CannedReply>(const RecordedRequest&)>;

    static constexpr const char* apiPrefix = "/tovarin/api/";

    explicit TestServer(QObject* parent = nullptr);
    ~TestServer() override;

    // Listens on 127.0.0.1; port 0 picks a free port. Listening again first closes the old socket.
    bool listen(quint16 port = 0);
    bool isListening() const;
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    // Stops listening and drops open connections and delayed and held answers; queued replies and records
    // stay.
    void close();

    void queueReply(const QByteArray& method, const QString& path, const CannedReply& reply);
    void setDefaultReply(const QByteArray& method, const QString& path, const CannedReply& reply);
    void clearReplies(); // queued and default replies
    void setHandler(Handler handler);

    QList<RecordedRequest> requests() const;
    void clearRequests();
    // The latest request for method and path; an invalid (empty) record when there is none.
    RecordedRequest lastRequest(const QByteArray& method, const QString& path) const;
    int requestCount(const QByteArray& method, const QString& path) const;
    // True as soon as a request for method and path has been recorded (also one recorded before the
    // call); spins the event loop meanwhile, false after timeoutMs.
    bool waitForRequest(const QByteArray& method, const QString& path, int timeoutMs = 5000);
    // Delayed answers whose time has not come yet (answered or dropped once it has).
    int delayedRepliesPending() const;
    // Held answers, a released one counted until it has gone out (or been dropped: its client has gone).
    int heldRepliesPending() const;
    // True as soon as an answer for method and path is held and not yet released; spins the event loop
    // meanwhile, false after timeoutMs.
    bool waitForHeld(const QByteArray& method, const QString& path, int timeoutMs = 5000);
    // Sends the oldest answer held for method and path, from the event loop; false when none is held.
    bool releaseHeld(const QByteArray& method, const QString& path);

    // "friends?" -> "/tovarin/api/friends"; a path starting with '/' is kept, less any query.
    static QString normalizePath(const QString& path);

signals:
    void requestRecorded(const testserver::RecordedRequest& request);

private:
    using RouteKey = QPair<QByteArray, QString>;
    static RouteKey routeKey(const QByteArray& method, const QString& path);
    static RouteKey requestKey(const RecordedRequest& request);
    CannedReply route(const RecordedRequest& request);

    std::unique_ptr<HttpEndpoint> m_endpoint;
    quint16 m_port = 0;
    QHash<RouteKey, QQueue<CannedReply>> m_queued;
    QHash<RouteKey, CannedReply> m_defaults;
    Handler m_handler;
    bool m_routing = false;
    QList<RecordedRequest> m_requests;
};

} // namespace testserver
