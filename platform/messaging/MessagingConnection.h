#pragma once

#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <memory>

class QWebSocket;

namespace platform {

// The messaging client's line to the service: one WebSocket carrying JSON frames. Once asked to stay
// connected it reopens a lost or refused line by itself, waiting a little longer after each failure.
class MessagingConnection : public QObject {
    Q_OBJECT
public:
    explicit MessagingConnection(QObject* parent = nullptr);
    ~MessagingConnection() override;

    // Opens the line to url now (dropping any open one) and keeps it open until close().
    void open(const QUrl& url);
    // Drops the line and stops reopening it; emits nothing.
    void close();
    // Gives up a line that has stopped answering: drops it and reports it lost, as if it had gone down,
    // so it is reopened like any lost line.
    void drop();
    // Stops reopening after the next failure (the line itself stays as it is).
    void stopRetrying() { m_retry = false; }

    bool isOpen() const { return m_open; }
    bool send(const QJsonObject& frame);

    // Back-off between attempts: first, then doubled up to the limit.
    static constexpr int FirstRetryMs = 200;
    static constexpr int MaxRetryMs = 3000;

signals:
    void opened();
    void frameReceived(const QJsonObject& frame);
    // The line went down (wasOpen) or could not be opened; a retry follows unless stopped.
    void lost(bool wasOpen);

private:
    void connectNow();
    void onDisconnected();
    void scheduleRetry();

    std::unique_ptr<QWebSocket> m_socket;
    QUrl m_url;
    QTimer m_retryTimer;
    int m_retryDelay = FirstRetryMs;
    bool m_retry = false;
    bool m_open = false;
};

} // namespace platform
