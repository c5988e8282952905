#pragma once

#include "CannedReply.h"
#include "RecordedRequest.h"

#include <QAbstractHttpServer>
#include <QPointer>
#include <QTcpSocket>

#include <functional>
#include <map>

namespace testserver {

// The listening side of TestServer: turns each HTTP request into a RecordedRequest, asks the router for a
// reply and writes it back: now, after the reply's delay, or once a held reply is released.
class HttpEndpoint : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Router = std::function<CannedReply(const RecordedRequest&)>;

    explicit HttpEndpoint(Router router, QObject* parent = nullptr);

    static RecordedRequest toRecorded(const QHttpServerRequest& request);
    // Delayed answers not yet due; held answers, counting a released one until it has gone out.
    int pendingCount(bool held) const;
    bool holds(const QByteArray& method, const QString& path) const;
    // Sends the oldest answer held for the request's upper-case method and path from the event loop.
    bool release(const QByteArray& method, const QString& path);

signals:
    void replyHeld();

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    enum class State { Delayed, Held, Released };
    // A delayed or held answer keeps no responder: the socket may vanish before it goes out, so the
    // responder is made only when the connection is still up.
    struct Pending {
        QPointer<QTcpSocket> socket;
        const QHttpServerRequest* request = nullptr;
        CannedReply reply;
        State state = State::Delayed;
        QByteArray method;
        QString path;
    };

    void answerPending(quint64 id);
    static void write(const QHttpServerRequest& request, QTcpSocket* socket, const CannedReply& reply);

    Router m_router;
    std::map<quint64, Pending> m_pending;
    quint64 m_nextId = 1;
};

} // namespace testserver
