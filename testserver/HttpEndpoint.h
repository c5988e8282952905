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
// reply and writes it back, now or after the reply's delay.
class HttpEndpoint : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Router = std::function<CannedReply(const RecordedRequest&)>;

    explicit HttpEndpoint(Router router, QObject* parent = nullptr);

    static RecordedRequest toRecorded(const QHttpServerRequest& request);
    int pendingCount() const { return int(m_pending.size()); }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    // A delayed answer keeps no responder: the socket may vanish before the timer fires, so the responder
    // is made only when the connection is still up.
    struct Pending {
        QPointer<QTcpSocket> socket;
        const QHttpServerRequest* request = nullptr;
        CannedReply reply;
    };

    void answerPending(quint64 id);
    static void write(const QHttpServerRequest& request, QTcpSocket* socket, const CannedReply& reply);

    Router m_router;
    std::map<quint64, Pending> m_pending;
    quint64 m_nextId = 1;
};

} // namespace testserver
