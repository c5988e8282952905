// The messaging client against the loopback messaging service, with the test playing the doctor: sign-in
// and its refusals, sending with the service's answers, attachments both ways, offline delivery in the
// order the callbacks promise, the other requests, and a service that drops or goes away and comes back.
#include "platform/messaging/ECDevice.h"
#include "platform/NetworkTransfer.h"
#include "platform/messaging/ECMeetingManager.h"
#include "tests/support/TestEnvironment.h"
#include "testserver/messaging/MessageService.h"

#include <QFile>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtTest>

#include <limits>
#include <memory>

using namespace platform;
using testserver::MessageService;

namespace {

// The service registers these accounts in init(). The patient signs in, the doctor is the other
// party, and kDesk is set as the service's desk account.
const QString kPatient = QStringLiteral("8001000100010001");
const QString kPassword = QStringLiteral("patient-pass");
const QString kDoctor = QStringLiteral("8001000100020002");
const QString kDesk = QStringLiteral("KF4008000001");
// The service is told to accept exactly this key and token, and loginInfo() uses them by default.
// login_data swaps in other 32-character values that must be refused.
const QString kAppKey = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kAppToken = QStringLiteral("fedcba9876543210fedcba9876543210");

// Records every callback as a short line, in order.
class RecordingDelegate : public QObject, public ECDeviceDelegate {
public:
    // One line per callback, in arrival order, in the form "kind:detail" (for example "state:0",
    // "count:3", "offline:二"). Several tests compare the whole list, so the order is what they
    // check.
    QStringList events;
    // Every message passed to the plain, desk and offline callbacks, in the order received.
    // texts() reads their text bodies.
    QList<ECMessage> messages;
    // Gets one entry for each onConnectState call, so entry n belongs to the nth "state:" event.
    QList<ECError> stateErrors;
    // Returned from onGetOfflineMessage. The offlineDelivery rows use -1 to get every offline
    // message and 2 to get the newest two.
    int wanted = -1;
    // The group-notice callback answers this too. The tests show that with false, the client does
    // not acknowledge the item, and the service hands it out again at the next connection.
    bool keep = true; // what the message callbacks answer

    // The tests expect state 1 followed by 0 for a successful sign-in, and 1 followed by 2 for a
    // refused one.
    void onConnectState(ECConnectState state, const ECError& error) override {
        events << QStringLiteral("state:%1").arg(int(state));
        stateErrors << error;
    }
    bool onReceiveMessage(const ECMessage& message) override {
        return take(QStringLiteral("message"), message);
    }
    bool onReceiveDeskMessage(const ECMessage& message) override {
        return take(QStringLiteral("desk"), message);
    }
    void onOfflineMessageCount(quint64 count) override { events << QStringLiteral("count:%1").arg(count); }
    // Logged as "wanted" so the tests can check that the client asks for an offline count only
    // when the service reports some messages.
    int onGetOfflineMessage() override {
        events << QStringLiteral("wanted");
        return wanted;
    }
    bool onReceiveOfflineMessage(const ECMessage& message) override {
        return take(QStringLiteral("offline"), message);
    }
    void onReceiveOfflineCompletion(bool) override { events << QStringLiteral("end"); }
    bool onReceiveGroupNoticeMessage(const ECGroupNoticeMessage& notice) override {
        events << QStringLiteral("notice:") + notice.groupId;
        return keep;
    }
    void onServicePersonVersion(quint64 version) override {
        events << QStringLiteral("person:%1").arg(version);
    }

    // Keeps only the state events, in order, so tests can compare connection changes without the
    // message events mixed in.
    QStringList states() const {
        QStringList list;
        for (const QString& event : events) {
            if (event.startsWith(QLatin1String("state:")))
                list << event;
        }
        return list;
    }
    // QList::value returns a default-constructed ECError when no state has been recorded yet
    // (index -1), instead of failing.
    ECError lastStateError() const { return stateErrors.value(stateErrors.size() - 1); }

    // A message without a text body gives an empty string, so positions in the result stay aligned
    // with messages.
    QStringList texts() const {
        QStringList list;
        for (const ECMessage& message : messages) {
            const auto* text = message.bodyAs<ECTextMessageBody>();
            list << (text ? text->text : QString());
        }
        return list;
    }

private:
    // Shared by the three message callbacks. It records the event and the message, then answers
    // with keep.
    bool take(const QString& kind, const ECMessage& message) {
        const auto* text = message.bodyAs<ECTextMessageBody>();
        events << kind + QLatin1Char(':') + (text ? text->text : QString());
        messages << message;
        return keep;
    }
};

// The defaults are the credentials the service accepts. login() passes other values to get each
// kind of refusal.
ECLoginInfo loginInfo(const QString& password = kPassword, const QString& key = kAppKey,
                      const QString& token = kAppToken) {
    ECLoginInfo info;
    info.username = kPatient;
    info.userPassword = password;
    info.appKey = key;
    info.appToken = token;
    return info;
}

// Log lines written while a test runs, to make sure no secret reaches them.
QStringList g_log;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_log << message;
}

} // namespace

class MessagingClientTest : public QObject {
    Q_OBJECT

private:
    // The client is a single shared instance that outlives each case, which is why init() and
    // cleanup() both reset it.
    ECDevice& client() { return ECDevice::sharedInstance(); }

    // Signs in and waits for the completion; true on 200.
    bool signIn() {
        std::optional<ECError> outcome;
        client().login(loginInfo(), [&outcome](const ECError& error) { outcome = error; });
        // Waits at most 5 seconds. A timeout and a non-success error both give false.
        return QTest::qWaitFor([&] { return outcome.has_value(); }, 5000) && outcome->isSuccess();
    }

    // Sends through the client and waits for the completion.
    std::pair<ECError, ECMessage> sendAndWait(ECMessage& message, bool desk = false) {
        std::optional<std::pair<ECError, ECMessage>> result;
        // inCall stays true only while the send call runs, so calledInside shows whether the
        // completion fired synchronously inside it. The tests require the completion to come
        // later.
        bool inCall = true;
        bool calledInside = false;
        const auto done = [&](const ECError& error, const ECMessage& sent) {
            calledInside = calledInside || inCall;
            result = std::make_pair(error, sent);
        };
        if (desk)
            client().sendToDeskMessage(message, nullptr, done);
        else
            client().sendMessage(message, nullptr, done);
        inCall = false;
        // QVERIFY returns from the function that contains it, and this function must return a
        // pair. The immediately called lambda records a failure and lets the wait continue.
        [&] { QVERIFY(!calledInside); }();
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 5000))
            return {ECError(-1, QStringLiteral("no completion")), message};
        return *result;
    }

    // Both are rebuilt for every case in init(), so no accounts, queued messages or recorded
    // events carry over between cases.
    std::unique_ptr<MessageService> m_service;
    std::unique_ptr<RecordingDelegate> m_delegate;

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }

    // The service is fully set up and listening before the client is pointed at its URL. The
    // delegate is set last, so the reset leaves no callbacks from an earlier case.
    void init() {
        testsupport::TestEnvironment::resetCase();
        client().reset();
        m_service = std::make_unique<MessageService>();
        m_service->setAppCredentials(kAppKey, kAppToken);
        m_service->addAccount(kPatient, kPassword);
        m_service->addAccount(kDoctor, QStringLiteral("doctor-pass"));
        m_service->setDeskAccount(kDesk);
        QVERIFY(m_service->listen());
        m_delegate = std::make_unique<RecordingDelegate>();
        client().setServiceUrl(QUrl(m_service->url()));
        client().setDelegate(m_delegate.get());
    }

    void cleanup() {
        // The client is reset before the delegate is destroyed, because setDelegate gave it a raw
        // pointer to m_delegate.
        client().reset();
        m_delegate.reset();
        m_service.reset();
        // Undoes the shortened network limit that callsEndAtTheTimeLimit and
        // aSilentConnectionIsGivenUpAndReconnected set. Installing a null handler restores Qt's
        // default log output.
        NetworkTransfer::setTimeLimitMs(0);
        qInstallMessageHandler(nullptr);
    }

    void aServiceThatNeverAnswersEndsTheLoginAndItsLine() {
        // This server accepts connections and never sends anything back, so the login can only end
        // through the client's own 300 ms login timeout.
        QWebSocketServer silent(QStringLiteral("silent"), QWebSocketServer::NonSecureMode);
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QWebSocket*> taken; // accepted and never answered
        int gone = 0;
        // The handlers use the server as their context object, so they are disconnected when the
        // server is destroyed at the end of the test.
        connect(&silent, &QWebSocketServer::newConnection, &silent, [&] {
            QWebSocket* line = silent.nextPendingConnection();
            connect(line, &QWebSocket::disconnected, &silent, [&gone] { ++gone; });
            taken.append(line);
        });
        client().setServiceUrl(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(silent.serverPort())));
        client().setLoginTimeoutMs(300);
        std::optional<ECError> outcome;
        client().login(loginInfo(), [&outcome](const ECError& error) { outcome = error; });
        QVERIFY(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
        QCOMPARE(outcome->errorCode, ECDevice::ErrorLoginTimedOut);
        QVERIFY(!taken.isEmpty());
        // Given up, the client closes its line: the service sees it go.
        QTRY_COMPARE(gone, taken.size());
        // The accepted sockets are deleted by the test before the server leaves scope.
        qDeleteAll(taken);
    }

    void login_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("token");
        // injected is 0 when the service should judge the credentials itself. Otherwise the
        // service answers the login with that code, and the same code is expected back.
        QTest::addColumn<int>("injected");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("states");

        const QStringList accepted{QStringLiteral("state:1"), QStringLiteral("state:0")};
        const QStringList refused{QStringLiteral("state:1"), QStringLiteral("state:2")};
        QTest::newRow("accepted") << kPassword << kAppKey << kAppToken << 0 << 200 << accepted;
        QTest::newRow("wrong password") << QStringLiteral("guess") << kAppKey << kAppToken << 0
                                        << MessageService::LoginRefused << refused;
        QTest::newRow("wrong application key")
            << kPassword << QStringLiteral("00000000000000000000000000000000") << kAppToken << 0
            << MessageService::AppRefused << refused;
        QTest::newRow("wrong application token")
            << kPassword << kAppKey << QStringLiteral("11111111111111111111111111111111") << 0
            << MessageService::AppRefused << refused;
        // The credentials are all correct here, so the refusal comes only from the injected error,
        // and its code must reach both the completion and the failed state.
        QTest::newRow("service error 170001")
            << kPassword << kAppKey << kAppToken << 170001 << 170001 << refused;
    }

    void login() {
        QFETCH(QString, password);
        QFETCH(QString, key);
        QFETCH(QString, token);
        QFETCH(int, injected);
        QFETCH(int, code);
        QFETCH(QStringList, states);
        if (injected)
            m_service->injectError(MessageService::Operation::Login, injected,
                                   QStringLiteral("服务暂不可用"));
        g_log.clear();
        // The log is captured from before the login call, so lines the client writes while
        // connecting are checked too.
        qInstallMessageHandler(captureLog);

        std::optional<ECError> outcome;
        // The completion must run exactly once and never inside login(). completions catches a
        // second call, and inCall catches a synchronous one.
        int completions = 0;
        bool inCall = true;
        bool calledInside = false;
        client().login(loginInfo(password, key, token), [&](const ECError& error) {
            calledInside = calledInside || inCall;
            outcome = error;
            ++completions;
        });
        inCall = false;
        QVERIFY(!calledInside);
        QVERIFY(m_delegate->events.isEmpty()); // not even "connecting" inside the call
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(outcome->errorCode, code);
        // Checked with a retry because the state callbacks may still be arriving after the
        // completion.
        QTRY_COMPARE(m_delegate->states(), states);
        QCOMPARE(completions, 1);
        if (code == 200) {
            QCOMPARE(client().connectState(), ECConnectState::Success);
            QCOMPARE(client().account(), kPatient);
            QCOMPARE(m_service->loginCount(kPatient), 1);
        } else {
            QVERIFY(!outcome->errorDescription.isEmpty());
            // The last recorded state error must carry the same code as the completion.
            QCOMPARE(m_delegate->stateErrors.last().errorCode, code);
            QCOMPARE(client().connectState(), ECConnectState::Failed);
            QVERIFY(!m_service->isOnline(kPatient));
        }
        // Neither the chat password nor the application key or token is ever logged.
        for (const QString& line : std::as_const(g_log)) {
            // In the accepted row the password is the real kPassword, so a correct sign-in is
            // checked for leaks too.
            QVERIFY2(!line.contains(password) && !line.contains(key) && !line.contains(token),
                     qPrintable(line));
        }
    }

    // The account number says whose chat it is: it reaches the log only with the personal-data category on.
    void theAccountNumberIsLoggedOnlyWhenTurnedOn_data() {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("personal");
        // The middle row shows that turning on every info line is not enough. Only the
        // personal-data category lets the account number through.
        QTest::newRow("default rules") << QString() << false;
        QTest::newRow("every info line on") << "*.info=true" << false;
        QTest::newRow("personal data on") << "mdv.personal.debug=true" << true;
    }
    void theAccountNumberIsLoggedOnlyWhenTurnedOn() {
        QFETCH(QString, rules);
        QFETCH(bool, personal);
        g_log.clear();
        // The rules and the handler are set just around signIn(), so only sign-in lines are
        // captured. Both are undone before the QVERIFY, because a failing QVERIFY returns early
        // and would leave them in place.
        QLoggingCategory::setFilterRules(rules);
        qInstallMessageHandler(captureLog);
        const bool signedIn = signIn();
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(signedIn);
        const QString all = g_log.join(QLatin1Char('\n'));
        // The "signed in" line must appear in every row, so the missing account number cannot come
        // from nothing being logged at all.
        QVERIFY2(all.contains(QStringLiteral("signed in")), qPrintable(all));
        QVERIFY2(all.contains(kPatient) == personal, qPrintable(all));
    }

    void loginWhileServiceIsDownConnectsWhenItComes() {
        const quint16 port = m_service->port();
        m_service->close();
        std::optional<ECError> outcome;
        client().login(loginInfo(), [&](const ECError& error) { outcome = error; });
        QTRY_VERIFY(outcome.has_value());
        // A login against a closed port fails at once with ErrorServiceUnreachable, but the client
        // keeps trying. After the service listens again on the same port, the state moves to 0
        // without a second login call.
        QCOMPARE(outcome->errorCode, ECDevice::ErrorServiceUnreachable);
        QCOMPARE(m_delegate->states(), (QStringList{"state:1", "state:2"}));

        QVERIFY(m_service->listen(port));
        QTRY_COMPARE(m_delegate->states(), (QStringList{"state:1", "state:2", "state:0"}));
        QVERIFY(m_service->isOnline(kPatient));
    }

    void sendText() {
        QVERIFY(signIn());
        // Has no timestamp set; sendMessage stamps it from the test environment's fixed
        // defaultNow, in milliseconds since the epoch, as checked below.
        ECMessage message(kDoctor, std::make_shared<ECTextMessageBody>(QStringLiteral("医生您好，血压偏高")));
        message.userData = QStringLiteral("sarvimtel");
        std::optional<std::pair<ECError, ECMessage>> result;
        // sendMessage writes the id, Sending state, session, sender and timestamp straight into
        // the caller's message before it returns. The completion later reports SendSuccess with
        // the same id and a server time.
        const QString id =
            client().sendMessage(message, nullptr, [&](const ECError& error, const ECMessage& sent) {
                result = std::make_pair(error, sent);
            });
        // The id and the sending state are there at once; the outcome comes later.
        QVERIFY(!id.isEmpty());
        QCOMPARE(message.messageId, id);
        QCOMPARE(message.messageState, ECMessageState::Sending);
        QCOMPARE(message.sessionId, kDoctor);
        QCOMPARE(message.from, kPatient);
        QCOMPARE(message.timestamp,
                 QString::number(testsupport::TestEnvironment::defaultNow().toMSecsSinceEpoch()));
        QVERIFY(!result.has_value());

        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->first.errorCode, 200);
        QCOMPARE(result->second.messageId, id);
        QCOMPARE(result->second.messageState, ECMessageState::SendSuccess);
        QVERIFY(!result->second.bodyAs<ECTextMessageBody>()->serverTime.isEmpty());

        // The service keeps each frame it received. userData and the text must pass through
        // unchanged.
        const QList<QJsonObject> received = m_service->messagesTo(kDoctor);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].value("id").toString(), id);
        QCOMPARE(received[0].value("from").toString(), kPatient);
        QCOMPARE(received[0].value("userData").toString(), QStringLiteral("sarvimtel"));
        QCOMPARE(received[0].value("body").toObject().value("text").toString(),
                 QStringLiteral("医生您好，血压偏高"));
    }

    void sendRefused_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        // The rows with an empty description check that the description is passed through as the
        // service gave it, even when it is empty.
        QTest::newRow("muted 580010") << 580010 << QString();
        QTest::newRow("muted 560073") << 560073 << QString();
        QTest::newRow("refused 170001") << 170001 << QStringLiteral("消息内容包含敏感词");
    }

    void sendRefused() {
        QFETCH(int, code);
        QFETCH(QString, description);
        QVERIFY(signIn());
        // The injected error applies to a single send: the message is marked SendFail, nothing
        // reaches the doctor, and the next send below succeeds.
        m_service->injectError(MessageService::Operation::Send, code, description);
        ECMessage message(kDoctor, std::make_shared<ECTextMessageBody>(QStringLiteral("在吗")));
        const auto [error, sent] = sendAndWait(message);
        QCOMPARE(error.errorCode, code);
        QCOMPARE(error.errorDescription, description);
        QCOMPARE(sent.messageState, ECMessageState::SendFail);
        QCOMPARE(sent.messageId, message.messageId);
        QVERIFY(m_service->messagesTo(kDoctor).isEmpty());

        // Only that one send was refused.
        ECMessage next(kDoctor, std::make_shared<ECTextMessageBody>(QStringLiteral("在吗？")));
        QCOMPARE(sendAndWait(next).first.errorCode, 200);
    }

    void sendWithoutConnectionFailsClearly() {
        // With no sign-in yet, the send fails with ErrorNotConnected and a non-empty description
        // instead of being queued.
        ECMessage beforeLogin(kDoctor, std::make_shared<ECTextMessageBody>(QStringLiteral("早")));
        const auto [error, sent] = sendAndWait(beforeLogin);
        QCOMPARE(error.errorCode, ECDevice::ErrorNotConnected);
        QVERIFY(!error.errorDescription.isEmpty());
        QCOMPARE(sent.messageState, ECMessageState::SendFail);

        QVERIFY(signIn());
        const quint16 port = m_service->port();
        m_service->close();
        // The test waits for state 2 before sending, so the second send meets a client that
        // already knows the line is down.
        QTRY_COMPARE(m_delegate->states().last(), QStringLiteral("state:2"));
        ECMessage whileDown(kDoctor, std::make_shared<ECTextMessageBody>(QStringLiteral("还在吗")));
        const auto [downError, downSent] = sendAndWait(whileDown);
        QCOMPARE(downError.errorCode, ECDevice::ErrorNotConnected);
        QCOMPARE(downSent.messageState, ECMessageState::SendFail);

        QVERIFY(m_service->listen(port));
        QTRY_COMPARE(m_delegate->states().last(), QStringLiteral("state:0"));
        // After the reconnect, neither failed send has reached the service, so a failed send is
        // not retried by itself.
        QVERIFY(m_service->messagesTo(kDoctor).isEmpty());
    }

    void deskMessagesBothWays() {
        QVERIFY(signIn());
        ECMessage question(kDesk, std::make_shared<ECTextMessageBody>(QStringLiteral("如何绑定血压计")));
        // Messages to the desk go through sendToDeskMessage (desk = true).
        QCOMPARE(sendAndWait(question, true).first.errorCode, 200);
        QCOMPARE(m_service->messagesTo(kDesk).size(), 1);

        // Incoming text from the desk account arrives through onReceiveDeskMessage and the
        // doctor's through onReceiveMessage, in the order the service sent them.
        m_service->sendText(kDesk, kPatient, QStringLiteral("请在设备页扫码"));
        m_service->sendText(kDoctor, kPatient, QStringLiteral("按时服药"));
        QTRY_COMPARE(m_delegate->messages.size(), 2);
        QCOMPARE(m_delegate->events.mid(m_delegate->events.size() - 2),
                 (QStringList{"desk:请在设备页扫码", "message:按时服药"}));
        QCOMPARE(m_delegate->messages[0].sessionId, kDesk);
        QCOMPARE(m_delegate->messages[1].from, kDoctor);
        QCOMPARE(m_delegate->messages[1].sessionId, kDoctor);
        QCOMPARE(m_delegate->messages[1].messageState, ECMessageState::Receive);
    }

    void attachmentsBothWays() {
        QVERIFY(signIn());
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QDir().mkpath(folder);
        const QString localFile = folder + QStringLiteral("/化验单.jpg");
        QFile file(localFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The size 18 covers the two escaped bytes plus the 16 characters of " fake jpeg bytes".
        file.write(QByteArray("\xFF\xD8 fake jpeg bytes", 18));
        file.close();

        // Up: the file reaches the service's store and the doctor gets its address.
        ECMessage photo(kDoctor,
                        std::make_shared<ECImageMessageBody>(localFile, QStringLiteral("化验单.jpg")));
        // The upload replaces remotePath with a loopback http URL that ends in the original file
        // name. The service's store holds the same bytes, and the frame sent to the doctor carries
        // that URL as remoteUrl.
        const auto [error, sent] = sendAndWait(photo);
        QCOMPARE(error.errorCode, 200);
        const QString url = sent.bodyAs<ECImageMessageBody>()->remotePath;
        QVERIFY(url.startsWith(QStringLiteral("http://127.0.0.1:")));
        QCOMPARE(QUrl(url).fileName(), QStringLiteral("化验单.jpg"));
        QCOMPARE(m_service->storedFile(url), QByteArray("\xFF\xD8 fake jpeg bytes", 18));
        QCOMPARE(
            m_service->messagesTo(kDoctor).value(0).value("body").toObject().value("remoteUrl").toString(),
            url);

        // A file body without its file is refused before anything is sent.
        ECMessage missing(kDoctor, std::make_shared<ECFileMessageBody>(folder + QStringLiteral("/gone.pdf"),
                                                                       QStringLiteral("gone.pdf")));
        // The missing file is caught before any frame goes out, so the doctor still has only the
        // one photo message.
        QCOMPARE(sendAndWait(missing).first.errorCode, ECDevice::ErrorAttachmentMissing);
        QCOMPARE(m_service->messagesTo(kDoctor).size(), 1);

        // Down: a received attachment is written where the body says; a vanished one fails.
        const QString stored = m_service->storeFile(QStringLiteral("abc.jpg"), QByteArray("picture"));
        ECMessage received(kPatient, std::make_shared<ECImageMessageBody>());
        received.messageId = QStringLiteral("m-1");
        auto* body = received.bodyAs<ECImageMessageBody>();
        body->remotePath = stored;
        body->localPath = folder + QStringLiteral("/in/abc.jpg");
        std::optional<std::pair<ECError, ECMessage>> download;
        client().downloadMediaMessage(received, nullptr, [&](const ECError& e, const ECMessage& m) {
            download = std::make_pair(e, m);
        });
        // Like sends, the download completion never runs inside the call.
        QVERIFY(!download.has_value());
        QTRY_VERIFY(download.has_value());
        QCOMPARE(download->first.errorCode, 200);
        QCOMPARE(download->second.bodyAs<ECImageMessageBody>()->mediaDownloadStatus,
                 ECMediaDownloadStatus::Success);
        QFile written(body->localPath);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("picture"));

        // Once the stored file is removed, the next download reports ErrorTransferFailed and a
        // Failure status, and leaves no file at the new local path.
        m_service->removeStoredFile(stored);
        download.reset();
        body->localPath = folder + QStringLiteral("/in/again.jpg");
        client().downloadMediaMessage(received, nullptr, [&](const ECError& e, const ECMessage& m) {
            download = std::make_pair(e, m);
        });
        QTRY_VERIFY(download.has_value());
        QCOMPARE(download->first.errorCode, ECDevice::ErrorTransferFailed);
        QCOMPARE(download->second.bodyAs<ECImageMessageBody>()->mediaDownloadStatus,
                 ECMediaDownloadStatus::Failure);
        QVERIFY(!QFile::exists(body->localPath));
    }

    void offlineDelivery_data() {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<QStringList>("delivered");
        QTest::newRow("all (the client's default)") << -1 << QStringList{"一", "二", "三"};
        QTest::newRow("the newest two") << 2 << QStringList{"二", "三"};
    }

    void offlineDelivery() {
        QFETCH(int, wanted);
        QFETCH(QStringList, delivered);
        // Only the spacing matters here: the three messages are one minute (60000 ms) apart, in
        // sending order.
        const qint64 base = 1796000000000;
        m_service->sendText(kDoctor, kPatient, QStringLiteral("一"), base);
        m_service->sendText(kDoctor, kPatient, QStringLiteral("二"), base + 60000);
        m_service->sendText(kDoctor, kPatient, QStringLiteral("三"), base + 120000);
        m_delegate->wanted = wanted;

        QVERIFY(signIn());
        QTRY_COMPARE(m_delegate->events.last(), QStringLiteral("end"));
        // The expected order is connecting, connected, a count of 3, the question for how many to
        // take, the delivered messages oldest first, and then the end.
        QStringList expected{"state:1", "state:0", "count:3", "wanted"};
        for (const QString& text : delivered)
            expected << QStringLiteral("offline:") + text;
        expected << QStringLiteral("end");
        QCOMPARE(m_delegate->events, expected);
        // Each keeps the time it was sent with.
        for (int i = 0; i < delivered.size(); ++i) {
            // This maps delivery position to sending position. With two delivered, i = 0 gives 3 -
            // 2 + 0 = 1, the second message at base + 60000. With all three, i = 0 gives 0.
            const int sentIndex = 3 - delivered.size() + i;
            QCOMPARE(m_delegate->messages[i].timestamp, QString::number(base + 60000 * sentIndex));
            QCOMPARE(m_delegate->messages[i].sessionId, kDoctor);
        }
        // The offline queue ends up empty even when only the newest two were asked for.
        QTRY_COMPARE(m_service->offlineCount(kPatient), 0);

        // Messages sent once online come live, after the offline ones.
        m_service->sendText(kDoctor, kPatient, QStringLiteral("四"));
        QTRY_COMPARE(m_delegate->events.last(), QStringLiteral("message:四"));
    }

    void loginWithoutOfflineMessagesAsksNothing() {
        QVERIFY(signIn());
        QTRY_VERIFY(m_delegate->events.contains(QStringLiteral("count:0")));
        m_service->sendText(kDoctor, kPatient, QStringLiteral("你好"));
        QTRY_COMPARE(m_delegate->events.last(), QStringLiteral("message:你好"));
        // With a count of 0, the client neither asks how many to take nor reports an end.
        QCOMPARE(m_delegate->events, (QStringList{"state:1", "state:0", "count:0", "message:你好"}));
    }

    void droppedConnectionLosesNothing() {
        QVERIFY(signIn());
        QTRY_VERIFY(m_delegate->events.contains(QStringLiteral("count:0")));
        // Events from the first sign-in are cleared, so the state list below holds only the drop
        // and the reconnect.
        m_delegate->events.clear();
        m_delegate->stateErrors.clear();

        // One message is on its way when the line drops, one is sent while it is down.
        m_service->sendText(kDoctor, kPatient, QStringLiteral("路上的"));
        m_service->dropConnections();
        m_service->sendText(kDoctor, kPatient, QStringLiteral("断线时的"));

        QTRY_COMPARE(m_delegate->texts(), (QStringList{"路上的", "断线时的"}));
        QCOMPARE(m_delegate->states(), (QStringList{"state:2", "state:0"}));
        // Each message must arrive exactly once, whether or not it was delivered before the drop.
        // The first state error must report ErrorConnectionLost.
        QCOMPARE(m_delegate->stateErrors.first().errorCode, ECDevice::ErrorConnectionLost);
        QTRY_COMPARE(m_service->offlineCount(kPatient), 0);
        QCOMPARE(m_delegate->texts().size(), 2); // nothing twice
    }

    // A message the delegate could not keep is not acknowledged: the service holds it and hands it out
    // again at the next connection, where the client passes it on instead of taking it for a repeat.
    void aMessageNotKeptComesAgainAtTheNextConnection() {
        QVERIFY(signIn());
        QTRY_VERIFY(m_delegate->events.contains(QStringLiteral("count:0")));
        m_delegate->keep = false;
        m_service->sendText(kDoctor, kPatient, QStringLiteral("没存下"));
        QTRY_COMPARE(m_delegate->texts(), QStringList{QStringLiteral("没存下")});
        // A request answered after it shows that every frame sent before has reached the service.
        std::optional<ECError> answered;
        client().getPersonInfo([&](const ECError& error, const ECPersonInfo&) { answered = error; });
        QTRY_VERIFY(answered.has_value());
        QCOMPARE(m_service->offlineCount(kPatient), 1);

        m_delegate->keep = true;
        m_service->dropConnections();
        QTRY_COMPARE(m_delegate->texts(), (QStringList{"没存下", "没存下"}));
        QTRY_COMPARE(m_service->offlineCount(kPatient), 0);
        // The second delivery carries the same message id, and the client passes it to the
        // delegate again instead of dropping it as a duplicate.
        QCOMPARE(m_delegate->messages.first().messageId, m_delegate->messages.last().messageId);
    }

    // A group notice is kept by the service like a message until the client acknowledges it, and the client
    // acknowledges only what its delegate kept.
    void aNoticeNotKeptComesAgainAtTheNextConnection() {
        QVERIFY(signIn());
        QTRY_VERIFY(m_delegate->events.contains(QStringLiteral("count:0")));
        m_delegate->keep = false;
        m_service->sendGroupNotice(kPatient, QJsonObject{{"type", 1}, {"groupId", "g80001"}, {"sender", "10089"}});
        QTRY_VERIFY(m_delegate->events.contains(QStringLiteral("notice:g80001")));
        std::optional<ECError> answered;
        client().getPersonInfo([&](const ECError& error, const ECPersonInfo&) { answered = error; });
        QTRY_VERIFY(answered.has_value());
        // As with messages, a notice the delegate did not keep stays with the service until the
        // client acknowledges it.
        QCOMPARE(m_service->noticeCount(kPatient), 1);

        m_delegate->keep = true;
        m_service->dropConnections();
        QTRY_COMPARE(m_delegate->events.filter(QStringLiteral("notice:")).size(), 2);
        QTRY_COMPARE(m_service->noticeCount(kPatient), 0);
        // Once keep is true again, a new notice is acknowledged as soon as it arrives, so the
        // service's count goes back to 0.
        m_service->sendGroupNotice(kPatient, QJsonObject{{"type", 3}, {"groupId", "g80002"}, {"sender", "10089"}});
        QTRY_VERIFY(m_delegate->events.contains(QStringLiteral("notice:g80002")));
        QTRY_COMPARE(m_service->noticeCount(kPatient), 0);
    }

    // A service that takes frames and answers nothing: every send and request ends at the network time limit,
    // a send as failed. (The limit is shortened after the login, so the connection's own check keeps its
    // long interval and cannot end the calls first.)
    void callsEndAtTheTimeLimit_data() {
        QTest::addColumn<QString>("call");
        QTest::newRow("send") << "send";
        QTest::newRow("desk send") << "desk";
        QTest::newRow("consultation") << "consult";
        QTest::newRow("group detail") << "group";
        QTest::newRow("person info") << "person";
    }
    void callsEndAtTheTimeLimit() {
        QFETCH(QString, call);
        QVERIFY(signIn());
        QTRY_VERIFY(m_delegate->events.contains(QStringLiteral("count:0")));
        NetworkTransfer::setTimeLimitMs(400);
        // When frozen, the service takes frames and sends nothing back, so each call can end only
        // through the client's time limit.
        m_service->setFrozen(true);

        std::optional<ECError> outcome;
        // Starts at Sending, so only a send completion changes it. The check below applies to the
        // two send rows only.
        ECMessageState state = ECMessageState::Sending;
        const auto sent = [&](const ECError& error, const ECMessage& message) {
            outcome = error;
            state = message.messageState;
        };
        const auto answered = [&](const ECError& error) { outcome = error; };
        if (call == QLatin1String("send") || call == QLatin1String("desk")) {
            ECMessage message(call == QLatin1String("desk") ? kDesk : kDoctor,
                              std::make_shared<ECTextMessageBody>(QStringLiteral("在吗")));
            if (call == QLatin1String("desk"))
                client().sendToDeskMessage(message, nullptr, sent);
            else
                client().sendMessage(message, nullptr, sent);
        } else if (call == QLatin1String("consult")) {
            client().startConsultationWithAgent(kDesk, answered);
        } else if (call == QLatin1String("group")) {
            client().getGroupDetail(QStringLiteral("g80001"),
                                    [&](const ECError& error, const ECGroup&) { answered(error); });
        } else {
            client().getPersonInfo([&](const ECError& error, const ECPersonInfo&) { answered(error); });
        }
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(outcome->errorCode, ECDevice::ErrorTimedOut);
        if (call == QLatin1String("send") || call == QLatin1String("desk"))
            QCOMPARE(state, ECMessageState::SendFail);
        // The consultation row must not have reached the frozen service's record either.
        QVERIFY(m_service->consultations().isEmpty());
    }

    // A connection that stays up but carries nothing any more is noticed and given up like a dropped one;
    // once the service answers again the client is signed in anew.
    void aSilentConnectionIsGivenUpAndReconnected() {
        // Short enough to see the silence soon, long enough that a busy machine answers every ping within it.
        NetworkTransfer::setTimeLimitMs(2000);
        QVERIFY(signIn());
        QTRY_VERIFY(m_delegate->events.contains(QStringLiteral("count:0")));
        m_delegate->events.clear();
        m_delegate->stateErrors.clear();

        m_service->setFrozen(true);
        // The 30-second bound gives the client time to notice that pings go unanswered. Only state
        // 2 may appear in that time.
        QTRY_COMPARE_WITH_TIMEOUT(m_delegate->states(), QStringList{QStringLiteral("state:2")}, 30000);
        QCOMPARE(m_delegate->lastStateError().errorCode, ECDevice::ErrorConnectionLost);
        QCOMPARE(client().connectState(), ECConnectState::Failed);

        m_service->setFrozen(false);
        m_service->sendText(kDoctor, kPatient, QStringLiteral("恢复后收到"));
        QTRY_COMPARE_WITH_TIMEOUT(m_delegate->texts(), QStringList{QStringLiteral("恢复后收到")}, 30000);
        QCOMPARE(m_delegate->states(), (QStringList{"state:2", "state:0"}));
        QCOMPARE(client().connectState(), ECConnectState::Success);
        // The recovery is a new sign-in on a new connection, so the service counts two logins for
        // the patient.
        QCOMPARE(m_service->loginCount(kPatient), 2);
    }

    // Counts and versions are unsigned: whatever number the service writes is clamped into range before
    // it is converted (an out-of-range conversion is undefined and halts the sanitizer build).
    void numbersFromTheServiceAreClamped_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<qulonglong>("read");
        const qulonglong max = std::numeric_limits<quint64>::max();
        // Values at or above 2^64 read as the largest quint64, negatives read as 0, fractions are
        // truncated (3.75 gives 3), and anything that is not a number reads as 0.
        QTest::newRow("1e20") << QStringLiteral("1e20") << max;
        QTest::newRow("2^64") << QStringLiteral("18446744073709551616") << max;
        // This is 2^64 - 2048, the largest double below 2^64. It fits in quint64, so it must be
        // read exactly, not clamped.
        QTest::newRow("largest double below 2^64")
            << QStringLiteral("18446744073709549568") << Q_UINT64_C(18446744073709549568);
        QTest::newRow("1e308") << QStringLiteral("1e308") << max;
        QTest::newRow("-1") << QStringLiteral("-1") << 0ull;
        QTest::newRow("-1e300") << QStringLiteral("-1e300") << 0ull;
        QTest::newRow("fraction") << QStringLiteral("3.75") << 3ull;
        QTest::newRow("NaN as a text") << QStringLiteral("\"NaN\"") << 0ull;
        QTest::newRow("null") << QStringLiteral("null") << 0ull;
        QTest::newRow("true") << QStringLiteral("true") << 0ull;
    }

    void numbersFromTheServiceAreClamped() {
        QFETCH(QString, written);
        QFETCH(qulonglong, read);
        QVERIFY(signIn());
        QTRY_VERIFY(m_delegate->events.contains(QStringLiteral("count:0")));
        m_delegate->events.clear();
        // The number's text is spliced into the JSON unquoted, so the client's parser sees it
        // exactly as written. The person version is sent before the offline count, and the
        // expected events keep that order.
        QVERIFY(m_service->sendRawFrame(
            kPatient, QStringLiteral("{\"op\":\"personVersion\",\"version\":%1}").arg(written)));
        QVERIFY(m_service->sendRawFrame(
            kPatient, QStringLiteral("{\"op\":\"offlineCount\",\"count\":%1}").arg(written)));
        QTRY_VERIFY(m_delegate->events.contains(QStringLiteral("count:%1").arg(read)));
        QStringList expected{QStringLiteral("person:%1").arg(read), QStringLiteral("count:%1").arg(read)};
        // A count that clamps to 0 must not lead the client to ask how many offline messages to
        // take.
        if (read != 0)
            expected << QStringLiteral("wanted");
        QCOMPARE(m_delegate->events, expected);

        // The person info's version is read the same way.
        bool isNumber = false;
        const double number = written.toDouble(&isNumber);
        if (isNumber) {
            m_service->setPersonInfo(kPatient, QJsonObject{{"version", number}});
            std::optional<ECPersonInfo> info;
            client().getPersonInfo([&](const ECError&, const ECPersonInfo& p) { info = p; });
            QTRY_VERIFY(info.has_value());
            QCOMPARE(qulonglong(info->dataVersion), read);
        }
    }

    void serviceGoesAwayAndComesBack() {
        QVERIFY(signIn());
        const quint16 port = m_service->port();
        m_service->close();
        // Closing the service drops the signed-in connection, and the client reports state 2 with
        // ErrorConnectionLost.
        QTRY_COMPARE(m_delegate->states().last(), QStringLiteral("state:2"));
        QCOMPARE(m_delegate->lastStateError().errorCode, ECDevice::ErrorConnectionLost);
        QCOMPARE(client().connectState(), ECConnectState::Failed);

        // Sent while the service is closed, so the message must be held and delivered after the
        // client reconnects by itself.
        m_service->sendText(kDoctor, kPatient, QStringLiteral("服务恢复后收到"));
        QVERIFY(m_service->listen(port));
        QTRY_COMPARE(m_delegate->texts(), QStringList{QStringLiteral("服务恢复后收到")});
        // The reconnect goes straight from 2 to 0 with no second "connecting" state, and the
        // service counts a second login.
        QCOMPARE(m_delegate->states(), (QStringList{"state:1", "state:0", "state:2", "state:0"}));
        QCOMPARE(client().connectState(), ECConnectState::Success);
        QCOMPARE(m_service->loginCount(kPatient), 2);
    }

    void requests() {
        QVERIFY(signIn());
        m_service->addGroup(QStringLiteral("g80001"), QStringLiteral("高血压随访群"), {kPatient, kDoctor});
        m_service->setPersonInfo(kPatient, QJsonObject{{"version", 4},
                                                       {"nickName", QStringLiteral("老王")},
                                                       {"sex", 1},
                                                       {"birth", "1956-03-02"},
                                                       {"sign", "坚持"}});

        std::optional<ECError> consult;
        // Only the desk account is accepted as an agent. The same request for the doctor below
        // fails with NoSuchAgent. Finishing with the desk empties the service's consultation list.
        client().startConsultationWithAgent(kDesk, [&](const ECError& e) { consult = e; });
        QTRY_VERIFY(consult.has_value());
        QCOMPARE(consult->errorCode, 200);
        QCOMPARE(m_service->consultations(), QList<QString>{kPatient});

        consult.reset();
        client().startConsultationWithAgent(kDoctor, [&](const ECError& e) { consult = e; });
        QTRY_VERIFY(consult.has_value());
        QCOMPARE(consult->errorCode, MessageService::NoSuchAgent);

        std::optional<ECError> finished;
        client().finishConsultationWithAgent(kDesk, [&](const ECError& e) { finished = e; });
        QTRY_VERIFY(finished.has_value());
        QCOMPARE(finished->errorCode, 200);
        QVERIFY(m_service->consultations().isEmpty());

        std::optional<std::pair<ECError, ECGroup>> group;
        client().getGroupDetail(QStringLiteral("g80001"), [&](const ECError& e, const ECGroup& g) {
            group = {e, g};
        });
        QTRY_VERIFY(group.has_value());
        QCOMPARE(group->first.errorCode, 200);
        QCOMPARE(group->second.name, QStringLiteral("高血压随访群"));
        QCOMPARE(group->second.groupId, QStringLiteral("g80001"));

        group.reset();
        // An unknown group gives NoSuchGroup and an ECGroup with an empty name.
        client().getGroupDetail(QStringLiteral("g404"), [&](const ECError& e, const ECGroup& g) {
            group = {e, g};
        });
        QTRY_VERIFY(group.has_value());
        QCOMPARE(group->first.errorCode, MessageService::NoSuchGroup);
        QVERIFY(group->second.name.isEmpty());

        std::optional<std::pair<ECError, ECPersonInfo>> person;
        client().getPersonInfo([&](const ECError& e, const ECPersonInfo& p) { person = {e, p}; });
        QTRY_VERIFY(person.has_value());
        QCOMPARE(person->first.errorCode, 200);
        QCOMPARE(person->second.dataVersion, quint64(4));
        QCOMPARE(person->second.nickName, QStringLiteral("老王"));
        QCOMPARE(person->second.sex, 1);

        // Calls are not part of this client; its voice rooms are kept in memory.
        QVERIFY(client().voipManager() == nullptr);
        QVERIFY(client().meetingManager() == &platform::ECMeetingManager::sharedInstance());
    }

    void serviceAddressFollowsTheServer_data() {
        QTest::addColumn<QString>("serverBase");
        QTest::addColumn<QString>("expected");
        // An http base maps to ws on the next port (8686 gives 8687). An https base maps to wss
        // with "/im" appended. An empty base gives an empty address.
        QTest::newRow("local demo") << "http://127.0.0.1:8686"
                                    << "ws://127.0.0.1:8687";
        QTest::newRow("deployment") << "https://api.medrova.cn"
                                    << "wss://api.medrova.cn/im";
        QTest::newRow("no server") << ""
                                   << "";
    }

    void serviceAddressFollowsTheServer() {
        QFETCH(QString, serverBase);
        QFETCH(QString, expected);
        QCOMPARE(ECDevice::serviceUrlFor(serverBase).toString(), expected);
        // The explicit URL is cleared, so serviceUrl() has to derive the address from the
        // server-base source. An MDV_IM_SERVER variable would take precedence, hence the check
        // around the comparison.
        client().setServiceUrl(QUrl());
        client().setServerBaseSource([serverBase] { return serverBase; });
        if (qEnvironmentVariableIsEmpty("MDV_IM_SERVER"))
            QCOMPARE(client().serviceUrl().toString(), expected);
        // The source is cleared so that later cases do not derive addresses from this row's server
        // base.
        client().setServerBaseSource(nullptr);
    }
};

QTEST_MAIN(MessagingClientTest)
#include "tst_messagingclient.moc"
