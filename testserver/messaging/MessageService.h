#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class QWebSocket;
class QWebSocketServer;

namespace testserver {

class MessageFileStore;

// Loopback stand-in of the messaging service: chat clients connect over a WebSocket (JSON text frames),
// sign in with account, password, application key and token, and exchange messages; attachments live in
// an HTTP file store next to it. A test plays the other side (a doctor, the customer-service desk) through
// the public operations here, without a connection of its own.
//
// Frames, client to service: login, send, ack, ackNotice, pullOffline, consult, finishConsult, groupDetail,
// personInfo, ping. Service to client: login, sent, message, offlineCount, offline, offlineEnd, groupNotice,
// personVersion, softVersion, reply, pong. Every message delivered to a connection stays pending until the client acks it; a
// connection that drops puts its pending messages back at the head of the account's offline queue, so
// nothing accepted is lost. Group notices carry an id and are kept the same way until acknowledged.
class MessageService : public QObject {
    Q_OBJECT
public:
    // Operations a test can make fail once with a code of its choice.
    enum class Operation { Login, Send, Consult, GroupDetail, PersonInfo };

    // Codes the service answers with on its own.
    static constexpr int LoginRefused = 171130; // unknown account or wrong password
    static constexpr int AppRefused = 171131;   // wrong application key or token, or login record
    static constexpr int NoSuchAgent = 171140;  // consultation with an account that is not the desk
    static constexpr int NoSuchGroup = 171141;  // group detail of an unknown group
    static constexpr int NotSignedIn = 171142;  // a request before a successful login
    static constexpr int BadRequest = 171143;   // a frame the service cannot read

    explicit MessageService(QObject* parent = nullptr);
    ~MessageService() override;

    // Listens on 127.0.0.1 (port 0 picks a free one), the file store on a port of its own. Listening again
    // on the same port after close() brings the service back with its accounts and queues.
    bool listen(quint16 port = 0);
    bool isListening() const;
    quint16 port() const;
    QString url() const; // "ws://127.0.0.1:<port>"
    // Stops listening and drops every connection; accounts, queues and stored files stay.
    void close();
    // Drops every open connection from the service side (the clients see a lost connection) and keeps
    // listening.
    void dropConnections();

    // Sign-in data. The application key and token are those every client must present.
    void setAppCredentials(const QString& appKey, const QString& appToken);
    void addAccount(const QString& account, const QString& password);
    // Asked at each login for an account not added above: its password, or a null text when there is no
    // such account (the demo server reads its own account list this way).
    void setAccountLookup(std::function<QString(const QString& account)> lookup);
    void setDeskAccount(const QString& account);
    QString deskAccount() const { return m_deskAccount; }
    void addGroup(const QString& groupId, const QString& name, const QStringList& members,
                  bool notice = true);
    // Person info of an account: the version is announced at every login of that account.
    void setPersonInfo(const QString& account, const QJsonObject& info);
    // Announced at every login when set.
    void setSoftVersion(const QString& version, int mode);

    // The next request of this kind, from any client, is answered with this code (and not carried out).
    void injectError(Operation operation, int code, const QString& description = QString());

    // Playing a peer. Sends a text (or any body) from an account to another; a time stamp of 0 means now.
    // Returns the message id. The message goes to the receiver's connection or offline queue.
    QString sendText(const QString& from, const QString& to, const QString& text, qint64 timestamp = 0);
    QString sendMessage(const QString& from, const QString& to, const QJsonObject& body,
                        qint64 timestamp = 0);
    // Stores bytes in the file store and returns their download address; the last path component of the
    // address is the file name.
    QString storeFile(const QString& fileName, const QByteArray& bytes);
    QByteArray storedFile(const QString& url) const;
    void removeStoredFile(const QString& url);
    QString fileBaseUrl() const;
    // Sends a group notice to an account (queued while it is offline); returns its id.
    QString sendGroupNotice(const QString& to, const QJsonObject& notice);
    // Group notices waiting for the account's next login or for its client's acknowledgement.
    int noticeCount(const QString& account) const;
    // Playing a frozen service: while frozen, connections stay up and every frame from a client is read and
    // left unanswered.
    void setFrozen(bool frozen) { m_frozen = frozen; }
    // Playing a broken service: writes the text as it stands as one frame to the account's signed-in
    // connection. False when the account has none.
    bool sendRawFrame(const QString& account, const QString& text);

    // What reached the service: every message accepted for an account, in order of acceptance, as
    // {"id","from","to","sessionId","timestamp","userData","desk","body":{...}}; a message a client sent
    // also has "deskSend": whether it came by the client's desk send.
    QList<QJsonObject> messagesTo(const QString& account) const;
    QList<QJsonObject> messagesFrom(const QString& account) const;
    // True once messagesTo(account) holds at least count messages; spins the event loop meanwhile.
    bool waitForMessagesTo(const QString& account, int count, int timeoutMs = 5000);
    // Messages waiting for the account's next login (not yet acknowledged by its client).
    int offlineCount(const QString& account) const;
    bool isOnline(const QString& account) const;
    bool waitForOnline(const QString& account, int timeoutMs = 5000);
    int loginCount(const QString& account) const;
    QList<QString> consultations() const { return m_consultations; }

signals:
    void messageAccepted(const QJsonObject& message);
    void signedIn(const QString& account);
    void signedOut(const QString& account);

private:
    struct Connection;
    struct Mailbox {
        QQueue<QJsonObject> messages; // waiting for the next login
        QQueue<QJsonObject> notices;       // {"id", "notice"}, waiting for the next login
        QList<QJsonObject> pendingNotices; // delivered, not yet acknowledged
        QList<QJsonObject> pending;  // delivered, not yet acknowledged
        QList<QJsonObject> received; // every message accepted for the account
    };
    struct InjectedError {
        int code = 0;
        QString description;
    };
    struct Group {
        QString name;
        QStringList members;
        bool notice = true;
    };

    void onNewConnection();
    void onFrame(Connection* connection, const QString& text);
    void onDisconnected(Connection* connection);
    void handleLogin(Connection* connection, const QJsonObject& frame);
    void handleSend(Connection* connection, const QJsonObject& frame);
    void handleAck(Connection* connection, const QJsonObject& frame);
    void handleAckNotice(Connection* connection, const QJsonObject& frame);
    void deliverNotice(Connection* connection, const QJsonObject& entry);
    void handlePullOffline(Connection* connection, const QJsonObject& frame);
    void handleRequest(Connection* connection, const QJsonObject& frame);

    bool takeInjected(Operation operation, InjectedError* error);
    QString accept(QJsonObject message);
    void route(const QJsonObject& message);
    void deliver(const QString& account, const QJsonObject& message);
    void flushQueues(Connection* connection);
    Connection* liveConnection(const QString& account) const;
    static void write(Connection* connection, const QJsonObject& frame);
    static QString newMessageId();
    static qint64 nowMs();

    std::unique_ptr<QWebSocketServer> m_server;
    std::unique_ptr<MessageFileStore> m_files;
    QList<Connection*> m_connections;
    quint16 m_port = 0;
    QString m_appKey;
    QString m_appToken;
    QHash<QString, QString> m_passwords;
    std::function<QString(const QString&)> m_accountLookup;
    QString m_deskAccount;
    QHash<QString, Group> m_groups;
    QHash<QString, QJsonObject> m_personInfo;
    QString m_softVersion;
    int m_softVersionMode = 0;
    QHash<int, QQueue<InjectedError>> m_injected;
    QHash<QString, Mailbox> m_mailboxes;
    QList<QJsonObject> m_accepted;
    QHash<QString, int> m_loginCounts;
    QList<QString> m_consultations;
    bool m_frozen = false;
};

} // namespace testserver
