// The per-user chat store through its public operations: where the file lives and how it is opened,
// sessions, consultants, message tables with every kind of body and hostile content, paging, the repair
// of unfinished sends at opening, group notices and groups, the numbered upgrades of older files, a file
// that cannot be opened, the owner-only folder and files, and work posted from another thread.
#include "chat/Chat.h"
#include "chat/store/IMMsgDBAccess.h"
#include "platform/Folders.h"
#include "platform/messaging/records/ECRecords.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/FileModes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <limits>

using namespace platform;

// Registering these types with the meta-type system lets the data-driven tests carry them through
// QTest::addColumn and QFETCH; without it those columns would not compile.
Q_DECLARE_METATYPE(platform::ECMessage)
Q_DECLARE_METATYPE(platform::ECGroupNoticeMessage)
Q_DECLARE_METATYPE(IMMsgDBAccess::OpenState)

namespace {

// Every test reaches the same shared instance, so state carries from one test to the next unless
// it is closed; cleanup() closes it after each case for that reason.
IMMsgDBAccess& store() {
    return IMMsgDBAccess::sharedInstance();
}

// A body kind the store does not know.
class LocationBody : public ECMessageBody {
public:
    // Gives the store a body type it has no case for, so addMessage must refuse the message (see
    // badMessagesAreRefusedCleanly).
    MessageBodyType messageBodyType() const override { return static_cast<MessageBodyType>(5); }
    // The clone is a LocationBody again, so a copy of a message holding it keeps the same body
    // type.
    std::shared_ptr<ECMessageBody> clone() const override { return std::make_shared<LocationBody>(*this); }
};

// Builds a text message from the fixed sender doctor01, with the time written as a decimal string
// (1000 becomes "1000"). Paging tests choose these times so they can predict which ids fall inside
// a page.
ECMessage textMessage(const QString& session, const QString& id, qint64 time, const QString& text,
                      ECMessageState state = ECMessageState::Receive) {
    ECMessage message(session, std::make_shared<ECTextMessageBody>(text));
    message.messageId = id;
    message.from = QStringLiteral("doctor01");
    message.timestamp = QString::number(time);
    message.messageState = state;
    return message;
}

// Body must be a file-like body constructed from (localPath, displayName). The server time is
// fixed, so compareMessages can check that it survives a round trip unchanged.
template <typename Body>
ECMessage fileMessage(const QString& session, const QString& id, qint64 time, const QString& localPath,
                      const QString& remotePath, const QString& displayName = QString()) {
    auto body = std::make_shared<Body>(localPath, displayName);
    body->remotePath = remotePath;
    body->serverTime = QStringLiteral("1700000000123");
    ECMessage message(session, body);
    message.messageId = id;
    message.from = QStringLiteral("doctor01");
    message.timestamp = QString::number(time);
    message.messageState = ECMessageState::Receive;
    return message;
}

// Opens the user's file on a second connection, the way another tool would look at it.
class RawFile {
public:
    // The connection name is fixed to "raw", so only one RawFile may exist at a time. Tests close
    // the store, or scope the RawFile in a block, before opening another.
    explicit RawFile(const QString& path) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        m_db.setDatabaseName(path);
        // The result of open is not checked. A file that fails to open shows up as failing
        // queries: scalar returns an invalid QVariant, and run returns false.
        m_db.open();
    }
    // m_db is reset before removeDatabase because Qt warns when a connection is removed while a
    // QSqlDatabase still refers to it.
    ~RawFile() {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }
    // Values are bound by position, 0 upward, to the ? marks. The result is column 0 of the first
    // row, or an invalid QVariant when the statement fails or returns no row, so toInt() then
    // gives 0.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(m_db);
        query.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (!query.exec() || !query.next())
            return QVariant();
        return query.value(0);
    }
    // Returns whether the statement ran. Multi-statement text is not supported here; each call
    // runs one statement.
    bool run(const QString& sql) { return QSqlQuery(m_db).exec(sql); }
    // How SQLite would run the statement, one step a line.
    QString queryPlan(const QString& sql) {
        QSqlQuery query(m_db);
        QString text;
        // EXPLAIN QUERY PLAN returns the columns id, parent, notused and detail; column 3 is the
        // readable step, such as "SEARCH ... USING INDEX ...". The repair test looks for the word
        // INDEX in these steps.
        if (query.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) {
            while (query.next())
                text += query.value(3).toString() + '\n';
        }
        return text;
    }
    // Every table, index and trigger with its statement, in name order.
    QString schema() {
        QSqlQuery query(m_db);
        QString text;
        // Sorting by name makes two dumps of the same schema compare equal as text. Automatic
        // indexes have a NULL sql column, which prints as an empty tail.
        if (query.exec("SELECT type, name, sql FROM sqlite_master ORDER BY name")) {
            while (query.next())
                text += query.value(0).toString() + ' ' + query.value(1).toString() + ' ' +
                        query.value(2).toString() + '\n';
        }
        return text;
    }
    // Compares the count with exactly 1, so a missing table and a failed query both give false.
    bool hasTable(const QString& name) {
        return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"),
                      {name})
                   .toInt() == 1;
    }

private:
    QSqlDatabase m_db;
};

// The fixed tables as the first layout (version 1) made them.
void buildFirstLayout(RawFile& raw) {
    // QVERIFY2 inside a void helper records the failure but returns only from this helper. The
    // calling test goes on, and its later checks fail in turn.
    for (const char* sql :
         {"CREATE TABLE contacts (voipAccount TEXT NOT NULL PRIMARY KEY UNIQUE ON CONFLICT REPLACE, userName "
          "TEXT, telephone TEXT, department TEXT, email TEXT, headUrl TEXT, address TEXT, userId TEXT, la "
          "DOUBLE, lo DOUBLE)",
          "CREATE TABLE im_groupinfo2 (groupId TEXT NOT NULL PRIMARY KEY UNIQUE ON CONFLICT REPLACE, type "
          "INTEGER, groupname TEXT, isNotice bool)",
          "CREATE TABLE im_groupnotice (ID INTEGER PRIMARY KEY AUTOINCREMENT, groupId varchar(32), groupName "
          "varchar(32), type INTEGER, admin varchar(32), member varchar(32), nickName varchar(32), declared "
          "varchar(32), dateCreated INTEGER, isRead INTEGER, confirm INTEGER, sender varchar(32))",
          "CREATE TABLE session (sessionId TEXT NOT NULL PRIMARY KEY UNIQUE ON CONFLICT REPLACE, dateTime "
          "INTEGER, type INTEGER, text varchar(2048), unreadCount INTEGER, sumCount INTEGER, state INTEGER)"})
        QVERIFY2(raw.run(QString::fromLatin1(sql)), sql);
}

// A message table as every version before the second made it: without indexes.
QString oldMessageTable(const QString& table) {
    // %1 is spliced in without quotes, so the name must be a plain identifier, such as the digest
    // names that SessionTableName returns. There are no indexes, which is the state the version-2
    // step is expected to change.
    return QStringLiteral(
               "CREATE TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, SID varchar(32), msgid "
               "varchar(64), sender varchar(32), receiver varchar(32), createdTime INTEGER, userData "
               "varchar(256), msgType INTEGER, text TEXT, localPath TEXT, URL TEXT, state INTEGER, "
               "serverTime INTEGER, dstate INTEGER, remark TEXT)")
        .arg(table);
}

// Checks every field a message table keeps, then the body-specific fields for the body kind that
// was written.
void compareMessages(const ECMessage& read, const ECMessage& written) {
    QCOMPARE(read.sessionId, written.sessionId);
    QCOMPARE(read.messageId, written.messageId);
    QCOMPARE(read.from, written.from);
    QCOMPARE(read.to, written.to);
    QCOMPARE(read.userData, written.userData);
    QCOMPARE(read.timestamp, written.timestamp);
    QCOMPARE(read.messageState, written.messageState);
    QCOMPARE(read.isGroup, written.isGroup);
    QCOMPARE(read.bodyType(), written.bodyType());
    // bodyAs gives null when the body is not of the asked kind, so a bodiless message skips both
    // blocks and is checked only through bodyType().
    if (const auto* text = written.bodyAs<ECTextMessageBody>()) {
        const auto* readText = read.bodyAs<ECTextMessageBody>();
        QVERIFY(readText);
        QCOMPARE(readText->text, text->text);
        // QString equality treats null and empty as equal, so this line alone separates the "empty
        // text" row from the "null text" row.
        QCOMPARE(readText->text.isNull(), text->text.isNull());
    }
    if (const auto* file = written.bodyAs<ECFileMessageBody>()) {
        const auto* readFile = read.bodyAs<ECFileMessageBody>();
        QVERIFY(readFile);
        QCOMPARE(readFile->localPath, file->localPath);
        QCOMPARE(readFile->remotePath, file->remotePath);
        QCOMPARE(readFile->serverTime, file->serverTime);
        // Whatever was written, a message read back reports no download status. Only
        // updateMessageLocalPath sets it (see rowsFollowUpdatesAndDeletes).
        QCOMPARE(readFile->mediaDownloadStatus, ECMediaDownloadStatus::None);
        // An image body also passes the file block above, since it is read as a file body too. For
        // images the thumbnail path is compared in place of the display name.
        if (const auto* image = written.bodyAs<ECImageMessageBody>()) {
            const auto* readImage = read.bodyAs<ECImageMessageBody>();
            QVERIFY(readImage);
            QCOMPARE(readImage->thumbnailRemotePath, image->thumbnailRemotePath);
        } else {
            QCOMPARE(readFile->displayName, file->displayName);
        }
    }
}

// Mixes a quote, a closing parenthesis, a DROP statement and an SQL comment marker. Tests use it
// as an id, a name and a text, then expect it back unchanged with the fixed tables still present.
const QString kHostile = QStringLiteral("'); DROP TABLE session;--");

} // namespace

// Each private slot is one test case, run in declaration order. init() resets the test environment
// before each case, and cleanup() closes the shared store so every case starts with it closed.
class ChatStoreTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() { testsupport::TestEnvironment::resetCase(); }
    void cleanup() { store().closeDatabase(); }

    // Before any opening, reads return their empty defaults and writes report failure. An unknown
    // group counts as a notice group, and an unknown user's sex reads as 1.
    void nothingIsReadOrWrittenBeforeOpening() {
        QVERIFY(!store().isOpen());
        QVERIFY(store().loadAllSessions().isEmpty());
        QCOMPARE(store().getUnreadMessageCountFromSession(), 0);
        QVERIFY(!store().addMessage(
            textMessage(QStringLiteral("doctor01"), QStringLiteral("m1"), 1000, QStringLiteral("hi"))));
        QVERIFY(store().getAllMessageOfSessionId(QStringLiteral("doctor01")).isEmpty());
        QVERIFY(store().getContact(QStringLiteral("doctor01")).voipAccount.isNull());
        QVERIFY(store().isNoticeOfGroupId(QStringLiteral("g1")));
        QVERIFY(store().getUserName(QStringLiteral("77")).isNull());
        QCOMPARE(store().getUserSex(QStringLiteral("77")), 1);
        // An empty user opens nothing.
        store().openDatabaseWithUserName(QString());
        QVERIFY(!store().isOpen());
    }

    void fileLivesInTheUsersHashedFolderWithSchemaVersion() {
        store().openDatabaseWithUserName(QStringLiteral("10086"));
        QVERIFY(store().isOpen());
        // The folder is named by the MD5 of the user name as 32 lowercase hex digits. For "10086"
        // the path is caches/<those 32 digits>/im_demo.db, and the regular expression below checks
        // that shape.
        const QString digest =
            QString::fromLatin1(QCryptographicHash::hash("10086", QCryptographicHash::Md5).toHex());
        QCOMPARE(store().databaseFilePath(), Folders::caches() + "/" + digest + "/im_demo.db");
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$")
                    .match(QFileInfo(store().databaseFilePath()).dir().dirName())
                    .hasMatch());
        QVERIFY(QFileInfo::exists(store().databaseFilePath()));

        // The store holds its file for itself while open.
        const QString file = store().databaseFilePath();
        // The store is closed before RawFile opens the same file, because the store keeps the file
        // to itself while it is open.
        store().closeDatabase();
        RawFile raw(file);
        QCOMPARE(raw.scalar("PRAGMA user_version").toInt(), IMMsgDBAccess::schemaVersion());
        // WAL journal mode keeps a -wal file beside the database;
        // theUsersFolderAndFilesAreOwnerOnly checks that file's mode.
        QCOMPARE(raw.scalar("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
        for (const char* table : {"contacts", "session", "im_groupnotice", "im_groupinfo2"})
            QVERIFY2(raw.hasTable(table), table);
    }

    // The store is its file's only user: opening it and reading a conversation make no shared-memory index
    // beside the file, and the messages are all there after each opening.
    void openingMakesNoSharedMemoryFile() {
        // In WAL mode SQLite skips the -shm file only when the connection holds the file
        // exclusively. The loop checks that this holds both on the first opening and after a
        // reopening.
        QVERIFY(store().openDatabaseWithUserName(QStringLiteral("u")));
        const QString file = store().databaseFilePath();
        QVERIFY(store().addMessage(textMessage("doctor01", "m1", 1000, "a")));
        for (int opening = 0; opening < 2; ++opening) {
            const QList<ECMessage> page =
                store().getSomeMessagesCount(20, QStringLiteral("doctor01"), std::numeric_limits<qint64>::max());
            QCOMPARE(page.size(), 1);
            QVERIFY(!QFileInfo::exists(file + QStringLiteral("-shm")));
            store().closeDatabase();
            QVERIFY(store().openDatabaseWithUserName(QStringLiteral("u")));
        }
    }

    void twoUsersKeepTheirOwnStores() {
        store().openDatabaseWithUserName(QStringLiteral("userA"));
        const QString fileA = store().databaseFilePath();
        // The fields go in this order: session id, date time, type, preview text, unread count,
        // sum count (see the checks in sessionRowsAreReplacedWholeAndNeedAnId).
        store().updateSession({QStringLiteral("doctor01"), 1000, 1, QStringLiteral("for A"), 2, 0});
        QVERIFY(
            store().addMessage(textMessage(QStringLiteral("doctor01"), QStringLiteral("a1"), 1000, "for A")));

        // Opening another user switches files without an explicit close; the second user starts
        // with no sessions and no messages.
        store().openDatabaseWithUserName(QStringLiteral("userB"));
        QVERIFY(store().databaseFilePath() != fileA);
        QVERIFY(store().loadAllSessions().isEmpty());
        QVERIFY(store().getAllMessageOfSessionId(QStringLiteral("doctor01")).isEmpty());
        store().updateSession({QStringLiteral("doctor02"), 2000, 1, QStringLiteral("for B"), 0, 0});

        // Reopening A (twice) finds A's data whole and nothing of B's.
        store().openDatabaseWithUserName(QStringLiteral("userA"));
        // Opening the user that is already open is allowed and loses nothing.
        store().openDatabaseWithUserName(QStringLiteral("userA"));
        const auto sessions = store().loadAllSessions();
        QCOMPARE(sessions.keys(), QList<QString>{QStringLiteral("doctor01")});
        QCOMPARE(sessions.value("doctor01").unreadCount, 2);
        QCOMPARE(store().getAllMessageOfSessionId(QStringLiteral("doctor01")).size(), 1);
    }

    // Each updateSession replaces the whole row for its id: the second call wipes the first one's
    // unread count of 3. A row with a null id is not stored.
    void sessionRowsAreReplacedWholeAndNeedAnId() {
        store().openDatabaseWithUserName(QStringLiteral("u"));
        store().updateSession({QStringLiteral("doctor01"), 1000, 4, QStringLiteral("[图片]"), 3, 0});
        store().updateSession({QStringLiteral("doctor01"), 2000, 1, QStringLiteral("second"), 0, 0});
        store().updateSession({QString(), 3000, 1, QStringLiteral("no id"), 1, 0});
        store().updateSession({kHostile, 1500, 1, kHostile, 1, 0});

        const auto sessions = store().loadAllSessions();
        QCOMPARE(sessions.size(), 2);
        const ECSession doctor = sessions.value("doctor01");
        QCOMPARE(doctor.dateTime, 2000);
        QCOMPARE(doctor.type, 1);
        QCOMPARE(doctor.text, QStringLiteral("second"));
        QCOMPARE(doctor.unreadCount, 0);
        QCOMPARE(doctor.sumCount, 0);
        QCOMPARE(sessions.value(kHostile).text, kHostile);
        // The unread count is summed over the stored rows: doctor01 has 0 and the kHostile row has
        // 1, giving 1. The dropped null-id row's 1 is not counted.
        QCOMPARE(store().getUnreadMessageCountFromSession(), 1);

        store().deleteSession(QStringLiteral("doctor01"));
        QCOMPARE(store().loadAllSessions().keys(), QList<QString>{kHostile});
    }

    // Contacts are replaced whole by account. Only the columns of the contacts table survive, so
    // patientName reads back null. A contact without a user name is not kept at all.
    void consultantsAreKeptByAccount() {
        store().openDatabaseWithUserName(QStringLiteral("u"));
        Contacts doctor;
        doctor.voipAccount = QStringLiteral("doctor01");
        doctor.userName = QStringLiteral("王医生");
        doctor.telephone = QStringLiteral("13800000000");
        doctor.headUrl = QStringLiteral("http://img/1.png");
        doctor.userId = QStringLiteral("77");
        doctor.patientName = QStringLiteral("not kept");
        doctor.la = 31.23;
        doctor.lo = 121.47;
        store().addContact(doctor);
        doctor.userName = QStringLiteral("王主任");
        // The second add with the same account replaces the first, so the name read back is the
        // later one.
        store().addContact(doctor);

        Contacts nameless;
        nameless.voipAccount = QStringLiteral("doctor02");
        store().addContact(nameless);

        const Contacts read = store().getContact(QStringLiteral("doctor01"));
        QCOMPARE(read.userName, QStringLiteral("王主任"));
        QCOMPARE(read.telephone, doctor.telephone);
        QCOMPARE(read.headUrl, doctor.headUrl);
        QCOMPARE(read.userId, doctor.userId);
        QCOMPARE(read.la, 31.23);
        QCOMPARE(read.lo, 121.47);
        QVERIFY(read.patientName.isNull());
        QVERIFY(read.email.isNull());

        // A missing contact reads back as a default Contacts: null account and zero coordinates.
        const Contacts missing = store().getContact(QStringLiteral("doctor02"));
        QVERIFY(missing.voipAccount.isNull());
        QCOMPARE(missing.la, 0.0);
        QCOMPARE(store().loadAllContacts().size(), 1);
        QVERIFY(store().deleteAllContacts());
        QVERIFY(store().loadAllContacts().isEmpty());
    }

    // Each row is one message that must survive addMessage and getAllMessageOfSessionId unchanged.
    // Several rows reuse the id m1, which works because each case starts from a reset environment.
    void messagesRoundTrip_data() {
        QTest::addColumn<ECMessage>("message");
        const QString s = QStringLiteral("doctor01");
        QTest::newRow("text") << textMessage(s, "m1", 1700000000000, QStringLiteral("您好，血压有点高"));
        // An empty but non-null text, kept apart from the next row's null text by the isNull check
        // in compareMessages.
        QTest::newRow("empty text") << textMessage(s, "m1", 1700000000000, QString(QLatin1String("")));
        QTest::newRow("null text") << textMessage(s, "m1", 1700000000000, QString());
        // 102400 copies of one CJK character, to check that long text is not cut.
        QTest::newRow("100 KB text") << textMessage(s, "m1", 1700000000000,
                                                    QString(100 * 1024, QChar(u'药')));
        QTest::newRow("emoji") << textMessage(s, "m1", 1700000000000,
                                              QStringLiteral("😀👍🏽👨‍👩‍👧 ok"));
        QTest::newRow("sql in text") << textMessage(s, "m1", 1700000000000,
                                                    kHostile + "\" ' \\ %_ ? :1 " + QChar(0) + "x");
        {
            // Using kHostile as the session id also makes it the source of the table name, so this
            // row checks that the name is derived from the id rather than copied from it.
            ECMessage hostile = textMessage(kHostile, kHostile, 1700000000000, kHostile);
            hostile.from = kHostile;
            hostile.to = kHostile;
            hostile.userData = QStringLiteral("{\"a\":\"'; DELETE FROM contacts;\"}");
            QTest::newRow("sql everywhere") << hostile;
        }
        {
            ECMessage noSender = textMessage(s, "m1", 1700000000000, QStringLiteral("anonymous"));
            // Null sender and user data must come back null, not empty.
            noSender.from = QString();
            noSender.userData = QString();
            QTest::newRow("missing sender") << noSender;
        }
        {
            ECMessage group =
                textMessage(QStringLiteral("g8001"), "m1", 1700000000000, QStringLiteral("group"));
            QTest::newRow("group") << group;
        }
        {
            ECMessage sending =
                textMessage(s, "m1", 1700000000000, QStringLiteral("out"), ECMessageState::SendFail);
            QTest::newRow("failed send") << sending;
        }
        {
            ECMessage image =
                fileMessage<ECImageMessageBody>(s, "m2", 1700000000001, "/c/a.jpg", "http://f/a.jpg");
            // The image row also carries a thumbnail path, which compareMessages checks in place
            // of the display name.
            image.bodyAs<ECImageMessageBody>()->thumbnailRemotePath = QStringLiteral("http://f/a_thumb.jpg");
            QTest::newRow("image") << image;
        }
        QTest::newRow("voice") << fileMessage<ECVoiceMessageBody>(s, "m3", 1, "/c/v.amr", "http://f/v.amr",
                                                                  "v.amr");
        // Video with no remote path; file with no local path. Both must read back null in the
        // missing slot.
        QTest::newRow("video") << fileMessage<ECVideoMessageBody>(s, "m4", 2, "/c/v.mp4", QString(), "clip");
        QTest::newRow("file") << fileMessage<ECFileMessageBody>(s, "m5", 3, QString(), "http://f/r.pdf",
                                                                "报告 'x'.pdf");
        QTest::newRow("file without paths")
            << fileMessage<ECFileMessageBody>(s, "m6", 4, QString(), QString(), "n");
        {
            ECMessage bodiless = textMessage(s, "m7", 5, QString());
            // Drops the body altogether; compareMessages then checks only that the body type reads
            // back the same.
            bodiless.messageBody.reset();
            QTest::newRow("no body") << bodiless;
        }
    }

    void messagesRoundTrip() {
        QFETCH(ECMessage, message);
        store().openDatabaseWithUserName(QStringLiteral("u"));
        // Each case opens a fresh store, so the table then holds exactly this one message.
        QVERIFY(store().addMessage(message));
        const QList<ECMessage> read = store().getAllMessageOfSessionId(message.sessionId);
        QCOMPARE(read.size(), 1);
        compareMessages(read.first(), message);

        // Nothing the message carried reached the schema.
        const QString file = store().databaseFilePath();
        store().closeDatabase();
        RawFile raw(file);
        QVERIFY(raw.hasTable("session"));
        QVERIFY(raw.hasTable("contacts"));
        QVERIFY(raw.hasTable(IMMsgDBAccess::SessionTableName(message.sessionId)));
        // SQLite's LIKE ignores ASCII case, so this counts every table starting with chat or Chat.
        // Exactly one means the message made only its own table.
        QCOMPARE(
            raw.scalar("SELECT count(*) FROM sqlite_master WHERE type='table' AND name LIKE 'Chat%'").toInt(),
            1);
    }

    void badMessagesAreRefusedCleanly_data() {
        QTest::addColumn<ECMessage>("message");
        // A null session id and an empty one are both refused, as is a body kind the store has no
        // case for.
        QTest::newRow("no session") << textMessage(QString(), "m1", 1, "x");
        QTest::newRow("empty session") << textMessage(QString(QLatin1String("")), "m1", 1, "x");
        ECMessage unknown(QStringLiteral("doctor01"), std::make_shared<LocationBody>());
        unknown.messageId = QStringLiteral("m2");
        QTest::newRow("unknown body kind") << unknown;
    }

    void badMessagesAreRefusedCleanly() {
        QFETCH(ECMessage, message);
        store().openDatabaseWithUserName(QStringLiteral("u"));
        // The refused message must leave no row and no broken state behind: a normal message added
        // right after still lands.
        QVERIFY(!store().addMessage(message));
        QVERIFY(store().getAllMessageOfSessionId(QStringLiteral("doctor01")).isEmpty());
        // The store goes on working.
        QVERIFY(store().addMessage(textMessage("doctor01", "ok", 1, "fine")));
        QCOMPARE(store().getAllMessageOfSessionId(QStringLiteral("doctor01")).size(), 1);
    }

    // Only a name built by SessionTableName is valid. Upper-case hex, a short digest, text
    // appended after the digest, a trailing newline and the fixed table names are all rejected.
    void tableNamesComeOnlyFromTheDigest_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("digest") << IMMsgDBAccess::SessionTableName(kHostile) << true;
        QTest::newRow("upper hex") << QStringLiteral("Chat_0123456789ABCDEF0123456789ABCDEF") << false;
        QTest::newRow("short") << QStringLiteral("Chat_0123") << false;
        QTest::newRow("injected") << QStringLiteral(
                                         "Chat_0123456789abcdef0123456789abcdef\"; DROP TABLE x;--")
                                  << false;
        QTest::newRow("trailing newline")
            << QStringLiteral("Chat_0123456789abcdef0123456789abcdef\n") << false;
        QTest::newRow("fixed table") << QStringLiteral("session") << false;
    }

    void tableNamesComeOnlyFromTheDigest() {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        // The whole name must match the expected shape, so even one extra character after the
        // digest makes it invalid.
        QCOMPARE(IMMsgDBAccess::isMessageTableName(name), valid);
    }

    // The preview follows the path's suffix case-sensitively: .PNG is not treated like .png and
    // falls back to the file preview, as does an empty path.
    void previewOfAnAttachmentFollowsItsSuffix_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("preview");
        QTest::newRow("amr") << "/a/b.amr"
                             << "[语音]";
        QTest::newRow("jpg") << "/a/b.jpg"
                             << "[图片]";
        QTest::newRow("png") << "/a/b.png"
                             << "[图片]";
        QTest::newRow("PNG") << "/a/b.PNG"
                             << "[文件]";
        QTest::newRow("mp4") << "/a/b.mp4"
                             << "[视频]";
        QTest::newRow("pdf") << "/a/b.pdf"
                             << "[文件]";
        QTest::newRow("empty") << ""
                               << "[文件]";
    }

    void previewOfAnAttachmentFollowsItsSuffix() {
        QFETCH(QString, path);
        QFETCH(QString, preview);
        QCOMPARE(IMMsgDBAccess::getMessageMediaType(path), preview);
    }

    // getDateInt reads like strtoll in base 10. Leading blanks and a sign are accepted, reading
    // stops at the first non-digit ("12abc" gives 12), text without digits gives 0, and values out
    // of range are clamped to the qint64 limits.
    void timeTextsReadLikeDecimalNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("ms") << "1700000000123" << Q_INT64_C(1700000000123);
        QTest::newRow("blank and sign") << "  -42" << Q_INT64_C(-42);
        QTest::newRow("trailing text") << "12abc" << Q_INT64_C(12);
        QTest::newRow("not a number") << "abc" << Q_INT64_C(0);
        QTest::newRow("empty") << "" << Q_INT64_C(0);
        QTest::newRow("overflow") << "99999999999999999999999" << std::numeric_limits<qint64>::max();
        QTest::newRow("underflow") << "-99999999999999999999999" << std::numeric_limits<qint64>::min();
    }

    void timeTextsReadLikeDecimalNumbers() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(IMMsgDBAccess::getDateInt(text), value);
    }

    // 40 messages at times 1000 to 1039 (m0 to m39) plus atT at 5000. A page holds the newest
    // messages strictly before the given time, returned oldest first.
    void pagesAreTheNewestBeforeATimeOldestFirst() {
        store().openDatabaseWithUserName(QStringLiteral("u"));
        const QString s = QStringLiteral("doctor01");
        QList<ECMessage> batch;
        for (int i = 0; i < 40; ++i)
            batch << textMessage(s, QStringLiteral("m%1").arg(i), 1000 + i, QString::number(i));
        batch << textMessage(s, QStringLiteral("atT"), 5000, QStringLiteral("at T"));
        QCOMPARE(store().addMessages(batch), 41);

        // Before 5000, atT itself is excluded, so the newest 15 are times 1025 to 1039, that is
        // m25 to m39.
        const QList<ECMessage> page = store().getSomeMessagesCount(15, s, 5000);
        QCOMPARE(page.size(), 15);
        QCOMPARE(page.first().messageId, QStringLiteral("m25"));
        QCOMPARE(page.last().messageId, QStringLiteral("m39"));

        // Passing the first message's time, 1025, gives the next older page: times 1010 to 1024,
        // m10 to m24.
        const QList<ECMessage> older = store().getSomeMessagesCount(15, s, 1025);
        QCOMPARE(older.first().messageId, QStringLiteral("m10"));
        QCOMPARE(older.last().messageId, QStringLiteral("m24"));
        // Only 1000 to 1004 lie before 1005, so the page is short (5). A count of zero or below
        // gives an empty page.
        QCOMPARE(store().getSomeMessagesCount(15, s, 1005).size(), 5);
        QVERIFY(store().getSomeMessagesCount(0, s, 5000).isEmpty());
        QVERIFY(store().getSomeMessagesCount(-3, s, 5000).isEmpty());

        // Paging forward includes the given time itself: from 1038 the first 3 are m38, m39 and
        // atT.
        const QList<ECMessage> after = store().getSomeMessagesCountAfterTime(3, s, 1038);
        QCOMPARE(after.size(), 3);
        QCOMPARE(after.first().messageId, QStringLiteral("m38"));
        QCOMPARE(after.last().messageId, QStringLiteral("atT"));

        // Reading a conversation never seen makes its (empty) table and nothing else.
        QVERIFY(store().getSomeMessagesCount(20, QStringLiteral("new"), 5000).isEmpty());
        QVERIFY(store().isChatTableExist(QStringLiteral("new")));
    }

    void rowsFollowUpdatesAndDeletes() {
        store().openDatabaseWithUserName(QStringLiteral("u"));
        const QString s = QStringLiteral("doctor01");
        // Times 1000, 1001 and 1002; updateMessageId later moves local-1 to 3000, which makes it
        // the last message in time order.
        QVERIFY(store().addMessage(textMessage(s, "local-1", 1000, "a", ECMessageState::Sending)));
        auto image = fileMessage<ECImageMessageBody>(s, "img", 1001, QString(), "http://f/x.png");
        QVERIFY(store().addMessage(image));
        QVERIFY(store().addMessage(textMessage(s, "keep", 1002, "c")));

        QVERIFY(store().updateState(ECMessageState::SendSuccess, "local-1", s));
        QVERIFY(store().updateMessageId("server-1", 3000, "local-1", s));
        // A download status of 2 reads back as Success, both through the full read and through
        // paging.
        QVERIFY(store().updateMessageLocalPath("img", "/c/x.png", 2, s));

        const QList<ECMessage> all = store().getAllMessageOfSessionId(s);
        QCOMPARE(all.size(), 3);
        QCOMPARE(all.last().messageId, QStringLiteral("server-1"));
        QCOMPARE(all.last().timestamp, QStringLiteral("3000"));
        QCOMPARE(all.last().messageState, ECMessageState::SendSuccess);
        const auto* readImage = all.first().bodyAs<ECImageMessageBody>();
        QVERIFY(readImage);
        QCOMPARE(readImage->localPath, QStringLiteral("/c/x.png"));
        QCOMPARE(readImage->mediaDownloadStatus, ECMediaDownloadStatus::Success);
        // The newest message strictly before 1002 is the image at 1001, so this page checks the
        // status on the paging path too.
        const QList<ECMessage> page = store().getSomeMessagesCount(1, s, 1002);
        QCOMPARE(page.first().bodyAs<ECFileMessageBody>()->mediaDownloadStatus,
                 ECMediaDownloadStatus::Success);

        QVERIFY(store().deleteMessage("keep", s));
        QCOMPARE(store().getAllMessageOfSessionId(s).size(), 2);
        // Deleting a whole conversation empties its table but keeps the table.
        QVERIFY(store().deleteMessageOfSession(s));
        QVERIFY(store().getAllMessageOfSessionId(s).isEmpty());
        QVERIFY(store().isChatTableExist(s));

        // Without a table nothing is done and nothing is made.
        const QString none = QStringLiteral("nobody");
        // For a session with no table every call reports false, and isChatTableExist shows that
        // none of them created one.
        QVERIFY(!store().updateState(ECMessageState::SendFail, "x", none));
        QVERIFY(!store().updateMessageLocalPath("x", "/p", 2, none));
        QVERIFY(!store().updateMessageId("y", 1, "x", none));
        QVERIFY(!store().updateMessageStateFailedAndSessionId(none));
        QVERIFY(!store().deleteMessage("x", none));
        QVERIFY(!store().deleteMessageOfSession(none));
        QVERIFY(!store().isChatTableExist(none));
        QVERIFY(!store().isChatTableExist(QString()));
    }

    // Only image bodies are returned, sorted by message time: i1 at 10 comes before i2 at 20 even
    // though it was added later. The text and voice messages are left out.
    void bodiesOfOneKindComeInTimeOrder() {
        store().openDatabaseWithUserName(QStringLiteral("u"));
        const QString s = QStringLiteral("doctor01");
        QVERIFY(store().addMessage(fileMessage<ECImageMessageBody>(s, "i2", 20, "/c/2.png", QString())));
        QVERIFY(store().addMessage(textMessage(s, "t", 15, "text")));
        QVERIFY(store().addMessage(fileMessage<ECImageMessageBody>(s, "i1", 10, "/c/1.png", QString())));
        QVERIFY(store().addMessage(fileMessage<ECVoiceMessageBody>(s, "v", 12, "/c/v.amr", QString())));
        const auto bodies =
            store().getAllImageMessageOfSessionId(s, static_cast<int>(MessageBodyType::Image));
        QCOMPARE(bodies.size(), 2);
        QCOMPARE(std::dynamic_pointer_cast<ECImageMessageBody>(bodies.at(0))->localPath,
                 QStringLiteral("/c/1.png"));
        QCOMPARE(std::dynamic_pointer_cast<ECImageMessageBody>(bodies.at(1))->localPath,
                 QStringLiteral("/c/2.png"));
    }

    // A send cut off by the end of a run is repaired once, when the user's store is opened; reading the
    // sessions (the personal centre does it for its badge) leaves sends in progress alone.
    void unfinishedSendsFailOnceAtOpening() {
        // The repair runs only inside openDatabaseWithUserName. Reading the sessions, here twice,
        // must leave the Sending message as it is.
        store().openDatabaseWithUserName(QStringLiteral("u"));
        store().updateSession({QStringLiteral("doctor01"), 1000, 1, "a", 0, 0});
        QVERIFY(store().addMessage(textMessage("doctor01", "sending", 1000, "a", ECMessageState::Sending)));
        QVERIFY(store().addMessage(textMessage("doctor01", "sent", 1001, "b", ECMessageState::SendSuccess)));
        QVERIFY(store().addMessage(textMessage("doctor01", "got", 1002, "c", ECMessageState::Receive)));
        // A conversation whose list entry is gone is repaired too.
        QVERIFY(store().addMessage(textMessage("g77", "orphan", 1003, "d", ECMessageState::Sending)));

        QCOMPARE(store().loadAllSessions().size(), 1);
        QCOMPARE(store().loadAllSessions().size(), 1);
        QCOMPARE(store().getAllMessageOfSessionId("doctor01").first().messageState, ECMessageState::Sending);

        // Reopening the same user runs the repair: Sending becomes SendFail, while SendSuccess and
        // Receive are left alone.
        store().openDatabaseWithUserName(QStringLiteral("u"));
        const QList<ECMessage> messages = store().getAllMessageOfSessionId("doctor01");
        QCOMPARE(messages.at(0).messageState, ECMessageState::SendFail);
        QCOMPARE(messages.at(1).messageState, ECMessageState::SendSuccess);
        QCOMPARE(messages.at(2).messageState, ECMessageState::Receive);
        QCOMPARE(store().getAllMessageOfSessionId("g77").first().messageState, ECMessageState::SendFail);
        // The repair finds the sends under way by an index, not by reading every message of the conversation.
        {
            const QString file = store().databaseFilePath();
            store().closeDatabase();
            RawFile raw(file);
            const QString table = IMMsgDBAccess::SessionTableName("doctor01");
            // Both statements the repair could use must be planned through an index; a plan
            // without one would read the whole table on every opening.
            for (const char* sql : {"SELECT EXISTS (SELECT 1 FROM \"%1\" WHERE state = 1)",
                                    "UPDATE \"%1\" SET state = -1 WHERE state = 1"}) {
                const QString plan = raw.queryPlan(QString::fromLatin1(sql).arg(table));
                QVERIFY2(plan.contains("INDEX"), qPrintable(plan));
            }
        }
        // Reopens the store after the RawFile check so the rest of the test uses it again.
        store().openDatabaseWithUserName(QStringLiteral("u"));

        // A send started after opening stays in progress however often the sessions are read.
        QVERIFY(store().addMessage(textMessage("doctor01", "new", 1004, "e", ECMessageState::Sending)));
        store().loadAllSessions();
        QCOMPARE(store().getAllMessageOfSessionId("doctor01").last().messageState, ECMessageState::Sending);
    }

    // Each kind of notice fills its own set of fields on top of the shared base; the test expects
    // each one back as it was written.
    void groupNoticesKeepTheirKindsFields_data() {
        QTest::addColumn<ECGroupNoticeMessage>("notice");
        // Shared fields for every row: group g100, a group name, a creation time in milliseconds
        // as text, and sender 10089.
        auto base = [](ECGroupMessageType kind) {
            ECGroupNoticeMessage n;
            n.messageType = kind;
            n.groupId = QStringLiteral("g100");
            n.groupName = QStringLiteral("高血压群");
            n.dateCreated = QStringLiteral("1700000000000");
            n.sender = QStringLiteral("10089");
            return n;
        };
        QTest::newRow("dismiss") << base(ECGroupMessageType::Dismiss);
        ECGroupNoticeMessage invite = base(ECGroupMessageType::Invite);
        invite.admin = QStringLiteral("admin1");
        invite.declared = kHostile;
        invite.confirm = 1;
        invite.nickName = QStringLiteral("管理员");
        QTest::newRow("invite") << invite;
        ECGroupNoticeMessage propose = base(ECGroupMessageType::Propose);
        propose.proposer = QStringLiteral("p1");
        propose.confirm = 2;
        QTest::newRow("propose") << propose;
        ECGroupNoticeMessage join = base(ECGroupMessageType::Join);
        join.member = QStringLiteral("m1");
        join.declared = QStringLiteral("hi");
        join.nickName = QStringLiteral("小李");
        QTest::newRow("join") << join;
        ECGroupNoticeMessage quit = base(ECGroupMessageType::Quit);
        quit.member = QStringLiteral("m1");
        QTest::newRow("quit") << quit;
        ECGroupNoticeMessage reply = base(ECGroupMessageType::ReplyJoin);
        reply.admin = QStringLiteral("admin1");
        reply.member = QStringLiteral("m2");
        reply.confirm = 2;
        reply.isRead = true;
        QTest::newRow("reply join") << reply;
        ECGroupNoticeMessage modify = base(ECGroupMessageType::ModifyGroup);
        modify.member = QStringLiteral("m3");
        // The changed fields travel in modifyDic; one value is SQL-shaped text that must come back
        // unchanged while the notice table stays.
        modify.modifyDic = {{"name", "新名字"}, {"declared", "'; DROP TABLE im_groupnotice;--"}};
        QTest::newRow("modify") << modify;
    }

    void groupNoticesKeepTheirKindsFields() {
        QFETCH(ECGroupNoticeMessage, notice);
        store().openDatabaseWithUserName(QStringLiteral("u"));
        QVERIFY(store().addGroupMessage(notice));
        // The limit 1800000000000 lies after every dateCreated used here, so the one notice is
        // inside the page.
        const auto read = store().getSomeGroupMessagesCount(10, Q_INT64_C(1800000000000));
        QCOMPARE(read.size(), 1);
        const ECGroupNoticeMessage& n = read.first();
        QCOMPARE(n.messageType, notice.messageType);
        QCOMPARE(n.groupId, notice.groupId);
        QCOMPARE(n.groupName, notice.groupName);
        QCOMPARE(n.dateCreated, notice.dateCreated);
        QCOMPARE(n.sender, notice.sender);
        QCOMPARE(n.isRead, notice.isRead);
        QCOMPARE(n.admin, notice.admin);
        QCOMPARE(n.proposer, notice.proposer);
        QCOMPARE(n.member, notice.member);
        QCOMPARE(n.nickName, notice.nickName);
        QCOMPARE(n.confirm, notice.confirm);
        QCOMPARE(n.modifyDic, notice.modifyDic);
        // For Quit and ReplyJoin the declared text is not compared, so those kinds are not
        // expected to keep it.
        if (notice.messageType != ECGroupMessageType::Quit &&
            notice.messageType != ECGroupMessageType::ReplyJoin)
            QCOMPARE(n.declared, notice.declared);
        // A notice written as read does not add to the unread count; only the reply row sets
        // isRead.
        QCOMPARE(store().getUnreadGroupMessageCount(), notice.isRead ? 0 : 1);
    }

    void groupNoticesAreCountedAndGroupedBySender() {
        store().openDatabaseWithUserName(QStringLiteral("u"));
        // Builds Join notices for group g1 that differ only in sender, time and member.
        auto notice = [](const QString& sender, qint64 time, const QString& member) {
            ECGroupNoticeMessage n;
            n.messageType = ECGroupMessageType::Join;
            n.groupId = QStringLiteral("g1");
            n.sender = sender;
            n.member = member;
            n.dateCreated = QString::number(time);
            return n;
        };
        ECGroupNoticeMessage strange = notice("s3", 9000, "x");
        // A kind outside the enum's named values: it is stored and counted, but never read back as
        // a notice.
        strange.messageType = static_cast<ECGroupMessageType>(42);
        QCOMPARE(store().addGroupMessages(
                     {notice("s1", 1000, "a"), notice("s1", 3000, "b"), notice("s2", 2000, "c"), strange}),
                 4);
        // All four rows count, the strange one included: 4 unread and 4 in g1.
        QCOMPARE(store().getUnreadGroupMessageCount(), 4);
        QCOMPARE(store().getAllGroupMessageCountOfGroup("g1"), 4);

        // The unknown kind is kept but never read back as a notice.
        const auto latest = store().getGroupSessionArray();
        QCOMPARE(latest.size(), 2);
        QCOMPARE(latest.at(0).sender, QStringLiteral("s1"));
        QCOMPARE(latest.at(0).member, QStringLiteral("b"));
        QCOMPARE(latest.at(0).dateCreated, QStringLiteral("3000"));
        QCOMPARE(latest.at(1).sender, QStringLiteral("s2"));

        // Marking g1 read drops the unread count to 0; clearing the table then empties the total
        // count.
        QVERIFY(store().markGroupMessagesAsReadOfGroup("g1"));
        QCOMPARE(store().getUnreadGroupMessageCount(), 0);
        QVERIFY(store().clearGroupMessageTable());
        QCOMPARE(store().getAllGroupMessageCount(), 0);
    }

    // A group the store has never seen counts as a notice group and has a null name.
    void groupsRememberNameAndNoticeFlag() {
        store().openDatabaseWithUserName(QStringLiteral("u"));
        QVERIFY(store().isNoticeOfGroupId("g1"));
        QVERIFY(store().getGroupNameOfId("g1").isNull());
        // Groups are given as id, name and notice flag; addGroupIDs returns how many rows it
        // stored.
        QCOMPARE(store().addGroupIDs({{"g1", "家属群", false}, {"g2", kHostile, true}}), 2);
        QVERIFY(!store().isNoticeOfGroupId("g1"));
        QCOMPARE(store().getGroupNameOfId("g1"), QStringLiteral("家属群"));
        QCOMPARE(store().getGroupNameOfId("g2"), kHostile);
        // Adding an existing id replaces both its name and its notice flag.
        QVERIFY(store().addGroupID({"g1", "改名", true}));
        QCOMPARE(store().getGroupNameOfId("g1"), QStringLiteral("改名"));
        QVERIFY(store().isNoticeOfGroupId("g1"));
    }

    // The connection belongs to the thread that opened it; another thread gets nothing and changes nothing.
    void callsFromAnotherThreadAreRefused() {
        store().openDatabaseWithUserName(QStringLiteral("u"));
        store().updateSession({QStringLiteral("doctor01"), 1000, 1, "a", 1, 0});
        int seen = -1;
        bool added = true;
        // Each refusal is logged.
        const QRegularExpression refused(QStringLiteral("^Chat store refused .* from another thread"));
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtWarningMsg, refused);
        // The three calls cover a read, a write and a delete; each must be refused on this thread.
        QThread* worker = QThread::create([&] {
            seen = store().loadAllSessions().size();
            added = store().addMessage(textMessage("doctor01", "bg", 1, "from elsewhere"));
            store().deleteSession(QStringLiteral("doctor01"));
        });
        worker->start();
        // Waiting up to 5000 ms before delete keeps the QThread from being destroyed while it is
        // still running.
        QVERIFY(worker->wait(5000));
        delete worker;
        // The read gave nothing, the add reported false, and the session and conversation are
        // unchanged on the owning thread.
        QCOMPARE(seen, 0);
        QVERIFY(!added);
        QCOMPARE(store().loadAllSessions().size(), 1);
        QVERIFY(store().getAllMessageOfSessionId("doctor01").isEmpty());
    }

    void anOlderFileIsUpgradedAtOpening() {
        // Builds a version-0 file by hand: no user_version set, an im_groupinfo table with an
        // index, a trigger on session and an index-free message table.
        const QString folder = IMMsgDBAccess::userFolderPath(QStringLiteral("old"));
        QVERIFY(QDir().mkpath(folder));
        const QString messageTable = IMMsgDBAccess::SessionTableName("doctor01");
        {
            RawFile raw(folder + "/im_demo.db");
            QVERIFY(raw.run("CREATE TABLE im_groupinfo (groupId TEXT NOT NULL PRIMARY KEY, type INTEGER, "
                            "groupname TEXT)"));
            QVERIFY(raw.run("CREATE INDEX groupinfo_info_index ON im_groupinfo(groupId)"));
            QVERIFY(raw.run("INSERT INTO im_groupinfo VALUES ('g1', 0, '老群'), ('g2', 0, '二群')"));
            QVERIFY(raw.run(
                "CREATE TABLE session (sessionId TEXT NOT NULL PRIMARY KEY UNIQUE ON CONFLICT REPLACE, "
                "dateTime INTEGER, type INTEGER, text varchar(2048), unreadCount INTEGER, sumCount "
                "INTEGER, state INTEGER)"));
            // NULL sum count and state, as an older client could leave them; the session must
            // still load.
            QVERIFY(raw.run("INSERT INTO session VALUES ('doctor01', 5, 1, 'old', 1, NULL, NULL)"));
            QVERIFY(raw.run("CREATE TRIGGER delete_obsolete_im AFTER DELETE ON session BEGIN SELECT 1; END"));
            QVERIFY(raw.run(oldMessageTable(messageTable)));
            // The raw state 1 row is expected to read back as SendFail after opening, because the
            // opening repair handles it like a send that was cut off.
            QVERIFY(raw.run(
                QStringLiteral("INSERT INTO %1 (SID, msgid, createdTime, msgType, text, state) VALUES "
                               "('doctor01', 'old1', 5, 1, 'old', 1)")
                    .arg(messageTable)));
        }
        store().openDatabaseWithUserName(QStringLiteral("old"));
        QCOMPARE(store().getGroupNameOfId("g1"), QStringLiteral("老群"));
        // Rows moved from im_groupinfo into im_groupinfo2 keep their names and come out flagged as
        // notice groups.
        QVERIFY(store().isNoticeOfGroupId("g2"));
        QCOMPARE(store().loadAllSessions().value("doctor01").text, QStringLiteral("old"));
        const auto messages = store().getAllMessageOfSessionId("doctor01");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().messageState, ECMessageState::SendFail);

        const QString file = store().databaseFilePath();
        store().closeDatabase();
        RawFile raw(file);
        // After the upgrade the old group table, its index and every trigger are gone, and
        // user_version holds the current schema version.
        QVERIFY(!raw.hasTable("im_groupinfo"));
        QVERIFY(raw.hasTable("im_groupinfo2"));
        QCOMPARE(raw.scalar("SELECT isNotice FROM im_groupinfo2 WHERE groupId='g1'").toInt(), 1);
        QCOMPARE(raw.scalar("SELECT count(*) FROM sqlite_master WHERE name='groupinfo_info_index'").toInt(),
                 0);
        QCOMPARE(raw.scalar("SELECT count(*) FROM sqlite_master WHERE type='trigger'").toInt(), 0);
        QCOMPARE(raw.scalar("PRAGMA user_version").toInt(), IMMsgDBAccess::schemaVersion());
    }

    // A file as each earlier version left it, built by hand, reaches the newest version with its rows, and
    // its message tables get their indexes.
    void everyEarlierVersionIsUpgradedWithItsRows_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("0: an older client's file") << 0;
        QTest::newRow("1: the first layout, message tables without indexes") << 1;
    }

    // Each row builds the file as the given version left it, then opens it. The message rows a
    // (state 0) and b (state 2) must survive, and new rows must go in beside them.
    void everyEarlierVersionIsUpgradedWithItsRows() {
        QFETCH(int, version);
        // Pins the current version to 3, so a change to the version shows up here before the data
        // rows are extended.
        QCOMPARE(IMMsgDBAccess::schemaVersion(), 3);
        const QString folder = IMMsgDBAccess::userFolderPath(QStringLiteral("old"));
        QVERIFY(QDir().mkpath(folder));
        const QString table = IMMsgDBAccess::SessionTableName("doctor01");
        {
            RawFile raw(folder + "/im_demo.db");
            // Version 0 has only the old group table and session; version 1 has the first layout's
            // fixed tables, with rows in contacts, groups and notices.
            if (version == 0) {
                QVERIFY(raw.run("CREATE TABLE im_groupinfo (groupId TEXT NOT NULL PRIMARY KEY, type INTEGER, "
                                "groupname TEXT)"));
                QVERIFY(raw.run("INSERT INTO im_groupinfo VALUES ('g1', 0, '老群')"));
            } else {
                buildFirstLayout(raw);
                QVERIFY(raw.run("INSERT INTO im_groupinfo2 VALUES ('g1', 0, '老群', 0)"));
                QVERIFY(
                    raw.run("INSERT INTO contacts (voipAccount, userName) VALUES ('doctor01', '王医生')"));
                QVERIFY(raw.run("INSERT INTO im_groupnotice (groupId, type, sender, dateCreated, isRead) "
                                "VALUES ('g1', 3, 's1', 5, 0)"));
            }
            if (version == 0)
                QVERIFY(raw.run(
                    "CREATE TABLE session (sessionId TEXT NOT NULL PRIMARY KEY UNIQUE ON CONFLICT REPLACE, "
                    "dateTime INTEGER, type INTEGER, text varchar(2048), unreadCount INTEGER, sumCount "
                    "INTEGER, state INTEGER)"));
            QVERIFY(raw.run("INSERT INTO session (sessionId, dateTime, type, text, unreadCount) VALUES "
                            "('doctor01', 6, 1, 'second', 2)"));
            QVERIFY(raw.run(oldMessageTable(table)));
            QVERIFY(raw.run(QStringLiteral("INSERT INTO %1 (SID, msgid, createdTime, msgType, text, state) "
                                           "VALUES ('doctor01', 'a', 5, 1, 'first', 0), "
                                           "('doctor01', 'b', 6, 1, 'second', 2)")
                                .arg(table)));
            // Sets the version the upgrade starts from; for version 0 this writes the value SQLite
            // already reports for a new file.
            QVERIFY(raw.run(QStringLiteral("PRAGMA user_version = %1").arg(version)));
        }

        QVERIFY(store().openDatabaseWithUserName(QStringLiteral("old")));
        QCOMPARE(store().openState(), IMMsgDBAccess::OpenState::Open);
        const QList<ECMessage> messages = store().getAllMessageOfSessionId("doctor01");
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0).messageId, QStringLiteral("a"));
        QCOMPARE(messages.at(1).bodyAs<ECTextMessageBody>()->text, QStringLiteral("second"));
        const ECSession session = store().loadAllSessions().value("doctor01");
        QCOMPARE(session.text, QStringLiteral("second"));
        QCOMPARE(session.unreadCount, 2);
        QCOMPARE(store().getGroupNameOfId("g1"), QStringLiteral("老群"));
        // Only the version-1 file had the extra rows; its group keeps isNotice 0, so it is not a
        // notice group after the upgrade.
        if (version == 1) {
            QVERIFY(!store().isNoticeOfGroupId("g1"));
            QCOMPARE(store().getContact("doctor01").userName, QStringLiteral("王医生"));
            QCOMPARE(store().getAllGroupMessageCount(), 1);
        }
        // New rows go in next to the old ones.
        QVERIFY(store().addMessage(textMessage("doctor01", "c", 7, "third")));
        QCOMPARE(store().getAllMessageOfSessionId("doctor01").size(), 3);

        const QString file = store().databaseFilePath();
        store().closeDatabase();
        RawFile raw(file);
        QCOMPARE(raw.scalar("PRAGMA user_version").toInt(), IMMsgDBAccess::schemaVersion());
        // The message table ends with exactly three indexes. It has no automatic index because its
        // key is an INTEGER PRIMARY KEY, so all three come from the upgrade.
        QCOMPARE(raw.scalar("SELECT count(*) FROM sqlite_master WHERE type='index' AND tbl_name=?", {table})
                     .toInt(),
                 3);
    }

    // Opening an up-to-date file runs no step again: the schema stays as it is, and a group table of an
    // older client that appears afterwards is not moved again.
    void openingAgainChangesNothing() {
        // Makes a current file, then adds an im_groupinfo table behind the store's back to see
        // whether the next opening moves it again.
        QVERIFY(store().openDatabaseWithUserName(QStringLiteral("u")));
        QVERIFY(store().addMessage(textMessage("doctor01", "m1", 1000, "a")));
        store().updateSession({QStringLiteral("doctor01"), 1000, 1, "a", 1, 0});
        const QString file = store().databaseFilePath();
        store().closeDatabase();

        QString schemaBefore;
        {
            RawFile raw(file);
            QVERIFY(raw.run("CREATE TABLE im_groupinfo (groupId TEXT, type INTEGER, groupname TEXT)"));
            QVERIFY(raw.run("INSERT INTO im_groupinfo VALUES ('g9', 0, '后来的')"));
            schemaBefore = raw.schema();
        }
        // Two further openings must leave the late group table untouched: its group stays unknown
        // to the store and its row stays in place.
        QVERIFY(store().openDatabaseWithUserName(QStringLiteral("u")));
        QVERIFY(store().openDatabaseWithUserName(QStringLiteral("u")));
        QVERIFY(store().getGroupNameOfId("g9").isNull());
        QCOMPARE(store().getAllMessageOfSessionId("doctor01").size(), 1);

        store().closeDatabase();
        RawFile raw(file);
        // The whole schema text is unchanged, so no upgrade step ran on an up-to-date file.
        QCOMPARE(raw.schema(), schemaBefore);
        QCOMPARE(raw.scalar("SELECT count(*) FROM im_groupinfo").toInt(), 1);
        QCOMPARE(raw.scalar("PRAGMA user_version").toInt(), IMMsgDBAccess::schemaVersion());
    }

    // A step that fails leaves the file as it was before that step, at the version before it.
    void aFailedUpgradeStepChangesNothing() {
        // A version-1 file with two index-free message tables. A table named <second>_time makes
        // the version-2 step fail partway, after the first table's indexes could already have been
        // made.
        const QString folder = IMMsgDBAccess::userFolderPath(QStringLiteral("u"));
        QVERIFY(QDir().mkpath(folder));
        const QString first = IMMsgDBAccess::SessionTableName("doctor01");
        const QString second = IMMsgDBAccess::SessionTableName("doctor02");
        {
            RawFile raw(folder + "/im_demo.db");
            buildFirstLayout(raw);
            QVERIFY(raw.run(oldMessageTable(first)));
            QVERIFY(raw.run(oldMessageTable(second)));
            // Something of the name the second table's index needs is in the way.
            QVERIFY(raw.run(QStringLiteral("CREATE TABLE %1_time (x)").arg(second)));
            QVERIFY(raw.run("PRAGMA user_version = 1"));
        }
        // Three warnings are expected: the failing statement, the failed step to version 2, and
        // the summary that the file is damaged or cannot be upgraded.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^statement failed"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("upgrade to version 2 failed"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Chat store: the file is damaged or cannot be upgraded"));
        // The opening fails, reports CannotUpgrade and leaves the store closed.
        QVERIFY(!store().openDatabaseWithUserName(QStringLiteral("u")));
        QCOMPARE(store().openState(), IMMsgDBAccess::OpenState::CannotUpgrade);
        QVERIFY(!store().isOpen());

        RawFile raw(folder + "/im_demo.db");
        // The version stays at 1, and no created index exists on either table, so the first
        // table's work in the failed step was undone too.
        QCOMPARE(raw.scalar("PRAGMA user_version").toInt(), 1);
        QCOMPARE(
            raw.scalar("SELECT count(*) FROM sqlite_master WHERE type='index' AND sql IS NOT NULL").toInt(),
            0);
    }

    // A store that cannot be opened stays closed and says why; once the file is put right it opens.
    void aStoreThatCannotOpenSaysWhy_data() {
        // Two ways to fail. A file of 8192 'x' bytes is not a database, and gives CannotUpgrade
        // once its version cannot be read. A folder in the file's place cannot be opened at all,
        // and gives CannotOpen.
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<IMMsgDBAccess::OpenState>("state");
        QTest::newRow("damaged file") << true << IMMsgDBAccess::OpenState::CannotUpgrade;
        QTest::newRow("a folder where the file belongs") << false << IMMsgDBAccess::OpenState::CannotOpen;
    }

    void aStoreThatCannotOpenSaysWhy() {
        QFETCH(bool, damaged);
        QFETCH(IMMsgDBAccess::OpenState, state);
        const QString file = IMMsgDBAccess::userFolderPath(QStringLiteral("u")) + "/im_demo.db";
        if (damaged) {
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QFile garbage(file);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray(8192, 'x'));
        } else {
            QVERIFY(QDir().mkpath(file));
        }
        // Every failure logs a line starting with "Chat store: "; the damaged file logs one more,
        // about its version.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Chat store: "));
        if (damaged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot read its file's version"));
        QVERIFY(!store().openDatabaseWithUserName(QStringLiteral("u")));
        QCOMPARE(store().openState(), state);
        QVERIFY(!store().isOpen());
        // A store that failed to open refuses writes, just as one that was never opened.
        QVERIFY(!store().addMessage(textMessage("doctor01", "m1", 1000, "a")));

        // Once the obstacle is removed, the same user opens normally, accepts a message, and
        // reports Closed after closeDatabase.
        if (damaged)
            QVERIFY(QFile::remove(file));
        else
            QVERIFY(QDir(file).removeRecursively());
        QVERIFY(store().openDatabaseWithUserName(QStringLiteral("u")));
        QCOMPARE(store().openState(), IMMsgDBAccess::OpenState::Open);
        QVERIFY(store().addMessage(textMessage("doctor01", "m1", 1000, "a")));
        store().closeDatabase();
        QCOMPARE(store().openState(), IMMsgDBAccess::OpenState::Closed);
    }

    // Nobody but the user may look into the user's chat folder or read its files, also those an earlier
    // version made open to others.
    void theUsersFolderAndFilesAreOwnerOnly_data() {
        // One row checks a first opening; the other loosens the folder to 0755 and the file to
        // 0644, then expects the next opening to tighten them again.
        QTest::addColumn<bool>("earlier");
        QTest::newRow("first opening") << false;
        QTest::newRow("folder and file left open to others earlier") << true;
    }

    void theUsersFolderAndFilesAreOwnerOnly() {
        QFETCH(bool, earlier);
        const QString folder = IMMsgDBAccess::userFolderPath(QStringLiteral("u"));
        const QString file = folder + QStringLiteral("/im_demo.db");
        if (earlier) {
            QVERIFY(store().openDatabaseWithUserName(QStringLiteral("u")));
            QVERIFY(store().addMessage(textMessage("doctor01", "m0", 1000, "a")));
            store().closeDatabase();
            QVERIFY(testsupport::setMode(folder, 0755));
            QVERIFY(testsupport::setMode(file, 0644));
        }
        QVERIFY(store().openDatabaseWithUserName(QStringLiteral("u")));
        // The write keeps the -wal file present and in use, so its mode can be checked while the
        // store is open.
        QVERIFY(store().addMessage(textMessage("doctor01", "m1", 2000, "b")));
        // Owner-only: 700 for the folder, 600 for the database file and its -wal file.
        QCOMPARE(testsupport::modeOf(folder), QStringLiteral("700"));
        QCOMPARE(testsupport::modeOf(file), QStringLiteral("600"));
        QCOMPARE(testsupport::modeOf(file + QStringLiteral("-wal")), QStringLiteral("600"));
    }

    // Work started on another thread runs on the store's thread; its completion comes back on the
    // caller's thread, and not at all once the caller's context is gone.
    void workFromAnotherThreadIsPostedToTheStoresThread() {
        // The store is opened on the test's main thread, which makes that thread the store's own.
        QVERIFY(store().openDatabaseWithUserName(QStringLiteral("u")));
        store().updateSession({QStringLiteral("doctor01"), 1000, 1, "a", 1, 0});
        QThread caller;
        caller.start();
        // context lives on the caller thread, so lambdas queued to it with invokeMethod run there
        // and stand in for a caller on another thread.
        auto* context = new QObject;
        context->moveToThread(&caller);

        QThread* workThread = nullptr;
        QThread* doneThread = nullptr;
        std::atomic<int> sessions{-1};
        QMetaObject::invokeMethod(context, [&] {
            // post runs the first function with the store on the store's thread and hands its
            // result to the completion, which runs in context's thread.
            store().post(
                [&](IMMsgDBAccess& s) {
                    workThread = QThread::currentThread();
                    return int(s.loadAllSessions().size());
                },
                context,
                [&](int count) {
                    doneThread = QThread::currentThread();
                    sessions = count;
                });
        });
        // QTRY_COMPARE spins the main thread's event loop, which lets the posted work run there,
        // until the completion has set the count or the timeout ends.
        QTRY_COMPARE(sessions.load(), 1);
        QCOMPARE(workThread, QThread::currentThread());
        QCOMPARE(doneThread, &caller);

        // Work without a result, whose caller's context is gone before it ends: the work is done, the
        // completion dropped.
        std::atomic<bool> deleted{false};
        bool completed = false;
        QMetaObject::invokeMethod(context, [&] {
            // Work that returns nothing, with a completion that takes no argument.
            store().post([](IMMsgDBAccess& s) { s.deleteSession(QStringLiteral("doctor01")); }, context,
                         [&] { completed = true; });
            // The context is deleted right after posting, before the store's thread has run the
            // work.
            delete context;
            deleted = true;
        });
        QTRY_VERIFY(deleted.load());
        // The work still ran: the session it deletes is gone.
        QTRY_VERIFY(store().loadAllSessions().isEmpty());
        // Stopping and joining the caller thread, then processing the main thread's events, drains
        // anything still queued, so the completion would have run by now if it were going to.
        caller.quit();
        QVERIFY(caller.wait(5000));
        QCoreApplication::processEvents();
        QVERIFY(!completed);
    }
};

// QTEST_MAIN provides main() with an application object, which QThread, the event loop and the
// QTRY macros need.
QTEST_MAIN(ChatStoreTest)
#include "tst_chatstore.moc"
