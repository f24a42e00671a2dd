#pragma once

#include "db/ResultSet.h"
#include "db/RowStatementBuilder.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

class Connection;

// Writes one dataset row to its update table: learns which fields are the table's columns and
// which of them form its primary key, runs the INSERT, UPDATE or DELETE, and reports a row that
// can no longer be found. Rows are whole records indexed by field.
class RowWriter
{
public:
    // Forgets the table's columns and key (the table may have been altered).
    void forgetTable() { m_table.clear(); }

    // Inserts the assigned values; a single whole-number key left NULL is the table's identity
    // and is filled in `row` with the value the table gave.
    void insert(Connection &connection, const QString &table, const QList<FieldDef> &fields,
                std::vector<QVariant> &row, const std::vector<bool> &assigned);
    // Updates the assigned values of the row found by `original`; nothing is sent when nothing
    // was assigned. Raises DbError (Database) when no row was touched.
    void update(Connection &connection, const QString &table, const QList<FieldDef> &fields,
                const std::vector<QVariant> &original, const std::vector<QVariant> &row,
                const std::vector<bool> &assigned);
    // Deletes the row found by `original`; raises DbError (Database) when no row was touched.
    void remove(Connection &connection, const QString &table, const QList<FieldDef> &fields,
                const std::vector<QVariant> &original);

private:
    QList<WritableColumn> columns(Connection &connection, const QString &table, const QList<FieldDef> &fields);

    QString m_table;            // table whose columns and key are cached below
    QStringList m_tableColumns; // lower-case
    QStringList m_tableKey;     // lower-case
};

} // namespace db
