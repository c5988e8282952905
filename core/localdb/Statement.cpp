/*
 * Wraps a prepared query whose rows are read forward only, through step() and 0-based getters.
 * Binds take 1-based parameter positions. Column names are learned once at preparation by a probe
 * query. When the probe finds none, they are learned instead from the first executed step. reset()
 * lets the same prepared text run again on the next step().
 */
#include "core/localdb/Statement.h"

#include <QSqlDatabase>
#include <QSqlRecord>

namespace {

QStringList columnNames(const QSqlRecord& record) {
    QStringList names;
    for (int i = 0; i < record.count(); ++i) {
        names.append(record.fieldName(i));
    }
    return names;
}

// The result columns of a query without running it: an empty read of it as a sub-select. Anything but a
// query has none; a query with parameters cannot be read so, and reports its columns from its first step.
QStringList probeColumns(const QSqlDatabase& db, const QString& query) {
    QSqlQuery probe(db);
    // For example, "select a, b from t" becomes "select * from (select a, b from t) limit 0",
    // which returns no rows but still reports the columns a and b.
    if (!probe.exec(QStringLiteral("select * from (") + query + QStringLiteral(") limit 0"))) {
        return {};
    }
    return columnNames(probe.record());
}

} // namespace

Statement::Statement(const QSqlDatabase& db, const QString& query) : m_query(db) {
    // Forward-only reading fits step(), which only ever moves to the next row.
    m_query.setForwardOnly(true);
    m_prepared = m_query.prepare(query);
    if (m_prepared) {
        // Column names are known before any step, so indexField and fieldIndex work on a statement
        // that has not run yet.
        m_columns = probeColumns(db, query);
        m_ncol = int(m_columns.size());
    }
}

std::unique_ptr<Statement> Statement::statementWithDB(const QSqlDatabase& db, const QString& query) {
    return std::make_unique<Statement>(db, query);
}

Statement::StepResult Statement::step() {
    if (!m_prepared) {
        return StepResult::Error;
    }
    if (!m_executed) {
        m_executed = true;
        if (!m_query.exec()) {
            return StepResult::Error;
        }
        // This runs only on the first step after construction or reset(), and only when the probe
        // found no columns.
        if (m_ncol == 0) {
            m_columns = columnNames(m_query.record());
            m_ncol = int(m_columns.size());
        }
    }
    // Each later call advances one row, and Done is returned once the rows run out.
    return m_query.next() ? StepResult::Row : StepResult::Done;
}

void Statement::reset() {
    // Releases the current result so that the next step() executes the query again with whatever
    // values are bound then.
    m_query.finish();
    m_executed = false;
}

QString Statement::indexField(int index) const {
    return index >= 0 && index < m_ncol ? m_columns.at(index) : QString();
}

int Statement::fieldIndex(const QString& name) const {
    if (name.isEmpty()) {
        return -1;
    }
    for (int i = 0; i < m_ncol; ++i) {
        // Matching ignores case and returns the earliest column, so with two columns named "id"
        // the first one wins.
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QString Statement::getString(int column) const {
    const QVariant value = m_query.value(column);
    // A NULL column becomes a null QString, not the text of an invalid QVariant.
    return value.isNull() ? QString() : value.toString();
}

qint32 Statement::getInt32(int column) const { return m_query.value(column).toInt(); }
qint64 Statement::getInt64(int column) const { return m_query.value(column).toLongLong(); }
double Statement::getDouble(int column) const { return m_query.value(column).toDouble(); }
QByteArray Statement::getData(int column) const { return m_query.value(column).toByteArray(); }

bool Statement::bindString(const QString& value, int index) {
    // Position 0 or below is refused, as is any bind on a statement that failed to prepare.
    if (!m_prepared || index < 1) {
        return false;
    }
    // Qt positions count from 0, so parameter 1 binds at position 0.
    m_query.bindValue(index - 1, value);
    return true;
}

// These binders skip the checks bindString makes and always bind at position index − 1.
void Statement::bindInt32(qint32 value, int index) { m_query.bindValue(index - 1, value); }
void Statement::bindInt64(qint64 value, int index) { m_query.bindValue(index - 1, value); }
void Statement::bindDouble(double value, int index) { m_query.bindValue(index - 1, value); }
void Statement::bindData(const QByteArray& value, int index) { m_query.bindValue(index - 1, value); }
