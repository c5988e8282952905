/*
 * Builds the chat store's numbered upgrade steps and the statements for each conversation's
 * message table. migrations() holds a fixed list of step functions, and each takes the open
 * database and returns false to stop the upgrade; latestVersion() passes on that list's own count.
 * fixedTables makes the shared tables and carries an older group table over. messageIndexes finds
 * every message table already in the file and adds the indexes from messageIndexStatements.
 * messageTableStatements reuses those same index statements, so a table made later gets the
 * indexes an upgraded one gets.
 */
#include "chat/store/ChatStoreSchema.h"

#include "chat/store/IMMsgDBAccess.h"
#include "platform/SqlMigrations.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using platform::SqlMigrations;

namespace {

// The name is compared case-insensitively, so "IM_GROUPINFO" counts too. A failure of exec or next
// reads as absent.
bool tableExists(QSqlDatabase& db, const QString& name) {
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"));
    query.addBindValue(name);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

// Runs three phases in order: the two tables the copy needs, the copy out of the old group table,
// then the remaining table and the trigger removals. A false from any phase ends the step with
// false.
bool fixedTables(QSqlDatabase& db) {
    const bool created = SqlMigrations::run(
        db,
        {QStringLiteral(
             "CREATE TABLE IF NOT EXISTS contacts (voipAccount TEXT NOT NULL PRIMARY KEY UNIQUE ON "
             "CONFLICT REPLACE, userName TEXT, telephone TEXT, department TEXT, email TEXT, "
             "headUrl TEXT, address TEXT, userId TEXT, la DOUBLE, lo DOUBLE)"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS im_groupinfo2 (groupId TEXT NOT NULL PRIMARY KEY UNIQUE "
                        "ON CONFLICT REPLACE, type INTEGER, groupname TEXT, isNotice bool)")});
    if (!created)
        return false;
    // Only a file that still has im_groupinfo copies. A fresh file goes straight to the last
    // phase. Every copied group gets isNotice 1, whatever it had before.
    if (tableExists(db, QStringLiteral("im_groupinfo")) &&
        !SqlMigrations::run(db,
                            {QStringLiteral("INSERT INTO im_groupinfo2 (groupId, type, groupname, isNotice) "
                                            "SELECT groupId, type, groupname, 1 FROM im_groupinfo"),
                             QStringLiteral("DROP TABLE IF EXISTS im_groupinfo"),
                             QStringLiteral("DROP INDEX IF EXISTS groupinfo_info_index")}))
        return false;
    return SqlMigrations::run(
        db,
        {QStringLiteral("CREATE TABLE IF NOT EXISTS im_groupnotice (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "groupId varchar(32), groupName varchar(32), type INTEGER, admin varchar(32), "
                        "member varchar(32), nickName varchar(32), declared varchar(32), dateCreated "
                        "INTEGER, isRead INTEGER, confirm INTEGER, sender varchar(32))"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS session (sessionId TEXT NOT NULL PRIMARY KEY UNIQUE ON "
                        "CONFLICT REPLACE, dateTime INTEGER, type INTEGER, text varchar(2048), unreadCount "
                        "INTEGER, sumCount INTEGER, state INTEGER)"),
         QStringLiteral("DROP TRIGGER IF EXISTS delete_obsolete_im"),
         QStringLiteral("DROP TRIGGER IF EXISTS im_update_thread_on_insert"),
         QStringLiteral("DROP TRIGGER IF EXISTS im_update_thread_on_update")});
}

// Collects all the names and finishes the read before any index statement runs, so no read is open
// while the file is written. LIKE with '!' as escape matches a literal underscore after "Chat".
// isMessageTableName then keeps only the exact "Chat_" plus 32 hex form, so a table such as
// "Chat_x" gets no indexes.
bool messageIndexes(QSqlDatabase& db) {
    QStringList tables;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Chat!_%' ESCAPE '!'")))
        return false;
    while (query.next()) {
        const QString name = query.value(0).toString();
        if (IMMsgDBAccess::isMessageTableName(name))
            tables << name;
    }
    query.finish();
    for (const QString& table : std::as_const(tables)) {
        if (!SqlMigrations::run(db, ChatStoreSchema::messageIndexStatements(table)))
            return false;
    }
    return true;
}

} // namespace

// A file at version 1 runs steps 2 and 3. The same function serves both, and every statement is
// CREATE ... IF NOT EXISTS, so running it again adds only the index that is still missing.
const SqlMigrations& ChatStoreSchema::migrations() {
    // Only ever appended to: a step's number is the version it brings a file to.
    // Step 3 adds the index of sends under way (opening repairs them without reading every message).
    static const SqlMigrations steps(QStringLiteral("Chat store"), {fixedTables, messageIndexes, messageIndexes});
    return steps;
}

int ChatStoreSchema::latestVersion() {
    return migrations().latestVersion();
}

// The only texts ever put into these statements are validated "Chat_" + 32 hex digits names.
QStringList ChatStoreSchema::messageTableStatements(const QString& table) {
    // The assertion is compiled out of release builds, so callers must pass a name that
    // isMessageTableName already accepts.
    Q_ASSERT(IMMsgDBAccess::isMessageTableName(table));
    return QStringList{
               QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                              "SID varchar(32), msgid varchar(64), sender varchar(32), receiver "
                              "varchar(32), createdTime INTEGER, userData varchar(256), msgType INTEGER, "
                              "text TEXT, localPath TEXT, URL TEXT, state INTEGER, serverTime INTEGER, "
                              "dstate INTEGER, remark TEXT)")
                   .arg(table)} +
           messageIndexStatements(table);
}

QStringList ChatStoreSchema::messageIndexStatements(const QString& table) {
    Q_ASSERT(IMMsgDBAccess::isMessageTableName(table));
    // Each text uses %1 twice, and QString::arg replaces every occurrence, so table "Chat_<hex>"
    // gets index "Chat_<hex>_time" on that same table. The third index is partial: it holds only
    // rows with state 1, so it stays small while few sends are under way.
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1_time\" ON \"%1\" (createdTime)").arg(table),
            QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1_msgid\" ON \"%1\" (msgid)").arg(table),
            QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1_sending\" ON \"%1\" (state) WHERE state = 1").arg(table)};
}
