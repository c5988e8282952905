/*
 * Runs the client side of a messaging service over one MessagingConnection, as a process-wide
 * singleton. login opens the connection; onOpened sends a login frame; onFrame routes every
 * incoming frame, first to onLoginReply, then once signed in to sends, replies, messages and
 * notices. Outgoing sends and other requests get numbers from m_nextRequest and wait in m_sends
 * and m_requests until a reply, a time limit or a lost connection ends them. Completions are
 * deferred through later, and m_generation, raised by logout and reset, makes deferred work,
 * timers and transfer callbacks from before that point do nothing. A heartbeat notices a silent
 * line, and delivered message ids are remembered so repeats are only acknowledged again.
 */
#include "platform/messaging/ECDevice.h"

#include "platform/Clock.h"
#include "platform/ImageLoader.h"
#include "platform/NetworkTransfer.h"
#include "platform/PersonalLog.h"
#include "platform/Reachability.h"
#include "platform/messaging/ECMeetingManager.h"
#include "platform/messaging/ECWireFormat.h"
#include "platform/messaging/MessagingConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUuid>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcMessaging, "mdv.messaging")

constexpr int kRememberedDeliveries = 2000;

// A frame without a numeric "code" gets ErrorServiceUnreachable as its code.
ECError errorOf(const QJsonObject& frame) {
    return ECError(frame.value("code").toInt(ECDevice::ErrorServiceUnreachable),
                   frame.value("desc").toString());
}

// An unknown reachability status is reported as Lan.
ECNetworkType currentNetworkType() {
    switch (Reachability::currentStatus()) {
    case Reachability::Status::NotReachable:
        return ECNetworkType::None;
    case Reachability::Status::ReachableViaWiFi:
        return ECNetworkType::Wifi;
    case Reachability::Status::ReachableViaWWAN:
        return ECNetworkType::Mobile;
    case Reachability::Status::Unknown:
        break;
    }
    return ECNetworkType::Lan;
}

// Only http and https addresses with a host pass; file addresses and relative paths fail.
bool isHttpUrl(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

ECDevice& ECDevice::sharedInstance() {
    static ECDevice* device = new ECDevice; // lives as long as the process
    return *device;
}

// The heartbeat timer is created stopped; startHeartbeat runs it once the connection opens.
ECDevice::ECDevice() : m_connection(new MessagingConnection(this)) {
    connect(m_connection, &MessagingConnection::opened, this, &ECDevice::onOpened);
    connect(m_connection, &MessagingConnection::lost, this, &ECDevice::onLost);
    connect(m_connection, &MessagingConnection::frameReceived, this, &ECDevice::onFrame);
    m_heartbeat = new QTimer(this);
    connect(m_heartbeat, &QTimer::timeout, this, &ECDevice::heartbeat);
}

ECDevice::~ECDevice() = default;

void ECDevice::setDelegate(ECDeviceDelegate* delegate) {
    m_delegate.reset(delegate);
}

// Runs fn from the event loop, not inside the caller. It is dropped when logout or reset raised
// m_generation in between, so an old completion never runs after signing out.
void ECDevice::later(std::function<void()> fn) {
    QTimer::singleShot(0, this, [this, generation = m_generation, fn = std::move(fn)] {
        if (generation == m_generation)
            fn();
    });
}

// --- where the service is ---------------------------------------------------------------------------

void ECDevice::setServiceUrl(const QUrl& url) {
    m_serviceUrl = url;
}

void ECDevice::setServerBaseSource(std::function<QString()> source) {
    m_serverBaseSource = std::move(source);
}

// An explicit address wins, then the MDV_IM_SERVER environment variable, then one derived from the
// server base source; with none of them the empty address makes login fail as unconfigured.
QUrl ECDevice::serviceUrl() const {
    if (m_serviceUrl.isValid() && !m_serviceUrl.isEmpty())
        return m_serviceUrl;
    const QString fromEnvironment = qEnvironmentVariable("MDV_IM_SERVER").trimmed();
    if (!fromEnvironment.isEmpty())
        return QUrl(fromEnvironment);
    return m_serverBaseSource ? serviceUrlFor(m_serverBaseSource()) : QUrl();
}

// An https base on port 8443 gives wss on the same host at port 8444; an http base with no port
// gives ws at path /im. A base on port 65535 has no next port and also gets /im; the base's own
// path is dropped.
QUrl ECDevice::serviceUrlFor(const QString& serverBase) {
    const QUrl base(serverBase.trimmed());
    if (!isHttpUrl(base))
        return QUrl();
    QUrl url;
    url.setScheme(base.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(base.host());
    // A server on an explicit port (a local or test deployment) has the service on the next port; a
    // deployment on the standard port has it under /im.
    if (base.port() > 0 && base.port() < 65535)
        url.setPort(base.port() + 1);
    else
        url.setPath(QStringLiteral("/im"));
    return url;
}

// --- login and connection ---------------------------------------------------------------------------

void ECDevice::login(const ECLoginInfo& info, Completion completion) {
    if (m_loginCompletion) {
        // An earlier login still waiting is answered now: it has been replaced.
        Completion replaced = std::move(m_loginCompletion);
        later([replaced] { replaced(ECError(ErrorNotConnected, QStringLiteral("登录已被新的登录取代"))); });
    }
    // The old connection is closed before the new login replaces the stored record.
    m_connection->close();
    if (m_signedIn) {
        // Open requests of the old connection fail, from the event loop like every completion.
        later([this] {
            failOpenRequests(ECError(ErrorConnectionLost, QStringLiteral("与消息服务的连接已断开")));
        });
    }
    m_signedIn = false;
    m_login = info;
    m_loginCompletion = std::move(completion);
    // This number is replaced by a fresh one when the connection opens; a login reply must carry
    // the latest.
    m_loginRequest = m_nextRequest++;

    const QUrl url = serviceUrl();
    qCInfo(lcMessaging) << "signing in at" << url.toString();
    qCDebug(lcPersonal) << "signing in as" << info.username;
    if (!url.isValid() || url.host().isEmpty()) {
        // The missing address is reported from the event loop, so the caller's completion never
        // runs inside login.
        later([this] {
            const ECError error(ErrorServiceUnreachable, QStringLiteral("未配置消息服务地址"));
            setState(ECConnectState::Failed, error);
            if (Completion done = std::exchange(m_loginCompletion, nullptr))
                done(error);
        });
        return;
    }
    later([this] { setState(ECConnectState::Connecting, ECError()); });
    m_connection->open(url);
    // A service that takes the connection but never answers must not leave the login waiting for ever.
    QTimer::singleShot(m_loginTimeoutMs, this, [this, generation = ++m_loginGeneration] {
        if (generation != m_loginGeneration || !m_loginCompletion)
            return;
        // Given up: the line is closed and not taken up again, or it would stay open for the application's
        // life with nobody waiting on it.
        m_heartbeat->stop();
        m_connection->close();
        const ECError error(ErrorLoginTimedOut, QStringLiteral("登录消息服务超时"));
        setState(ECConnectState::Failed, error);
        if (Completion done = std::exchange(m_loginCompletion, nullptr))
            done(error);
    });
}

// Runs on every opening, reconnections included, but only while a login is held. Each opening
// sends the login under a new number, so replies to older login frames are ignored.
void ECDevice::onOpened() {
    if (!m_login)
        return;
    startHeartbeat();
    m_loginRequest = m_nextRequest++;
    m_connection->send(QJsonObject{
        {"op", "login"},
        {"req", m_loginRequest},
        {"account", m_login->username},
        {"password", m_login->userPassword},
        {"appKey", m_login->appKey},
        {"appToken", m_login->appToken},
        {"authType", m_login->authType},
        {"mode", m_login->mode},
    });
}

void ECDevice::onLoginReply(const QJsonObject& frame) {
    if (!m_login || frame.value("req").toInt() != m_loginRequest)
        return;
    const ECError error = errorOf(frame);
    if (!error.isSuccess()) {
        // A refused login is not retried: the same record would be refused again.
        m_connection->close();
        qCWarning(lcMessaging) << "login refused:" << error.errorCode << error.errorDescription;
        setState(ECConnectState::Failed, error);
        if (Completion done = std::exchange(m_loginCompletion, nullptr))
            done(error);
        return;
    }
    m_signedIn = true;
    m_everSignedIn = true;
    m_signedInAccount = m_login->username;
    // The file base from the reply is where upload sends attachments.
    m_fileBase = frame.value("fileBase").toString();
    qCInfo(lcMessaging) << "signed in";
    qCDebug(lcPersonal) << "signed in as" << m_signedInAccount;
    // Each delegate call may sign out or reset inside it; the generation check after each one
    // stops the rest from acting on a new session.
    const quint64 generation = m_generation;
    setState(ECConnectState::Success, ECError());
    if (generation != m_generation)
        return;
    if (auto* delegate = m_delegate.get())
        delegate->onNetworkChanged(currentNetworkType());
    if (generation != m_generation)
        return;
    if (Completion done = std::exchange(m_loginCompletion, nullptr))
        done(ECError());
}

void ECDevice::onLost(bool wasOpen) {
    if (!m_login)
        return;
    // A signed-in line that drops fails every open send and request, and leaves the connection to
    // reconnect.
    if (m_signedIn) {
        m_signedIn = false;
        const ECError error(ErrorConnectionLost, QStringLiteral("与消息服务的连接已断开"));
        qCWarning(lcMessaging) << "connection to the messaging service lost; reconnecting";
        failOpenRequests(error);
        setState(ECConnectState::Failed, error);
        return;
    }
    if (m_loginCompletion) {
        const ECError error(ErrorServiceUnreachable, QStringLiteral("无法连接消息服务"));
        setState(ECConnectState::Failed, error);
        if (Completion done = std::exchange(m_loginCompletion, nullptr))
            done(error);
    }
    // Otherwise a reconnection attempt failed; the connection tries again quietly.
}

void ECDevice::setState(ECConnectState state, const ECError& error) {
    m_state = state;
    if (auto* delegate = m_delegate.get())
        delegate->onConnectState(state, error);
}

// After the transfer time limit a send still pending fails through finishSend, and a request still
// pending gets its handler with an empty reply. An answer that came first removed the entry, so
// nothing happens then.
void ECDevice::limitTime(int request) {
    QTimer::singleShot(NetworkTransfer::timeLimitMs(), this, [this, request, generation = m_generation] {
        if (generation != m_generation)
            return;
        const ECError error(ErrorTimedOut, QStringLiteral("消息服务没有应答"));
        if (m_sends.contains(request)) {
            qCWarning(lcMessaging) << "a send got no answer in time";
            finishSend(request, error);
        } else if (ReplyHandler handler = m_requests.take(request)) {
            qCWarning(lcMessaging) << "a request got no answer in time";
            handler(error, QJsonObject());
        }
    });
}

void ECDevice::startHeartbeat() {
    m_openedAt.start();
    m_lastHeard.start();
    m_pingSent.invalidate();
    // Ticks every half of the time limit, at least every millisecond: a 20000 ms limit ticks every
    // 10000 ms.
    m_heartbeat->start(qMax(1, NetworkTransfer::timeLimitMs() / 2));
}

// A line can stay up at both ends while nothing gets through (a frozen service, a network that went away
// without closing): only the silence shows it.
void ECDevice::heartbeat() {
    // With no login or a closed line there is nothing to watch, so the timer stops until the next
    // opening.
    if (!m_login || !m_connection->isOpen()) {
        m_heartbeat->stop();
        return;
    }
    if (m_loginCompletion)
        return; // a first login ends by its own time limit
    const int limit = NetworkTransfer::timeLimitMs();
    if (!m_signedIn) {
        // A login sent on reconnection that gets no answer is tried again on a new line.
        if (m_openedAt.elapsed() >= limit) {
            m_heartbeat->stop();
            m_connection->drop();
        }
        return;
    }
    // With a 20000 ms limit: after 10000 ms of silence a ping goes out, and if no frame at all
    // arrives within 20000 ms of it the line is dropped; any frame in between clears the ping in
    // onFrame.
    if (m_pingSent.isValid()) {
        if (m_pingSent.elapsed() >= limit) {
            qCWarning(lcMessaging) << "the messaging service stopped answering; reconnecting";
            m_heartbeat->stop();
            m_pingSent.invalidate();
            m_connection->drop();
        }
        return;
    }
    // The ping time is taken only when the frame really went out.
    if (m_lastHeard.elapsed() >= limit / 2 && m_connection->send(QJsonObject{{"op", "ping"}}))
        m_pingSent.start();
}

void ECDevice::failOpenRequests(const ECError& error) {
    // The keys are copied first because finishSend erases from m_sends while the loop runs.
    const QList<int> sends = m_sends.keys();
    for (int request : sends)
        finishSend(request, error);
    // The table is swapped out before any handler runs, so a request a handler starts is not
    // failed with the old ones.
    const QHash<int, ReplyHandler> requests = std::exchange(m_requests, {});
    for (auto it = requests.begin(); it != requests.end(); ++it) {
        if (it.value())
            it.value()(error, QJsonObject());
    }
}

// Raising both generations cancels deferred completions, timers and transfer callbacks of the old
// session. A login still waiting is dropped without being called, while open sends and requests
// fail at once with ErrorNotConnected. The state becomes Failed without telling the delegate.
void ECDevice::logout() {
    ++m_generation;
    ++m_loginGeneration;
    // Without a login the closing connection is not taken up again.
    m_login.reset();
    m_loginCompletion = nullptr;
    m_signedIn = false;
    m_signedInAccount.clear();
    m_heartbeat->stop();
    m_connection->close();
    failOpenRequests(ECError(ErrorNotConnected, QStringLiteral("已退出登录")));
    m_state = ECConnectState::Failed;
    qCInfo(lcMessaging) << "signed out";
}

ECMeetingManager* ECDevice::meetingManager() const {
    return &ECMeetingManager::sharedInstance();
}

// Returns the device to its initial settings: login timeout 20000 ms, no delegate, no explicit
// service address. Pending sends and requests are discarded without calling their completions, and
// the delivered-id memory is emptied.
void ECDevice::reset() {
    ECMeetingManager::sharedInstance().reset();
    ++m_generation;
    ++m_loginGeneration;
    m_loginTimeoutMs = 20000;
    m_heartbeat->stop();
    m_connection->close();
    m_login.reset();
    m_loginCompletion = nullptr;
    m_signedIn = false;
    m_everSignedIn = false;
    m_signedInAccount.clear();
    m_fileBase.clear();
    m_state = ECConnectState::Failed;
    m_sends.clear();
    m_requests.clear();
    m_delivered.clear();
    m_deliveredOrder.clear();
    m_delegate.reset(nullptr);
    m_serviceUrl = QUrl();
}

// --- incoming ----------------------------------------------------------------------------------------

void ECDevice::onFrame(const QJsonObject& frame) {
    // Whatever the service says shows the line is alive.
    m_lastHeard.start();
    // A ping waiting for an answer counts as answered by any frame.
    m_pingSent.invalidate();
    const QString op = frame.value("op").toString();
    if (op == QLatin1String("login")) {
        onLoginReply(frame);
        return;
    }
    // Before sign-in only login replies are handled; every other frame is ignored.
    if (!m_signedIn)
        return;
    if (op == QLatin1String("sent")) {
        const int request = frame.value("req").toInt(-1);
        finishSend(request, errorOf(frame), ECWireFormat::text(frame.value("serverTime")));
    } else if (op == QLatin1String("reply")) {
        if (ReplyHandler handler = m_requests.take(frame.value("req").toInt(-1)))
            handler(errorOf(frame), frame);
    } else if (op == QLatin1String("message")) {
        onIncoming(frame, false);
    } else if (op == QLatin1String("offline")) {
        onIncoming(frame, true);
    } else if (op == QLatin1String("offlineCount")) {
        // The delegate hears the count first; when it is not zero the delegate says how many to
        // pull, and with no delegate -1 goes as the maximum.
        const quint64 n = ECWireFormat::unsignedNumber(frame.value("count"));
        const quint64 generation = m_generation;
        if (auto* delegate = m_delegate.get())
            delegate->onOfflineMessageCount(n);
        if (n == 0 || generation != m_generation)
            return;
        auto* delegate = m_delegate.get();
        const int wanted = delegate ? delegate->onGetOfflineMessage() : -1;
        if (generation == m_generation)
            m_connection->send(QJsonObject{{"op", "pullOffline"}, {"max", wanted}});
    } else if (op == QLatin1String("offlineEnd")) {
        if (auto* delegate = m_delegate.get())
            delegate->onReceiveOfflineCompletion(true);
    } else if (op == QLatin1String("groupNotice")) {
        onGroupNotice(frame);
    } else if (op == QLatin1String("personVersion")) {
        if (auto* delegate = m_delegate.get())
            delegate->onServicePersonVersion(ECWireFormat::unsignedNumber(frame.value("version")));
    } else if (op == QLatin1String("softVersion")) {
        if (auto* delegate = m_delegate.get())
            delegate->onSoftVersion(frame.value("version").toString(), frame.value("mode").toInt());
    }
}

bool ECDevice::wasDelivered(const QString& id) const {
    return !id.isEmpty() && m_delivered.contains(id);
}

// Empty ids are never remembered. The queue keeps insertion order, so the 2001st id pushes out the
// oldest and only the latest 2000 are recognised as repeats.
void ECDevice::rememberDelivered(const QString& id) {
    if (id.isEmpty() || m_delivered.contains(id))
        return;
    m_delivered.insert(id);
    m_deliveredOrder.enqueue(id);
    while (m_deliveredOrder.size() > kRememberedDeliveries)
        m_delivered.remove(m_deliveredOrder.dequeue());
}

// A notice with no id is passed on every time it arrives and never acknowledged. With no delegate
// it counts as kept, so it is remembered and acknowledged.
void ECDevice::onGroupNotice(const QJsonObject& frame) {
    const QString id = ECWireFormat::text(frame.value("id"));
    const quint64 generation = m_generation;
    bool kept = true;
    if (!wasDelivered(id)) {
        if (auto* delegate = m_delegate.get())
            kept = delegate->onReceiveGroupNoticeMessage(
                ECWireFormat::noticeFromJson(frame.value("notice").toObject()));
        if (kept)
            rememberDelivered(id);
    }
    // Acknowledged only once kept, like a message.
    if (kept && !id.isEmpty() && generation == m_generation)
        m_connection->send(QJsonObject{{"op", "ackNotice"}, {"id", id}});
}

// A message goes to the offline, desk or live handler by how it came and its "desk" flag. With no
// delegate it counts as kept and is acknowledged.
void ECDevice::onIncoming(const QJsonObject& frame, bool offline) {
    const QJsonObject json = frame.value("message").toObject();
    const ECMessage message = ECWireFormat::messageFromJson(json);
    const quint64 generation = m_generation;
    // A message handed out again after a lost acknowledgement has been kept already: it is only
    // acknowledged again.
    bool kept = true;
    if (!wasDelivered(message.messageId)) {
        if (auto* delegate = m_delegate.get()) {
            if (offline)
                kept = delegate->onReceiveOfflineMessage(message);
            else if (json.value("desk").toBool())
                kept = delegate->onReceiveDeskMessage(message);
            else
                kept = delegate->onReceiveMessage(message);
        }
        if (kept)
            rememberDelivered(message.messageId);
    }
    // Acknowledged once the delegate has kept it, so a message is never lost on the way; one it could not
    // keep stays with the service until the next connection.
    if (kept && generation == m_generation)
        m_connection->send(QJsonObject{{"op", "ack"}, {"id", message.messageId}});
}

// --- sending -----------------------------------------------------------------------------------------

QString ECDevice::sendMessage(ECMessage& message, ECProgressDelegate* progress,
                              MessageCompletion completion) {
    return send(message, false, progress, std::move(completion));
}

QString ECDevice::sendToDeskMessage(ECMessage& message, ECProgressDelegate* progress,
                                    MessageCompletion completion) {
    return send(message, true, progress, std::move(completion));
}

QString ECDevice::send(ECMessage& message, bool desk, ECProgressDelegate* progress,
                       MessageCompletion completion) {
    // The caller's message is filled in: a new id, the sender (the signed-in account, else the
    // username of the login held), the recipient as session when none is set, group when the
    // recipient starts with 'g', the current time in milliseconds when no timestamp is set, and
    // the Sending state.
    message.messageId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    message.from = m_signedInAccount.isEmpty() && m_login ? m_login->username : m_signedInAccount;
    if (message.sessionId.isEmpty())
        message.sessionId = message.to;
    message.isGroup = message.to.startsWith(QLatin1Char('g'));
    if (message.timestamp.isEmpty())
        message.timestamp = QString::number(Clock::now().toMSecsSinceEpoch());
    message.messageState = ECMessageState::Sending;

    // The returned id is known at once; the result comes later through the completion, never
    // inside this call.
    const int request = m_nextRequest++;
    m_sends.insert(request, PendingSend{message, std::move(completion), progress});

    if (!m_signedIn) {
        later([this, request] {
            finishSend(request, ECError(ErrorNotConnected, QStringLiteral("未连接到消息服务，消息未能发出")));
        });
    } else if (message.bodyAs<ECFileMessageBody>()) {
        upload(request, desk);
    } else {
        transmit(request, desk);
    }
    return message.messageId;
}

void ECDevice::transmit(int request, bool desk) {
    const auto it = m_sends.constFind(request);
    if (it == m_sends.constEnd())
        return;
    const QJsonObject frame{{"op", "send"},
                            {"req", request},
                            {"desk", desk},
                            {"message", ECWireFormat::messageToJson(it->message)}};
    // A line that refuses the frame fails the send from the event loop; a sent frame waits for its
    // "sent" reply under the time limit.
    if (!m_signedIn || !m_connection->send(frame)) {
        later([this, request] {
            finishSend(request, ECError(ErrorNotConnected, QStringLiteral("未连接到消息服务，消息未能发出")));
        });
        return;
    }
    limitTime(request);
}

void ECDevice::upload(int request, bool desk) {
    auto it = m_sends.find(request);
    if (it == m_sends.end())
        return;
    auto* body = it->message.bodyAs<ECFileMessageBody>();
    // The whole file is read into memory for the upload.
    QFile file(body ? body->localPath : QString());
    if (!body || body->localPath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        later([this, request] {
            finishSend(request,
                       ECError(ErrorAttachmentMissing, QStringLiteral("附件文件不存在，消息未能发出")));
        });
        return;
    }
    if (body->displayName.isEmpty())
        body->displayName = QFileInfo(body->localPath).fileName();
    const QUrl base(m_fileBase);
    if (!isHttpUrl(base)) {
        later([this, request] {
            finishSend(request, ECError(ErrorTransferFailed, QStringLiteral("附件上传失败")));
        });
        return;
    }
    // Each upload gets a folder of its own, so equal file names never overwrite each other; the last path
    // component stays the display name, which the receiver reads back from the address.
    QUrl target = base;
    QString path = base.path(QUrl::FullyDecoded);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += it->message.messageId + QLatin1Char('/') +
            QString(body->displayName).replace(QLatin1Char('/'), QLatin1Char('_'));
    target.setPath(path, QUrl::DecodedMode);

    const quint64 generation = m_generation;
    // The service must answer with JSON holding an http or https "url"; that address becomes the
    // body's remote path, and for an image also its thumbnail address, before the message is
    // transmitted.
    auto uploaded = [this, request, desk, generation](const QByteArray& data, const QString& error) {
        if (generation != m_generation)
            return;
        auto pending = m_sends.find(request);
        if (pending == m_sends.end())
            return; // already failed (connection lost)
        const QString url = QJsonDocument::fromJson(data).object().value("url").toString();
        if (!error.isEmpty() || !isHttpUrl(QUrl(url))) {
            finishSend(request, ECError(ErrorTransferFailed, QStringLiteral("附件上传失败")));
            return;
        }
        if (auto* body = pending->message.bodyAs<ECFileMessageBody>())
            body->remotePath = url;
        if (auto* image = pending->message.bodyAs<ECImageMessageBody>())
            image->thumbnailRemotePath = url;
        transmit(request, desk);
    };
    // Progress is the fraction sent, 512 of 2048 bytes giving 0.25; an unknown total of zero or
    // less is not reported.
    auto progress = [this, request, generation](qint64 sent, qint64 total) {
        const auto pending = m_sends.constFind(request);
        if (generation != m_generation || pending == m_sends.constEnd() || total <= 0)
            return;
        if (auto* target = pending->progress.get())
            target->setProgress(float(sent) / float(total), pending->message);
    };
    ImageLoader::shared().upload(target, file.readAll(), QByteArrayLiteral("application/octet-stream"), this,
                                 uploaded, progress);
}

// The entry is removed before the completion runs, so a later reply or time limit for the same
// request finds nothing, and the completion may start new sends.
void ECDevice::finishSend(int request, const ECError& error, const QString& serverTime) {
    auto it = m_sends.find(request);
    if (it == m_sends.end())
        return;
    PendingSend pending = std::move(*it);
    m_sends.erase(it);
    pending.message.messageState = error.isSuccess() ? ECMessageState::SendSuccess : ECMessageState::SendFail;
    // The service's time is stored only on success, and only in a text or file body.
    if (error.isSuccess() && !serverTime.isEmpty()) {
        if (auto* text = pending.message.bodyAs<ECTextMessageBody>())
            text->serverTime = serverTime;
        else if (auto* file = pending.message.bodyAs<ECFileMessageBody>())
            file->serverTime = serverTime;
    }
    if (pending.completion)
        pending.completion(error, pending.message);
}

// --- downloading -------------------------------------------------------------------------------------

void ECDevice::downloadMediaMessage(const ECMessage& message, ECProgressDelegate* progress,
                                    MessageCompletion completion) {
    // Works on a copy: the caller's message is unchanged, and the copy with its download status
    // goes to the completion.
    ECMessage copy = message;
    auto* body = copy.bodyAs<ECFileMessageBody>();
    if (!body) {
        later([copy, completion] {
            if (completion)
                completion(ECError(ErrorNotAttachment, QStringLiteral("该消息没有附件")), copy);
        });
        return;
    }
    const QUrl source(body->remotePath);
    // A download needs both a local path to write and an http or https source.
    if (body->localPath.isEmpty() || !isHttpUrl(source)) {
        body->mediaDownloadStatus = ECMediaDownloadStatus::Failure;
        later([copy, completion] {
            if (completion)
                completion(ECError(ErrorTransferFailed, QStringLiteral("附件地址无效")), copy);
        });
        return;
    }
    body->mediaDownloadStatus = ECMediaDownloadStatus::Downloading;
    const quint64 generation = m_generation;
    // The progress target is held through WeakInterface and looked up at each report.
    WeakInterface<ECProgressDelegate> target(progress);
    auto progressed = [this, copy, target, generation](qint64 received, qint64 total) {
        if (generation != m_generation || total <= 0)
            return;
        if (auto* progressTarget = target.get())
            progressTarget->setProgress(float(received) / float(total), copy);
    };
    auto downloaded = [this, copy, completion, generation](const QByteArray& data, const QString& error) mutable {
        if (generation != m_generation)
            return;
        auto* body = copy.bodyAs<ECFileMessageBody>();
        bool written = false;
        if (body && error.isEmpty()) {
            // The folder is created first; QSaveFile replaces the file only on commit, so a failed
            // write leaves any earlier file intact. Empty data with no error writes an empty file
            // and counts as success.
            QDir().mkpath(QFileInfo(body->localPath).absolutePath());
            QSaveFile file(body->localPath);
            written = file.open(QIODevice::WriteOnly) && file.write(data) >= 0 && file.commit();
        }
        if (body)
            body->mediaDownloadStatus =
                written ? ECMediaDownloadStatus::Success : ECMediaDownloadStatus::Failure;
        const ECError result =
            written ? ECError() : ECError(ErrorTransferFailed, QStringLiteral("附件下载失败"));
        if (completion)
            completion(result, copy);
    };
    ImageLoader::shared().download(source, this, downloaded, progressed);
}

// --- requests ----------------------------------------------------------------------------------------

void ECDevice::request(QJsonObject frame, ReplyHandler handler) {
    if (!m_signedIn) {
        later([handler] {
            if (handler)
                handler(ECError(ErrorNotConnected, QStringLiteral("未连接到消息服务")), QJsonObject());
        });
        return;
    }
    const int id = m_nextRequest++;
    frame.insert("req", id);
    m_requests.insert(id, handler);
    if (!m_connection->send(frame)) {
        m_requests.remove(id);
        later([handler] {
            if (handler)
                handler(ECError(ErrorNotConnected, QStringLiteral("未连接到消息服务")), QJsonObject());
        });
        return;
    }
    limitTime(id);
}

// Only the error reaches the completion; the reply's contents are not used.
void ECDevice::startConsultationWithAgent(const QString& agent, Completion completion) {
    request(QJsonObject{{"op", "consult"}, {"agent", agent}},
            [completion](const ECError& error, const QJsonObject&) {
                if (completion)
                    completion(error);
            });
}

void ECDevice::finishConsultationWithAgent(const QString& agent, Completion completion) {
    request(QJsonObject{{"op", "finishConsult"}, {"agent", agent}},
            [completion](const ECError& error, const QJsonObject&) {
                if (completion)
                    completion(error);
            });
}

void ECDevice::getGroupDetail(const QString& groupId, GroupCompletion completion) {
    request(QJsonObject{{"op", "groupDetail"}, {"groupId", groupId}},
            [completion, groupId](const ECError& error, const QJsonObject& reply) {
                // The asked-for group id fills in a reply without one, so even a failed call hands
                // back a group carrying its id.
                ECGroup group = ECWireFormat::groupFromJson(reply.value("group").toObject());
                if (group.groupId.isEmpty())
                    group.groupId = groupId;
                if (completion)
                    completion(error, group);
            });
}

void ECDevice::getPersonInfo(PersonInfoCompletion completion) {
    // The person info is parsed from the reply's "info" even on error, when the reply is empty.
    request(QJsonObject{{"op", "personInfo"}}, [completion](const ECError& error, const QJsonObject& reply) {
        if (completion)
            completion(error, ECWireFormat::personInfoFromJson(reply.value("info").toObject()));
    });
}

} // namespace platform
