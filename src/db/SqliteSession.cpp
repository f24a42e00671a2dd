#include "db/DbError.h"
#include "db/EngineSession.h"
#include "db/RoutineStatements.h"
#include "db/SqliteErrors.h"
#include "db/SqliteFileLocks.h"
#include "db/SqliteFunctions.h"
#include "db/SqliteMemory.h"
#include "db/TsqlLanguage.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace db {

namespace {

// Result codes that mean the file itself failed (what SQL Server's provider would report as
// a general failure); everything else is an ordinary database error.
DbErrorKind classifySqlite(int code)
{
    switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_PROTOCOL:
        return DbErrorKind::GeneralFailure;
    default:
        return DbErrorKind::Database;
    }
}

// Stores one column of the current row straight from the engine: numbers as numbers, texts and
// blobs as their bytes (a text becomes a QString only when it is read). The column's value is
// fetched once and read without the connection's lock: the session is used by one thread.
void storeColumn(sqlite3_stmt *stmt, int column, ValueStore &values)
{
    sqlite3_value *value = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        values.pushInteger(sqlite3_value_int64(value));
        break;
    case SQLITE_FLOAT:
        values.pushFloat(sqlite3_value_double(value));
        break;
    case SQLITE_TEXT: {
        const char *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        values.pushText(text, sqlite3_value_bytes(value));
        break;
    }
    case SQLITE_BLOB: {
        const char *data = static_cast<const char *>(sqlite3_value_blob(value));
        values.pushBlob(data, sqlite3_value_bytes(value));
        break;
    }
    default:
        values.pushNull();
        break;
    }
}

FieldType fieldTypeOfValue(StoredValue::Kind kind)
{
    switch (kind) {
    case StoredValue::Kind::Integer:
        return FieldType::Integer;
    case StoredValue::Kind::Float:
        return FieldType::Float;
    case StoredValue::Kind::Blob:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

class StatementGuard
{
public:
    explicit StatementGuard(sqlite3_stmt *s) : m_stmt(s) {}
    ~StatementGuard() { sqlite3_finalize(m_stmt); }
    StatementGuard(const StatementGuard &) = delete;
    StatementGuard &operator=(const StatementGuard &) = delete;

private:
    sqlite3_stmt *m_stmt;
};

class SqliteSession final : public EngineSession
{
public:
    SqliteSession(const QString &name, sqlite3 *handle) : m_name(name), m_handle(handle) {}

    ~SqliteSession() override
    {
        RoutineStatements::release(m_handle); // the handle closes only without open statements
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    ResultSet run(const QString &sql) override
    {
        // What native routines prepared for this run goes when the outermost run ends.
        const RunDepth depth(m_runDepth, m_handle);
        const QByteArray utf8 = sql.toUtf8();
        const char *tail = utf8.constData();
        ResultSet result;
        while (tail && *tail) {
            sqlite3_stmt *stmt = nullptr;
            const char *next = nullptr;
            const int rc = sqlite3_prepare_v2(m_handle, tail, -1, &stmt, &next);
            if (rc != SQLITE_OK)
                fail(rc, sql, QString::fromUtf8(tail));
            tail = next;
            if (!stmt)
                continue; // only blanks or comments were left
            StatementGuard guard(stmt);
            const int columns = sqlite3_column_count(stmt);
            const bool collect = columns > 0 && !result.hasColumns;
            if (collect)
                describeColumns(stmt, columns, result);
            int step;
            while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
                if (!collect)
                    continue;
                for (int c = 0; c < columns; ++c)
                    storeColumn(stmt, c, result.values);
            }
            if (step != SQLITE_DONE)
                fail(sqlite3_errcode(m_handle), sql, QString::fromUtf8(sqlite3_sql(stmt)));
            if (collect)
                settleUntypedColumns(result);
            if (columns == 0)
                result.rowsAffected = sqlite3_changes(m_handle);
        }
        return result;
    }

    void begin(bool immediate) override { run(immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")); }
    void commit() override { run(QStringLiteral("COMMIT")); }
    void rollback() override
    {
        if (!sqlite3_get_autocommit(m_handle))
            run(QStringLiteral("ROLLBACK"));
    }

    QStringList primaryKey(const QString &table) override
    {
        QString quoted = table;
        quoted.replace(u'\'', QStringLiteral("''"));
        const ResultSet info = run(QStringLiteral("SELECT name, pk FROM pragma_table_info('%1') WHERE pk > 0 ORDER BY pk").arg(quoted));
        QStringList keys;
        for (int r = 0; r < info.rowCount(); ++r)
            keys << info.at(r, 0).toString();
        return keys;
    }

    bool isOpen() const override { return m_handle != nullptr; }

    QStringList nativeRoutineNames() const override
    {
        QStringList names;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_handle, "SELECT name FROM temp.tsql_native_routines", -1, &stmt, nullptr) != SQLITE_OK)
            return names;
        StatementGuard guard(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        return names;
    }

    void addNativeRoutine(const TsqlNativeRoutine &routine) override { registerNativeRoutine(m_handle, routine); }

private:
    // The engine's error in SQL Server's words; `failedSql` is the statement of `sql` that failed.
    [[noreturn]] void fail(int code, const QString &sql, const QString &failedSql)
    {
        throw DbError(classifySqlite(code), SqliteErrors::message(m_handle, code, failedSql), sql);
    }

    static void describeColumns(sqlite3_stmt *stmt, int columns, ResultSet &result)
    {
        result.hasColumns = true;
        result.fields.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            FieldDef def;
            def.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
            const char *declared = sqlite3_column_decltype(stmt, c);
            if (declared) {
                const QString decl = QString::fromUtf8(declared);
                def.type = fieldTypeFromDeclared(decl);
                const qsizetype open = decl.indexOf(u'(');
                if (open > 0 && def.type == FieldType::String)
                    def.size = decl.mid(open + 1, decl.indexOf(u')') - open - 1).toInt();
            } else {
                def.size = -1; // untyped expression: settled from the first value below
            }
            result.fields.append(def);
        }
    }

    // An expression column has no declared type: take the type of its first non-NULL value.
    static void settleUntypedColumns(ResultSet &result)
    {
        const int columns = result.columnCount();
        const int rows = result.rowCount();
        for (int c = 0; c < columns; ++c) {
            FieldDef &def = result.fields[c];
            if (def.size != -1)
                continue;
            def.size = 0;
            for (int r = 0; r < rows; ++r) {
                const StoredValue v = result.storedAt(r, c);
                if (!v.isNull()) {
                    def.type = fieldTypeOfValue(v.kind());
                    break;
                }
            }
        }
    }

    class RunDepth
    {
    public:
        RunDepth(int &depth, sqlite3 *handle) : m_depth(depth), m_handle(handle) { ++m_depth; }
        ~RunDepth()
        {
            if (--m_depth == 0)
                RoutineStatements::release(m_handle);
        }
        RunDepth(const RunDepth &) = delete;
        RunDepth &operator=(const RunDepth &) = delete;

    private:
        int &m_depth;
        sqlite3 *m_handle;
    };

    QString m_name;
    sqlite3 *m_handle;
    int m_runDepth = 0;
};

} // namespace

std::unique_ptr<EngineSession> openSqliteSession(const QString &file, const QString &language, QString &error)
{
    if (file.trimmed().isEmpty() || !QFileInfo(file).isFile()) {
        error = QStringLiteral("Database file not found: %1").arg(file);
        return nullptr;
    }
    const TsqlLanguage *serverLanguage = TsqlLanguage::find(language);
    if (!serverLanguage) {
        error = QStringLiteral("The embedded engine has no language '%1' (us_english or 简体中文)").arg(language);
        return nullptr;
    }
    static QAtomicInt counter;
    const QString name = QStringLiteral("mc-sqlite-%1").arg(counter.fetchAndAddRelaxed(1));
    sqlite3 *handle = nullptr;
    installSqliteMemory(); // before the driver starts the engine
    installSqliteFileLocks(); // before the first file is locked
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            error = QStringLiteral("The database file %1 cannot be opened").arg(file);
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return nullptr;
        }
        const QVariant h = db.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            handle = *static_cast<sqlite3 *const *>(h.data());
    }
    if (!handle) {
        error = QStringLiteral("The SQLite driver gave no handle");
        QSqlDatabase::removeDatabase(name);
        return nullptr;
    }
    auto session = std::make_unique<SqliteSession>(name, handle);
    try {
        // Reading the catalog proves the file is a database before anything else runs.
        session->run(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        session->run(QStringLiteral("PRAGMA journal_mode=WAL"));
        // A page cache of up to 64 MB (the default is 2 MB): a month's query reads and sorts
        // tens of megabytes, which would otherwise be read again and spill to temporary files.
        session->run(QStringLiteral("PRAGMA cache_size=-65536"));
        // Pages are read through a memory map of up to 1 GB instead of being copied into the
        // page cache by a read call each: the long lists read hundreds of megabytes.
        session->run(QStringLiteral("PRAGMA mmap_size=1073741824"));
        registerTsqlSupport(handle, *serverLanguage);
    } catch (const DbError &e) {
        error = QStringLiteral("%1: %2").arg(file, e.message());
        return nullptr;
    }
    return session;
}

} // namespace db
