#pragma once

#include "db/ResultSet.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {

// A field of a dataset that is a column of its update table.
struct WritableColumn
{
    int field = 0;    // index of the field in the dataset's rows
    QString name;     // column name
    FieldType type = FieldType::String;
    bool key = false; // part of the table's primary key
};

// Builds the INSERT, UPDATE and DELETE text that posts one dataset row to its update table.
// Every value enters the text as a literal made by the quoting routines. Rows are whole
// records indexed by field; only the writable columns are used. The row is found by its key
// columns' original values, or by every original column value when no key column is known.
class RowStatementBuilder
{
public:
    RowStatementBuilder(const QString &table, const QList<WritableColumn> &columns);

    // The assigned non-NULL values; empty text when there is nothing to insert.
    QString insertSql(const std::vector<QVariant> &row, const std::vector<bool> &assigned) const;
    // The assigned columns; empty text when nothing was assigned.
    QString updateSql(const std::vector<QVariant> &original, const std::vector<QVariant> &row,
                      const std::vector<bool> &assigned) const;
    QString deleteSql(const std::vector<QVariant> &original) const;

    // A value as an SQL literal for a column of `type`: NULL, a number, 1/0 for a flag, a date as
    // 'yyyy-MM-dd', a date-time as 'yyyy-MM-dd hh:mm:ss[.zzz]', text (as read from the engine,
    // also a date) quoted. Raises DbError (Other) for a binary value.
    static QString literal(const QVariant &value, FieldType type, const QString &column);

    // The table of a plain "select ... from <table> [alias] [where/order ...]" statement; empty
    // for joins, several tables, sub-selects in the from clause, unions or other statements.
    static QString tableOfPlainSelect(const QString &sql);

private:
    QString whereClause(const std::vector<QVariant> &original) const;

    QString m_table;
    QList<WritableColumn> m_columns;
};

} // namespace db
