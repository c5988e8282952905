#pragma once

#include "medication/library/DrugLibraryEntry.h"

#include <QList>

class MedicationDatabase;

// The copy of the server's drug library kept in the application database (table drugListTable), so the
// library shows at once when opened. Each reply replaces the whole copy.
class DrugLibraryCache {
public:
    explicit DrugLibraryCache(MedicationDatabase& database) : m_database(database) {}

    // Every entry, in the order it was written; empty when the database is not open or cannot be read.
    QList<DrugLibraryEntry> entries() const;
    // Replaces every row with these entries in one transaction: false (logged) and nothing changed when
    // the database is not open or a write fails.
    bool replaceAll(const QList<DrugLibraryEntry>& entries);

private:
    MedicationDatabase& m_database;
};
