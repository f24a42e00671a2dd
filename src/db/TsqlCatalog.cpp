#include "db/TsqlCatalog.h"

#include <QMutex>

namespace db {

namespace {

QMutex &registryLock()
{
    static QMutex lock;
    return lock;
}

std::vector<TsqlNativeRoutine> &registry()
{
    static std::vector<TsqlNativeRoutine> routines;
    return routines;
}

} // namespace

QStringList TsqlCatalog::viewStatements()
{
    // Object ids are the rowids of SQLite's catalog; native routines get negative ids.
    // Names compare as SQL Server compares them: without regard to case.
    return {
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tsql_native_routines (name TEXT COLLATE NOCASE PRIMARY KEY)"),
        QStringLiteral(
            "CREATE TEMP VIEW IF NOT EXISTS sysobjects AS "
            "SELECT m.rowid AS id, m.name COLLATE NOCASE AS name, "
            "(CASE m.type WHEN 'table' THEN 'U' ELSE 'V' END) COLLATE NOCASE AS xtype, "
            "(CASE m.type WHEN 'table' THEN 'U' ELSE 'V' END) COLLATE NOCASE AS type, "
            "1 AS uid, 0 AS parent_obj "
            "FROM main.sqlite_master m "
            "WHERE m.type IN ('table', 'view') AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "UNION ALL SELECT -r.rowid, r.name, 'FN', 'FN', 1, 0 FROM temp.tsql_native_routines r"),
        QStringLiteral(
            "CREATE TEMP VIEW IF NOT EXISTS syscolumns AS "
            "SELECT m.rowid AS id, c.name COLLATE NOCASE AS name, c.cid + 1 AS colid, "
            "c.type COLLATE NOCASE AS typename, 1 - c.\"notnull\" AS isnullable, "
            // An INTEGER PRIMARY KEY is numbered by the engine, as an identity column is.
            "(CASE WHEN c.pk = 1 AND upper(c.type) = 'INTEGER' "
            "AND (SELECT count(*) FROM pragma_table_info(m.name, 'main') k WHERE k.pk > 0) = 1 "
            "THEN 1 ELSE 0 END) AS colstat "
            "FROM main.sqlite_master m, pragma_table_info(m.name, 'main') c "
            "WHERE m.type IN ('table', 'view') AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
        QStringLiteral(
            "CREATE TEMP VIEW IF NOT EXISTS sys_objects AS "
            "SELECT id AS object_id, name, type, "
            "(CASE type WHEN 'U' THEN 'USER_TABLE' WHEN 'V' THEN 'VIEW' ELSE 'SQL_SCALAR_FUNCTION' END) AS type_desc, "
            "1 AS schema_id, 0 AS parent_object_id FROM sysobjects"),
        QStringLiteral(
            "CREATE TEMP VIEW IF NOT EXISTS sys_tables AS "
            "SELECT id AS object_id, name, type, 1 AS schema_id FROM sysobjects WHERE type = 'U'"),
        QStringLiteral(
            "CREATE TEMP VIEW IF NOT EXISTS sys_columns AS "
            "SELECT id AS object_id, name, colid AS column_id, colstat AS is_identity, isnullable AS is_nullable "
            "FROM syscolumns"),
        QStringLiteral(
            "CREATE TEMP VIEW IF NOT EXISTS sys_indexes AS "
            "SELECT t.rowid AS object_id, i.name COLLATE NOCASE AS name, i.rowid AS index_id, 2 AS type, "
            "'NONCLUSTERED' AS type_desc, "
            "(CASE WHEN i.sql IS NULL OR i.sql LIKE 'CREATE UNIQUE%' THEN 1 ELSE 0 END) AS is_unique "
            "FROM main.sqlite_master i JOIN main.sqlite_master t ON t.type = 'table' AND t.name = i.tbl_name "
            "WHERE i.type = 'index'"),
    };
}

QString TsqlCatalog::systemViewName(QStringView name)
{
    static const char *const views[] = {"objects", "tables", "columns", "indexes"};
    for (const char *view : views) {
        if (name.compare(QLatin1StringView(view), Qt::CaseInsensitive) == 0)
            return QStringLiteral("sys_") + QLatin1StringView(view);
    }
    return QString();
}

void TsqlCatalog::addNativeRoutine(const TsqlNativeRoutine &routine)
{
    QMutexLocker locker(&registryLock());
    registry().push_back(routine);
}

bool TsqlCatalog::hasNativeRoutine(QStringView name)
{
    QMutexLocker locker(&registryLock());
    for (const TsqlNativeRoutine &routine : registry()) {
        if (name.compare(routine.name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::vector<TsqlNativeRoutine> TsqlCatalog::nativeRoutines()
{
    QMutexLocker locker(&registryLock());
    return registry();
}

} // namespace db
