/*
 * Serves HTTP by recording each request, asking the router for a canned reply, and writing that
 * reply at once or later. Delayed and held replies are parked in an id-keyed map together with
 * their socket, request and upper-cased route. A timer or release() then schedules answerPending,
 * which removes the entry and writes only while the connection is still up. replyHeld is emitted
 * each time a reply is parked as held, so waiters can re-check their route.
 */
#include "HttpEndpoint.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTimer>
#include <QUrl>

namespace testserver {

namespace {

// Maps the method enum to its upper-case name; any value not listed becomes "UNKNOWN".
QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}

// Only the prefix is compared after trimming and lower-casing, so
// "Application/X-WWW-Form-Urlencoded; charset=utf-8" still matches.
bool isFormEncoded(const QByteArray& contentType) {
    return contentType.trimmed().toLower().startsWith("application/x-www-form-urlencoded");
}

} // namespace

HttpEndpoint::HttpEndpoint(Router router, QObject* parent)
    : QAbstractHttpServer(parent), m_router(std::move(router)) {}

RecordedRequest HttpEndpoint::toRecorded(const QHttpServerRequest& request) {
    RecordedRequest recorded;
    recorded.method = methodName(request.method());
    const QUrl url = request.url();
    recorded.path = url.path(QUrl::FullyDecoded);
    recorded.rawQuery = url.query(QUrl::FullyEncoded);
    // The query is decoded from its encoded form with '+' kept, so "q=a+b%20c" yields the value
    // "a+b c".
    recorded.query = RecordedRequest::decodePairs(recorded.rawQuery.toUtf8(), false);
    // Repeated headers are merged under the lower-cased name, e.g. "Accept: a" then "accept: b"
    // gives headers["accept"] == "a, b".
    for (const auto& header : request.headers()) {
        const QByteArray name = header.first.toLower();
        auto it = recorded.headers.find(name);
        if (it == recorded.headers.end())
            recorded.headers.insert(name, header.second);
        else
            it.value() += ", " + header.second;
    }
    recorded.body = request.body();
    // The body is decoded into pairs only for a form content type; otherwise form stays empty.
    if (isFormEncoded(recorded.headers.value("content-type")))
        recorded.form = RecordedRequest::decodePairs(recorded.body, true);
    return recorded;
}

bool HttpEndpoint::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // With no socket there is nowhere to write, but returning true still marks the request as
    // handled.
    if (!socket)
        return true;
    const RecordedRequest recorded = toRecorded(request);
    // Without a router the default CannedReply goes out: status 200, JSON content type and an
    // empty body.
    const CannedReply reply = m_router ? m_router(recorded) : CannedReply{};
    // held wins over delayMs; a reply that is not held and has a delayMs of zero or less is
    // written immediately.
    if (!reply.held && reply.delayMs <= 0) {
        write(request, socket, reply);
        return true;
    }
    // Ids only grow, so the map's key order is arrival order, which release() relies on to find
    // the oldest match.
    const quint64 id = m_nextId++;
    const State state = reply.held ? State::Held : State::Delayed;
    m_pending.emplace(id, Pending{socket, &request, reply, state, recorded.method.toUpper(), recorded.path});
    if (reply.held)
        emit replyHeld();
    else
        QTimer::singleShot(reply.delayMs, this, [this, id] { answerPending(id); });
    return true;
}

int HttpEndpoint::pendingCount(bool held) const {
    int count = 0;
    for (const auto& [id, pending] : m_pending) {
        // Released entries count as held until answerPending erases them; with one Delayed and one
        // Released entry, each call returns 1.
        if ((pending.state != State::Delayed) == held)
            ++count;
    }
    return count;
}

bool HttpEndpoint::holds(const QByteArray& method, const QString& path) const {
    for (const auto& [id, pending] : m_pending) {
        if (pending.state == State::Held && pending.method == method && pending.path == path)
            return true;
    }
    return false;
}

bool HttpEndpoint::release(const QByteArray& method, const QString& path) {
    // The map is ordered by arrival, so the first match is the oldest.
    for (auto& [id, pending] : m_pending) {
        if (pending.state == State::Held && pending.method == method && pending.path == path) {
            // Marking the entry Released keeps a second release() or holds() from matching it
            // while its zero-delay answer waits.
            pending.state = State::Released;
            QTimer::singleShot(0, this, [this, id = id] { answerPending(id); });
            return true;
        }
    }
    return false;
}

void HttpEndpoint::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Every request is handled above; this only satisfies the base class.
    if (socket)
        write(request, socket, CannedReply::json(R"({"success":0,"error":404})", 404));
}

void HttpEndpoint::answerPending(quint64 id) {
    const auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    // The entry is copied before erasing so its fields stay usable after the map slot is gone.
    const Pending pending = it->second;
    m_pending.erase(it);
    // The request object lives as long as its connection; once the client has gone there is nobody to
    // answer and the request may already be freed.
    if (!pending.socket || pending.socket->state() != QAbstractSocket::ConnectedState || !pending.request)
        return;
    write(*pending.request, pending.socket, pending.reply);
}

void HttpEndpoint::write(const QHttpServerRequest& request, QTcpSocket* socket, const CannedReply& reply) {
    QHttpServerResponder responder = makeResponder(request, socket);
    // The int status is cast unchecked, so any number the test sets is sent as the status code.
    const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.status);
    if (reply.contentType.isEmpty())
        responder.write(reply.body, QHttpServerResponder::HeaderList{}, status);
    else
        responder.write(reply.body, {{"Content-Type", reply.contentType}}, status);
}

} // namespace testserver
