#pragma once

#include <QString>

class QSqlDatabase;

// The application database "Medrova.db" in the documents folder: its own connection, upgraded through its
// numbered steps when opened. Its tables belong to the medication screens; a new table is a new step here.
class MedicationDatabase {
public:
    explicit MedicationDatabase(const QString& path);
    ~MedicationDatabase();
    MedicationDatabase(const MedicationDatabase&) = delete;
    MedicationDatabase& operator=(const MedicationDatabase&) = delete;

    // Open and at the newest version; otherwise nothing may be read or written.
    bool isOpen() const { return m_open; }
    QSqlDatabase connection() const;

private:
    QString m_connectionName;
    bool m_open = false;
};
