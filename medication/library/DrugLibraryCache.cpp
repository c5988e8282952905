/*
 * Keeps the drug library in the application database and reads it back for the list screen.
 * replaceAll rewrites drugListTable and, in the same transaction, stores in drugListIndex one
 * encoded listing of names, sort keys, rowids and list order. listing reads that blob back through
 * Reader and decoded. If the blob is missing or fails the checks, listing reads the names from the
 * table and sorts them again. entry and entries read whole records by rowid, and every method
 * returns an empty or false result when the database is not open.
 */
#include "medication/library/DrugLibraryCache.h"

#include "medication/library/ChineseString.h"
#include "medication/library/MedicationDatabase.h"

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace {
Q_LOGGING_CATEGORY(lcDrugCache, "mdv.medication.druglibrary")

const QString kColumns = QStringLiteral("drugName, drugId, productPlace, spec, drugUrl, drugNo");

// Columns are read by position, so every select must list them in kColumns' order, which matches
// the order of DrugLibraryEntry's fields.
DrugLibraryEntry entryOf(const QSqlQuery& query) {
    return {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
            query.value(3).toString(), query.value(4).toString(), query.value(5).toString()};
}
} // namespace

namespace {

// The kept list: a version and the count, then per entry its row, its place in list order, its name
// (UTF-16) and its key (Latin-1, as keys are), lengths before texts, all little-endian. Read without a
// stream, as this is the whole of an opening.
constexpr quint32 kListingVersion = 1;

template <typename T>
void put(QByteArray& bytes, T value) {
    const T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An entry with an empty name and an empty key takes 8 + 4 + 4 + 4 = 20 bytes, the floor that
// decoded relies on; a name of n units adds 2n bytes and a key of k characters adds k.
QByteArray encoded(const DrugLibraryCache::Listing& listing) {
    QByteArray bytes;
    put<quint32>(bytes, kListingVersion);
    put<quint32>(bytes, quint32(listing.names.size()));
    for (qsizetype i = 0; i < listing.names.size(); ++i) {
        const QString& name = listing.names.at(i);
        // Keys hold only '#' and ASCII letters, so toLatin1 loses nothing and latin1() reads them
        // back unchanged.
        const QByteArray key = listing.keys.at(i).toLatin1();
        put<qint64>(bytes, listing.rows.at(i));
        put<qint32>(bytes, listing.order.at(i));
        put<quint32>(bytes, quint32(name.size()));
        for (const QChar c : name)
            put<quint16>(bytes, c.unicode());
        put<quint32>(bytes, quint32(key.size()));
        bytes.append(key);
    }
    return bytes;
}

// Reads the encoded listing front to back. The first read that runs past the end clears m_ok, and
// every later read then returns an empty or zero value, so callers check ok() once at the end
// instead of after each field.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_at(bytes.constData()), m_end(m_at + bytes.size()) {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_end; }

    template <typename T>
    T number() {
        if (!take(sizeof(T)))
            return T();
        // take has already moved past the value, so the value is read from the sizeof(T) bytes
        // behind the cursor.
        return qFromLittleEndian<T>(m_at - sizeof(T));
    }
    QString utf16() {
        const quint32 units = number<quint32>();
        // take compares the byte length with the bytes left, so a damaged length fails instead of
        // reading past the end.
        if (!take(qsizetype(units) * 2))
            return {};
        QString text(qsizetype(units), Qt::Uninitialized);
        qFromLittleEndian<quint16>(m_at - qsizetype(units) * 2, units, text.data());
        return text;
    }
    QString latin1() {
        const quint32 size = number<quint32>();
        if (!take(size))
            return {};
        return QString::fromLatin1(m_at - size, qsizetype(size));
    }

private:
    bool take(qsizetype size) {
        // Once a read has failed, take refuses everything, so a later read can never succeed on
        // misaligned bytes.
        if (!m_ok || size > m_end - m_at) {
            m_ok = false;
            return false;
        }
        m_at += size;
        return true;
    }

    const char* m_at;
    const char* m_end;
    bool m_ok = true;
};

// The kept list, when it is whole and consistent.
std::optional<DrugLibraryCache::Listing> decoded(const QByteArray& bytes) {
    Reader in(bytes);
    if (in.number<quint32>() != kListingVersion)
        return std::nullopt;
    const quint32 count = in.number<quint32>();
    // Each entry takes at least 20 bytes: a count beyond the bytes is damage, not a size to reserve.
    if (!in.ok() || count > quint32(bytes.size() / 20))
        return std::nullopt;
    const qsizetype n = qsizetype(count);
    DrugLibraryCache::Listing listing;
    listing.names.reserve(n);
    listing.keys.reserve(n);
    listing.rows.reserve(n);
    listing.order.reserve(n);
    // The loop stops at the first failed read, and the check below then rejects the listing.
    for (qsizetype i = 0; i < n && in.ok(); ++i) {
        listing.rows.append(in.number<qint64>());
        listing.order.append(in.number<qint32>());
        listing.names.append(in.utf16());
        listing.keys.append(in.latin1());
    }
    // Bytes left over also mean damage, because the count and the data disagree.
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    // sections reads the first character of every key, so a listing with an empty key is refused.
    if (std::any_of(listing.keys.cbegin(), listing.keys.cend(), [](const QString& key) { return key.isEmpty(); }))
        return std::nullopt;
    std::vector<bool> seen(size_t(n), false);
    // order has n items, and a value out of range or seen twice fails, so it must hold each of 0
    // to n − 1 exactly once; the list screen uses these values to index names, keys and rows.
    for (int i : std::as_const(listing.order)) {
        if (i < 0 || i >= n || seen[size_t(i)])
            return std::nullopt;
        seen[size_t(i)] = true;
    }
    return listing;
}

} // namespace

DrugLibraryCache::Listing DrugLibraryCache::listing() const {
    Listing listing;
    if (!m_database.isOpen())
        return listing;
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    // A failed query or a missing row also leads to the rebuild from the table below.
    if (query.exec(QStringLiteral("select listing from drugListIndex limit 1")) && query.next()) {
        if (std::optional<Listing> kept = decoded(query.value(0).toByteArray()))
            return std::move(*kept);
        qCWarning(lcDrugCache) << "the kept drug list is damaged; it is listed from its rows";
    }
    // A copy kept without its list.
    if (!query.exec(QStringLiteral("select rowid, drugName from drugListTable order by rowid"))) {
        qCWarning(lcDrugCache).noquote() << "reading the drug library failed:" << query.lastError().text();
        return listing;
    }
    while (query.next()) {
        listing.rows.append(query.value(0).toLongLong());
        listing.names.append(query.value(1).toString());
        // Keys are made from the trimmed name, as replaceAll makes them, so both paths give the
        // same listing.
        listing.keys.append(ChineseString::sortKey(listing.names.back().trimmed()));
    }
    listing.order = ChineseString::listOrder(listing.keys);
    return listing;
}

std::optional<DrugLibraryEntry> DrugLibraryCache::entry(qint64 row, const QString& name) const {
    if (!m_database.isOpen())
        return std::nullopt;
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    // rowid <> ? is 0 for the asked row and 1 for every other row, so that row comes first;
    // otherwise the lowest rowid with the name wins. Example: rows 3 and 7 are named "X"; asking
    // for row 7 gives 7, and asking for row 9 after a replacement gives 3.
    query.prepare(QStringLiteral("select %1 from drugListTable where drugName = ? "
                                 "order by rowid <> ?, rowid limit 1").arg(kColumns));
    // A null name is bound as the empty text, which is how replaceAll stores a missing name, so
    // such an entry can still be found.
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
    Listing kept;
    // Each step runs only while the previous one succeeded; the first failure leaves done false,
    // skips the rest and ends in the rollback below.
    bool done = query.exec(QStringLiteral("DELETE FROM drugListTable"));
    done = done && query.prepare(QStringLiteral("INSERT INTO drugListTable (drugName, drugNo ,drugId, spec, "
                                                "productPlace, drugUrl) VALUES (?,?,?,?,?,?)"));
    for (qsizetype i = 0; done && i < entries.size(); ++i) {
        const DrugLibraryEntry& e = entries.at(i);
        // drugName is "not null": a missing name is stored as the empty text.
        const QString name = e.name.isNull() ? QString("") : e.name;
        // Values are bound by position in the insert's own column order, which differs from
        // kColumns.
        query.bindValue(0, name);
        query.bindValue(1, e.drugNo);
        query.bindValue(2, e.id);
        query.bindValue(3, e.spec);
        query.bindValue(4, e.productPlace);
        query.bindValue(5, e.drugUrl);
        done = query.exec();
        kept.names.append(name);
        kept.keys.append(ChineseString::sortKey(name.trimmed()));
        // The rowid of the row just written; entry() later looks rows up by it.
        kept.rows.append(query.lastInsertId().toLongLong());
    }
    if (done) {
        kept.order = ChineseString::listOrder(kept.keys);
        // The kept listing is written in the same transaction as the rows, so both are committed
        // together or not at all.
        done = query.exec(QStringLiteral("DELETE FROM drugListIndex")) &&
               query.prepare(QStringLiteral("INSERT INTO drugListIndex (listing) VALUES (?)"));
        if (done) {
            query.bindValue(0, encoded(kept));
            done = query.exec();
        }
    }
    if (done && db.commit())
        return true;
    qCWarning(lcDrugCache).noquote() << "replacing the drug library failed:" << query.lastError().text();
    // The rollback undoes the delete and any inserts, leaving the previous copy and its listing in
    // place.
    db.rollback();
    return false;
}
