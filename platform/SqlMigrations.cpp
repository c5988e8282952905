#include "platform/SqlMigrations.h"

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcStores, "mdv.stores")
} // namespace

SqlMigrations::SqlMigrations(QString storeName, QList<Step> steps)
    : m_storeName(std::move(storeName)), m_steps(std::move(steps)) {}

int SqlMigrations::version(QSqlDatabase& db) {
    QSqlQuery query(db);
    // A failed exec and a result with no row both give -1, which upgrade() reports as an
    // unreadable version.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

bool SqlMigrations::run(QSqlDatabase& db, const QStringList& statements) {
    for (const QString& sql : statements) {
        QSqlQuery query(db);
        if (!query.exec(sql)) {
            qCWarning(lcStores).noquote() << "statement failed:" << query.lastError().text();
            return false;
        }
    }
    return true;
}

SqlMigrations::Step SqlMigrations::statements(QStringList sql) {
    // The list is moved into the lambda's capture, so the step owns its statements for as long as
    // it lives.
    return [sql = std::move(sql)](QSqlDatabase& db) { return run(db, sql); };
}

bool SqlMigrations::upgrade(QSqlDatabase& db) const {
    const int current = version(db);
    if (current < 0) {
        qCWarning(lcStores).noquote()
            << m_storeName << "cannot read its file's version:" << db.lastError().text();
        return false;
    }
    if (current > latestVersion()) {
        qCInfo(lcStores).noquote() << m_storeName << "file is of version" << current << ", newer than"
                                   << latestVersion() << "; left as it is";
        return true;
    }
    // For example, a file at version 1 with three steps runs steps 2 and 3; a file at 3 runs none.
    for (int next = current + 1; next <= latestVersion(); ++next) {
        if (!runStep(db, next)) {
            qCWarning(lcStores).noquote() << m_storeName << "upgrade to version" << next
                                          << "failed; the file stays at version" << next - 1;
            return false;
        }
    }
    return true;
}

bool SqlMigrations::runStep(QSqlDatabase& db, int version) const {
    if (!db.transaction())
        return false;
    // The version is a number of this list, never outside text.
    const bool done = m_steps.at(version - 1)(db) &&
                      run(db, {QStringLiteral("PRAGMA user_version = %1").arg(version)}) && db.commit();
    // The rollback covers all three failures: the step itself, the version write and the commit.
    if (!done)
        db.rollback();
    return done;
}

} // namespace platform
