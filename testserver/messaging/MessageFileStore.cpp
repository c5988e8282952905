#include "MessageFileStore.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QUrl>

namespace testserver {

namespace {

void answer(QHttpServerResponder& responder, const QByteArray& body, const QByteArray& contentType,
            QHttpServerResponder::StatusCode status) {
    responder.write(body, {{"Content-Type", contentType}}, status);
}

// A stored path is a few plain segments; "." and ".." never name a file here.
bool isSafePath(const QString& path) {
    if (path.isEmpty() || path.contains(QLatin1Char('\\')))
        return false;
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    }
    return true;
}

} // namespace

MessageFileStore::MessageFileStore(QObject* parent) : QAbstractHttpServer(parent) {}

bool MessageFileStore::listen(quint16 port) {
    // The base listen returns the port it actually bound, or 0 on failure. Passing 0 therefore
    // picks a free port, and that port is the one remembered.
    const quint16 bound = QAbstractHttpServer::listen(QHostAddress::LocalHost, port);
    if (bound == 0)
        return false;
    m_port = bound;
    return true;
}

QString MessageFileStore::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(prefix));
}

QString MessageFileStore::urlOf(const QString& path) const {
    QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
    // The decoded path is set and then fully encoded, so a name like "检查单.jpg" comes out
    // percent-encoded in the address.
    url.setPath(QLatin1String(prefix) + path);
    return url.toString(QUrl::FullyEncoded);
}

QString MessageFileStore::store(const QString& path, const QByteArray& bytes) {
    if (!isSafePath(path))
        return QString();
    // A path that is already stored is overwritten by the new bytes.
    m_files.insert(path, bytes);
    return urlOf(path);
}

// This reverses urlOf. Only the port and the prefix are compared, and the decoded remainder is
// returned, so the result matches the key that store used.
QString MessageFileStore::pathOf(const QString& url) const {
    const QUrl parsed(url);
    const QString path = parsed.path(QUrl::FullyDecoded);
    if (parsed.port() != m_port || !path.startsWith(QLatin1String(prefix)))
        return QString();
    return path.mid(int(qstrlen(prefix)));
}

// Returning true tells the base server that the request has been answered. A null socket has
// nothing to answer on and is treated as handled.
bool MessageFileStore::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    if (!socket)
        return true;
    QHttpServerResponder responder = makeResponder(request, socket);
    const QString fullPath = request.url().path(QUrl::FullyDecoded);
    if (!fullPath.startsWith(QLatin1String(prefix))) {
        answer(responder, R"({"error":"not found"})", "application/json",
               QHttpServerResponder::StatusCode::NotFound);
        return true;
    }
    const QString path = fullPath.mid(int(qstrlen(prefix)));
    switch (request.method()) {
    case QHttpServerRequest::Method::Put:
    // PUT and POST behave the same, and each one replaces any earlier body stored under the same
    // path.
    case QHttpServerRequest::Method::Post: {
        const QString url = store(path, request.body());
        if (url.isEmpty()) {
            answer(responder, R"({"error":"bad path"})", "application/json",
                   QHttpServerResponder::StatusCode::BadRequest);
        } else {
            answer(responder, QJsonDocument(QJsonObject{{"url", url}}).toJson(QJsonDocument::Compact),
                   "application/json", QHttpServerResponder::StatusCode::Ok);
        }
        return true;
    }
    case QHttpServerRequest::Method::Get:
        if (m_files.contains(path)) {
            // Stored bytes are always served as application/octet-stream, whatever content type
            // they had when they were uploaded.
            answer(responder, m_files.value(path), "application/octet-stream",
                   QHttpServerResponder::StatusCode::Ok);
        } else {
            answer(responder, R"({"error":"not found"})", "application/json",
                   QHttpServerResponder::StatusCode::NotFound);
        }
        return true;
    default:
        answer(responder, R"({"error":"method not allowed"})", "application/json",
               QHttpServerResponder::StatusCode::MethodNotAllowed);
        return true;
    }
}

void MessageFileStore::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    if (!socket)
        return;
    QHttpServerResponder responder = makeResponder(request, socket);
    answer(responder, R"({"error":"not found"})", "application/json",
           QHttpServerResponder::StatusCode::NotFound);
}

} // namespace testserver
