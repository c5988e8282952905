#pragma once

#include <QString>

#include <memory>

class QSqlDatabase;
class Statement;

// One shared connection to a local SQLite file in the caches folder, named by the caller, with
// transactions and statements on it. A new file starts as a copy of the starting database.
class DBConnection {
public:
    // An open connection to the file (created when missing); an invalid one when it cannot be opened.
    static QSqlDatabase openDatabase(const QString& path);
    // Replaces the shared connection with one to "<name>.sqlitedb" ("configDB.sqlitedb" for an empty name)
    // in the caches folder. A name of anything but letters, digits, "_" and "-" opens nothing. The result
    // is invalid when nothing could be opened.
    static QSqlDatabase getSharedDatabaseName(const QString& name);
    // Puts the starting database at the folder's "configDB.sqlitedb" (the caches folder for an empty
    // path) when no file is there; with force the file there is replaced.
    static void createEditableCopyOfDatabaseIfNeeded(bool force, const QString& path);
    static void closeDatabase();
    // The shared connection; invalid when there is none.
    static QSqlDatabase sharedDatabase();

    static void beginTransaction();
    static void commitTransaction();
    static void rollbackTransaction();
    static std::unique_ptr<Statement> statementWithQuery(const QString& query);
    static qint64 getLastInsertId();
    static void alert() {}

private:
    static void placeStartingCopy(bool force, const QString& target);
};
