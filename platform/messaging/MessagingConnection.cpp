/*
 * Keeps at most one QWebSocket in m_socket and replaces it on every attempt in connectNow. open()
 * turns retrying on. onDisconnected() and drop() both detach the socket, start the single-shot
 * retry timer (whose timeout calls connectNow) while retrying is on, and emit lost. A successful
 * connect resets the back-off, so after failures the waits run 200, 400, 800, 1600, 3000, 3000 ms.
 */
#include "platform/messaging/MessagingConnection.h"

#include <QJsonDocument>
#include <QWebSocket>

namespace platform {

MessagingConnection::MessagingConnection(QObject* parent) : QObject(parent) {
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &MessagingConnection::connectNow);
}

MessagingConnection::~MessagingConnection() {
    close();
}

void MessagingConnection::open(const QUrl& url) {
    close();
    m_url = url;
    m_retry = true;
    m_retryDelay = FirstRetryMs;
    connectNow();
}

void MessagingConnection::close() {
    m_retry = false;
    m_retryTimer.stop();
    m_open = false;
    if (m_socket) {
        // Detach first: a socket being torn down must not report back into a closed line.
        QWebSocket* socket = m_socket.release();
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

bool MessagingConnection::send(const QJsonObject& frame) {
    if (!m_open || !m_socket)
        return false;
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    // True only means the frame was handed to the open socket, not that the service received it.
    return true;
}

void MessagingConnection::connectNow() {
    // A retry replaces any leftover socket. Detaching it first keeps its late signals out of the
    // handlers below.
    if (m_socket) {
        QWebSocket* old = m_socket.release();
        old->disconnect(this);
        old->abort();
        old->deleteLater();
    }
    m_open = false;
    m_socket = std::make_unique<QWebSocket>();
    QWebSocket* socket = m_socket.get();
    connect(socket, &QWebSocket::connected, this, [this] {
        m_open = true;
        // Only a completed connection resets the back-off, so repeated refusals keep lengthening
        // the wait.
        m_retryDelay = FirstRetryMs;
        emit opened();
    });
    connect(socket, &QWebSocket::disconnected, this, &MessagingConnection::onDisconnected);
    connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
        // A frame that is not a JSON object is not the service speaking; ignore it.
        if (document.isObject())
            emit frameReceived(document.object());
    });
    socket->open(m_url);
}

void MessagingConnection::onDisconnected() {
    // QWebSocket reports a refused or lost line alike through disconnected().
    const bool wasOpen = m_open;
    m_open = false;
    if (m_socket) {
        QWebSocket* socket = m_socket.release();
        socket->disconnect(this);
        socket->deleteLater();
    }
    if (m_retry)
        scheduleRetry();
    emit lost(wasOpen);
}

void MessagingConnection::drop() {
    // Without a socket there is nothing to give up, so nothing is emitted and no retry is
    // scheduled.
    if (!m_socket)
        return;
    const bool wasOpen = m_open;
    m_open = false;
    QWebSocket* socket = m_socket.release();
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    if (m_retry)
        scheduleRetry();
    emit lost(wasOpen);
}

void MessagingConnection::scheduleRetry() {
    m_retryTimer.start(m_retryDelay);
    m_retryDelay = qMin(m_retryDelay * 2, MaxRetryMs);
}

} // namespace platform
