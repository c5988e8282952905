#pragma once

#include "medication/catalogue/DoseModel.h"

#include <QList>

class MedicationDatabase;

// "doseTable" of the application database: one row per drug name.
class DoseTable {
public:
    explicit DoseTable(MedicationDatabase& database) : m_database(database) {}

    // Inserts the drug's row, or rewrites every field of the one already there. False when the
    // database is not open or the statement fails.
    bool save(const DoseModel& dose);
    QList<DoseModel> all() const;

private:
    MedicationDatabase& m_database;
};
