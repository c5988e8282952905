// The sending road: the patient sends texts and pictures to a doctor played by the loopback messaging
// service, a failed message is sent again, and received attachments are downloaded. The chat store, the
// completion notifications, the alerts and the sounds show the outcome.
#include "chat/Chat.h"
#include "chat/ChatEvents.h"
#include "chat/road/DeviceChatHelper.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/settings/DemoGlobalClass.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/AppSettings.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/SystemSound.h"
#include "platform/messaging/ECDevice.h"
#include "tests/chat/ChatSignIn.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/messaging/MessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QtTest>

#include <memory>
#include <optional>

using namespace platform;
using testserver::MessageService;
using testsupport::Ui;

namespace {

const QString kPatient = QStringLiteral("8001000100010001");
const QString kPassword = QStringLiteral("demo-voip-pass");
const QString kDoctor = QStringLiteral("8001000100020002");

// Builds a one-character string from a code point; 0x1F604 lies above 0xFFFF and becomes a
// surrogate pair.
QString cp(char32_t codePoint) {
    return QString::fromUcs4(&codePoint, 1);
}

IMMsgDBAccess& store() {
    return IMMsgDBAccess::sharedInstance();
}
DeviceChatHelper& road() {
    return DeviceChatHelper::sharedInstance();
}
ECDevice& client() {
    return ECDevice::sharedInstance();
}

// The completions posted by the road, in order.
class CompletionLog : public QObject {
public:
    struct Entry {
        QString name;
        ECError error;
        ECMessage message;
    };
    // Both completion names feed one list, so entries keep the order in which the two kinds of
    // notification arrive.
    CompletionLog() {
        for (const QString& name : {events::chatSendMessageCompletion(), events::chatDownloadMessageCompletion()}) {
            NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification& n) {
                entries.append({n.name, n.userInfo.value(QStringLiteral("kerrorkey")).value<ECError>(),
                                n.userInfo.value(QStringLiteral("kmessagekey")).value<ECMessage>()});
            });
        }
    }
    QList<Entry> entries;
};

// Only the doctor's session is searched; callers dereference the result, so the id must already be
// stored there.
std::optional<ECMessage> storedMessage(const QString& id) {
    for (const ECMessage& message : store().getAllMessageOfSessionId(kDoctor)) {
        if (message.messageId == id)
            return message;
    }
    return std::nullopt;
}

} // namespace

class SendingRoadTest : public QObject {
    Q_OBJECT

private:
    bool signIn() { return chattest::signIn(kPatient, kPassword); }

    std::unique_ptr<MessageService> m_service;
    std::unique_ptr<CompletionLog> m_log;

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }

    // The service must listen before its URL is handed to the client, and the log exists before
    // signing in, so no completion is missed.
    void init() {
        testsupport::TestEnvironment::resetCase();
        client().reset();
        SystemSound::clearPlayed();
        DemoGlobalClass::sharedInstance().setIsMessageSound(true);
        m_service = std::make_unique<MessageService>();
        m_service->setAppCredentials(AppSettings::instance().imAppKey(), AppSettings::instance().imAppToken());
        m_service->addAccount(kPatient, kPassword);
        m_service->setDeskAccount(DemoGlobalClass::deskAccount());
        QVERIFY(m_service->listen());
        client().setServiceUrl(QUrl(m_service->url()));
        DeviceDBHelper::sharedInstance().openDataBasePath(QStringLiteral("10001"));
        m_log = std::make_unique<CompletionLog>();
        QVERIFY(signIn());
    }

    // The client is reset before the service it talks to is destroyed; the empty path leaves the
    // chat database.
    void cleanup() {
        client().reset();
        DeviceDBHelper::sharedInstance().openDataBasePath(QString());
        m_log.reset();
        m_service.reset();
    }

    void textIsStoredSendingThenSent_data() {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<bool>("deskSend");
        QTest::newRow("a doctor") << kDoctor << false;
        // Sending to the desk account must set the deskSend flag the service receives; a doctor
        // send must not.
        QTest::newRow("the desk") << DemoGlobalClass::deskAccount() << true;
    }

    void textIsStoredSendingThenSent() {
        QFETCH(QString, receiver);
        QFETCH(bool, deskSend);
        // The text ends with code point 0xE415, and the service is expected to get 0x1F604 in its
        // place, so the road rewrites that character before sending.
        const ECMessage sent = road().sendTextMessage(QStringLiteral("血压 135/85") + cp(0xE415), receiver);
        QCOMPARE(sent.messageState, ECMessageState::Sending);
        QCOMPARE(sent.sessionId, receiver);
        // The timestamp is the test clock in milliseconds, which stays equal only while nothing
        // advances the clock between send and check.
        QCOMPARE(sent.timestamp, QString::number(Clock::now().toMSecsSinceEpoch()));
        // Stored at once, before the service answers, and read.
        const QList<ECMessage> rows = store().getAllMessageOfSessionId(receiver);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].messageState, ECMessageState::Sending);
        // A message the patient sent adds nothing to the session's unread count.
        QCOMPARE(DeviceDBHelper::sharedInstance().sessionOfId(receiver)->unreadCount, qint64(0));

        QVERIFY(m_service->waitForMessagesTo(receiver, 1));
        const QJsonObject received = m_service->messagesTo(receiver).first();
        QCOMPARE(received.value("userData").toString(), QStringLiteral("sarvimtel"));
        QCOMPARE(received.value("deskSend").toBool(), deskSend);
        QCOMPARE(received.value("body").toObject().value("text").toString(),
                 QStringLiteral("血压 135/85") + cp(0x1F604));

        // The completion arrives later than the send call, so QTRY polls until it has been logged.
        QTRY_COMPARE(m_log->entries.size(), 1);
        QCOMPARE(m_log->entries[0].name, events::chatSendMessageCompletion());
        QCOMPARE(m_log->entries[0].message.messageId, sent.messageId);
        QCOMPARE(store().getAllMessageOfSessionId(receiver).first().messageState, ECMessageState::SendSuccess);
        // A successful send plays exactly one sound, and only because message sound was switched
        // on in init.
        QCOMPARE(SystemSound::played(), QStringList{"sendmsgsuc"});
        QVERIFY(Ui::alerts().isEmpty());
    }

    void refusedSend_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("alert"); // empty: none
        // Two different mute codes lead to the same alert text.
        QTest::newRow("muted") << 580010 << "您已被禁言";
        QTest::newRow("muted, other code") << 560073 << "您已被禁言";
        QTest::newRow("refused with a reason") << 170001 << "对方已拒收";
        // This code leads to no alert at all, though the message is still stored as failed.
        QTest::newRow("other failure") << 171199 << "";
    }

    void refusedSend() {
        QFETCH(int, code);
        QFETCH(QString, alert);
        m_service->injectError(MessageService::Operation::Send, code, QStringLiteral("对方已拒收"));
        const ECMessage sent = road().sendTextMessage(QStringLiteral("今天头晕"), kDoctor);
        QTRY_COMPARE(m_log->entries.size(), 1);
        QCOMPARE(m_log->entries[0].error.errorCode, code);
        QCOMPARE(storedMessage(sent.messageId)->messageState, ECMessageState::SendFail);
        // A failed send plays no sound, whatever the code.
        QCOMPARE(SystemSound::played(), QStringList());
        if (alert.isEmpty()) {
            QVERIFY(Ui::alerts().isEmpty());
        } else {
            QCOMPARE(Ui::alerts().size(), 1);
            QCOMPARE(Ui::alerts().first()->message(), alert);
            QCOMPARE(Ui::alerts().first()->buttonTitles(), QStringList{"确定"});
        }
    }

    void soundOffPlaysNothing() {
        DemoGlobalClass::sharedInstance().setIsMessageSound(false);
        road().sendTextMessage(QStringLiteral("好的"), kDoctor);
        QTRY_COMPARE(m_log->entries.size(), 1);
        // The send succeeds with code 200, as in the other successful cases, yet with sound off
        // nothing plays.
        QCOMPARE(m_log->entries[0].error.errorCode, 200);
        QCOMPARE(SystemSound::played(), QStringList());
    }

    void failedMessageIsResent() {
        // The injected error hits only the first send; the resend below ends in SendSuccess.
        m_service->injectError(MessageService::Operation::Send, 171199);
        ECMessage message = road().sendTextMessage(QStringLiteral("明天复诊吗"), kDoctor);
        QTRY_COMPARE(m_log->entries.size(), 1);
        // The returned copy still says Sending, so the stored row is read back to get the failed
        // state.
        message = *storedMessage(message.messageId);
        QCOMPARE(message.messageState, ECMessageState::SendFail);
        const QString oldId = message.messageId;

        // Moving the clock 90 seconds makes the resend's timestamp differ from the failed one.
        Clock::advanceSeconds(90);
        // resendMessage changes the passed message in place, giving it a new id and the current
        // time.
        road().resendMessage(message);
        QVERIFY(message.messageId != oldId);
        QCOMPARE(message.timestamp, QString::number(Clock::now().toMSecsSinceEpoch()));
        QTRY_COMPARE(m_log->entries.size(), 2);
        QVERIFY(m_service->waitForMessagesTo(kDoctor, 1));

        // The same row: new id and time, the state of the new completion.
        const QList<ECMessage> rows = store().getAllMessageOfSessionId(kDoctor);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].messageId, message.messageId);
        QCOMPARE(rows[0].timestamp, message.timestamp);
        QCOMPARE(rows[0].messageState, ECMessageState::SendSuccess);
        // The session's date follows the resent message, as the integer form of its millisecond
        // timestamp.
        QCOMPARE(DeviceDBHelper::sharedInstance().sessionOfId(kDoctor)->dateTime, message.timestamp.toLongLong());
    }

    void pictureIsUploadedAndSent() {
        // The picture file is written into the attachments folder before sending, so the upload
        // has real bytes to read.
        const QString path = QDir(DeviceChatHelper::attachmentsFolder()).filePath(QStringLiteral("photo.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpeg bytes");
        file.close();
        const ECMessage sent = road().sendMediaMessage(
            std::make_shared<ECImageMessageBody>(path, QStringLiteral("photo.jpg")), kDoctor);
        QCOMPARE(sent.bodyType(), MessageBodyType::Image);
        QTRY_COMPARE(m_log->entries.size(), 1);
        QCOMPARE(m_log->entries[0].error.errorCode, 200);
        QVERIFY(m_service->waitForMessagesTo(kDoctor, 1));
        // The service gets the picture's remote address in the body, and the bytes stored under it
        // must match the file.
        const QString url = m_service->messagesTo(kDoctor).first().value("body").toObject().value("remoteUrl").toString();
        QCOMPARE(m_service->storedFile(url), QByteArray("jpeg bytes"));
    }

    void downloadWithARefusedNameFails() {
        // A doctor's attachment whose address ends in "..": nothing is written, the failure is stored.
        bool completed = false;
        // The body has no local path and the name "..", which the download must refuse.
        ECMessage message(kPatient, std::make_shared<ECImageMessageBody>(QString(), QStringLiteral("..")));
        message.messageId = QStringLiteral("m-1");
        message.sessionId = kDoctor;
        message.messageState = ECMessageState::Receive;
        message.timestamp = QString::number(Clock::now().toMSecsSinceEpoch());
        // The message is stored first so the failed download status has a row to be written into.
        QVERIFY(store().addMessage(message));
        road().downloadMediaMessage(message, [&](const ECError& error, const ECMessage& result) {
            completed = true;
            QVERIFY(!error.isSuccess());
            QCOMPARE(result.bodyAs<ECFileMessageBody>()->localPath, QString());
        });
        QVERIFY(!completed); // never inside the call
        QTRY_VERIFY(completed);
        // Besides the callback, exactly one download completion is posted.
        QCOMPARE(m_log->entries.size(), 1);
        QCOMPARE(m_log->entries[0].name, events::chatDownloadMessageCompletion());
        const ECMessage stored = *storedMessage(QStringLiteral("m-1"));
        QCOMPARE(stored.bodyAs<ECFileMessageBody>()->mediaDownloadStatus, ECMediaDownloadStatus::Failure);
    }
};

QTEST_MAIN(SendingRoadTest)
#include "tst_sendingroad.moc"
