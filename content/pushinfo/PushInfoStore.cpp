/*
 * Stores pushed information items in one SQLite table: reading all rows and appending one. Each
 * call goes through withTable, which opens a fresh, uniquely named connection, creates the table
 * when it is missing, runs the work, and then closes and removes the connection, so no connection
 * outlives a call.
 */
#include "content/pushinfo/PushInfoStore.h"

#include "platform/PrivateSqliteFile.h"

#include <QAtomicInteger>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
Q_LOGGING_CATEGORY(lcPushInfo, "mdv.content.pushinfo")

QString newConnectionName() {
    // The atomic counter gives each connection a distinct name even when calls overlap;
    // fetchAndAddRelaxed returns the value before the increment, so the first name ends in 0.
    static QAtomicInteger<int> counter;
    return QStringLiteral("push-info-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Runs the work on a connection of its own to the file, the table made when missing; a default result when
// the file cannot be opened.
template <typename Work>
auto withTable(const QString& path, Work work) -> decltype(work(std::declval<QSqlDatabase&>())) {
    using Result = decltype(work(std::declval<QSqlDatabase&>()));
    const QString name = newConnectionName();
    // A value-initialised result is returned when opening fails: no value for readAll and false
    // for add.
    Result result{};
    platform::PrivateSqliteFile::prepare(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery create(db);
        if (!db.open() ||
            !create.exec(QStringLiteral("create table if not exists pushInfoTable (type text not null,title text,"
                                        "summary text,url text,img text,status text,nowDate text)"))) {
            qCWarning(lcPushInfo).noquote() << "Open database failed:" << db.lastError().text();
        } else {
            result = work(db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}
} // namespace

PushInfoStore::PushInfoStore(QString path) : m_path(std::move(path)) {}

std::optional<QList<PushInfoModel>> PushInfoStore::readAll() const {
    return withTable(m_path, [](QSqlDatabase& db) -> std::optional<QList<PushInfoModel>> {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("select type,title,summary,url,img,status,nowDate from pushInfoTable")))
            return std::nullopt;
        QList<PushInfoModel> items;
        while (query.next())
            items.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                          query.value(6).toString()});
        // An empty table gives an empty list, unlike a failed select, which gives no value.
        return items;
    });
}

bool PushInfoStore::add(const PushInfoModel& item) const {
    return withTable(m_path, [&item](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("insert into pushInfoTable (type,title,summary,url,img,status,nowDate) "
                                     "values (?,?,?,?,?,?,?)"));
        // Values are bound positionally in the insert's column order.
        for (const QString& value :
             {item.typeM, item.titleM, item.summaryM, item.urlM, item.imgM, item.statusM, item.dateM})
            query.addBindValue(value);
        return query.exec();
    });
}
