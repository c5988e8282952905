/*
 * Holds one process-wide manager that opens an SQLite file in the documents folder under its own
 * connection name. defaultDBManager() builds it on first use. The constructor checks the file
 * name, connects, and logs the outcome. close() removes the connection and then destroys the
 * shared instance, so the next call to defaultDBManager() builds and reconnects a fresh one.
 */
#include "core/localdb/MySqliteManager.h"

#include "core/localdb/LocalName.h"
#include "platform/Folders.h"
#include "platform/PrivateSqliteFile.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDatabase>

#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcLocalDb, "mdv.core.localdb")

std::unique_ptr<MySqliteManager>& sharedInstance() {
    static std::unique_ptr<MySqliteManager> instance;
    return instance;
}

// Splits at the last dot and requires a safe name on both sides. For example, "Medrova.sqlite"
// passes, "a.b.c" fails because "a.b" contains a dot, and "x." fails because its extension is
// empty.
bool isPlainFileName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0) {
        return localdb::isSafeName(fileName);
    }
    return localdb::isSafeName(fileName.left(dot)) && localdb::isSafeName(fileName.mid(dot + 1));
}

} // namespace

MySqliteManager& MySqliteManager::defaultDBManager() {
    auto& instance = sharedInstance();
    if (!instance) {
        instance.reset(new MySqliteManager);
    }
    return *instance;
}

MySqliteManager::MySqliteManager() {
    // Each manager takes the next number, so a manager built after close() never reuses the
    // connection name of the one before it.
    static QAtomicInteger<int> counter;
    m_connectionName = QStringLiteral("local-sqlite-%1").arg(counter.fetchAndAddRelaxed(1));
    if (initializeDBWithName(QStringLiteral("Medrova.sqlite")) == -1) {
        qCInfo(lcLocalDb).noquote() << "数据库初始化失败";
    } else {
        qCInfo(lcLocalDb).noquote() << "数据库初始化成功";
    }
}

MySqliteManager::~MySqliteManager() {
    closeConnection();
}

int MySqliteManager::initializeDBWithName(const QString& fileName) {
    if (!isPlainFileName(fileName)) {
        qCInfo(lcLocalDb).noquote() << "数据库创建失败";
        return -1;
    }
    m_name = platform::Folders::documents() + QStringLiteral("/") + fileName;
    // The check must come before connect(), because opening the file creates it and would then
    // always report that it existed.
    const bool existed = QFileInfo::exists(m_name);
    connect();
    if (existed) {
        qCInfo(lcLocalDb).noquote() << "数据库已经存在";
        return 1;
    }
    qCInfo(lcLocalDb).noquote() << "数据库创建成功";
    return 0;
}

void MySqliteManager::connect() {
    // Reuses the connection registered under this manager's name without opening it, or registers
    // a new SQLite connection.
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
        ? QSqlDatabase::database(m_connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // An open connection is kept as it is, so calling connect() again never re-points it or
    // reopens it.
    if (db.isOpen()) {
        return;
    }
    platform::PrivateSqliteFile::prepare(m_name);
    db.setDatabaseName(m_name);
    if (!db.open()) {
        qCInfo(lcLocalDb).noquote() << "不能打开数据库";
    }
}

void MySqliteManager::close() {
    closeConnection();
    auto& instance = sharedInstance();
    // Only the shared instance destroys itself here; any other instance just loses its connection.
    if (instance.get() == this) {
        instance.reset();   // deletes this object: nothing may follow
    }
}

QSqlDatabase MySqliteManager::dataBase() const {
    return QSqlDatabase::database(m_connectionName, false);
}

void MySqliteManager::closeConnection() {
    if (!QSqlDatabase::contains(m_connectionName)) {
        return;
    }
    // The handle made on this line is a temporary that dies before removeDatabase, so no copy of
    // the connection is still alive when its name is removed.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}
