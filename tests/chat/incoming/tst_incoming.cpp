// The incoming road: the patient signs in to the loopback messaging service as the login does, the test
// plays the doctor, and the chat store, the notifications and the sounds show what arrived. Covers
// messages while signed in, offline messages at login, group notices, attachments, dropped senders, the
// connection state through a service that goes away, refused logins, and the service's version notes.
#include "chat/Chat.h"
#include "chat/ChatEvents.h"
#include "chat/incoming/DeviceDelegateHelper.h"
#include "chat/road/DeviceChatHelper.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/settings/DemoGlobalClass.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/AppSettings.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/NotificationCenter.h"
#include "platform/SystemSound.h"
#include "platform/UserDefaults.h"
#include "platform/messaging/ECDevice.h"
#include "tests/support/TestEnvironment.h"
#include "testserver/messaging/MessageService.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>
#include <utility>

using namespace platform;
using testserver::MessageService;

namespace {

const QString kPatient = QStringLiteral("8001000100010001");
const QString kPassword = QStringLiteral("demo-voip-pass");
const QString kDoctor = QStringLiteral("8001000100020002");
const QString kGroup = QStringLiteral("g80001");

// Every chat notification, in the order posted.
class NotificationLog : public QObject {
public:
    // One posted notification: its name, its object and its userInfo map, taken as they were
    // posted.
    struct Entry {
        QString name;
        QVariant object;
        QVariantMap userInfo;
    };

    // Subscribes to all eight chat events with one handler that appends to entries. The log
    // therefore keeps the order in which events of different kinds were posted.
    NotificationLog() {
        for (const QString& name :
             {events::chatConnected(), events::chatMessageChanged(), events::chatHaveHistoryMessage(),
              events::chatHistoryMessageCompletion(), events::chatReceivedGroupNotice(),
              events::chatDownloadMessageCompletion(), events::chatNeedInputName(), events::chatNetworkChanged()}) {
            NotificationCenter::defaultCenter().addObserver(
                this, name, [this](const Notification& n) {
                    entries.append({n.name, n.object, n.userInfo});
                });
        }
    }

    QList<Entry> named(const QString& name) const {
        QList<Entry> list;
        for (const Entry& entry : entries) {
            if (entry.name == name)
                list.append(entry);
        }
        return list;
    }
    int count(const QString& name) const { return int(named(name).size()); }
    // Returns the first index at or after from whose name matches, or -1 if there is none. Cases
    // use it to check that one event came before another.
    int indexOf(const QString& name, int from = 0) const {
        for (int i = from; i < entries.size(); ++i) {
            if (entries[i].name == name)
                return i;
        }
        return -1;
    }
    // Error codes of all chatConnected notifications, in order. A successful sign-in gives 100
    // then 200, and a lost line adds ErrorConnectionLost.
    QList<int> connectionCodes() const {
        QList<int> codes;
        for (const Entry& entry : named(events::chatConnected()))
            codes << entry.object.value<ECError>().errorCode;
        return codes;
    }

    QList<Entry> entries;
};

IMMsgDBAccess& store() {
    return IMMsgDBAccess::sharedInstance();
}
DeviceDelegateHelper& incoming() {
    return DeviceDelegateHelper::sharedInstance();
}
ECDevice& client() {
    return ECDevice::sharedInstance();
}
DemoGlobalClass& settings() {
    return DemoGlobalClass::sharedInstance();
}

qint64 nowMs() {
    return Clock::now().toMSecsSinceEpoch();
}

// Log lines written while a case runs, passed on to the test's own handler.
QStringList g_log;
// Holds the handler that captureLog replaced. cleanup puts it back and nulls it, so later cases
// don't forward to a stale handler.
QtMessageHandler g_previousHandler = nullptr;
// Keeps every message text in g_log so a case can count log lines. It still forwards each message,
// so test output stays complete.
void captureLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_log << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Returns the text of a text message, or a null string when the body is of another kind or
// missing.
QString textOf(const ECMessage& message) {
    const auto* text = message.bodyAs<ECTextMessageBody>();
    return text ? text->text : QString();
}

} // namespace

class IncomingTest : public QObject {
    Q_OBJECT

private:
    // The login's chat sign-in: the delegate first, then the login record of the current user.
    bool signIn(const QString& password = kPassword) {
        // The delegate is set before login so that everything the login brings reaches incoming():
        // connection notices, offline messages and notices.
        client().setDelegate(&incoming());
        ECLoginInfo info;
        info.username = kPatient;
        info.userPassword = password;
        info.appKey = AppSettings::instance().imAppKey();
        info.appToken = AppSettings::instance().imAppToken();
        std::optional<ECError> outcome;
        client().login(info, [&outcome](const ECError& error) { outcome = error; });
        // Waits at most 5 s for the login callback. The result is false on timeout or on any error
        // outcome.
        return QTest::qWaitFor([&] { return outcome.has_value(); }, 5000) && outcome->isSuccess();
    }

    // Everything sent before this has been handled once this doctor's message is announced.
    bool settle() {
        // Sends one message from a third sender and waits until it is announced. Since the service
        // delivers in order, everything queued earlier has then been handled. That sender gets a
        // session of its own, which cases must allow for.
        const int before = m_log->count(events::chatMessageChanged());
        m_service->sendText(QStringLiteral("8001000100099999"), kPatient, QStringLiteral("同步"));
        return QTest::qWaitFor(
            [&] { return m_log->count(events::chatMessageChanged()) > before; }, 5000);
    }

    std::unique_ptr<MessageService> m_service;
    std::unique_ptr<NotificationLog> m_log;

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }

    void init() {
        // Resets the shared client, session id, flags and played sounds, so no case sees what an
        // earlier case left behind.
        testsupport::TestEnvironment::resetCase();
        client().reset();
        incoming().setSessionId(QString());
        settings().setIsNeedUpdate(false);
        settings().setIsNeedSetData(false);
        SystemSound::clearPlayed();

        m_service = std::make_unique<MessageService>();
        m_service->setAppCredentials(AppSettings::instance().imAppKey(),
                                     AppSettings::instance().imAppToken());
        m_service->addAccount(kPatient, kPassword);
        m_service->addGroup(kGroup, QStringLiteral("高血压随访群"), {kPatient, kDoctor});
        // listen() with no argument picks a port. serviceGoesAwayNothingLost reads that port and
        // listens on it again.
        QVERIFY(m_service->listen());
        client().setServiceUrl(QUrl(m_service->url()));

        // Opens the store for user 10001 before the log is created. The case's own notifications
        // then start from an empty log.
        DeviceDBHelper::sharedInstance().openDataBasePath(QStringLiteral("10001"));
        m_log = std::make_unique<NotificationLog>();
    }

    void cleanup() {
        // Restores the earlier message handler only if a case installed captureLog.
        if (g_previousHandler)
            qInstallMessageHandler(std::exchange(g_previousHandler, nullptr));
        client().reset();
        // An empty path closes the store, so a case can start by removing or replacing the
        // database file.
        DeviceDBHelper::sharedInstance().openDataBasePath(QString());
        incoming().setSessionId(QString());
        m_log.reset();
        m_service.reset();
    }

    void messageWhileSignedIn_data() {
        QTest::addColumn<QString>("openSession");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("shake");
        QTest::addColumn<int>("unread");
        QTest::addColumn<QStringList>("played");

        // When a message arrives with no chat of its own open, both the receive sound and the
        // vibration play.
        const QStringList both{QStringLiteral("receive_msg"), QStringLiteral("vibrate")};
        QTest::newRow("no chat open") << QString() << true << true << 1 << both;
        QTest::newRow("another chat open") << QStringLiteral("8001000100030003") << true << true << 1 << both;
        // With the sender's chat open, the message counts as read: unread stays 0, and only the
        // vibration plays.
        QTest::newRow("its chat open") << kDoctor << true << true << 0 << QStringList{"vibrate"};
        QTest::newRow("sound off") << QString() << false << true << 1 << QStringList{"vibrate"};
        QTest::newRow("sound and vibration off") << QString() << false << false << 1 << QStringList();
    }

    void messageWhileSignedIn() {
        QFETCH(QString, openSession);
        QFETCH(bool, sound);
        QFETCH(bool, shake);
        QFETCH(int, unread);
        QFETCH(QStringList, played);
        settings().setIsMessageSound(sound);
        settings().setIsMessageShake(shake);
        incoming().setSessionId(openSession);
        QVERIFY(signIn());

        // Sent long ago by the doctor's clock, with a SoftBank smiley.
        const QString id = m_service->sendText(
            kDoctor, kPatient, QStringLiteral("血压控制得不错") + QChar(0xE415), 1700000000000);
        // QTRY_COMPARE polls until exactly one chatMessageChanged has been posted. A second
        // announcement for the same message would fail here.
        QTRY_COMPARE(m_log->count(events::chatMessageChanged()), 1);

        const QList<ECMessage> stored = store().getAllMessageOfSessionId(kDoctor);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].messageId, id);
        QCOMPARE(stored[0].from, kDoctor);
        QCOMPARE(stored[0].messageState, ECMessageState::Receive);
        // The SoftBank code E415 is stored converted, as U+1F604.
        QCOMPARE(textOf(stored[0]), QStringLiteral("血压控制得不错") + QString::fromUcs4(U"\U0001F604"));
        // An online message is dated by its arrival.
        QCOMPARE(stored[0].timestamp, QString::number(nowMs()));

        // The unread count must agree in two places: the session table on disk and the session
        // held by DeviceDBHelper.
        QCOMPARE(store().loadAllSessions().value(kDoctor).unreadCount, qint64(unread));
        QVERIFY(DeviceDBHelper::sharedInstance().sessionOfId(kDoctor));
        QCOMPARE(DeviceDBHelper::sharedInstance().sessionOfId(kDoctor)->unreadCount, qint64(unread));
        QCOMPARE(SystemSound::played(), played);

        // The announced message carries the same converted text as the stored one.
        const ECMessage announced =
            m_log->named(events::chatMessageChanged()).first().object.value<ECMessage>();
        QCOMPARE(announced.messageId, id);
        QCOMPARE(textOf(announced), textOf(stored[0]));
    }

    void offlineMessagesArriveAtLogin() {
        // Three offline messages, one minute apart, the first sent an hour before now.
        const qint64 base = nowMs() - 3600 * 1000;
        m_service->sendText(kDoctor, kPatient, QStringLiteral("第一条"), base);
        m_service->sendText(kDoctor, kPatient, QStringLiteral("第二条"), base + 60000);
        m_service->sendText(kDoctor, kPatient, QStringLiteral("第三条"), base + 120000);

        QVERIFY(signIn());
        // The case waits for the end of offline delivery, not for each message.
        QTRY_COMPARE(m_log->count(events::chatHistoryMessageCompletion()), 1);

        const QList<ECMessage> stored = store().getAllMessageOfSessionId(kDoctor);
        QCOMPARE(stored.size(), 3);
        const QStringList texts{textOf(stored[0]), textOf(stored[1]), textOf(stored[2])};
        QCOMPARE(texts, (QStringList{"第一条", "第二条", "第三条"}));
        // Offline messages keep the time they were sent.
        QCOMPARE(stored[0].timestamp, QString::number(base));
        QCOMPARE(stored[1].timestamp, QString::number(base + 60000));
        QCOMPARE(stored[2].timestamp, QString::number(base + 120000));
        QCOMPARE(store().loadAllSessions().value(kDoctor).unreadCount, qint64(3));
        // incoming() counts the offline messages of this delivery: 3 here.
        QCOMPARE(incoming().offlineCount(), quint64(3));

        // No sound per message: one receive sound (and vibration) at the end of the delivery.
        QCOMPARE(SystemSound::played(), (QStringList{"receive_msg", "vibrate"}));
        QCOMPARE(m_log->count(events::chatMessageChanged()), 3);
        QCOMPARE(m_log->count(events::chatHaveHistoryMessage()), 1);
        // History start must come before history completion. No chatMessageChanged may follow the
        // completion, since all three messages were announced within the delivery.
        const int end = m_log->indexOf(events::chatHistoryMessageCompletion());
        QVERIFY(m_log->indexOf(events::chatHaveHistoryMessage()) < end);
        QVERIFY(m_log->indexOf(events::chatMessageChanged(), end) < 0);
        // Each message is acknowledged once stored; the last acknowledgements may still be on their way.
        QTRY_COMPARE(m_service->offlineCount(kPatient), 0);
    }

    // A message the store cannot take is neither shown nor acknowledged: it stays with the service and
    // arrives once, when the store works again and the client connects anew (its own login, or a
    // reconnection after a lost line). The failure is logged once, not once per message.
    void aMessageTheStoreCannotTakeStaysWithTheService_data() {
        // damaged writes garbage where the database file belongs, otherwise a folder takes its
        // place. signInAgain picks the road to reconnection: a new login, or a dropped line.
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("signInAgain");
        QTest::newRow("damaged file, signed in again") << true << true;
        QTest::newRow("a folder where the file belongs, line lost") << false << false;
    }

    void aMessageTheStoreCannotTakeStaysWithTheService() {
        QFETCH(bool, damaged);
        QFETCH(bool, signInAgain);
        DeviceDBHelper& cache = DeviceDBHelper::sharedInstance();
        const QString file = IMMsgDBAccess::userFolderPath(QStringLiteral("10001")) + "/im_demo.db";
        // The store is closed first so that its file can be removed. The -wal and -shm companions
        // go too, so the store finds only what this case writes.
        cache.openDataBasePath(QString());
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(file + QLatin1String(suffix));
        if (damaged) {
            QFile garbage(file);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            // 8192 bytes of '#' that the store must refuse to open.
            garbage.write(QByteArray(8192, '#'));
        } else {
            QVERIFY(QDir().mkpath(file));
        }
        g_log.clear();
        // The log is captured before the failed open. The case then counts every "could not be
        // stored" line from here on.
        g_previousHandler = qInstallMessageHandler(captureLog);
        // The open must fail and the store must report a state other than Open, so incoming
        // messages have nowhere to go.
        QVERIFY(!cache.openDataBasePath(QStringLiteral("10001")));
        QVERIFY(store().openState() != IMMsgDBAccess::OpenState::Open);

        QVERIFY(signIn());
        const QString first = m_service->sendText(kDoctor, kPatient, QStringLiteral("第一条"));
        const QString second = m_service->sendText(kDoctor, kPatient, QStringLiteral("第二条"));
        // A group notice fares like the messages. A request answered behind them shows that the client has
        // handled all three.
        m_service->sendGroupNotice(kPatient,
                                   QJsonObject{{"type", 1}, {"groupId", kGroup}, {"sender", "10089"}});
        // The answer to this request arrives behind the two messages and the notice. Once it
        // comes, the client has seen all three.
        std::optional<ECError> answered;
        client().getPersonInfo([&](const ECError& error, const platform::ECPersonInfo&) { answered = error; });
        QTRY_VERIFY(answered.has_value());
        QCOMPARE(m_log->count(events::chatReceivedGroupNotice()), 0);
        QCOMPARE(m_log->count(events::chatMessageChanged()), 0);
        // The service still holds both messages and the notice, so the client acknowledged none of
        // them.
        QCOMPARE(m_service->offlineCount(kPatient), 2);
        QCOMPARE(m_service->noticeCount(kPatient), 1);
        // Three items failed to store, yet the failure is logged exactly once.
        QCOMPARE(g_log.filter(QStringLiteral("could not be stored")).size(), 1);

        // The file is put right and the store opened again, as the next login does.
        if (damaged)
            QVERIFY(QFile::remove(file));
        else
            QVERIFY(QDir(file).removeRecursively());
        QVERIFY(cache.openDataBasePath(QStringLiteral("10001")));
        // Either road makes the client connect anew. The service then sends everything it still
        // holds.
        if (signInAgain)
            QVERIFY(signIn());
        else
            m_service->dropConnections();
        QTRY_COMPARE(store().getAllMessageOfSessionId(kDoctor).size(), 2);
        QTRY_COMPARE(m_service->offlineCount(kPatient), 0);
        QTRY_COMPARE(m_log->count(events::chatReceivedGroupNotice()), 1);
        QTRY_COMPARE(m_service->noticeCount(kPatient), 0);
        // The notice fares like the messages: it is stored once, after the repair, with no
        // duplicate.
        QCOMPARE(DeviceDBHelper::sharedInstance().getLatestHundredGroupNotice().size(), 1);
        // settle() makes sure nothing more is on its way before the final counts. A late repeat
        // delivery would show up in shown.
        QVERIFY(settle());

        const QList<ECMessage> stored = store().getAllMessageOfSessionId(kDoctor);
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[0].messageId, first);
        QCOMPARE(stored[1].messageId, second);
        QStringList shown;
        for (const auto& entry : m_log->named(events::chatMessageChanged()))
            shown << entry.object.value<ECMessage>().messageId;
        QCOMPARE(shown.mid(0, 2), (QStringList{first, second}));
        // Exactly three announcements: the two messages, each announced once after the repair,
        // then the settling message.
        QCOMPARE(shown.size(), 3); // and the settling message
        QCOMPARE(store().loadAllSessions().value(kDoctor).unreadCount, qint64(2));
        QCOMPARE(cache.sessionOfId(kDoctor)->unreadCount, qint64(2));
        // Still one line: the later successful delivery adds no failure log.
        QCOMPARE(g_log.filter(QStringLiteral("could not be stored")).size(), 1);
    }

    // With nothing offline, neither history event is posted. Only the settling message plays
    // sounds.
    void noOfflineMessagesNoSound() {
        QVERIFY(signIn());
        QVERIFY(settle());
        QCOMPARE(m_log->count(events::chatHaveHistoryMessage()), 0);
        QCOMPARE(m_log->count(events::chatHistoryMessageCompletion()), 0);
        QCOMPARE(SystemSound::played(), (QStringList{"receive_msg", "vibrate"})); // the settling message only
    }

    void emptySenderIsDropped() {
        QVERIFY(signIn());
        // A raw message with a null sender. It must be dropped: not stored, not announced, no
        // sound.
        m_service->sendMessage(QString(), kPatient, QJsonObject{{"type", 1}, {"text", "无名"}});
        QVERIFY(settle());
        // Only the settling message is announced, and its sender is the only session.
        QCOMPARE(m_log->count(events::chatMessageChanged()), 1);
        const QHash<QString, ECSession> sessions = store().loadAllSessions();
        QCOMPARE(sessions.keys(), QList<QString>{QStringLiteral("8001000100099999")});
        QCOMPARE(SystemSound::played(), (QStringList{"receive_msg", "vibrate"}));
    }

    void groupNotice_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<bool>("groupKept");

        // Row names show the notice type numbers: 1 invitation, 0 dissolution, 5 removal. member
        // is left out of the notice when null.
        QTest::newRow("invitation") << 1 << QString() << QString() << true;
        QTest::newRow("group dissolved") << 0 << QString() << QString() << false;
        QTest::newRow("another member removed")
            << 5 << QStringLiteral("8001000100050005") << QString() << true;
        QTest::newRow("removed, no user name stored") << 5 << QString() << QString() << true;
        // The removed member matches the stored user name, so the group session and its messages
        // go away.
        QTest::newRow("this user removed") << 5 << kPatient << kPatient << false;
    }

    void groupNotice() {
        QFETCH(int, type);
        QFETCH(QString, member);
        QFETCH(QString, userName);
        QFETCH(bool, groupKept);
        if (!userName.isEmpty())
            settings().setUserName(userName);
        QVERIFY(signIn());
        m_service->sendText(kDoctor, kGroup, QStringLiteral("大家好"));
        // A group message first creates the group session, so the case can tell whether the notice
        // keeps it or removes it.
        QTRY_COMPARE(store().getAllMessageOfSessionId(kGroup).size(), 1);
        QVERIFY(store().loadAllSessions().contains(kGroup));
        // Clears the sounds of the group message, so the check below counts only the notice's
        // sounds.
        SystemSound::clearPlayed();

        QJsonObject notice{{"type", type},
                           {"groupId", kGroup},
                           {"groupName", "高血压随访群"},
                           {"sender", "10089"},
                           {"dateCreated", "1700000000000"}};
        if (!member.isNull())
            notice.insert("member", member);
        m_service->sendGroupNotice(kPatient, notice);
        QTRY_COMPARE(m_log->count(events::chatReceivedGroupNotice()), 1);

        const QList<ECGroupNoticeMessage> notices =
            DeviceDBHelper::sharedInstance().getLatestHundredGroupNotice();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(int(notices[0].messageType), type);
        QCOMPARE(notices[0].groupId, kGroup);
        // The dateCreated sent in the notice is not kept. The stored date is the arrival time, and
        // the exact comparison relies on the clock not advancing during the case.
        QCOMPARE(notices[0].dateCreated, QString::number(nowMs()));
        const auto announced = m_log->named(events::chatReceivedGroupNotice())
                                   .first()
                                   .object.value<ECGroupNoticeMessage>();
        QCOMPARE(announced.groupId, kGroup);
        QCOMPARE(store().loadAllSessions().contains(kGroup), groupKept);
        QCOMPARE(store().getAllMessageOfSessionId(kGroup).isEmpty(), !groupKept);
        QCOMPARE(SystemSound::played(), (QStringList{"receive_msg", "vibrate"}));
        // Clears the user name the row may have set.
        settings().setUserName(QString());
    }

    void attachmentIsDownloaded_data() {
        QTest::addColumn<bool>("available");
        QTest::newRow("file on the service") << true;
        QTest::newRow("file gone") << false;
    }

    void attachmentIsDownloaded() {
        QFETCH(bool, available);
        QVERIFY(signIn());
        const QString url = m_service->storeFile(QStringLiteral("abc.jpg"), QByteArray("jpeg bytes"));
        // The file is stored, then removed again, so the message points to an address the service
        // can no longer serve.
        if (!available)
            m_service->removeStoredFile(url);
        // An attachment message whose displayName "x" differs from the name in its address.
        const QString id = m_service->sendMessage(
            kDoctor, kPatient, QJsonObject{{"type", 4}, {"remoteUrl", url}, {"displayName", "x"}});
        QTRY_COMPARE(m_log->count(events::chatDownloadMessageCompletion()), 1);

        const QVariantMap info =
            m_log->named(events::chatDownloadMessageCompletion()).first().userInfo;
        // The download result travels in userInfo: the error under "kerrorkey" and the message
        // under "kmessagekey".
        const ECError error = info.value(QStringLiteral("kerrorkey")).value<ECError>();
        const ECMessage message = info.value(QStringLiteral("kmessagekey")).value<ECMessage>();
        QCOMPARE(message.messageId, id);
        const auto* body = message.bodyAs<ECImageMessageBody>();
        QVERIFY(body);
        QCOMPARE(body->displayName, QStringLiteral("abc.jpg")); // from the address, not what the sender said

        // The expected local path is derived from the file name and the message id, so the stored
        // body can be checked against it.
        const QString expectedPath = DeviceChatHelper::downloadPath(QStringLiteral("abc.jpg"), id);
        QVERIFY(expectedPath.endsWith(QStringLiteral(".jpg")));
        const QList<ECMessage> stored = store().getAllMessageOfSessionId(kDoctor);
        QCOMPARE(stored.size(), 1);
        const auto* storedBody = stored[0].bodyAs<ECFileMessageBody>();
        QVERIFY(storedBody);
        if (available) {
            // 200 is the success code for a download. On success the stored body records the path
            // and the Success status, and the file holds exactly the served bytes.
            QCOMPARE(error.errorCode, 200);
            QCOMPARE(storedBody->localPath, expectedPath);
            QCOMPARE(storedBody->mediaDownloadStatus, ECMediaDownloadStatus::Success);
            QFile file(expectedPath);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("jpeg bytes"));
        } else {
            // On failure no path is recorded, the status is Failure, and no file exists at the
            // expected path.
            QVERIFY(error.errorCode != 200);
            QCOMPARE(storedBody->localPath, QString());
            QCOMPARE(storedBody->mediaDownloadStatus, ECMediaDownloadStatus::Failure);
            QVERIFY(!QFile::exists(expectedPath));
        }
    }

    void downloadStaysInThePrivateAttachmentsFolder_data() {
        QTest::addColumn<QString>("displayName");
        // extension: the suffix the path must end in. An empty value means a path with no suffix;
        // a null value means downloadPath must return a null string.
        QTest::addColumn<QString>("extension"); // null: refused
        QTest::newRow("plain") << "abc.jpg"
                               << "jpg";
        QTest::newRow("chinese") << "检查单.PNG"
                                 << "PNG";
        QTest::newRow("no extension") << "report"
                                      << "";
        // A suffix containing a space is dropped, leaving a path with no suffix.
        QTest::newRow("odd extension") << "x.jp g"
                                       << "";
        // Names carrying path parts, either slash kind, or just ".." or empty are refused
        // outright.
        QTest::newRow("path") << "../../etc/x.jpg" << QString();
        QTest::newRow("backslashes") << "..\\..\\y.jpg" << QString();
        QTest::newRow("parent") << ".." << QString();
        QTest::newRow("empty") << "" << QString();
    }

    void downloadStaysInThePrivateAttachmentsFolder() {
        QFETCH(QString, displayName);
        QFETCH(QString, extension);
        const QString path = DeviceChatHelper::downloadPath(displayName, QStringLiteral("m-7"));
        if (extension.isNull()) {
            QCOMPARE(path, QString());
            return;
        }
        const QFileInfo info(path);
        // The path lies directly in caches/attachments, whatever the name contains.
        QCOMPARE(info.absolutePath(), QDir(Folders::caches()).filePath(QStringLiteral("attachments")));
        QCOMPARE(info.suffix(), extension);
        // The base name does not contain the name's stem before the first dot. For "abc.jpg" the
        // file name cannot contain "abc".
        QVERIFY(!info.completeBaseName().contains(displayName.section('.', 0, 0)));
        // The attachments folder grants no read permission to group or others.
        QCOMPARE(QFileInfo(info.absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        // Another message with the same name never overwrites this one.
        QVERIFY(DeviceChatHelper::downloadPath(displayName, QStringLiteral("m-8")) != path);
    }

    void serviceGoesAwayNothingLost() {
        QVERIFY(signIn());
        // A successful sign-in posts code 100, then 200.
        QTRY_COMPARE(m_log->connectionCodes(), (QList<int>{100, 200}));
        const quint16 port = m_service->port();

        // Closing the service must post ErrorConnectionLost with a non-empty description.
        m_service->close();
        QTRY_COMPARE(m_log->connectionCodes(), (QList<int>{100, 200, ECDevice::ErrorConnectionLost}));
        const ECError lost =
            m_log->named(events::chatConnected()).last().object.value<ECError>();
        QVERIFY(!lost.errorDescription.isEmpty());

        // While the service is away the doctor's message waits there; the patient's own send fails clearly.
        m_service->sendText(kDoctor, kPatient, QStringLiteral("复查时间改到周五"), nowMs() - 1000);
        // A reply sent while disconnected fails at once with ErrorNotConnected. The message passed
        // to the callback is marked SendFail.
        ECMessage reply(kDoctor, std::make_shared<ECTextMessageBody>(QStringLiteral("好的")));
        std::optional<ECError> sendError;
        client().sendMessage(reply, nullptr, [&](const ECError& error, const ECMessage& message) {
            sendError = error;
            QCOMPARE(message.messageState, ECMessageState::SendFail);
        });
        QTRY_VERIFY(sendError.has_value());
        QCOMPARE(sendError->errorCode, ECDevice::ErrorNotConnected);
        QVERIFY(!sendError->errorDescription.isEmpty());

        // Listening again on the same port lets the client reconnect on its own, which posts 200
        // once more. The message that waited on the service is then delivered and stored.
        QVERIFY(m_service->listen(port));
        QTRY_COMPARE(m_log->connectionCodes(), (QList<int>{100, 200, ECDevice::ErrorConnectionLost, 200}));
        QTRY_COMPARE(store().getAllMessageOfSessionId(kDoctor).size(), 1);
        QCOMPARE(textOf(store().getAllMessageOfSessionId(kDoctor).first()),
                 QStringLiteral("复查时间改到周五"));
        // The failed reply never reached the service: nothing is queued for the doctor.
        QVERIFY(m_service->messagesTo(kDoctor).isEmpty());
    }

    void refusedLoginReachesTheScreens_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("injected");
        QTest::addColumn<int>("code");
        // A wrong password gives MessageService::LoginRefused. An injected service error passes
        // its code, and its description, through to the chatConnected notification.
        QTest::newRow("wrong chat password") << "wrong" << 0 << MessageService::LoginRefused;
        QTest::newRow("service error 170001") << kPassword << 170001 << 170001;
        QTest::newRow("service error 580010") << kPassword << 580010 << 580010;
    }

    void refusedLoginReachesTheScreens() {
        QFETCH(QString, password);
        QFETCH(int, injected);
        QFETCH(int, code);
        if (injected)
            m_service->injectError(MessageService::Operation::Login, injected, QStringLiteral("帐号受限"));
        // Each refusal makes signIn() return false, and the log shows 100, then the refusal code.
        QVERIFY(!signIn(password));
        QTRY_COMPARE(m_log->connectionCodes(), (QList<int>{100, code}));
        if (injected) {
            QCOMPARE(m_log->named(events::chatConnected())
                         .last()
                         .object.value<ECError>()
                         .errorDescription,
                     QStringLiteral("帐号受限"));
        }
    }

    void softwareVersion_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("needUpdate");
        // The service reports version text, and needUpdate says whether the client must flag an
        // update after sign-in.
        QTest::newRow("same") << "5.1.6r" << false;
        QTest::newRow("newer") << "5.1.7" << true;
        // Compared as text, "5.1.10" sorts below "5.1.6r" because '1' < '6', so no update is
        // flagged.
        QTest::newRow("compared as text") << "5.1.10" << false;
    }

    void softwareVersion() {
        QFETCH(QString, version);
        QFETCH(bool, needUpdate);
        m_service->setSoftVersion(version, 1);
        QVERIFY(signIn());
        QVERIFY(settle());
        QCOMPARE(settings().isNeedUpdate(), needUpdate);
    }

    void personInfo_data() {
        QTest::addColumn<qulonglong>("stored");
        QTest::addColumn<qulonglong>("service");
        QTest::addColumn<QString>("nickName");
        QTest::addColumn<bool>("needSetData");
        // stored: version already kept for the account. service: version on the service. A newer
        // service version fetches the nickname, and the kept version ends as max(stored, service),
        // e.g. 5 vs 3 gives 5.
        QTest::newRow("newer on the service") << 0ull << 3ull << "老王" << false;
        QTest::newRow("already current") << 5ull << 3ull << "" << false;
        // With no version anywhere the user must set their data: isNeedSetData turns true and
        // chatNeedInputName is posted once.
        QTest::newRow("none anywhere") << 0ull << 0ull << "" << true;
    }

    void personInfo() {
        QFETCH(qulonglong, stored);
        QFETCH(qulonglong, service);
        QFETCH(QString, nickName);
        QFETCH(bool, needSetData);
        // The version already kept for this chat account.
        platform::UserDefaults::standard().setObject(QString::number(stored), kPatient + "_UserDataVer");
        m_service->setPersonInfo(kPatient, QJsonObject{{"version", qint64(service)},
                                                       {"nickName", "老王"},
                                                       {"sex", 1},
                                                       {"birth", "1956-03-02"},
                                                       {"sign", "坚持"}});
        QVERIFY(signIn());
        QVERIFY(settle());
        // Waits only when a name is expected. The exact check below also proves that the other
        // rows leave the name empty.
        if (!nickName.isEmpty())
            QTRY_COMPARE(settings().nickName(), nickName);
        QCOMPARE(settings().nickName(), nickName);
        QCOMPARE(settings().dataVersion(), quint64(qMax(stored, service)));
        QCOMPARE(settings().isNeedSetData(), needSetData);
        QCOMPARE(m_log->count(events::chatNeedInputName()), needSetData ? 1 : 0);
    }
};

QTEST_MAIN(IncomingTest)
#include "tst_incoming.moc"
