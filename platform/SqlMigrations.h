#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QSqlDatabase;

namespace platform {

// Numbered upgrades of a SQLite file, the one way a store makes and changes its tables and indexes.
// Step n brings a file from version n-1 to n; a file's version is its PRAGMA user_version (0 when new).
// upgrade() runs every step above the file's version in order, each in its own transaction that ends by
// setting user_version to the step's number: a failed step changes nothing and leaves the file at the last
// version that was reached, and a file already at the newest version is not touched.
//
// A store lists its steps once and only ever appends to the list:
//     const SqlMigrations migrations(QStringLiteral("Drug cache"), {
//         SqlMigrations::statements({QStringLiteral("CREATE TABLE drug (...)")}),   // version 1
//         addPackSizeColumn,                                                           // version 2
//     });
//     if (!migrations.upgrade(db)) ... // the file cannot be used
class SqlMigrations {
public:
    using Step = std::function<bool(QSqlDatabase& db)>;

    SqlMigrations(QString storeName, QList<Step> steps);

    int latestVersion() const { return int(m_steps.size()); }
    // Brings the file up to latestVersion(). False (and logged) when the version cannot be read or a step
    // fails. A file of a newer version than this build knows is left as it is.
    bool upgrade(QSqlDatabase& db) const;

    // The file's user_version; -1 when it cannot be read (not a database, no connection).
    static int version(QSqlDatabase& db);
    // Runs fixed statements in order; false at the first that fails.
    static bool run(QSqlDatabase& db, const QStringList& statements);
    // A step made of fixed statements.
    static Step statements(QStringList sql);

private:
    bool runStep(QSqlDatabase& db, int version) const;

    QString m_storeName;
    QList<Step> m_steps;
};

} // namespace platform
