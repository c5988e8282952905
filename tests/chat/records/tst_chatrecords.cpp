// The chat's plain records: what each starts with, and that every field reads back what was put into it,
// untouched by the others.
#include "chat/records/IMConversation.h"
#include "chat/records/IMGroupInfo.h"
#include "chat/records/IMGroupNotice.h"
#include "chat/records/IMMessageObj.h"

#include <QtTest>

class ChatRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // A default-built record of each kind starts with null ids and text, zero numbers and false
    // flags, except the notice id, which starts at -1.
    void startingValues() {
        const IMConversation conversation;
        QVERIFY(conversation.conversationId().isNull());
        QCOMPARE(conversation.type(), 0);

        const IMMessageObj message;
        // A new message is not a chunk and has a duration of exactly 0.0.
        QCOMPARE(message.isChunk(), false);
        QCOMPARE(message.duration(), 0.0);
        QVERIFY(message.msgid().isNull());

        const IMGroupNotice notice;
        // The notice id starts at -1, not 0, so an untouched notice is told apart from one with id
        // 0.
        QCOMPARE(notice.messageId(), qint64(-1));
        QCOMPARE(notice.state(), 0);

        const IMGroupInfo group;
        // The empty text, not no text.
        QVERIFY(!group.declared().isNull());
        QVERIFY(group.declared().isEmpty());
        // Unlike the declared text, the name starts null, so the two string fields are set up
        // differently.
        QVERIFY(group.name().isNull());
        QCOMPARE(group.count(), qint64(0));
    }

    // Each field gets a distinct value, so a setter that wrote the wrong field would fail the
    // comparison.
    void conversationFieldsReadBack() {
        IMConversation c;
        c.setConversationId("c1");
        c.setContact("8001");
        c.setDate("1700000000000");
        c.setContent("你好");
        // A negative type shows the setter stores it as given, with no clamping to zero.
        c.setType(-7);
        c.setWoId("wo9");
        c.setAlias("张");
        QCOMPARE(QStringList({c.conversationId(), c.contact(), c.date(), c.content(), c.woId(), c.alias()}),
                 QStringList({"c1", "8001", "1700000000000", "你好", "wo9", "张"}));
        QCOMPARE(c.type(), -7);
    }

    // All seventeen setters run before any getter is read, so a setter that overwrote another
    // field would show up.
    void messageFieldsReadBack() {
        IMMessageObj m;
        m.setMsgid("m1");
        m.setSessionId("s1");
        m.setMsgtype(4);
        m.setSender("8002");
        m.setIsRead(1);
        m.setImState(-1);
        m.setDateCreated("d1");
        m.setCurDate("d2");
        m.setUserData("u");
        m.setContent("text");
        m.setFileUrl("http://f.example/a.amr");
        m.setFilePath("/tmp/a.amr");
        m.setFileExt("amr");
        // 2.5 is exact in binary, so the exact QCOMPARE on a double is sound.
        m.setDuration(2.5);
        m.setIsChunk(true);
        m.setWoId("wo");
        m.setAlias("al");
        QCOMPARE(QStringList({m.msgid(), m.sessionId(), m.sender(), m.dateCreated(), m.curDate(), m.userData(),
                              m.content(), m.fileUrl(), m.filePath(), m.fileExt(), m.woId(), m.alias()}),
                 QStringList({"m1", "s1", "8002", "d1", "d2", "u", "text", "http://f.example/a.amr", "/tmp/a.amr",
                              "amr", "wo", "al"}));
        QCOMPARE(QList<int>({m.msgtype(), m.isRead(), m.imState()}), QList<int>({4, 1, -1}));
        QCOMPARE(m.duration(), 2.5);
        QVERIFY(m.isChunk());
    }

    void groupNoticeFieldsReadBack() {
        IMGroupNotice n;
        // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so reading it back
        // unchanged shows the id keeps all 64 bits.
        n.setMessageId(Q_INT64_C(9007199254740993));
        n.setMsgType(3);
        n.setVerifyMsg("请加我");
        n.setState(2);
        n.setGroupId("g100");
        n.setWho("8003");
        n.setCurDate("d");
        n.setIsRead(1);
        n.setWoId("wo");
        n.setAlias("al");
        QCOMPARE(n.messageId(), Q_INT64_C(9007199254740993));
        QCOMPARE(QList<int>({n.msgType(), n.state(), n.isRead()}), QList<int>({3, 2, 1}));
        QCOMPARE(QStringList({n.verifyMsg(), n.groupId(), n.who(), n.curDate(), n.woId(), n.alias()}),
                 QStringList({"请加我", "g100", "8003", "d", "wo", "al"}));
    }

    void groupFieldsReadBack() {
        IMGroupInfo g;
        g.setGroupId("g1");
        g.setName("高血压群");
        g.setOwner("8004");
        g.setType(1);
        // 5000000000 is above the 32-bit range, so the count must keep a 64-bit value to read back
        // equal.
        g.setCount(Q_INT64_C(5000000000));
        g.setPermission(2);
        g.setDeclared("公告");
        g.setCreated("2026-01-01");
        QCOMPARE(QStringList({g.groupId(), g.name(), g.owner(), g.declared(), g.created()}),
                 QStringList({"g1", "高血压群", "8004", "公告", "2026-01-01"}));
        // Type and permission are widened to qint64 here so all three fit in one list with the
        // large count.
        QCOMPARE(QList<qint64>({g.type(), g.count(), g.permission()}), QList<qint64>({1, Q_INT64_C(5000000000), 2}));
    }
};

QTEST_MAIN(ChatRecordsTest)
#include "tst_chatrecords.moc"
