#pragma once

#include "medication/library/DrugLibraryEntry.h"

#include <QList>
#include <QStringList>

#include <optional>

class MedicationDatabase;

// The copy of the server's drug library kept in the application database (table drugListTable), so the
// library shows at once when opened. Each reply replaces the whole copy.
class DrugLibraryCache {
public:
    explicit DrugLibraryCache(MedicationDatabase& database) : m_database(database) {}

    // What the list shows, in the order written: each entry's name as received, its sort key
    // (ChineseString::sortKey of the trimmed name) and its row, by which entry() finds the whole record;
    // `order` is every position in list order (ChineseString::listOrder).
    struct Listing {
        QStringList names;
        QStringList keys;
        QList<qint64> rows;
        QList<int> order;
    };
    // Empty when the database is not open or cannot be read.
    Listing listing() const;
    // The entry of a listed row. Should the copy have been replaced since it was listed, the first entry of
    // that name stands in; nothing when there is none.
    std::optional<DrugLibraryEntry> entry(qint64 row, const QString& name) const;

    // Every entry, in the order it was written; empty when the database is not open or cannot be read.
    QList<DrugLibraryEntry> entries() const;
    // Replaces every row with these entries in one transaction: false (logged) and nothing changed when
    // the database is not open or a write fails.
    bool replaceAll(const QList<DrugLibraryEntry>& entries);

private:
    MedicationDatabase& m_database;
};
