#include "medication/library/DrugLibraryCache.h"

#include "medication/library/MedicationDatabase.h"

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
Q_LOGGING_CATEGORY(lcDrugCache, "mdv.medication.druglibrary")
} // namespace

QList<DrugLibraryEntry> DrugLibraryCache::entries() const {
    QList<DrugLibraryEntry> entries;
    if (!m_database.isOpen())
        return entries;
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select drugName, drugId, productPlace, spec, drugUrl, drugNo "
                                   "from drugListTable order by rowid"))) {
        qCWarning(lcDrugCache).noquote() << "reading the drug library failed:" << query.lastError().text();
        return entries;
    }
    while (query.next()) {
        entries.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString(), query.value(4).toString(), query.value(5).toString()});
    }
    return entries;
}

bool DrugLibraryCache::replaceAll(const QList<DrugLibraryEntry>& entries) {
    if (!m_database.isOpen())
        return false;
    QSqlDatabase db = m_database.connection();
    if (!db.transaction()) {
        qCWarning(lcDrugCache).noquote() << "cannot start replacing the drug library:" << db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    bool done = query.exec(QStringLiteral("DELETE FROM drugListTable"));
    done = done && query.prepare(QStringLiteral("INSERT INTO drugListTable (drugName, drugNo ,drugId, spec, "
                                                "productPlace, drugUrl) VALUES (?,?,?,?,?,?)"));
    for (qsizetype i = 0; done && i < entries.size(); ++i) {
        const DrugLibraryEntry& e = entries.at(i);
        // drugName is "not null": a missing name is stored as the empty text.
        query.bindValue(0, e.name.isNull() ? QString("") : e.name);
        query.bindValue(1, e.drugNo);
        query.bindValue(2, e.id);
        query.bindValue(3, e.spec);
        query.bindValue(4, e.productPlace);
        query.bindValue(5, e.drugUrl);
        done = query.exec();
    }
    if (done && db.commit())
        return true;
    qCWarning(lcDrugCache).noquote() << "replacing the drug library failed:" << query.lastError().text();
    db.rollback();
    return false;
}
