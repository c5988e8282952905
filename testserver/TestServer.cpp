/*
 * Runs an HTTP endpoint on localhost for tests and records every request. Each request is answered
 * from a per-route FIFO of queued replies, then a per-route default, then the optional handler,
 * and otherwise a JSON 404. Routes are keyed by the upper-cased method and a path passed through
 * normalizePath, so lookups made by tests match the paths of incoming requests. The wait helpers
 * spin a local event loop until a matching signal arrives or the timeout fires. close() defers
 * deleting the endpoint while route() is still on its call stack.
 */
#include "TestServer.h"

#include "HttpEndpoint.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QScopedValueRollback>
#include <QTcpServer>
#include <QTimer>

namespace testserver {

TestServer::TestServer(QObject* parent) : QObject(parent) {}

TestServer::~TestServer() {
    close();
}

// Any running endpoint is closed first; if binding fails, m_endpoint stays null, so isListening()
// is false and port() is 0.
bool TestServer::listen(quint16 port) {
    close();
    auto endpoint =
        std::make_unique<HttpEndpoint>([this](const RecordedRequest& request) { return route(request); });
    // A port of 0 lets the system pick one, and bound reports the port actually used.
    const quint16 bound = endpoint->listen(QHostAddress::LocalHost, port);
    if (bound == 0)
        return false;
    m_endpoint = std::move(endpoint);
    m_port = bound;
    return true;
}

bool TestServer::isListening() const {
    return m_endpoint != nullptr;
}

quint16 TestServer::port() const {
    return m_port;
}

// This host matches the LocalHost bind; after close() the port part is 0.
QString TestServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

int TestServer::delayedRepliesPending() const {
    return m_endpoint ? m_endpoint->pendingCount(false) : 0;
}

int TestServer::heldRepliesPending() const {
    return m_endpoint ? m_endpoint->pendingCount(true) : 0;
}

bool TestServer::waitForHeld(const QByteArray& method, const QString& path, int timeoutMs) {
    const RouteKey key = routeKey(method, path);
    // The check is repeated on every replyHeld because that signal fires for any route.
    const auto held = [&] { return m_endpoint && m_endpoint->holds(key.first, key.second); };
    if (held())
        return true;
    if (!m_endpoint)
        return false;
    QEventLoop loop;
    const auto connection = connect(m_endpoint.get(), &HttpEndpoint::replyHeld, &loop, [&] {
        if (held())
            loop.quit();
    });
    // A negative timeout is clamped to 0, which still lets the loop run one pass before quitting.
    QTimer::singleShot(qMax(0, timeoutMs), &loop, &QEventLoop::quit);
    loop.exec();
    disconnect(connection);
    // The result is re-checked rather than taken from the wake-up, so it also covers a reply
    // released again before the loop returned.
    return held();
}

bool TestServer::releaseHeld(const QByteArray& method, const QString& path) {
    const RouteKey key = routeKey(method, path);
    return m_endpoint && m_endpoint->release(key.first, key.second);
}

void TestServer::close() {
    // Deleting the endpoint closes its listening socket and connections and drops delayed and held answers.
    if (!m_endpoint)
        return;
    // Inside route() the endpoint is still running handleRequest, so it only stops listening now
    // and is deleted from the event loop; m_endpoint becomes null immediately.
    if (m_routing) {
        const auto servers = m_endpoint->servers();
        for (QTcpServer* server : servers)
            server->close();
        m_endpoint.release()->deleteLater();
    } else {
        m_endpoint.reset();
    }
    m_port = 0;
}

void TestServer::queueReply(const QByteArray& method, const QString& path, const CannedReply& reply) {
    // Each queued reply is used once, oldest first, and queued replies take precedence over the
    // route's default.
    m_queued[routeKey(method, path)].enqueue(reply);
}

void TestServer::setDefaultReply(const QByteArray& method, const QString& path, const CannedReply& reply) {
    // This replaces any earlier default for the same route and is reused for every request once
    // that route's queue is empty.
    m_defaults.insert(routeKey(method, path), reply);
}

void TestServer::clearReplies() {
    m_queued.clear();
    m_defaults.clear();
}

void TestServer::setHandler(Handler handler) {
    m_handler = std::move(handler);
}

QList<RecordedRequest> TestServer::requests() const {
    return m_requests;
}

void TestServer::clearRequests() {
    m_requests.clear();
}

RecordedRequest TestServer::lastRequest(const QByteArray& method, const QString& path) const {
    const RouteKey key = routeKey(method, path);
    // Scans from newest to oldest; if nothing matches, the returned request has an empty method,
    // so isValid() is false.
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (requestKey(*it) == key)
            return *it;
    }
    return {};
}

int TestServer::requestCount(const QByteArray& method, const QString& path) const {
    const RouteKey key = routeKey(method, path);
    int count = 0;
    for (const auto& request : m_requests) {
        if (requestKey(request) == key)
            ++count;
    }
    return count;
}

bool TestServer::waitForRequest(const QByteArray& method, const QString& path, int timeoutMs) {
    // Requests that were already recorded are checked first, because requestRecorded only reports
    // new ones.
    if (requestCount(method, path) > 0)
        return true;
    const RouteKey key = routeKey(method, path);
    QEventLoop loop;
    bool seen = false;
    const auto connection = connect(this, &TestServer::requestRecorded, &loop, [&](const RecordedRequest& r) {
        if (requestKey(r) == key) {
            seen = true;
            loop.quit();
        }
    });
    QTimer::singleShot(qMax(0, timeoutMs), &loop, &QEventLoop::quit);
    loop.exec();
    disconnect(connection);
    return seen;
}

// Cuts any query and, for a relative path, prepends apiPrefix, e.g. "/a/b?x=1" becomes "/a/b".
QString TestServer::normalizePath(const QString& path) {
    QString result = path;
    const qsizetype mark = result.indexOf(QLatin1Char('?'));
    if (mark >= 0)
        result.truncate(mark);
    if (!result.startsWith(QLatin1Char('/')))
        result.prepend(QLatin1String(apiPrefix));
    return result;
}

TestServer::RouteKey TestServer::routeKey(const QByteArray& method, const QString& path) {
    return {method.toUpper(), normalizePath(path)};
}

TestServer::RouteKey TestServer::requestKey(const RecordedRequest& request) {
    // Incoming paths are used as decoded, without normalizePath.
    return {request.method.toUpper(), request.path};
}

CannedReply TestServer::route(const RecordedRequest& request) {
    // A listener or the handler may close the server while the endpoint is still on the stack.
    const QScopedValueRollback<bool> routing(m_routing, true);
    // The request is recorded and announced before a reply is chosen, so waiters also see requests
    // that end as 404.
    m_requests.append(request);
    emit requestRecorded(request);

    const RouteKey key = requestKey(request);
    auto queued = m_queued.find(key);
    if (queued != m_queued.end() && !queued->isEmpty())
        return queued->dequeue();
    const auto fallback = m_defaults.constFind(key);
    if (fallback != m_defaults.cend())
        return *fallback;
    if (m_handler) {
        // A handler that returns an empty optional falls through to the 404.
        if (std::optional<CannedReply> handled = m_handler(request))
            return *handled;
    }
    return CannedReply::json(R"({"success":0,"error":404})", 404);
}

} // namespace testserver
