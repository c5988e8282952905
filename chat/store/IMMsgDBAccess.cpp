#include "chat/store/IMMsgDBAccess.h"

#include "chat/store/ChatStoreSchema.h"
#include "chat/store/GroupNoticeRowCodec.h"
#include "chat/store/MessageRowCodec.h"
#include "platform/Folders.h"
#include "platform/PrivateSqliteFile.h"
#include "platform/SqlMigrations.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QRegularExpression>
#include <QSqlError>

#include <algorithm>
#include <limits>

using namespace platform;

namespace {

// Gives the lowercase hex of MD5 over UTF-8, always 32 characters. That length is what lets
// SessionTableName's names pass isMessageTableName.
QString md5Hex(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QVariant text(const QString& value) {
    return MessageRowCodec::textValue(value);
}

} // namespace

// Never destroyed: Qt's table of database connections is itself a static that may be gone by the time
// function-local statics are torn down. The open file is closed when the application object goes instead.
IMMsgDBAccess& IMMsgDBAccess::sharedInstance() {
    static IMMsgDBAccess* instance = new IMMsgDBAccess;
    return *instance;
}

IMMsgDBAccess::~IMMsgDBAccess() = default;

// ---------------------------------------------------------------------------------------------------------
// Opening and closing

QString IMMsgDBAccess::userFolderPath(const QString& userName) {
    // Each user gets a folder under caches named by the MD5 of the user name, so the name itself
    // never appears in the path.
    return Folders::caches() + QLatin1Char('/') + md5Hex(userName);
}

int IMMsgDBAccess::schemaVersion() {
    return ChatStoreSchema::latestVersion();
}

// An empty name fails at once. Reopening an open store goes ahead only when m_owner.admits allows
// it. The old connection is released before the new one is made, so a failed open leaves the store
// closed, with m_openState recording which step failed.
bool IMMsgDBAccess::openDatabaseWithUserName(const QString& userName) {
    if (userName.isEmpty())
        return false;
    if (isOpen() && !m_owner.admits("openDatabaseWithUserName"))
        return false;
    const QString folder = userFolderPath(userName);

    releaseConnection();
    m_owner.claim();
    // The hook on the application object's destruction is connected at most once.
    // m_closesWithApplication stays true until the hook fires, so repeated opens don't add more
    // hooks. With no application object yet, no hook is made.
    if (!m_closesWithApplication && QCoreApplication::instance()) {
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
            IMMsgDBAccess& store = sharedInstance();
            store.closeDatabase();
            store.m_closesWithApplication = false;
        });
        m_closesWithApplication = true;
    }

    // Each opening gets a fresh connection name ("chatstore-1", "chatstore-2", ...), so it never
    // collides with a name Qt may still hold from the previous connection.
    m_connectionName = QStringLiteral("chatstore-%1").arg(++m_connectionSerial);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_filePath = folder + QStringLiteral("/im_demo.db");
    PrivateSqliteFile::prepare(m_filePath);
    m_db.setDatabaseName(m_filePath);
    if (!m_db.open()) {
        qWarning() << "Chat store: cannot open the database:" << m_db.lastError().text();
        releaseConnection();
        m_openState = OpenState::CannotOpen;
        return false;
    }
    // WAL keeps a commit cheap (no sync of the main file on every message). The store is the file's only
    // user, so it holds the file for itself: WAL's index then lives in the connection's memory instead of a
    // shared-memory file made, mapped and removed at every opening. Set before the file is first read.
    runSql(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    runSql(QStringLiteral("PRAGMA journal_mode=WAL"));
    runSql(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // If the upgrade fails, the connection is released, so no later statement reaches a file whose
    // version is unknown.
    if (!ChatStoreSchema::migrations().upgrade(m_db)) {
        qWarning("Chat store: the file is damaged or cannot be upgraded; the store stays closed");
        releaseConnection();
        m_openState = OpenState::CannotUpgrade;
        return false;
    }
    m_openState = OpenState::Open;
    // Runs after the upgrade, so the partial state = 1 index from step 3 exists for its reads.
    markUnfinishedSendsFailed();
    return true;
}

// Like a reopen, closing is refused when m_owner doesn't admit the call. On a store that is
// already closed, it simply releases again and sets Closed.
void IMMsgDBAccess::closeDatabase() {
    if (isOpen() && !m_owner.admits("closeDatabase"))
        return;
    releaseConnection();
    m_openState = OpenState::Closed;
}

// The order matters. An open batch is rolled back first. Kept statements and table caches are
// dropped before close, because the prepared queries belong to this connection. The handle is
// reset before removeDatabase, which Qt expects once no handle to the connection remains.
void IMMsgDBAccess::releaseConnection() {
    if (m_batchDepth > 0 && m_db.isOpen())
        m_db.rollback();
    m_batchDepth = 0;
    m_statements.clear();
    m_knownMessageTables.clear();
    m_tableNames.clear();
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    if (!m_connectionName.isEmpty())
        QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_filePath.clear();
}

bool IMMsgDBAccess::isOpen() const {
    return m_db.isValid() && m_db.isOpen();
}

// Every statement helper checks this. isOpen() alone is used only where m_owner is checked
// separately.
bool IMMsgDBAccess::usable() const {
    return m_owner.admits() && isOpen();
}

// A message still marked as being sent when the store opens was cut off by the end of an earlier run: it
// can no longer finish, so it is shown as failed (and can be resent). Done once per opening, never on a read.
void IMMsgDBAccess::markUnfinishedSendsFailed() {
    // The table names are gathered and the query finished before any other statement runs on the
    // connection.
    QStringList tables;
    if (QSqlQuery* query = prepared(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Chat!_%' "
                           "ESCAPE '!'"))) {
        if (query->exec()) {
            while (query->next()) {
                const QString name = query->value(0).toString();
                if (isMessageTableName(name))
                    tables << name;
            }
        }
        query->finish();
    }
    // With no message tables there is nothing to mark and nothing to remember.
    if (tables.isEmpty())
        return;
    // Known from here on: opening a conversation need not ask the file again.
    for (const QString& table : std::as_const(tables))
        m_knownMessageTables.insert(table);
    // Almost always nothing is left sending: the index of sends under way tells so by a read, and only the
    // tables that have some are written, in one transaction.
    QStringList unfinished;
    for (const QString& table : std::as_const(tables)) {
        // EXISTS gives 0 or 1 and stops at the first match, so this is answered from the partial
        // index rather than by reading the table.
        if (getCountWithSql(messageSql("SELECT EXISTS (SELECT 1 FROM \"%1\" WHERE state = 1)", table)) > 0)
            unfinished << table;
    }
    // A transaction is used only when two or more tables need writing; a single UPDATE commits on
    // its own. If beginBatch fails, the updates still run one at a time.
    const bool batch = unfinished.size() > 1 && beginBatch();
    for (const QString& table : std::as_const(unfinished))
        exec(messageSql("UPDATE \"%1\" SET state = -1 WHERE state = 1", table));
    if (batch)
        endBatch(true);
}

// ---------------------------------------------------------------------------------------------------------
// Statement plumbing (fixed texts only)

QSqlQuery* IMMsgDBAccess::prepared(const QString& sql) {
    // The cache is keyed by the full SQL text, so each message table gets its own entries. A
    // statement that fails to prepare is not cached, so the next call tries again.
    if (!usable())
        return nullptr;
    auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return found->second.get();
    auto query = std::make_unique<QSqlQuery>(m_db);
    if (!query->prepare(sql)) {
        qWarning() << "Chat store: statement not prepared:" << query->lastError().text();
        return nullptr;
    }
    QSqlQuery* result = query.get();
    m_statements.emplace(sql, std::move(query));
    return result;
}

// Values bind by position 0, 1, and so on. finish() runs even when exec fails, so the kept
// statement is ready for the next call.
bool IMMsgDBAccess::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery* query = prepared(sql);
    if (!query)
        return false;
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    const bool ok = query->exec();
    query->finish();
    return ok;
}

bool IMMsgDBAccess::runSql(const QString& sql) {
    if (!usable())
        return false;
    // Schema statements run once each; they are not kept.
    QSqlQuery query(m_db);
    return query.exec(sql);
}

// A return of 0 means either a zero count or any failure. Only the first column of the first row
// is read.
int IMMsgDBAccess::getCountWithSql(const QString& sql, const QVariantList& values) {
    QSqlQuery* query = prepared(sql);
    if (!query)
        return 0;
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    int count = 0;
    if (query->exec() && query->next())
        count = query->value(0).toInt();
    query->finish();
    return count;
}

bool IMMsgDBAccess::checkTableExist(const QString& tableName) {
    return getCountWithSql(
               QStringLiteral(
                   "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
               {tableName}) > 0;
}

// The name goes into the SQL text itself, so only the four fixed tables or a validated message
// table name are accepted. Any other name returns false without touching the file.
bool IMMsgDBAccess::deleteWithTable(const QString& tableName) {
    static const QStringList fixedTables = {QStringLiteral("contacts"), QStringLiteral("session"),
                                            QStringLiteral("im_groupnotice"),
                                            QStringLiteral("im_groupinfo2")};
    if (!fixedTables.contains(tableName) && !isMessageTableName(tableName))
        return false;
    return exec(QStringLiteral("DELETE FROM \"%1\"").arg(tableName));
}

// Nested calls only raise the depth. The transaction begins when the depth goes from 0 to 1, and
// it ends when endBatch brings the depth back to 0.
bool IMMsgDBAccess::beginBatch() {
    if (!usable())
        return false;
    if (m_batchDepth == 0 && !m_db.transaction())
        return false;
    ++m_batchDepth;
    return true;
}

// An inner call returns its ok without committing. Only the outermost call commits or rolls back,
// and it does so on its own ok, so begin, begin, end(false), end(true) still commits. With no
// batch open, it returns false.
bool IMMsgDBAccess::endBatch(bool ok) {
    if (m_batchDepth <= 0)
        return false;
    if (--m_batchDepth > 0)
        return ok;
    if (ok && m_db.commit())
        return true;
    m_db.rollback();
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Sessions

void IMMsgDBAccess::updateSession(const ECSession& session) {
    // sessionId is declared ON CONFLICT REPLACE, so writing the same id again replaces the whole
    // row. sumCount and state are not written and read back as NULL afterwards.
    if (session.sessionId.isEmpty())
        return;
    exec(QStringLiteral(
             "INSERT INTO session (sessionId, dateTime, type, text, unreadCount) VALUES (?, ?, ?, ?, ?)"),
         {session.sessionId, session.dateTime, session.type, text(session.text), session.unreadCount});
}

void IMMsgDBAccess::deleteSession(const QString& sessionId) {
    exec(QStringLiteral("DELETE FROM session WHERE sessionId = ?"), {text(sessionId)});
}

bool IMMsgDBAccess::deleteAllSession() {
    return deleteWithTable(QStringLiteral("session"));
}

// Rows with an empty sessionId are skipped. The ORDER BY has no effect on the result, because the
// rows go into a hash.
QHash<QString, ECSession> IMMsgDBAccess::loadAllSessions() {
    QHash<QString, ECSession> sessions;
    QSqlQuery* query = prepared(QStringLiteral(
        "SELECT sessionId, dateTime, type, text, unreadCount, sumCount FROM session ORDER BY dateTime DESC"));
    if (!query)
        return sessions;
    if (query->exec()) {
        while (query->next()) {
            ECSession session;
            session.sessionId = query->value(0).toString();
            if (session.sessionId.isEmpty())
                continue;
            session.dateTime = query->value(1).toLongLong();
            session.type = query->value(2).toInt();
            session.text = query->value(3).toString();
            session.unreadCount = static_cast<qint64>(query->value(4).toInt());
            session.sumCount = query->value(5).toInt();
            sessions.insert(session.sessionId, session);
        }
    }
    query->finish();
    return sessions;
}

// sum() over no rows is NULL, which toLongLong reads as 0.
qint64 IMMsgDBAccess::getUnreadMessageCountFromSession() {
    QSqlQuery* query = prepared(QStringLiteral("SELECT sum(unreadCount) FROM session"));
    if (!query)
        return 0;
    qint64 count = 0;
    if (query->exec() && query->next())
        count = query->value(0).toLongLong();
    query->finish();
    return count;
}

// ---------------------------------------------------------------------------------------------------------
// Consultants

void IMMsgDBAccess::addContact(const Contacts& contact) {
    // Both the account and the name are required. The ON CONFLICT REPLACE key makes a repeated
    // account overwrite the earlier row.
    if (contact.voipAccount.isEmpty() || contact.userName.isEmpty())
        return;
    exec(QStringLiteral("INSERT INTO contacts (voipAccount, userName, telephone, department, email, headUrl, "
                        "address, userId, la, lo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {contact.voipAccount, contact.userName, text(contact.telephone), text(contact.department),
          text(contact.email), text(contact.headUrl), text(contact.address), text(contact.userId), contact.la,
          contact.lo});
}

// Reads columns by position, in the order the two SELECTs below list them.
Contacts IMMsgDBAccess::contactFromQuery(const QSqlQuery& query) {
    Contacts contact;
    contact.voipAccount = query.value(0).toString();
    contact.userName = query.value(1).toString();
    contact.telephone = query.value(2).toString();
    contact.department = query.value(3).toString();
    contact.email = query.value(4).toString();
    contact.headUrl = query.value(5).toString();
    contact.address = query.value(6).toString();
    contact.userId = query.value(7).toString();
    contact.la = query.value(8).toDouble();
    contact.lo = query.value(9).toDouble();
    return contact;
}

// A missing row or an unusable store gives a default Contacts with an empty voipAccount.
Contacts IMMsgDBAccess::getContact(const QString& voipAccount) {
    Contacts contact;
    QSqlQuery* query =
        prepared(QStringLiteral("SELECT voipAccount, userName, telephone, department, email, "
                                "headUrl, address, userId, la, lo FROM contacts WHERE voipAccount = ?"));
    if (!query)
        return contact;
    query->bindValue(0, text(voipAccount));
    if (query->exec() && query->next())
        contact = contactFromQuery(*query);
    query->finish();
    return contact;
}

QList<Contacts> IMMsgDBAccess::loadAllContacts() {
    QList<Contacts> contacts;
    QSqlQuery* query = prepared(QStringLiteral("SELECT voipAccount, userName, telephone, department, email, "
                                               "headUrl, address, userId, la, lo FROM contacts"));
    if (!query)
        return contacts;
    if (query->exec()) {
        while (query->next()) {
            Contacts contact = contactFromQuery(*query);
            if (!contact.voipAccount.isEmpty())
                contacts.append(contact);
        }
    }
    query->finish();
    return contacts;
}

bool IMMsgDBAccess::deleteAllContacts() {
    return deleteWithTable(QStringLiteral("contacts"));
}

// Answers without reading the store: an empty name for any account.
QString IMMsgDBAccess::getUserName(const QString&) const {
    return QString();
}

// Answers 1 for any account, without reading the store.
int IMMsgDBAccess::getUserSex(const QString&) const {
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Message tables

QString IMMsgDBAccess::SessionTableName(const QString& sessionId) {
    // The same session id always gives the same name: "Chat_" followed by 32 lowercase hex digits.
    return QStringLiteral("Chat_") + md5Hex(sessionId);
}

bool IMMsgDBAccess::isMessageTableName(const QString& tableName) {
    // \A and \z anchor the whole string, so no trailing newline or extra text passes, and neither
    // does uppercase hex.
    static const QRegularExpression pattern(QStringLiteral("\\AChat_[0-9a-f]{32}\\z"));
    return pattern.match(tableName).hasMatch();
}

QString IMMsgDBAccess::messageSql(const char* pattern, const QString& table) {
    // The only text ever put into a statement: a validated "Chat_" + 32 hex digits name.
    Q_ASSERT(isMessageTableName(table));
    return QString::fromLatin1(pattern).arg(table);
}

// Only finds tables and never creates them. The name for each session id is kept in m_tableNames.
// A table found once in the file is remembered, so later calls skip the sqlite_master lookup. Both
// caches are emptied when the connection is released.
QString IMMsgDBAccess::existingMessageTable(const QString& sessionId) {
    if (sessionId.isEmpty() || !usable())
        return QString();
    QString table = m_tableNames.value(sessionId);
    if (table.isEmpty()) {
        table = SessionTableName(sessionId);
        m_tableNames.insert(sessionId, table);
    }
    if (!isMessageTableName(table))
        return QString();
    if (m_knownMessageTables.contains(table))
        return table;
    if (!checkTableExist(table))
        return QString();
    m_knownMessageTables.insert(table);
    return table;
}

// Looks first and creates only when the table is missing, then looks again, so the caller gets the
// same checked name and the new table is remembered. Inside an outer batch, the outer endBatch
// decides whether the table is kept.
QString IMMsgDBAccess::IMMessageTableCreateWithSession(const QString& sessionId) {
    if (sessionId.isEmpty() || !usable())
        return QString();
    QString table = existingMessageTable(sessionId);
    if (!table.isEmpty())
        return table;
    table = SessionTableName(sessionId);
    if (!isMessageTableName(table) || !beginBatch())
        return QString();
    // The table and its indexes appear together or not at all.
    const bool created = SqlMigrations::run(m_db, ChatStoreSchema::messageTableStatements(table));
    if (!endBatch(created))
        return QString();
    return existingMessageTable(sessionId);
}

bool IMMsgDBAccess::isChatTableExist(const QString& sessionId) {
    return !existingMessageTable(sessionId).isEmpty();
}

// The check is by suffix and case-sensitive, so "a.JPG" falls through to the file label, as does
// any path without a known extension.
QString IMMsgDBAccess::getMessageMediaType(const QString& path) {
    if (path.endsWith(QLatin1String(".amr")))
        return QStringLiteral("[语音]");
    if (path.endsWith(QLatin1String(".jpg")) || path.endsWith(QLatin1String(".png")))
        return QStringLiteral("[图片]");
    if (path.endsWith(QLatin1String(".mp4")))
        return QStringLiteral("[视频]");
    return QStringLiteral("[文件]");
}

QString IMMsgDBAccess::getDateTime(qint64 time) {
    return QString::number(time);
}

// Examples: "  -42x" gives -42, "abc" gives 0, and "99999999999999999999" gives the qint64
// maximum.
qint64 IMMsgDBAccess::getDateInt(const QString& text) {
    // Like strtoll: leading blanks, an optional sign, then digits; the value saturates instead of
    // overflowing.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') ||
                     (text.at(i) >= QLatin1Char('\t') && text.at(i) <= QLatin1Char('\r'))))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    quint64 value = 0;
    // The negative limit is one higher because qint64 reaches one further below zero than above
    // it.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        const quint64 digit = text.at(i).unicode() - '0';
        // This tests value*10+digit > limit without computing it. Once the value would pass the
        // limit, it is set to the limit and parsing stops.
        if (value > (limit - digit) / 10) {
            value = limit;
            break;
        }
        value = value * 10 + digit;
    }
    if (negative)
        return value == quint64(std::numeric_limits<qint64>::max()) + 1 ? std::numeric_limits<qint64>::min()
                                                                        : -qint64(value);
    return qint64(value);
}

// A session is a group session when its id begins with a lowercase 'g'.
bool IMMsgDBAccess::getGroupFlag(const QString& sessionId) {
    return sessionId.startsWith(QLatin1Char('g'));
}

// ---------------------------------------------------------------------------------------------------------
// Messages

bool IMMsgDBAccess::insertMessage(const QString& table, const ECMessage& message) {
    // There are thirteen placeholders, filled by MessageRowCodec::bind. The table name is part of
    // the text, so each conversation keeps its own prepared insert.
    QSqlQuery* query =
        prepared(messageSql("INSERT INTO \"%1\" (", table) + QLatin1String(MessageRowCodec::insertColumns()) +
                 QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    if (!query)
        return false;
    MessageRowCodec::bind(*query, message);
    const bool ok = query->exec();
    query->finish();
    return ok;
}

// The conversation's table is made by its first message. A message that canStore rejects is not
// stored, and the call returns false.
bool IMMsgDBAccess::addMessage(const ECMessage& message) {
    if (message.sessionId.isEmpty() || !MessageRowCodec::canStore(message))
        return false;
    const QString table = IMMessageTableCreateWithSession(message.sessionId);
    if (table.isEmpty())
        return false;
    return insertMessage(table, message);
}

// One transaction covers the whole list. A message that fails is simply not counted, while a
// failed commit returns 0 even when rows were counted.
int IMMsgDBAccess::addMessages(const QList<ECMessage>& messages) {
    if (messages.isEmpty() || !beginBatch())
        return 0;
    int stored = 0;
    for (const ECMessage& message : messages)
        stored += addMessage(message) ? 1 : 0;
    return endBatch(true) ? stored : 0;
}

QList<ECMessage> IMMsgDBAccess::readMessages(QSqlQuery* query) {
    QList<ECMessage> messages;
    if (!query)
        return messages;
    if (query->exec()) {
        while (query->next())
            messages.append(MessageRowCodec::read(*query));
    }
    query->finish();
    return messages;
}

// This goes through the create path, so reading a conversation that has no table makes an empty
// one. Rows with the same createdTime keep their insertion order through ID.
QList<ECMessage> IMMsgDBAccess::getAllMessageOfSessionId(const QString& sessionId) {
    const QString table = IMMessageTableCreateWithSession(sessionId);
    if (table.isEmpty())
        return {};
    return readMessages(prepared(QStringLiteral("SELECT ") + QLatin1String(MessageRowCodec::selectColumns()) +
                                 messageSql(" FROM \"%1\" ORDER BY createdTime ASC, ID ASC", table)));
}

// Takes the newest `count` rows on the chosen side of `time`, in descending order, then reverses
// them so the page comes out oldest first. For example, with times 1 to 10, count 3 and Before 8,
// rows 7, 6, 5 are read and 5, 6, 7 are returned.
QList<ECMessage> IMMsgDBAccess::getSomeMessagesCount(int count, TimeCondition condition,
                                                     const QString& sessionId, qint64 time) {
    const QString table = IMMessageTableCreateWithSession(sessionId);
    if (table.isEmpty() || count <= 0)
        return {};
    const char* pattern =
        condition == TimeCondition::Before
            ? " FROM \"%1\" WHERE createdTime < ? ORDER BY createdTime DESC, ID DESC LIMIT ?"
            : " FROM \"%1\" WHERE createdTime >= ? ORDER BY createdTime DESC, ID DESC LIMIT ?";
    QSqlQuery* query = prepared(QStringLiteral("SELECT ") + QLatin1String(MessageRowCodec::selectColumns()) +
                                messageSql(pattern, table));
    if (!query)
        return {};
    query->bindValue(0, time);
    query->bindValue(1, count);
    QList<ECMessage> page = readMessages(query);
    std::reverse(page.begin(), page.end());
    return page;
}

QList<ECMessage> IMMsgDBAccess::getSomeMessagesCount(int count, const QString& sessionId, qint64 beforeTime) {
    return getSomeMessagesCount(count, TimeCondition::Before, sessionId, beforeTime);
}

QList<ECMessage> IMMsgDBAccess::getSomeMessagesCountAfterTime(int count, const QString& sessionId,
                                                              qint64 time) {
    return getSomeMessagesCount(count, TimeCondition::AtOrAfter, sessionId, time);
}

// Reads every message of the conversation and keeps the bodies whose type, as an int, equals
// bodyType. Messages with no body are skipped.
QList<std::shared_ptr<ECMessageBody>> IMMsgDBAccess::getAllImageMessageOfSessionId(const QString& sessionId,
                                                                                   int bodyType) {
    QList<std::shared_ptr<ECMessageBody>> bodies;
    for (const ECMessage& message : getAllMessageOfSessionId(sessionId)) {
        if (message.messageBody && static_cast<int>(message.bodyType()) == bodyType)
            bodies.append(message.messageBody);
    }
    return bodies;
}

// The update helpers use existingMessageTable, so they never create a table, and they return false
// for a conversation that has none.
bool IMMsgDBAccess::updateState(ECMessageState state, const QString& messageId, const QString& sessionId) {
    const QString table = existingMessageTable(sessionId);
    if (table.isEmpty())
        return false;
    return exec(messageSql("UPDATE \"%1\" SET state = ? WHERE msgid = ?", table),
                {static_cast<int>(state), text(messageId)});
}

bool IMMsgDBAccess::updateMessageLocalPath(const QString& messageId, const QString& localPath,
                                           int downloadState, const QString& sessionId) {
    const QString table = existingMessageTable(sessionId);
    if (table.isEmpty())
        return false;
    return exec(messageSql("UPDATE \"%1\" SET localPath = ?, dstate = ? WHERE msgid = ?", table),
                {text(localPath), downloadState, text(messageId)});
}

bool IMMsgDBAccess::updateMessageId(const QString& newMessageId, qint64 time, const QString& oldMessageId,
                                    const QString& sessionId) {
    const QString table = existingMessageTable(sessionId);
    if (table.isEmpty())
        return false;
    return exec(messageSql("UPDATE \"%1\" SET msgid = ?, createdTime = ? WHERE msgid = ?", table),
                {text(newMessageId), time, text(oldMessageId)});
}

bool IMMsgDBAccess::updateMessageStateFailedAndSessionId(const QString& sessionId) {
    const QString table = existingMessageTable(sessionId);
    if (table.isEmpty())
        return false;
    // The same marking that opening applies to every table, here for one conversation.
    return exec(messageSql("UPDATE \"%1\" SET state = -1 WHERE state = 1", table));
}

bool IMMsgDBAccess::deleteMessage(const QString& messageId, const QString& sessionId) {
    const QString table = existingMessageTable(sessionId);
    if (table.isEmpty())
        return false;
    return exec(messageSql("DELETE FROM \"%1\" WHERE msgid = ?", table), {text(messageId)});
}

bool IMMsgDBAccess::deleteMessageOfSession(const QString& sessionId) {
    const QString table = existingMessageTable(sessionId);
    if (table.isEmpty())
        return false;
    // Deletes the rows but keeps the table and its indexes.
    return deleteWithTable(table);
}

// ---------------------------------------------------------------------------------------------------------
// Group notices

bool IMMsgDBAccess::addGroupMessage(const ECGroupNoticeMessage& notice) {
    // There are eleven placeholders, GroupNoticeRowCodec::BoundValueCount, bound by bind() in
    // insertColumns() order.
    QSqlQuery* query = prepared(QStringLiteral("INSERT INTO im_groupnotice (") +
                                QLatin1String(GroupNoticeRowCodec::insertColumns()) +
                                QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    if (!query)
        return false;
    GroupNoticeRowCodec::bind(*query, notice);
    const bool ok = query->exec();
    query->finish();
    return ok;
}

// Follows the same batching and counting rule as addMessages.
int IMMsgDBAccess::addGroupMessages(const QList<ECGroupNoticeMessage>& notices) {
    if (notices.isEmpty() || !beginBatch())
        return 0;
    int stored = 0;
    for (const ECGroupNoticeMessage& notice : notices)
        stored += addGroupMessage(notice) ? 1 : 0;
    return endBatch(true) ? stored : 0;
}

bool IMMsgDBAccess::clearGroupMessageTable() {
    return deleteAllGroupNotice();
}

bool IMMsgDBAccess::deleteAllGroupNotice() {
    return deleteWithTable(QStringLiteral("im_groupnotice"));
}

bool IMMsgDBAccess::deleteGroupMessagesOfGroup(const QString& groupId) {
    return exec(QStringLiteral("DELETE FROM im_groupnotice WHERE groupId = ?"), {text(groupId)});
}

int IMMsgDBAccess::getUnreadGroupMessageCount() {
    return getCountWithSql(QStringLiteral("SELECT count(*) FROM im_groupnotice WHERE isRead = 0"));
}

int IMMsgDBAccess::getUnreadGroupMessageCountOfGroup(const QString& groupId) {
    return getCountWithSql(
        QStringLiteral("SELECT count(*) FROM im_groupnotice WHERE isRead = 0 AND groupId = ?"),
        {text(groupId)});
}

int IMMsgDBAccess::getAllGroupMessageCount() {
    return getCountWithSql(QStringLiteral("SELECT count(*) FROM im_groupnotice"));
}

int IMMsgDBAccess::getAllGroupMessageCountOfGroup(const QString& groupId) {
    return getCountWithSql(QStringLiteral("SELECT count(*) FROM im_groupnotice WHERE groupId = ?"),
                           {text(groupId)});
}

QList<ECGroupNoticeMessage> IMMsgDBAccess::readNotices(QSqlQuery* query) {
    QList<ECGroupNoticeMessage> notices;
    if (!query)
        return notices;
    if (query->exec()) {
        while (query->next()) {
            // Rows of an unknown kind are dropped.
            if (auto notice = GroupNoticeRowCodec::read(*query))
                notices.append(*notice);
        }
    }
    query->finish();
    return notices;
}

// Rows are grouped by sender, not by groupId, giving one row per sender with the newest first.
// max(dateCreated) sits in the dateCreated position, so the codec reads it as the notice's date.
QList<ECGroupNoticeMessage> IMMsgDBAccess::getGroupSessionArray() {
    // SQLite takes the bare columns of an aggregate query from the row that holds the max().
    return readNotices(prepared(QStringLiteral(
        "SELECT groupId, type, max(dateCreated) AS latest, isRead, admin, member, declared, confirm, sender, "
        "groupName, nickName FROM im_groupnotice GROUP BY sender ORDER BY latest DESC")));
}

// Ordered by ID, so the newest-inserted come first, and a notice at beforeTime itself is included.
QList<ECGroupNoticeMessage> IMMsgDBAccess::getSomeGroupMessagesCount(int count, const QString& groupId,
                                                                     qint64 beforeTime) {
    if (count <= 0)
        return {};
    QSqlQuery* query =
        prepared(QStringLiteral("SELECT ") + QLatin1String(GroupNoticeRowCodec::selectColumns()) +
                 QStringLiteral(" FROM im_groupnotice WHERE groupId = ? AND dateCreated <= ? "
                                "ORDER BY ID DESC LIMIT ?"));
    if (!query)
        return {};
    query->bindValue(0, text(groupId));
    query->bindValue(1, beforeTime);
    query->bindValue(2, count);
    return readNotices(query);
}

QList<ECGroupNoticeMessage> IMMsgDBAccess::getSomeGroupMessagesCount(int count, qint64 beforeTime) {
    if (count <= 0)
        return {};
    // Unlike the group overload, this orders by dateCreated and uses ID only to break ties.
    QSqlQuery* query =
        prepared(QStringLiteral("SELECT ") + QLatin1String(GroupNoticeRowCodec::selectColumns()) +
                 QStringLiteral(" FROM im_groupnotice WHERE dateCreated <= ? "
                                "ORDER BY dateCreated DESC, ID DESC LIMIT ?"));
    if (!query)
        return {};
    query->bindValue(0, beforeTime);
    query->bindValue(1, count);
    return readNotices(query);
}

bool IMMsgDBAccess::markGroupMessagesAsReadOfGroup(const QString& groupId) {
    return exec(QStringLiteral("UPDATE im_groupnotice SET isRead = 1 WHERE isRead = 0 AND groupId = ?"),
                {text(groupId)});
}

bool IMMsgDBAccess::markGroupMessagesAsRead() {
    return exec(QStringLiteral("UPDATE im_groupnotice SET isRead = 1"));
}

// confirm 2 is written to every notice of that group with that member, whatever the notice's kind.
bool IMMsgDBAccess::markGroupMessagesAsDownOfGroupAndMemberId(const QString& groupId,
                                                              const QString& memberId) {
    return exec(QStringLiteral("UPDATE im_groupnotice SET confirm = 2 WHERE groupId = ? AND member = ?"),
                {text(groupId), text(memberId)});
}

bool IMMsgDBAccess::markGroupMessagesAsDownOfGroupAndAdminId(const QString& groupId, const QString& adminId) {
    return exec(QStringLiteral("UPDATE im_groupnotice SET confirm = 2 WHERE groupId = ? AND admin = ?"),
                {text(groupId), text(adminId)});
}

// ---------------------------------------------------------------------------------------------------------
// Groups

bool IMMsgDBAccess::addGroupID(const ECGroup& group) {
    // Replaces any row with the same groupId. type is not written, so it reads back as NULL after
    // a replace.
    return exec(QStringLiteral("INSERT INTO im_groupinfo2 (groupId, groupname, isNotice) VALUES (?, ?, ?)"),
                {text(group.groupId), text(group.name), group.isNotice ? 1 : 0});
}

// There is no batch here, so each insert commits on its own.
int IMMsgDBAccess::addGroupIDs(const QList<ECGroup>& groups) {
    int stored = 0;
    for (const ECGroup& group : groups)
        stored += addGroupID(group) ? 1 : 0;
    return stored;
}

QString IMMsgDBAccess::getGroupNameOfId(const QString& groupId) {
    QSqlQuery* query = prepared(QStringLiteral("SELECT groupname FROM im_groupinfo2 WHERE groupId = ?"));
    if (!query)
        return QString();
    query->bindValue(0, text(groupId));
    QString name;
    if (query->exec() && query->next())
        name = query->value(0).toString();
    query->finish();
    return name;
}

// With no row, or no usable store, the group counts as notifying (true).
bool IMMsgDBAccess::isNoticeOfGroupId(const QString& groupId) {
    QSqlQuery* query = prepared(QStringLiteral("SELECT isNotice FROM im_groupinfo2 WHERE groupId = ?"));
    if (!query)
        return true;
    query->bindValue(0, text(groupId));
    bool notice = true;
    if (query->exec() && query->next())
        notice = query->value(0).toInt() != 0;
    query->finish();
    return notice;
}

bool IMMsgDBAccess::setIsNotice(bool isNotice, const QString& groupId) {
    return exec(QStringLiteral("UPDATE im_groupinfo2 SET isNotice = ? WHERE groupId = ?"),
                {isNotice ? 1 : 0, text(groupId)});
}
