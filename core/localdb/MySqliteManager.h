#pragma once

#include <QString>

class QSqlDatabase;

// The shared connection to a local SQLite file in the documents folder ("Medrova.sqlite" by default).
// Made on first use of defaultDBManager(); close() drops it, and the next use makes a new one.
class MySqliteManager {
public:
    static MySqliteManager& defaultDBManager();
    ~MySqliteManager();
    MySqliteManager(const MySqliteManager&) = delete;
    MySqliteManager& operator=(const MySqliteManager&) = delete;

    // -1 for a name that is missing or not a plain file name (letters, digits, "_", "-", and one extension
    // of the same), 1 when the file was already there, 0 when it was created.
    int initializeDBWithName(const QString& fileName);
    void connect();
    // Closes the file and drops the shared instance: this object is gone when close() returns.
    void close();

    QString name() const { return m_name; }
    QSqlDatabase dataBase() const;

private:
    MySqliteManager();
    void closeConnection();

    QString m_name;
    QString m_connectionName;
};
