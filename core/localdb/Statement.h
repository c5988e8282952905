#pragma once

#include <QByteArray>
#include <QSqlQuery>
#include <QString>

#include <memory>

class QSqlDatabase;

// A prepared statement with reads by 0-based column and binds by 1-based parameter. It must not outlive
// the connection it was made on.
class Statement {
public:
    enum class StepResult { Row, Done, Error };

    Statement(const QSqlDatabase& db, const QString& query);
    static std::unique_ptr<Statement> statementWithDB(const QSqlDatabase& db, const QString& query);

    // The result columns; 0 when the text could not be prepared.
    int getNumberOfColumns() const { return m_ncol; }
    // Runs the statement on the first step, then moves to the next row.
    StepResult step();
    void reset();

    // The column's name; empty for an index outside the columns.
    QString indexField(int index) const;
    // The first column of that name, in any ASCII case; -1 when none.
    int fieldIndex(const QString& name) const;

    // A null text for an SQL NULL.
    QString getString(int column) const;
    qint32 getInt32(int column) const;
    qint64 getInt64(int column) const;
    double getDouble(int column) const;
    QByteArray getData(int column) const;

    bool bindString(const QString& value, int index);
    void bindInt32(qint32 value, int index);
    void bindInt64(qint64 value, int index);
    void bindDouble(double value, int index);
    void bindData(const QByteArray& value, int index);

private:
    QSqlQuery m_query;
    QStringList m_columns;
    int m_ncol = 0;
    bool m_prepared = false;
    bool m_executed = false;
};
