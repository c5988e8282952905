#include "MessageService.h"

#include "MessageFileStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <QWebSocket>
#include <QWebSocketServer>

namespace testserver {

// Tracks one client socket. The Connection is created in onNewConnection and deleted only in
// onDisconnected.
struct MessageService::Connection {
    std::unique_ptr<QWebSocket> socket;
    QString account;
    // This becomes true only after a successful login. Until then, every op except login and ping
    // is refused.
    bool signedIn = false;
    // Between the login answer and the end of offline delivery: new messages wait in the queue so that
    // the client sees them after the offline ones.
    bool syncing = false;
    // Holds the offline count announced at login. It caps how many queued messages pullOffline
    // sends as "offline".
    int announced = 0;
};

namespace {

// Runs the event loop in slices of up to 20 ms so socket signals keep being handled while the
// caller waits. It returns false once timeoutMs passes without done() becoming true.
bool spinUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// This builds success replies as well, by passing code 200 and an empty description.
QJsonObject errorReply(const QString& op, int request, int code, const QString& description) {
    return QJsonObject{{"op", op}, {"req", request}, {"code", code}, {"desc", description}};
}

} // namespace

// The file store is created once here and outlives close and listen cycles.
MessageService::MessageService(QObject* parent)
    : QObject(parent), m_files(std::make_unique<MessageFileStore>()) {}

MessageService::~MessageService() {
    close();
}

bool MessageService::listen(quint16 port) {
    // Calling close first drops any earlier server and its clients, so listen can be called again.
    close();
    m_server =
        std::make_unique<QWebSocketServer>(QStringLiteral("mdv-messaging"), QWebSocketServer::NonSecureMode);
    if (!m_server->listen(QHostAddress::LocalHost, port)) {
        m_server.reset();
        return false;
    }
    // The actual bound port is read back, so passing 0 yields a real port.
    m_port = m_server->serverPort();
    connect(m_server.get(), &QWebSocketServer::newConnection, this, &MessageService::onNewConnection);
    // The file store is started only on the first listen, so its port and its addresses stay the
    // same across restarts.
    if (m_files->port() == 0 && !m_files->listen())
        return false;
    return true;
}

bool MessageService::isListening() const {
    return m_server && m_server->isListening();
}

quint16 MessageService::port() const {
    return m_port;
}

QString MessageService::url() const {
    return QStringLiteral("ws://127.0.0.1:%1").arg(m_port);
}

void MessageService::close() {
    dropConnections();
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
}

void MessageService::dropConnections() {
    // onDisconnected removes entries from m_connections, so the loop walks over a copy.
    const QList<Connection*> connections = m_connections;
    for (Connection* connection : connections) {
        // Abort: the client sees the connection vanish, as when the service goes away.
        connection->socket->abort();
        // onDisconnected skips connections that are already removed, so it does not matter whether
        // abort has already triggered it through the disconnected signal.
        onDisconnected(connection);
    }
}

void MessageService::setAppCredentials(const QString& appKey, const QString& appToken) {
    m_appKey = appKey;
    m_appToken = appToken;
}

// Accounts in this table take precedence over setAccountLookup for the same name.
void MessageService::addAccount(const QString& account, const QString& password) {
    m_passwords.insert(account, password);
}

void MessageService::setAccountLookup(std::function<QString(const QString&)> lookup) {
    m_accountLookup = std::move(lookup);
}

void MessageService::setDeskAccount(const QString& account) {
    m_deskAccount = account;
}

void MessageService::addGroup(const QString& groupId, const QString& name, const QStringList& members,
                              bool notice) {
    m_groups.insert(groupId, Group{name, members, notice});
}

void MessageService::setPersonInfo(const QString& account, const QJsonObject& info) {
    m_personInfo.insert(account, info);
}

void MessageService::setSoftVersion(const QString& version, int mode) {
    m_softVersion = version;
    m_softVersionMode = mode;
}

// Errors queue per operation in FIFO order. Each matching request uses up one of them, so
// injecting twice fails the next two calls.
void MessageService::injectError(Operation operation, int code, const QString& description) {
    m_injected[int(operation)].enqueue(InjectedError{code, description});
}

bool MessageService::takeInjected(Operation operation, InjectedError* error) {
    auto it = m_injected.find(int(operation));
    if (it == m_injected.end() || it->isEmpty())
        return false;
    *error = it->dequeue();
    return true;
}

QString MessageService::sendText(const QString& from, const QString& to, const QString& text,
                                 qint64 timestamp) {
    return sendMessage(from, to, QJsonObject{{"type", 1}, {"text", text}}, timestamp);
}

QString MessageService::sendMessage(const QString& from, const QString& to, const QJsonObject& body,
                                    qint64 timestamp) {
    QJsonObject message{{"from", from}, {"to", to}, {"body", body}, {"userData", QString()}};
    // With no timestamp given, accept stamps the current time in milliseconds as a string.
    if (timestamp > 0)
        message.insert("timestamp", QString::number(timestamp));
    return accept(message);
}

QString MessageService::storeFile(const QString& fileName, const QByteArray& bytes) {
    // Each file gets its own random 32-hex-digit folder, so equal file names never collide. The
    // result is empty when store rejects the resulting path.
    const QString folder = QUuid::createUuid().toString(QUuid::Id128);
    return m_files->store(folder + QLatin1Char('/') + fileName, bytes);
}

// An address that does not belong to the store maps to an empty path and yields an empty array.
QByteArray MessageService::storedFile(const QString& url) const {
    return m_files->file(m_files->pathOf(url));
}

void MessageService::removeStoredFile(const QString& url) {
    m_files->remove(m_files->pathOf(url));
}

QString MessageService::fileBaseUrl() const {
    return m_files->baseUrl();
}

QString MessageService::sendGroupNotice(const QString& to, const QJsonObject& notice) {
    const QString id = newMessageId();
    const QJsonObject entry{{"id", id}, {"notice", notice}};
    Connection* connection = liveConnection(to);
    // While the receiver is offline or syncing, the notice waits in the queue. flushQueues sends
    // it after offline delivery ends.
    if (connection && !connection->syncing)
        deliverNotice(connection, entry);
    else
        m_mailboxes[to].notices.enqueue(entry);
    return id;
}

// A written notice stays in pendingNotices until the client acknowledges it with ackNotice.
void MessageService::deliverNotice(Connection* connection, const QJsonObject& entry) {
    m_mailboxes[connection->account].pendingNotices.append(entry);
    write(connection, QJsonObject{{"op", "groupNotice"}, {"id", entry.value("id")}, {"notice", entry.value("notice")}});
}

// The count includes both queued notices and those sent but not yet acknowledged.
int MessageService::noticeCount(const QString& account) const {
    const auto it = m_mailboxes.constFind(account);
    return it == m_mailboxes.constEnd() ? 0 : int(it->notices.size() + it->pendingNotices.size());
}

// The text is sent exactly as given, without JSON encoding. It returns false when the account has
// no signed-in connection.
bool MessageService::sendRawFrame(const QString& account, const QString& text) {
    Connection* connection = liveConnection(account);
    if (!connection)
        return false;
    connection->socket->sendTextMessage(text);
    return true;
}

// received only ever grows. It records every message delivered to the account, whether it was
// queued or sent, and acknowledgement does not remove it.
QList<QJsonObject> MessageService::messagesTo(const QString& account) const {
    return m_mailboxes.value(account).received;
}

// The filter runs over every accepted message, including ones sent through sendMessage and ones
// that could not be routed.
QList<QJsonObject> MessageService::messagesFrom(const QString& account) const {
    QList<QJsonObject> result;
    for (const QJsonObject& message : m_accepted) {
        if (message.value("from").toString() == account)
            result.append(message);
    }
    return result;
}

bool MessageService::waitForMessagesTo(const QString& account, int count, int timeoutMs) {
    return spinUntil([&] { return messagesTo(account).size() >= count; }, timeoutMs);
}

// This counts queued messages plus those sent but not yet acknowledged.
int MessageService::offlineCount(const QString& account) const {
    const auto it = m_mailboxes.constFind(account);
    return it == m_mailboxes.constEnd() ? 0 : int(it->messages.size() + it->pending.size());
}

// An account counts as online only once its offline delivery has finished.
bool MessageService::isOnline(const QString& account) const {
    const Connection* connection = liveConnection(account);
    return connection && !connection->syncing;
}

bool MessageService::waitForOnline(const QString& account, int timeoutMs) {
    return spinUntil([&] { return isOnline(account); }, timeoutMs);
}

int MessageService::loginCount(const QString& account) const {
    return m_loginCounts.value(account);
}

void MessageService::onNewConnection() {
    if (!m_server)
        return;
    while (m_server->hasPendingConnections()) {
        QWebSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            continue;
        auto* connection = new Connection;
        connection->socket.reset(socket);
        // The server creates each socket as its own child. Detaching it makes the unique_ptr the
        // only owner, so resetting m_server cannot delete it a second time.
        socket->setParent(nullptr);
        m_connections.append(connection);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, connection](const QString& text) { onFrame(connection, text); });
        // The lambdas hold a raw Connection pointer. onDisconnected disconnects the socket before
        // deleting the Connection, so the lambdas cannot run afterwards.
        connect(socket, &QWebSocket::disconnected, this, [this, connection] { onDisconnected(connection); });
    }
}

void MessageService::onDisconnected(Connection* connection) {
    const qsizetype index = m_connections.indexOf(connection);
    // The same connection can arrive here twice, from the signal and from a direct call. The index
    // check makes the second call do nothing.
    if (index < 0)
        return;
    m_connections.removeAt(index);
    if (connection->signedIn) {
        // What the client had not acknowledged goes back to the head of its queue, in order.
        Mailbox& box = m_mailboxes[connection->account];
        // Walking backwards and prepending keeps the order. For example, pending [m1, m2] in front
        // of messages [m3] gives [m1, m2, m3].
        for (qsizetype i = box.pending.size() - 1; i >= 0; --i)
            box.messages.prepend(box.pending.at(i));
        box.pending.clear();
        for (qsizetype i = box.pendingNotices.size() - 1; i >= 0; --i)
            box.notices.prepend(box.pendingNotices.at(i));
        box.pendingNotices.clear();
        emit signedOut(connection->account);
    }
    // The socket can be the sender of the signal being handled here, so it is deleted later
    // instead of immediately.
    QWebSocket* socket = connection->socket.release();
    socket->disconnect(this);
    socket->deleteLater();
    delete connection;
}

void MessageService::onFrame(Connection* connection, const QString& text) {
    // While frozen, frames are dropped without any reply.
    if (m_frozen)
        return;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        write(connection,
              errorReply(QStringLiteral("reply"), -1, BadRequest, QStringLiteral("无法识别的请求")));
        return;
    }
    const QJsonObject frame = document.object();
    const QString op = frame.value("op").toString();
    if (op == QLatin1String("login")) {
        handleLogin(connection, frame);
        return;
    }
    if (op == QLatin1String("ping")) {
        write(connection, QJsonObject{{"op", "pong"}});
        return;
    }
    // A refused send is answered with op "sent" so the client can match it as a send result, and
    // other ops get "reply". Both carry the frame's req, or -1 when it is missing.
    if (!connection->signedIn) {
        write(connection,
              errorReply(op == QLatin1String("send") ? QStringLiteral("sent") : QStringLiteral("reply"),
                         frame.value("req").toInt(-1), NotSignedIn, QStringLiteral("尚未登录")));
        return;
    }
    if (op == QLatin1String("send"))
        handleSend(connection, frame);
    else if (op == QLatin1String("ack"))
        handleAck(connection, frame);
    else if (op == QLatin1String("ackNotice"))
        handleAckNotice(connection, frame);
    else if (op == QLatin1String("pullOffline"))
        handlePullOffline(connection, frame);
    else
        handleRequest(connection, frame);
}

// The checks run in a fixed order: an injected error, then the app key, token and auth type, then
// the account password. The first failure refuses the login with op "login".
void MessageService::handleLogin(Connection* connection, const QJsonObject& frame) {
    const int request = frame.value("req").toInt(-1);
    const QString account = frame.value("account").toString();
    const auto refuse = [&](int code, const QString& description) {
        write(connection, errorReply(QStringLiteral("login"), request, code, description));
    };
    InjectedError injected;
    // An injected login error is used up even when the credentials would have failed.
    if (takeInjected(Operation::Login, &injected)) {
        refuse(injected.code, injected.description);
        return;
    }
    if (frame.value("appKey").toString() != m_appKey || frame.value("appToken").toString() != m_appToken ||
        frame.value("authType").toInt() != 3) {
        refuse(AppRefused, QStringLiteral("应用鉴权失败"));
        return;
    }
    // The lookup is consulted only for accounts missing from the local table. A null result means
    // the account is unknown, while an empty password can still match.
    QString password = m_passwords.value(account);
    if (!m_passwords.contains(account) && m_accountLookup)
        password = m_accountLookup(account);
    if (account.isEmpty() || password.isNull() || password != frame.value("password").toString()) {
        refuse(LoginRefused, QStringLiteral("账号或密码错误"));
        return;
    }
    // One connection per account: a new login replaces the old one.
    if (Connection* old = liveConnection(account); old && old != connection) {
        old->socket->close();
        onDisconnected(old);
    }
    connection->account = account;
    connection->signedIn = true;
    // Setting syncing holds back live messages for this account until the offline batch has been
    // delivered.
    connection->syncing = true;
    ++m_loginCounts[account];

    // The frames go out in a fixed order: the login answer, then personVersion and softVersion
    // when they are set, then offlineCount.
    write(connection,
          QJsonObject{{"op", "login"}, {"req", request}, {"code", 200}, {"fileBase", fileBaseUrl()}});
    emit signedIn(account);
    if (m_personInfo.contains(account)) {
        write(connection, QJsonObject{{"op", "personVersion"},
                                      {"version", m_personInfo.value(account).value("version").toInteger()}});
    }
    if (!m_softVersion.isEmpty())
        write(connection,
              QJsonObject{{"op", "softVersion"}, {"version", m_softVersion}, {"mode", m_softVersionMode}});

    Mailbox& box = m_mailboxes[account];
    connection->announced = int(box.messages.size());
    write(connection, QJsonObject{{"op", "offlineCount"}, {"count", connection->announced}});
    // When nothing is announced, the client is not expected to pull, so syncing ends here and any
    // queued notices are flushed.
    if (connection->announced == 0) {
        connection->syncing = false;
        flushQueues(connection);
    }
}

void MessageService::handlePullOffline(Connection* connection, const QJsonObject& frame) {
    // Only the first pull after a login does anything. Later pulls find syncing off and return at
    // once.
    if (!connection->syncing)
        return;
    Mailbox& box = m_mailboxes[connection->account];
    // Messages that arrived during syncing sit behind the announced ones. Capping the count at
    // announced leaves them for flushQueues to send as live "message" frames.
    int count = qMin(connection->announced, int(box.messages.size()));
    const int wanted = frame.value("max").toInt(-1);
    // A client that wants fewer gets the newest ones; the older ones are dropped.
    if (wanted >= 0 && wanted < count) {
        for (int i = 0; i < count - wanted; ++i)
            box.messages.dequeue();
        count = wanted;
    }
    for (int i = 0; i < count; ++i) {
        const QJsonObject message = box.messages.dequeue();
        box.pending.append(message);
        write(connection, QJsonObject{{"op", "offline"}, {"message", message}});
    }
    write(connection, QJsonObject{{"op", "offlineEnd"}});
    connection->syncing = false;
    flushQueues(connection);
}

// Everything still queued is sent as live traffic, messages first and then notices. Each item
// moves to its pending list until it is acknowledged.
void MessageService::flushQueues(Connection* connection) {
    Mailbox& box = m_mailboxes[connection->account];
    while (!box.messages.isEmpty()) {
        const QJsonObject message = box.messages.dequeue();
        box.pending.append(message);
        write(connection, QJsonObject{{"op", "message"}, {"message", message}});
    }
    while (!box.notices.isEmpty())
        deliverNotice(connection, box.notices.dequeue());
}

void MessageService::handleSend(Connection* connection, const QJsonObject& frame) {
    const int request = frame.value("req").toInt(-1);
    QJsonObject message = frame.value("message").toObject();
    const QString id = message.value("id").toString();
    const auto answer = [&](int code, const QString& description, const QString& serverTime = QString()) {
        write(connection, QJsonObject{{"op", "sent"},
                                      {"req", request},
                                      {"id", id},
                                      {"code", code},
                                      {"desc", description},
                                      {"serverTime", serverTime}});
    };
    InjectedError injected;
    if (takeInjected(Operation::Send, &injected)) {
        answer(injected.code, injected.description);
        return;
    }
    const QString to = message.value("to").toString();
    if (to.isEmpty() || !message.value("body").isObject()) {
        answer(BadRequest, QStringLiteral("消息格式错误"));
        return;
    }
    // Recipients starting with 'g' must be known groups. Other recipients are not checked.
    if (to.startsWith(QLatin1Char('g')) && !m_groups.contains(to)) {
        answer(NoSuchGroup, QStringLiteral("群组不存在"));
        return;
    }
    // The sender is always set from the signed-in account, overriding any "from" in the frame.
    message.insert("from", connection->account);
    message.insert("deskSend", frame.value("desk").toBool());
    // The same serverTime is stored in the message body and returned in the "sent" answer.
    const QString serverTime = QString::number(nowMs());
    QJsonObject body = message.value("body").toObject();
    body.insert("serverTime", serverTime);
    message.insert("body", body);
    accept(message);
    answer(200, QString(), serverTime);
}

// Only the first pending entry with the matching id is removed. An unknown id is ignored.
void MessageService::handleAck(Connection* connection, const QJsonObject& frame) {
    Mailbox& box = m_mailboxes[connection->account];
    const QString id = frame.value("id").toString();
    for (qsizetype i = 0; i < box.pending.size(); ++i) {
        if (box.pending.at(i).value("id").toString() == id) {
            box.pending.removeAt(i);
            return;
        }
    }
}

void MessageService::handleAckNotice(Connection* connection, const QJsonObject& frame) {
    QList<QJsonObject>& pending = m_mailboxes[connection->account].pendingNotices;
    const QString id = frame.value("id").toString();
    // Unlike handleAck, this removes every pending notice with the id.
    pending.removeIf([&id](const QJsonObject& entry) { return entry.value("id").toString() == id; });
}

void MessageService::handleRequest(Connection* connection, const QJsonObject& frame) {
    const QString op = frame.value("op").toString();
    const int request = frame.value("req").toInt(-1);
    InjectedError injected;
    if (op == QLatin1String("consult")) {
        if (takeInjected(Operation::Consult, &injected)) {
            write(connection,
                  errorReply(QStringLiteral("reply"), request, injected.code, injected.description));
            return;
        }
        const QString agent = frame.value("agent").toString();
        // The agent must equal the configured desk account. When no desk account is set, every
        // consult is refused.
        if (agent.isEmpty() || agent != m_deskAccount) {
            write(connection,
                  errorReply(QStringLiteral("reply"), request, NoSuchAgent, QStringLiteral("客服不存在")));
            return;
        }
        // Each accepted consult appends the account again, and finishConsult removes every copy of
        // it.
        m_consultations.append(connection->account);
        write(connection, errorReply(QStringLiteral("reply"), request, 200, QString()));
    } else if (op == QLatin1String("finishConsult")) {
        m_consultations.removeAll(connection->account);
        write(connection, errorReply(QStringLiteral("reply"), request, 200, QString()));
    } else if (op == QLatin1String("groupDetail")) {
        if (takeInjected(Operation::GroupDetail, &injected)) {
            write(connection,
                  errorReply(QStringLiteral("reply"), request, injected.code, injected.description));
            return;
        }
        const QString groupId = frame.value("groupId").toString();
        if (!m_groups.contains(groupId)) {
            write(connection,
                  errorReply(QStringLiteral("reply"), request, NoSuchGroup, QStringLiteral("群组不存在")));
            return;
        }
        const Group& group = m_groups[groupId];
        QJsonObject reply = errorReply(QStringLiteral("reply"), request, 200, QString());
        reply.insert("group",
                     QJsonObject{{"groupId", groupId}, {"name", group.name}, {"notice", group.notice}});
        write(connection, reply);
    } else if (op == QLatin1String("personInfo")) {
        if (takeInjected(Operation::PersonInfo, &injected)) {
            write(connection,
                  errorReply(QStringLiteral("reply"), request, injected.code, injected.description));
            return;
        }
        QJsonObject reply = errorReply(QStringLiteral("reply"), request, 200, QString());
        // An account without stored info gets an empty object.
        reply.insert("info", m_personInfo.value(connection->account));
        write(connection, reply);
    } else {
        write(connection,
              errorReply(QStringLiteral("reply"), request, BadRequest, QStringLiteral("无法识别的请求")));
    }
}

// Every message passes through here: sendMessage on the test side and handleSend from clients. An
// id and a timestamp are filled in only when they are missing.
QString MessageService::accept(QJsonObject message) {
    QString id = message.value("id").toString();
    if (id.isEmpty()) {
        id = newMessageId();
        message.insert("id", id);
    }
    if (message.value("timestamp").toString().isEmpty())
        message.insert("timestamp", QString::number(nowMs()));
    const QString from = message.value("from").toString();
    // desk is true only when a desk account is configured and it is the sender.
    message.insert("desk", !m_deskAccount.isEmpty() && from == m_deskAccount);
    // The message is recorded and signalled before routing, so listeners see it before any
    // receiver does.
    m_accepted.append(message);
    emit messageAccepted(message);
    route(message);
    return id;
}

void MessageService::route(const QJsonObject& message) {
    const QString from = message.value("from").toString();
    const QString to = message.value("to").toString();
    // Ids starting with 'g' are groups. An unknown group leaves the message accepted but delivered
    // to nobody.
    if (to.startsWith(QLatin1Char('g'))) {
        const auto it = m_groups.constFind(to);
        if (it == m_groups.constEnd())
            return;
        QJsonObject copy = message;
        copy.insert("sessionId", to);
        copy.insert("group", true);
        // Every member except the sender gets a copy whose sessionId is the group id.
        for (const QString& member : it->members) {
            if (member != from)
                deliver(member, copy);
        }
        return;
    }
    // The receiver sees a one-to-one conversation under the sender's account.
    QJsonObject copy = message;
    copy.insert("sessionId", from);
    copy.insert("group", false);
    deliver(to, copy);
}

void MessageService::deliver(const QString& account, const QJsonObject& message) {
    Mailbox& box = m_mailboxes[account];
    box.received.append(message);
    Connection* connection = liveConnection(account);
    // While the receiver is offline or syncing, the message waits in the queue. Otherwise it is
    // sent now and kept as pending until it is acknowledged.
    if (!connection || connection->syncing) {
        box.messages.enqueue(message);
        return;
    }
    box.pending.append(message);
    write(connection, QJsonObject{{"op", "message"}, {"message", message}});
}

// Only signed-in connections match. handleLogin keeps at most one per account, so the first match
// is the only one.
MessageService::Connection* MessageService::liveConnection(const QString& account) const {
    for (Connection* connection : m_connections) {
        if (connection->signedIn && connection->account == account)
            return connection;
    }
    return nullptr;
}

// Each frame is sent as one compact JSON text message. A connection without a socket is skipped.
void MessageService::write(Connection* connection, const QJsonObject& frame) {
    if (!connection || !connection->socket)
        return;
    connection->socket->sendTextMessage(
        QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

QString MessageService::newMessageId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

qint64 MessageService::nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace testserver
