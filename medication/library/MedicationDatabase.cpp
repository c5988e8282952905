#include "medication/library/MedicationDatabase.h"

#include "platform/PrivateSqliteFile.h"
#include "platform/SqlMigrations.h"

#include <QAtomicInteger>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

Q_LOGGING_CATEGORY(lcDatabase, "mdv.medication.db")

const platform::SqlMigrations& migrations() {
    static const platform::SqlMigrations steps(QStringLiteral("Medication database"), {
        // 1: the drug library's cache.
        platform::SqlMigrations::statements({QStringLiteral(
            "create table if not exists drugListTable (drugName text not null,drugNo text,drugId text,"
            "spec text,productPlace text, drugUrl text)")}),
        // 2: the intakes kept for a drug of the catalogue.
        platform::SqlMigrations::statements({QStringLiteral(
            "create table if not exists doseTable (drugName text not null,numOfTimes text,time text,drugNum text,"
            "isRemind text)")}),
        // 3: the drug library's list kept whole beside its rows (names, sort keys, rows and list order), so an
        // opening reads one record instead of keying and sorting every name; a copy kept before it is listed
        // from its rows.
        platform::SqlMigrations::statements({QStringLiteral("create table if not exists drugListIndex (listing blob not null)")}),
    });
    return steps;
}

QString newConnectionName() {
    static QAtomicInteger<int> counter;
    return QStringLiteral("medication-db-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

MedicationDatabase::MedicationDatabase(const QString& path) : m_connectionName(newConnectionName()) {
    platform::PrivateSqliteFile::prepare(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    if (!db.open()) {
        qCWarning(lcDatabase).noquote() << "Open database failed:" << db.lastError().text();
        return;
    }
    m_open = migrations().upgrade(db);
}

MedicationDatabase::~MedicationDatabase() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase MedicationDatabase::connection() const {
    return QSqlDatabase::database(m_connectionName, false);
}
