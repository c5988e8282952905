#include "medication/library/DrugLibraryCache.h"

#include "medication/library/ChineseString.h"
#include "medication/library/MedicationDatabase.h"

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
Q_LOGGING_CATEGORY(lcDrugCache, "mdv.medication.druglibrary")

const QString kColumns = QStringLiteral("drugName, drugId, productPlace, spec, drugUrl, drugNo");

DrugLibraryEntry entryOf(const QSqlQuery& query) {
    return {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
            query.value(3).toString(), query.value(4).toString(), query.value(5).toString()};
}
} // namespace

DrugLibraryCache::Listing DrugLibraryCache::listing() const {
    Listing listing;
    if (!m_database.isOpen())
        return listing;
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select rowid, drugName, pinYin from drugListTable order by rowid"))) {
        qCWarning(lcDrugCache).noquote() << "reading the drug library failed:" << query.lastError().text();
        return listing;
    }
    while (query.next()) {
        listing.rows.append(query.value(0).toLongLong());
        listing.names.append(query.value(1).toString());
        QString key = query.value(2).toString();
        listing.keys.append(key.isEmpty() ? ChineseString::sortKey(listing.names.back().trimmed()) : std::move(key));
    }
    return listing;
}

std::optional<DrugLibraryEntry> DrugLibraryCache::entry(qint64 row, const QString& name) const {
    if (!m_database.isOpen())
        return std::nullopt;
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select %1 from drugListTable where drugName = ? "
                                 "order by rowid <> ?, rowid limit 1").arg(kColumns));
    query.addBindValue(name.isNull() ? QString("") : name);
    query.addBindValue(row);
    if (!query.exec()) {
        qCWarning(lcDrugCache).noquote() << "reading a drug library entry failed:" << query.lastError().text();
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    return entryOf(query);
}

QList<DrugLibraryEntry> DrugLibraryCache::entries() const {
    QList<DrugLibraryEntry> entries;
    if (!m_database.isOpen())
        return entries;
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select %1 from drugListTable order by rowid").arg(kColumns))) {
        qCWarning(lcDrugCache).noquote() << "reading the drug library failed:" << query.lastError().text();
        return entries;
    }
    while (query.next())
        entries.append(entryOf(query));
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
                                                "productPlace, drugUrl, pinYin) VALUES (?,?,?,?,?,?,?)"));
    for (qsizetype i = 0; done && i < entries.size(); ++i) {
        const DrugLibraryEntry& e = entries.at(i);
        // drugName is "not null": a missing name is stored as the empty text.
        const QString name = e.name.isNull() ? QString("") : e.name;
        query.bindValue(0, name);
        query.bindValue(1, e.drugNo);
        query.bindValue(2, e.id);
        query.bindValue(3, e.spec);
        query.bindValue(4, e.productPlace);
        query.bindValue(5, e.drugUrl);
        query.bindValue(6, ChineseString::sortKey(name.trimmed()));
        done = query.exec();
    }
    if (done && db.commit())
        return true;
    qCWarning(lcDrugCache).noquote() << "replacing the drug library failed:" << query.lastError().text();
    db.rollback();
    return false;
}
