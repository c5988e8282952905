#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// A small store of users in the table "SUser" of the shared local file.
class MyDB {
public:
    struct User {
        qint64 uid = 0;
        QString name;
        QString description;
        bool operator==(const User&) const = default;
    };

    MyDB();

    // Creates "SUser" when the file has no such table.
    void createDataBase();
    void deleteUserWithId(const QString& uid);
    // Newest first, at most limit rows; with a uid only the rows above it.
    QList<User> findWithUid(const QString& uid, int limit);

    QSqlDatabase db() const { return m_db; }

private:
    QSqlDatabase m_db;
};
