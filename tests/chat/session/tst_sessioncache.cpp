// The session cache as the login, the message road and the chat screens drive it: the list of
// conversations and its order, unread counts, late messages, deletions, the group-notice entry, the
// repair of unfinished sends at login, users kept apart, and the peer names and chat settings it relies on.
#include "chat/Chat.h"
#include "chat/ChatEvents.h"
#include "chat/session/DeviceDBHelper.h"
#include "chat/settings/DemoGlobalClass.h"
#include "chat/store/IMMsgDBAccess.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/messaging/records/ECRecords.h"
#include "tests/support/TestEnvironment.h"

#include <QThread>
#include <QtTest>

#include <atomic>

#include <limits>

using namespace platform;

namespace {

// Drives the shared session cache and message store through the calls the login, the message road
// and the screens use, then checks the conversation list, its order, previews, unread counts and
// what reaches the store. Each case resets the environment and opens the cache for user 10001, and
// cleanup opens it with an empty id, which lists nobody's conversations. Calling openDataBasePath
// again with the same id acts as a new login: the list is rebuilt from the store, leftover Sending
// messages become SendFail and the group-notice entry is rebuilt from stored notices. The helpers
// build messages with millisecond times kept as decimal strings, flatten lists to ids, and build
// group notices for g100 from sender 10089.
DeviceDBHelper& cache() {
    return DeviceDBHelper::sharedInstance();
}
IMMsgDBAccess& store() {
    return IMMsgDBAccess::sharedInstance();
}

// The sender is the conversation itself and the state defaults to Receive. addNewMessage takes the
// message by reference and may rewrite its timestamp, so callers keep a variable to read the time
// back.
ECMessage textMessage(const QString& session, const QString& id, qint64 time, const QString& text,
                      ECMessageState state = ECMessageState::Receive) {
    ECMessage message(session, std::make_shared<ECTextMessageBody>(text));
    message.messageId = id;
    message.from = session;
    message.timestamp = QString::number(time);
    message.messageState = state;
    return message;
}

// Unlike textMessage, from is left unset, and the state is always Receive.
ECMessage attachment(const QString& session, const QString& id, qint64 time,
                     std::shared_ptr<ECMessageBody> body) {
    ECMessage message(session, std::move(body));
    message.messageId = id;
    message.timestamp = QString::number(time);
    message.messageState = ECMessageState::Receive;
    return message;
}

// Keeps the list's order, so order checks compare plain string lists.
QStringList ids(const QList<ECSessionPtr>& sessions) {
    QStringList list;
    for (const ECSessionPtr& session : sessions)
        list << session->sessionId;
    return list;
}

// Each notice starts in group g100 with its own groupName, sender 10089 and the given creation
// time, and each case then overrides kind, member or group.
ECGroupNoticeMessage notice(ECGroupMessageType kind, qint64 time) {
    ECGroupNoticeMessage n;
    n.messageType = kind;
    n.groupId = QStringLiteral("g100");
    n.groupName = QStringLiteral("随访群");
    n.sender = QStringLiteral("10089");
    n.dateCreated = QString::number(time);
    return n;
}

// "2026-12-12 09:30 Asia/Shanghai", the tests' now, in ms.
qint64 now() {
    return testsupport::TestEnvironment::defaultNow().toMSecsSinceEpoch();
}

} // namespace

class SessionCacheTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    // Every case starts with a cache for a known user and nothing in it.
    void init() {
        testsupport::TestEnvironment::resetCase();
        cache().openDataBasePath(QStringLiteral("10001"));
    }
    // An empty id leaves no user open; eachUserSeesOnlyTheirConversations shows that nothing is
    // listed then.
    void cleanup() { cache().openDataBasePath(QString()); }

    void conversationsAreListedNewestFirstAndSurviveALogin() {
        ECMessage a = textMessage("doctorA", "a1", 1000, "早上好");
        ECMessage b = textMessage("doctorB", "b1", 3000, "午饭后吃药");
        ECMessage c =
            attachment("doctorC", "c1", 2000, std::make_shared<ECImageMessageBody>("/c/p.png", "p"));
        // The times are added out of order (1000, 3000, 2000), so the expected order B, C, A comes
        // from sorting newest first and not from the order of insertion.
        cache().addNewMessage(a, QString());
        cache().addNewMessage(b, QString());
        cache().addNewMessage(c, QString());
        QCOMPARE(ids(cache().getMyCustomSession()), QStringList({"doctorB", "doctorC", "doctorA"}));

        // Reopening the same user rebuilds the list from the store, and the order, preview text
        // and type must survive it.
        cache().openDataBasePath(QStringLiteral("10001"));
        const QList<ECSessionPtr> sessions = cache().getMyCustomSession();
        QCOMPARE(ids(sessions), QStringList({"doctorB", "doctorC", "doctorA"}));
        // An image is previewed as [图片] with type 4, the same pair the image row of
        // previewsFollowTheBodyKind expects.
        QCOMPARE(sessions.at(1)->text, QStringLiteral("[图片]"));
        QCOMPARE(sessions.at(1)->type, 4);
        QCOMPARE(sessions.at(0)->text, QStringLiteral("午饭后吃药"));
        QCOMPARE(store().getAllMessageOfSessionId("doctorA").size(), 1);
    }

    void previewsFollowTheBodyKind_data() {
        // The kind column is also the entry type the test expects, and the switch below maps it to
        // a body class.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("preview");
        QTest::newRow("voice") << 2 << "[语音]";
        QTest::newRow("video") << 3 << "[视频]";
        QTest::newRow("image") << 4 << "[图片]";
        QTest::newRow("file") << 6 << "[文件]";
    }

    void previewsFollowTheBodyKind() {
        QFETCH(int, kind);
        QFETCH(QString, preview);
        std::shared_ptr<ECMessageBody> body;
        switch (kind) {
        case 2:
            body = std::make_shared<ECVoiceMessageBody>("/c/a.amr", "a");
            break;
        case 3:
            body = std::make_shared<ECVideoMessageBody>("/c/a.mp4", "a");
            break;
        case 4:
            body = std::make_shared<ECImageMessageBody>("/c/a.jpg", "a");
            break;
        // The file row (6) takes the default branch.
        default:
            body = std::make_shared<ECFileMessageBody>("/c/a.pdf", "a");
            break;
        }
        ECMessage message = attachment("doctorA", "x", 1000, body);
        cache().addNewMessage(message, QString());
        QCOMPARE(cache().sessionOfId("doctorA")->text, preview);
        QCOMPARE(cache().sessionOfId("doctorA")->type, kind);
    }

    void unreadCountsSpareTheConversationOnScreen() {
        for (int i = 0; i < 3; ++i) {
            ECMessage toOther = textMessage("doctorA", QStringLiteral("a%1").arg(i), 1000 + i, "x");
            // doctorB is the open chat, so doctorA's three messages count as unread and doctorB's
            // three do not.
            cache().addNewMessage(toOther, QStringLiteral("doctorB"));
            ECMessage toOpen = textMessage("doctorB", QStringLiteral("b%1").arg(i), 1000 + i, "y");
            cache().addNewMessage(toOpen, QStringLiteral("doctorB"));
        }
        // An empty open-chat id means no conversation is on screen, so this message counts as
        // unread.
        ECMessage noChat = textMessage("doctorC", "c1", 2000, "z");
        cache().addNewMessage(noChat, QString());
        // The expected counts are 3 + 0 + 1 = 4, which the store's badge total below must match.
        QCOMPARE(cache().sessionOfId("doctorA")->unreadCount, 3);
        QCOMPARE(cache().sessionOfId("doctorB")->unreadCount, 0);
        QCOMPARE(cache().sessionOfId("doctorC")->unreadCount, 1);
        // The personal centre's badge reads the store.
        QCOMPARE(store().getUnreadMessageCountFromSession(), 4);

        // Entries are shared: the one a screen holds sees the change.
        ECSessionPtr held;
        // The entry is found by scanning the list and not through sessionOfId, so the pointer is
        // the one a list screen would hold.
        for (const ECSessionPtr& entry : cache().getMyCustomSession()) {
            if (entry->sessionId == QLatin1String("doctorA"))
                held = entry;
        }
        QVERIFY(held);
        // Marking as read resets the entry in place and also resets the stored row.
        cache().markMessagesAsReadOfSession("doctorA");
        QCOMPARE(held->unreadCount, 0);
        QCOMPARE(store().loadAllSessions().value("doctorA").unreadCount, 0);
        // An unknown id is accepted and must not create an entry.
        cache().markMessagesAsReadOfSession("nobody");
        QVERIFY(!cache().sessionOfId("nobody"));
    }

    void aLateMessageIsStampedAfterTheLastOne() {
        ECMessage first = textMessage("doctorA", "a1", 5000, "first");
        cache().addNewMessage(first, QString());
        ECMessage late = textMessage("doctorA", "a2", 4000, "late");
        // 4000 is earlier than the conversation's 5000, so the cache rewrites the caller's message
        // to 5000 + 1 = 5001, and the entry takes that time too.
        cache().addNewMessage(late, QString());
        QCOMPARE(late.timestamp, QStringLiteral("5001"));
        QCOMPARE(cache().sessionOfId("doctorA")->dateTime, 5001);
        // A time equal to the last one (5001) is kept as it is and not raised to 5002.
        ECMessage same = textMessage("doctorA", "a3", 5001, "same time");
        cache().addNewMessage(same, QString());
        QCOMPARE(same.timestamp, QStringLiteral("5001"));
        const QList<ECMessage> stored = store().getAllMessageOfSessionId("doctorA");
        // a2 is second of the three stored messages, and it is stored with its rewritten time.
        QCOMPARE(stored.at(1).messageId, QStringLiteral("a2"));
        QCOMPARE(stored.at(1).timestamp, QStringLiteral("5001"));
    }

    // A sender's clock may say anything (offline messages keep their time): a conversation already at the
    // last representable time keeps every later message there instead of wrapping round to the oldest.
    void aMessageAfterTheLatestTimeStaysLatest_data() {
        QTest::addColumn<QString>("first");
        QTest::newRow("the largest time") << "9223372036854775807";
        QTest::newRow("beyond it") << "99999999999999999999999";
    }

    void aMessageAfterTheLatestTimeStaysLatest() {
        QFETCH(QString, first);
        const QString latest = QStringLiteral("9223372036854775807");
        ECMessage far = textMessage("doctorA", "a1", 0, "far");
        // The time string is set directly so that, in the second row, it can go beyond what a
        // qint64 holds.
        far.timestamp = first;
        cache().addNewMessage(far, QString());
        ECMessage next = textMessage("doctorA", "a2", 4000, "next");
        // 4000 is earlier again, so the rule would give last + 1; at the qint64 maximum that step
        // cannot be taken, and the expected time stays at the maximum.
        cache().addNewMessage(next, QString());
        QCOMPARE(next.timestamp, latest);
        // In the beyond-range row the entry's time also reads as the maximum, so both rows end in
        // the same state.
        QCOMPARE(cache().sessionOfId("doctorA")->dateTime, std::numeric_limits<qint64>::max());
        QCOMPARE(cache().sessionOfId("doctorA")->text, QStringLiteral("next"));
        const QList<ECMessage> stored = store().getAllMessageOfSessionId("doctorA");
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(1).messageId, QStringLiteral("a2"));
        QCOMPARE(stored.at(1).timestamp, latest);
        QCOMPARE(store().loadAllSessions().value("doctorA").dateTime, std::numeric_limits<qint64>::max());
    }

    void pagesReachBackFromNow() {
        QList<ECMessage> batch;
        for (int i = 0; i < 30; ++i) {
            // Thirty messages one second apart: m0 at now − 30000, up to m29 at now − 1000.
            ECMessage m = textMessage("doctorA", QStringLiteral("m%1").arg(i), now() - 30000 + i * 1000, "x");
            cache().addNewMessage(m, QString());
        }
        // Written straight to the store with a time after now, bypassing the cache; the newest
        // page must leave it out.
        ECMessage future = textMessage("doctorA", "future", now() + 60000, "later");
        store().addMessage(future);
        // Asking for 20 returns the newest 20 before now, m10 to m29, oldest first.
        const QList<ECMessage> newest = cache().getLatestHundredMessageOfSessionId("doctorA", 20);
        QCOMPARE(newest.size(), 20);
        QCOMPARE(newest.first().messageId, QStringLiteral("m10"));
        QCOMPARE(newest.last().messageId, QStringLiteral("m29"));
        // Paging back from m10's time returns the 10 older messages, ending with m9, and leaves
        // out m10 itself.
        const QList<ECMessage> older = cache().getMessageOfSessionId("doctorA", newest.first().timestamp, 20);
        QCOMPARE(older.size(), 10);
        QCOMPARE(older.last().messageId, QStringLiteral("m9"));
    }

    void deletingMessagesMovesTheEntryBack() {
        ECMessage a1 = textMessage("doctorA", "a1", 1000, "one");
        ECMessage a2 =
            attachment("doctorA", "a2", 2000, std::make_shared<ECVoiceMessageBody>("/c/v.amr", "v"));
        ECMessage a3 = textMessage("doctorA", "a3", 3000, "three");
        for (ECMessage* m : {&a1, &a2, &a3})
            cache().addNewMessage(*m, QString());
        // The unread count is read before the delete, so the check after it shows that deleting
        // leaves the count unchanged.
        const qint64 unread = cache().sessionOfId("doctorA")->unreadCount;

        // Deleting the last message and naming a2 as the new last moves the entry back to a2's
        // time 2000 and its voice preview.
        cache().deleteMessage(a3, &a2);
        ECSessionPtr entry = cache().sessionOfId("doctorA");
        QCOMPARE(entry->dateTime, 2000);
        QCOMPARE(entry->text, QStringLiteral("[语音]"));
        QCOMPARE(entry->unreadCount, unread);
        QCOMPARE(store().loadAllSessions().value("doctorA").dateTime, 2000);
        QCOMPARE(store().getAllMessageOfSessionId("doctorA").size(), 2);
        // The message now shown last keeps its own time, here and in the store, so paging never repeats it.
        QCOMPARE(a2.timestamp, QStringLiteral("2000"));
        QCOMPARE(store().getAllMessageOfSessionId("doctorA").last().timestamp, QStringLiteral("2000"));

        ECMessage only = textMessage("doctorB", "b1", 1000, "only");
        cache().addNewMessage(only, QString());
        // Deleting the only message with no new last removes the entry, the stored row and the
        // messages.
        cache().deleteMessage(only, nullptr);
        QVERIFY(!cache().sessionOfId("doctorB"));
        QVERIFY(!store().loadAllSessions().contains("doctorB"));
        QVERIFY(store().getAllMessageOfSessionId("doctorB").isEmpty());
    }

    void deletingAConversationLeavesNothingAndTellsTheList() {
        ECMessage a1 = textMessage("doctorA", "a1", 1000, "one");
        ECMessage a2 = textMessage("doctorA", "a2", 2000, "two");
        cache().addNewMessage(a1, QString());
        cache().addNewMessage(a2, QString());
        // A local object owns the observation, and the lambda keeps the posted object, which must
        // be the deleted session's id.
        QObject observer;
        QVariant posted;
        NotificationCenter::defaultCenter().addObserver(&observer, events::chatDeleteLocalSessionMessage(),
                                                        [&](const Notification& n) { posted = n.object; });
        cache().deleteAllMessageOfSession("doctorA");
        QCOMPARE(posted.toString(), QStringLiteral("doctorA"));
        QVERIFY(!cache().sessionOfId("doctorA"));
        QVERIFY(store().loadAllSessions().isEmpty());
        QVERIFY(store().getAllMessageOfSessionId("doctorA").isEmpty());
        // The messages and the entry are gone, but the session's chat table still exists.
        QVERIFY(store().isChatTableExist("doctorA"));
    }

    void aResentMessageTakesItsNewIdAndTime() {
        ECMessage m = textMessage("doctorA", "local", 1000, "hi", ECMessageState::Sending);
        // Passing the conversation's own id as the open chat keeps this outgoing message from
        // counting as unread.
        cache().addNewMessage(m, m.sessionId);
        m.messageId = QStringLiteral("server");
        // The message is found by its old id "local"; the new id and the time 9000 reach the
        // stored row and move the entry.
        cache().updateMessageId(m, 9000, "local");
        QCOMPARE(cache().sessionOfId("doctorA")->dateTime, 9000);
        const QList<ECMessage> stored = store().getAllMessageOfSessionId("doctorA");
        QCOMPARE(stored.first().messageId, QStringLiteral("server"));
        QCOMPARE(stored.first().timestamp, QStringLiteral("9000"));
    }

    void loginRepairsUnfinishedSendsOnceAndTheBadgeDoesNot() {
        ECMessage sending = textMessage("doctorA", "s1", 1000, "going", ECMessageState::Sending);
        cache().addNewMessage(sending, sending.sessionId);
        // The personal centre counts its badge as often as it likes.
        store().loadAllSessions();
        cache().getMyCustomSession();
        // Neither the store's session load nor a list read changes the stored Sending state.
        QCOMPARE(store().getAllMessageOfSessionId("doctorA").first().messageState, ECMessageState::Sending);

        // Reopening the user, as a login does, turns the leftover Sending message into SendFail.
        cache().openDataBasePath(QStringLiteral("10001"));
        QCOMPARE(store().getAllMessageOfSessionId("doctorA").first().messageState, ECMessageState::SendFail);
    }

    void eachUserSeesOnlyTheirConversations() {
        ECMessage mine = textMessage("doctorA", "a1", 1000, "mine");
        cache().addNewMessage(mine, QString());
        // Switching to user 10002 shows an empty list, because conversations are kept per user id.
        cache().openDataBasePath(QStringLiteral("10002"));
        QVERIFY(cache().getMyCustomSession().isEmpty());
        ECMessage theirs = textMessage("doctorB", "b1", 1000, "theirs");
        cache().addNewMessage(theirs, QString());
        QCOMPARE(ids(cache().getMyCustomSession()), QStringList{"doctorB"});

        // A login without a user id shows nobody's conversations.
        cache().openDataBasePath(QString());
        QVERIFY(cache().getMyCustomSession().isEmpty());
        QVERIFY(store().loadAllSessions().isEmpty());

        cache().openDataBasePath(QStringLiteral("10001"));
        // Back at 10001, only that user's conversation returns.
        QCOMPARE(ids(cache().getMyCustomSession()), QStringList{"doctorA"});
    }

    void groupNoticesShareOneEntry_data() {
        QTest::addColumn<ECGroupNoticeMessage>("notice");
        QTest::addColumn<QString>("text");
        // g100 is registered in the store as 家属群 by the test body, so the expected text uses that
        // name and not the notice's own groupName.
        ECGroupNoticeMessage join = notice(ECGroupMessageType::Join, 7000);
        join.member = QStringLiteral("u123");
        join.nickName = QStringLiteral("小张");
        QTest::newRow("joined, nick name") << join << QStringLiteral("\"小张\"加入讨论组\"家属群\"");
        ECGroupNoticeMessage agreed = notice(ECGroupMessageType::ReplyJoin, 7000);
        agreed.member = QStringLiteral("u9");
        // confirm 2 gives the agreed text and confirm 1 the refused text.
        agreed.confirm = 2;
        QTest::newRow("join reply agreed")
            << agreed << QStringLiteral("讨论组\"家属群\"同意\"u9\"的加入申请");
        ECGroupNoticeMessage refused = agreed;
        refused.confirm = 1;
        QTest::newRow("join reply refused")
            << refused << QStringLiteral("讨论组\"家属群\"拒绝\"u9\"的加入申请");
        ECGroupNoticeMessage dismissed = notice(ECGroupMessageType::Dismiss, 7000);
        // g999 is not in the store, so the notice's own groupName 随访群 is used.
        dismissed.groupId = QStringLiteral("g999");
        QTest::newRow("dismissed, given name") << dismissed << QStringLiteral("讨论组\"随访群\"被解散");
        ECGroupNoticeMessage modify = notice(ECGroupMessageType::ModifyGroup, 7000);
        // The member 10089 is shown by its peer name 系统通知, and with nothing changed the text ends
        // after the colon.
        modify.member = QStringLiteral("10089");
        QTest::newRow("modified, no change")
            << modify << QStringLiteral("\"系统通知\"修改讨论组\"家属群\"信息:");
    }

    void groupNoticesShareOneEntry() {
        QFETCH(ECGroupNoticeMessage, notice);
        QFETCH(QString, text);
        // Registers g100 under the name the expected texts use.
        store().addGroupID({"g100", "家属群", true});
        cache().addNewGroupMessage(notice);
        // All notices share one entry with a fixed id, and it must carry type 100, one unread
        // notice and the notice's time.
        ECSessionPtr entry = cache().sessionOfId(DeviceDBHelper::groupNoticeSessionId());
        QVERIFY(entry);
        QCOMPARE(entry->text, text);
        QCOMPARE(entry->type, 100);
        QCOMPARE(entry->unreadCount, 1);
        QCOMPARE(entry->dateTime, 7000);
        QCOMPARE(store().getAllGroupMessageCount(), 1);

        // The same notice again raises the count on the entry already held, so the entry is
        // updated in place.
        cache().addNewGroupMessage(notice);
        QCOMPARE(entry->unreadCount, 2);
        // Never written as a conversation row; rebuilt from the notices at the next login.
        QVERIFY(!store().loadAllSessions().contains(DeviceDBHelper::groupNoticeSessionId()));
        // After reopening, the entry is rebuilt from the stored notices with its count and text
        // unchanged.
        cache().openDataBasePath(QStringLiteral("10001"));
        ECSessionPtr reloaded = cache().sessionOfId(DeviceDBHelper::groupNoticeSessionId());
        QVERIFY(reloaded);
        QCOMPARE(reloaded->unreadCount, 2);
        QCOMPARE(reloaded->text, text);

        // Clearing the notice table removes both the notices and the entry.
        cache().clearGroupMessageTable();
        QVERIFY(!cache().sessionOfId(DeviceDBHelper::groupNoticeSessionId()));
        QCOMPARE(store().getAllGroupMessageCount(), 0);
    }

    void aNoticeWithoutSenderIsStoredButNotListed() {
        ECGroupNoticeMessage n = notice(ECGroupMessageType::Quit, 7000);
        // With an empty sender the notice is still counted in the store, but no entry is created.
        n.sender = QString();
        cache().addNewGroupMessage(n);
        QVERIFY(!cache().sessionOfId(DeviceDBHelper::groupNoticeSessionId()));
        QCOMPARE(store().getAllGroupMessageCount(), 1);
    }

    void peerNames_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << QString() << QString("");
        QTest::newRow("system") << "10089"
                                << "系统通知";
        // The desk account is read from DemoGlobalClass, so this row follows whatever value it
        // returns.
        QTest::newRow("desk") << DemoGlobalClass::deskAccount() << "在线客服";
        QTest::newRow("group with name") << "g100"
                                         << "家属群";
        // A group id with no stored name falls back to the id itself.
        QTest::newRow("group without name") << "g555"
                                            << "g555";
        QTest::newRow("doctor") << "doctor01"
                                << "doctor01";
    }

    void peerNames() {
        QFETCH(QString, account);
        QFETCH(QString, name);
        store().addGroupID({"g100", "家属群", true});
        QCOMPARE(DemoGlobalClass::sharedInstance().getOtherNameWithPhone(account), name);
        // For these rows the image depends only on a leading g: group ids get group_head and every
        // other account gets pic_kong.
        QCOMPARE(DemoGlobalClass::sharedInstance().getOtherImageNameWithPhone(account),
                 account.startsWith('g') ? QStringLiteral("group_head") : QStringLiteral("pic_kong"));
    }

    // A message the store does not take leaves its conversation's entry as it was, so the same message
    // coming again counts once.
    void aMessageNotStoredLeavesItsEntryAsItWas() {
        ECMessage first = textMessage("doctor01", "m1", now() - 5000, "一");
        QVERIFY(cache().addNewMessage(first, QString()));
        store().closeDatabase(); // the cache stays
        ECMessage second = textMessage("doctor01", "m2", now() - 4000, "二");
        // With the store closed the add returns false, and the existing entry keeps its count of 1
        // and its preview.
        QVERIFY(!cache().addNewMessage(second, QString()));
        ECMessage stranger = textMessage("doctor02", "m3", now() - 3000, "三");
        // A message for a new conversation does not create an entry either.
        QVERIFY(!cache().addNewMessage(stranger, QString()));
        QCOMPARE(cache().sessionOfId("doctor01")->unreadCount, 1);
        QCOMPARE(cache().sessionOfId("doctor01")->text, QStringLiteral("一"));
        QVERIFY(!cache().sessionOfId("doctor02"));

        // The store is reopened directly and not through the cache; the same message added again
        // then counts once, which gives 2 in both the entry and the store.
        QVERIFY(store().openDatabaseWithUserName(QStringLiteral("10001")));
        QVERIFY(cache().addNewMessage(second, QString()));
        QCOMPARE(cache().sessionOfId("doctor01")->unreadCount, 2);
        QCOMPARE(store().loadAllSessions().value("doctor01").unreadCount, 2);
        QCOMPARE(store().getAllMessageOfSessionId("doctor01").size(), 2);
    }

    // The session list deletes conversations from a background queue: the work is posted to the store's
    // thread and its completion comes back to the queue's thread. Calling in directly from there is
    // refused, logged, and changes nothing.
    void aConversationIsDeletedFromABackgroundThread() {
        ECMessage message = textMessage("doctor01", "m1", now() - 5000, "一");
        QVERIFY(cache().addNewMessage(message, QString()));
        QThread queue;
        queue.start();
        // An object moved to the queue's thread, so each lambda invoked on it runs there.
        auto* context = new QObject;
        context->moveToThread(&queue);

        // The refused call must log this warning, and QTest fails the case if the warning never
        // appears.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("^Chat store refused deleteAllMessageOfSession from another thread"));
        std::atomic<bool> refusedCallReturned{false};
        // Runs on the queue's thread, where the direct call is refused but still returns.
        QMetaObject::invokeMethod(context, [&] {
            cache().deleteAllMessageOfSession(QStringLiteral("doctor01"));
            refusedCallReturned = true;
        });
        // QTRY_VERIFY runs the event loop until the flag is set or the wait times out.
        QTRY_VERIFY(refusedCallReturned.load());
        QVERIFY(cache().sessionOfId("doctor01"));
        QCOMPARE(store().getAllMessageOfSessionId("doctor01").size(), 1);

        QThread* workThread = nullptr;
        QThread* doneThread = nullptr;
        std::atomic<bool> done{false};
        QMetaObject::invokeMethod(context, [&] {
            // post runs the work on the store's thread, here the test's main thread, and then runs
            // the completion on the thread of the context object.
            cache().post(
                [&](DeviceDBHelper& sessions) {
                    workThread = QThread::currentThread();
                    sessions.deleteAllMessageOfSession(QStringLiteral("doctor01"));
                },
                context,
                [&] {
                    doneThread = QThread::currentThread();
                    done = true;
                });
        });
        QTRY_VERIFY(done.load());
        // The work must have run on the main thread and the completion on the queue's thread.
        QCOMPARE(workThread, QThread::currentThread());
        QCOMPARE(doneThread, &queue);
        QVERIFY(!cache().sessionOfId("doctor01"));
        QVERIFY(store().getAllMessageOfSessionId("doctor01").isEmpty());
        QVERIFY(!store().loadAllSessions().contains("doctor01"));

        // The context is deleted on its own thread before that thread stops, and the thread then
        // gets 5 s to finish.
        QMetaObject::invokeMethod(context, [context] { delete context; });
        queue.quit();
        QVERIFY(queue.wait(5000));
    }

    void chatSettingsHaveTheirDefaults() {
        DemoGlobalClass& settings = DemoGlobalClass::sharedInstance();
        QVERIFY(settings.isMessageSound());
        QVERIFY(settings.isMessageShake());
        QVERIFY(!settings.isPlayEar());
        QVERIFY(!settings.isSDKSupportVoIP());
        // The auth type defaults to 1, and setting 0 leaves it at 1.
        QCOMPARE(settings.loginAuthType(), 1u);
        settings.setLoginAuthType(0);
        QCOMPARE(settings.loginAuthType(), 1u);
        settings.setIsMessageSound(false);
        QVERIFY(!settings.isMessageSound());
        // The value is above the signed 64-bit maximum, so the check shows that all 64 bits
        // survive a reload of the stored defaults.
        settings.setDataVersion(Q_UINT64_C(18446744073709551557));
        // Reloading makes the following reads come from the stored defaults.
        platform::UserDefaults::standard().reload();
        QCOMPARE(settings.dataVersion(), Q_UINT64_C(18446744073709551557));
        QVERIFY(!settings.isMessageSound());
        // With no chat account signed in, the version's key carries the prefix (null).
        QVERIFY(platform::UserDefaults::standard().contains("(null)_UserDataVer"));
    }
};

// Builds the application and runs each private slot as a test case.
QTEST_MAIN(SessionCacheTest)
#include "tst_sessioncache.moc"
