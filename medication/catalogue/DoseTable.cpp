/*
 * Keeps DoseModel rows in "doseTable" through the given MedicationDatabase. save() first looks the
 * drug name up, then updates or inserts with values bound in placeholder order. all() reads every
 * row back by column name.
 */
#include "medication/catalogue/DoseTable.h"

#include "medication/library/MedicationDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

bool DoseTable::save(const DoseModel& dose) {
    if (!m_database.isOpen()) {
        return false;
    }
    QSqlQuery find(m_database.connection());
    find.prepare(QStringLiteral("select * from doseTable where drugName = ?"));
    find.addBindValue(dose.drugNameM);
    if (!find.exec()) {
        return false;
    }
    const bool exists = find.next();
    // Releases the lookup's result before the write runs on the same connection.
    find.finish();
    QSqlQuery write(m_database.connection());
    QStringList values;
    if (exists) {
        // The count follows the times and amounts, or the row would describe another plan than its own.
        write.prepare(QStringLiteral(
            "update doseTable set numOfTimes = ?, time = ?, drugNum = ? ,isRemind = ? where drugName = ?"));
        // The order follows the placeholders: the four new values, then the name for the where
        // clause; several rows with this name would all be rewritten.
        values = {dose.numOfTimeM, dose.timeM, dose.drugNumM, dose.isRemindM, dose.drugNameM};
    } else {
        write.prepare(QStringLiteral(
            "INSERT INTO doseTable (drugName, numOfTimes ,time, drugNum, isRemind) VALUES (?,?,?,?,?)"));
        values = {dose.drugNameM, dose.numOfTimeM, dose.timeM, dose.drugNumM, dose.isRemindM};
    }
    for (const QString& value : std::as_const(values))
        write.addBindValue(value);
    return write.exec();
}

QList<DoseModel> DoseTable::all() const {
    QList<DoseModel> doses;
    if (!m_database.isOpen()) {
        return doses;
    }
    QSqlQuery query(m_database.connection());
    // A failed query returns the same empty list as an empty table.
    if (!query.exec(QStringLiteral("select * from doseTable"))) {
        return doses;
    }
    const QSqlRecord record = query.record();
    // Columns are found by name, so their order in the table does not matter; a missing one gives
    // index -1 and so an empty text.
    const int name = record.indexOf(QStringLiteral("drugName"));
    const int count = record.indexOf(QStringLiteral("numOfTimes"));
    const int time = record.indexOf(QStringLiteral("time"));
    const int amount = record.indexOf(QStringLiteral("drugNum"));
    const int remind = record.indexOf(QStringLiteral("isRemind"));
    while (query.next()) {
        doses.append({query.value(name).toString(), query.value(count).toString(), query.value(time).toString(),
                      query.value(amount).toString(), query.value(remind).toString()});
    }
    return doses;
}
