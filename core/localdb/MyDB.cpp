/*
 * Keeps users in the "SUser" table on the connection the default manager holds when this object is
 * made. Each method runs one bound query on that stored connection. findWithUid pages through the
 * rows from the newest down.
 */
#include "core/localdb/MyDB.h"

#include "core/localdb/MySqliteManager.h"

#include <QSqlQuery>

MyDB::MyDB() : m_db(MySqliteManager::defaultDBManager().dataBase()) {}

void MyDB::createDataBase() {
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("select count(*) from sqlite_master where type ='table' and name = ?"));
    query.addBindValue(QStringLiteral("SUser"));
    // Creation is skipped both when the table already exists and when the lookup itself fails, so
    // a failed check never leads to a create.
    if (!query.exec() || !query.next() || query.value(0).toInt() != 0) {
        return;
    }
    QSqlQuery create(m_db);
    create.exec(QStringLiteral("CREATE TABLE SUser (uid INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, "
                               "name VARCHAR(50), description VARCHAR(100))"));
}

void MyDB::deleteUserWithId(const QString& uid) {
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM SUser WHERE uid = ?"));
    query.addBindValue(uid);
    query.exec();
}

QList<MyDB::User> MyDB::findWithUid(const QString& uid, int limit) {
    QString sql = QStringLiteral("SELECT uid,name,description FROM SUser");
    // Only a null uid drops the filter: an empty but non-null text still adds "uid > ?" with an
    // empty value.
    const bool afterUid = !uid.isNull();
    sql += afterUid ? QStringLiteral(" WHERE uid > ? ORDER BY uid DESC limit ?")
                    : QStringLiteral(" ORDER BY uid DESC limit ?");
    QSqlQuery query(m_db);
    query.prepare(sql);
    // The binds follow the placeholders in order, so the uid must go before the limit whenever the
    // WHERE part is present.
    if (afterUid) {
        query.addBindValue(uid);
    }
    query.addBindValue(limit);
    QList<User> users;
    if (!query.exec()) {
        return users;
    }
    while (query.next()) {
        users.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString()});
    }
    return users;
}
