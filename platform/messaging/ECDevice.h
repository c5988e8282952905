#pragma once

#include "platform/WeakInterface.h"
#include "platform/messaging/ECDeviceDelegate.h"
#include "platform/messaging/ECLoginInfo.h"
#include "platform/messaging/ECProgressDelegate.h"
#include "platform/messaging/records/ECRecords.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QQueue>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

namespace platform {

class MessagingConnection;
// This configuration of the client has no call manager; its voice-room manager is kept in memory.
class ECVoIPManager;
class ECMeetingManager;

// Stand-in for the closed messaging client: signs in to the messaging service over a WebSocket, sends and
// receives messages, transfers attachments over HTTP and tells its delegate about the connection and
// everything that arrives. Every completion and delegate callback runs later on the main thread, never
// inside the call that caused it.
//
// Where the service is: the address set by setServiceUrl(), else the environment variable MDV_IM_SERVER
// ("ws://127.0.0.1:8687"), else one derived from the application server's address (see serviceUrlFor()).
//
// After a successful login the client stays connected: a lost connection is reported as Failed and the
// client reconnects by itself with a short back-off, reporting Success once signed in again.
//
// Every send and request ends within the network time limit (platform::NetworkTransfer::timeLimitMs()):
// without an answer by then it fails with ErrorTimedOut. A quiet connection is pinged; one that answers
// nothing for the time limit after a ping is given up as dead and reconnected like a dropped one.
class ECDevice : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const ECError& error)>;
    using MessageCompletion = std::function<void(const ECError& error, const ECMessage& message)>;
    using GroupCompletion = std::function<void(const ECError& error, const ECGroup& group)>;
    using PersonInfoCompletion = std::function<void(const ECError& error, const ECPersonInfo& info)>;

    // Codes of the client's own failures; the service adds its own (refused login, muted sender ...).
    static constexpr int ErrorNotConnected = 171132;   // no signed-in connection to the service
    static constexpr int ErrorConnectionLost = 171133; // the connection went down during the request
    static constexpr int ErrorServiceUnreachable = 171134;
    static constexpr int ErrorAttachmentMissing = 171135; // a file body without a readable local file
    static constexpr int ErrorTransferFailed = 171136;    // an attachment upload or download failed
    static constexpr int ErrorNotAttachment = 171137;     // download of a message without a file body
    static constexpr int ErrorLoginTimedOut = 171138;     // the service took the connection but never answered
    static constexpr int ErrorTimedOut = 171139;          // a send or request got no answer within the time limit

    static ECDevice& sharedInstance();

    void setDelegate(ECDeviceDelegate* delegate);
    ECDeviceDelegate* delegate() const { return m_delegate.get(); }

    // Signs in; the completion runs once with the outcome. A new login replaces any earlier one.
    void login(const ECLoginInfo& info, Completion completion);
    // Ends the session: the connection closes and stays closed, the login is forgotten and open requests
    // fail with ErrorNotConnected. The delegate stays for the next login.
    void logout();
    ECConnectState connectState() const { return m_state; }
    // The signed-in chat account; empty before the first successful login.
    QString account() const { return m_signedInAccount; }

    // Sends at once: sets the message's id, sender, session id (when empty), time stamp (when empty) and
    // state Sending, and returns the id. The completion gets the message in state SendSuccess or SendFail.
    // A file body is uploaded first; its remote path is then set.
    QString sendMessage(ECMessage& message, ECProgressDelegate* progress, MessageCompletion completion);
    // The same for messages to the customer-service desk account.
    QString sendToDeskMessage(ECMessage& message, ECProgressDelegate* progress, MessageCompletion completion);
    // Writes the attachment of a received message to its body's local path. The completion gets the
    // message with download status Success or Failure.
    void downloadMediaMessage(const ECMessage& message, ECProgressDelegate* progress,
                              MessageCompletion completion);
    void startConsultationWithAgent(const QString& agent, Completion completion);
    void finishConsultationWithAgent(const QString& agent, Completion completion);
    void getGroupDetail(const QString& groupId, GroupCompletion completion);
    void getPersonInfo(PersonInfoCompletion completion);

    ECVoIPManager* voipManager() const { return nullptr; }
    ECMeetingManager* meetingManager() const;

    // Where the service is.
    void setServiceUrl(const QUrl& url);
    // How long a login may wait for the service to answer (20 s).
    void setLoginTimeoutMs(int ms) { m_loginTimeoutMs = ms; }
    QUrl serviceUrl() const;
    // The application server's address, asked at each connection when neither setServiceUrl() nor
    // MDV_IM_SERVER names the service.
    void setServerBaseSource(std::function<QString()> source);
    // "http://host:8686" -> "ws://host:8687"; "https://host" -> "wss://host/im".
    static QUrl serviceUrlFor(const QString& serverBase);

    // Test seam: drops the connection and forgets the login, the delegate and every open request without
    // calling their completions; the voice-room manager forgets its rooms.
    void reset();

private:
    struct PendingSend {
        ECMessage message;
        MessageCompletion completion;
        WeakInterface<ECProgressDelegate> progress;
    };
    using ReplyHandler = std::function<void(const ECError& error, const QJsonObject& reply)>;

    ECDevice();
    ~ECDevice() override;

    QString send(ECMessage& message, bool desk, ECProgressDelegate* progress, MessageCompletion completion);
    void transmit(int request, bool desk);
    void upload(int request, bool desk);
    void finishSend(int request, const ECError& error, const QString& serverTime = QString());
    void request(QJsonObject frame, ReplyHandler handler);

    void onOpened();
    void onLost(bool wasOpen);
    void onFrame(const QJsonObject& frame);
    void onLoginReply(const QJsonObject& frame);
    void onIncoming(const QJsonObject& frame, bool offline);
    void onGroupNotice(const QJsonObject& frame);
    void failOpenRequests(const ECError& error);
    // Fails the send or request `request` with ErrorTimedOut unless it is answered within the time limit.
    void limitTime(int request);
    void startHeartbeat();
    void heartbeat();
    void setState(ECConnectState state, const ECError& error);
    bool wasDelivered(const QString& id) const;
    void rememberDelivered(const QString& id);

    // Runs fn from the event loop, not from inside the current call.
    void later(std::function<void()> fn);

    MessagingConnection* m_connection = nullptr;
    WeakInterface<ECDeviceDelegate> m_delegate;
    std::optional<ECLoginInfo> m_login;
    Completion m_loginCompletion;
    int m_loginRequest = 0;
    int m_loginGeneration = 0; // which login a time-out belongs to
    int m_loginTimeoutMs = 20000;
    bool m_signedIn = false;
    bool m_everSignedIn = false;
    QString m_signedInAccount;
    ECConnectState m_state = ECConnectState::Failed;
    QString m_fileBase;
    QUrl m_serviceUrl;
    std::function<QString()> m_serverBaseSource;
    int m_nextRequest = 1;
    QHash<int, PendingSend> m_sends;
    QHash<int, ReplyHandler> m_requests;
    QSet<QString> m_delivered;
    QQueue<QString> m_deliveredOrder;
    quint64 m_generation = 0; // bumped by reset() so late transfers of an old session are ignored
    QTimer* m_heartbeat = nullptr;
    QElapsedTimer m_lastHeard;  // since the last frame from the service (or the line opened)
    QElapsedTimer m_pingSent;   // valid while a ping waits for any answer
    QElapsedTimer m_openedAt;   // since the line opened, for a login on reconnection
};

} // namespace platform
