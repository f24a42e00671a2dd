#include "db/RowWriter.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FieldValue.h"
#include "db/SqlDialect.h"

#include <QSet>

namespace db {

namespace {

const QString kRowNotFound = QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read.");

[[noreturn]] void rowNotFound(const QString &sql)
{
    throw DbError(DbErrorKind::Database, kRowNotFound, sql);
}

} // namespace

QList<WritableColumn> RowWriter::columns(Connection &connection, const QString &table, const QList<FieldDef> &fields)
{
    if (m_table.compare(table, Qt::CaseInsensitive) != 0) {
        const ResultSet shape = connection.query(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table));
        m_tableColumns.clear();
        for (const FieldDef &def : shape.fields)
            m_tableColumns << def.name.toLower();
        m_tableKey.clear();
        for (const QString &key : connection.primaryKey(table))
            m_tableKey << key.toLower();
        m_table = table;
    }
    QList<WritableColumn> out;
    QSet<QString> seen;
    int keysPresent = 0;
    for (int i = 0; i < fields.size(); ++i) {
        const QString lower = fields[i].name.toLower();
        if (!m_tableColumns.contains(lower) || seen.contains(lower))
            continue; // a computed column, or a second field of the same name
        seen.insert(lower);
        const bool key = m_tableKey.contains(lower);
        keysPresent += key ? 1 : 0;
        out.append(WritableColumn{i, fields[i].name, fields[i].type, key});
    }
    if (keysPresent != m_tableKey.size()) {
        for (WritableColumn &c : out)
            c.key = false; // without the whole key the row is found by all its values
    }
    return out;
}

void RowWriter::insert(Connection &connection, const QString &table, const QList<FieldDef> &fields,
                       std::vector<QVariant> &row, const std::vector<bool> &assigned)
{
    const QList<WritableColumn> writable = columns(connection, table, fields);
    QString sql = RowStatementBuilder(table, writable).insertSql(row, assigned);
    if (sql.isEmpty())
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    connection.execute(sql);
    if (m_tableKey.size() != 1)
        return;
    for (const WritableColumn &c : writable) {
        if (c.key && c.type == FieldType::Integer && row[size_t(c.field)].isNull()) {
            const ResultSet id = connection.executeNative(SqlDialect::lastIdentityQuery(connection.engine()));
            if (id.rowCount() > 0)
                row[size_t(c.field)] = FieldValue::coerce(id.at(0, 0), FieldType::Integer);
        }
    }
}

void RowWriter::update(Connection &connection, const QString &table, const QList<FieldDef> &fields,
                       const std::vector<QVariant> &original, const std::vector<QVariant> &row,
                       const std::vector<bool> &assigned)
{
    const QString sql = RowStatementBuilder(table, columns(connection, table, fields)).updateSql(original, row, assigned);
    if (sql.isEmpty())
        return;
    if (connection.execute(sql) == 0)
        rowNotFound(sql);
}

void RowWriter::remove(Connection &connection, const QString &table, const QList<FieldDef> &fields,
                       const std::vector<QVariant> &original)
{
    const QString sql = RowStatementBuilder(table, columns(connection, table, fields)).deleteSql(original);
    if (connection.execute(sql) == 0)
        rowNotFound(sql);
}

} // namespace db
