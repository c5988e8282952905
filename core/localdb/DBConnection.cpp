/*
 * Opens SQLite files through Qt under a fresh connection name each time, and keeps one of them as
 * the shared database. Transactions, statements and the last-insert-id query all use that shared
 * database. getSharedDatabaseName closes the previous shared connection first, then opens the
 * named file in the caches folder; if that fails, it recreates the file and tries once more.
 * sharedDatabase is invalid while nothing is open.
 */
#include "core/localdb/DBConnection.h"

#include "core/localdb/LocalName.h"
#include "core/localdb/Statement.h"
#include "platform/Folders.h"
#include "platform/PrivateSqliteFile.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

const QString kDefaultFile = QStringLiteral("configDB.sqlitedb");

QString& sharedConnectionName() {
    static QString name;
    return name;
}

void removeConnection(const QString& connectionName) {
    if (connectionName.isEmpty() || !QSqlDatabase::contains(connectionName)) {
        return;
    }
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}

void execute(const QString& sql) {
    QSqlQuery query(DBConnection::sharedDatabase());
    query.exec(sql);
}

} // namespace

QSqlDatabase DBConnection::openDatabase(const QString& path) {
    static QAtomicInteger<int> counter;
    // The atomic counter keeps names unique, so each open gets its own connection.
    const QString connectionName = QStringLiteral("local-db-%1").arg(counter.fetchAndAddRelaxed(1));
    platform::PrivateSqliteFile::prepare(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        if (db.open()) {
            return db;
        }
    }
    removeConnection(connectionName);
    return QSqlDatabase();
}

QSqlDatabase DBConnection::getSharedDatabaseName(const QString& name) {
    closeDatabase();
    // A rejected name returns an invalid database after the previous shared one has already been
    // closed.
    if (!name.isEmpty() && !localdb::isSafeName(name)) {
        return QSqlDatabase();
    }
    // An empty name uses configDB.sqlitedb; "orders" opens orders.sqlitedb in the caches folder.
    const QString fileName = name.isEmpty() ? kDefaultFile : name + QStringLiteral(".sqlitedb");
    const QString path = platform::Folders::caches() + QStringLiteral("/") + fileName;
    QSqlDatabase db = openDatabase(path);
    if (!db.isValid()) {
        // Passing force deletes the file before it is prepared again.
        placeStartingCopy(true, path);
        db = openDatabase(path);
    }
    if (db.isValid()) {
        sharedConnectionName() = db.connectionName();
    }
    return db;
}

void DBConnection::createEditableCopyOfDatabaseIfNeeded(bool force, const QString& path) {
    // An empty path means the caches folder.
    const QString folder = path.isEmpty() ? platform::Folders::caches() : path;
    placeStartingCopy(force, QDir(folder).filePath(kDefaultFile));
}

void DBConnection::placeStartingCopy(bool force, const QString& target) {
    if (force) {
        QFile::remove(target);
    }
    if (QFile::exists(target)) {
        return;
    }
    // The starting database has no tables: the empty file a store is prepared with is an empty database.
    platform::PrivateSqliteFile::prepare(target);
}

void DBConnection::closeDatabase() {
    removeConnection(sharedConnectionName());
    sharedConnectionName().clear();
}

QSqlDatabase DBConnection::sharedDatabase() {
    const QString& name = sharedConnectionName();
    // Looks the connection up without opening it.
    return name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(name, false);
}

void DBConnection::beginTransaction() { execute(QStringLiteral("BEGIN")); }
void DBConnection::commitTransaction() { execute(QStringLiteral("COMMIT")); }
void DBConnection::rollbackTransaction() { execute(QStringLiteral("ROLLBACK")); }

std::unique_ptr<Statement> DBConnection::statementWithQuery(const QString& query) {
    return Statement::statementWithDB(sharedDatabase(), query);
}

qint64 DBConnection::getLastInsertId() {
    QSqlQuery query(sharedDatabase());
    // Gives 0 when there is no shared connection or the query fails.
    return query.exec(QStringLiteral("select last_insert_rowid()")) && query.next() ? query.value(0).toLongLong()
                                                                                     : 0;
}
