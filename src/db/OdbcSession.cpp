#include "db/DbError.h"
#include "db/EngineSession.h"
#include "db/OdbcDiagnostics.h"
#include "db/OdbcResultReader.h"
#include "db/ServerClock.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <optional>
#include <sqlext.h>

namespace db {

namespace {

// The server clock the T-SQL extension was last told, for the whole process: the extension is
// loaded once and keeps one clock for every connection of the SQLite driver.
std::optional<QDateTime> clockToldToExtension;

// A statement handle of the session's own on the connection Qt's driver opened, freed with
// its scope. Statements run on it rather than through QSqlQuery, so that results are fetched
// into bound buffers a block of rows at a time instead of a driver call and a QVariant per value.
class OdbcStatement
{
public:
    explicit OdbcStatement(SQLHDBC connection)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &m_handle)))
            throw odbcError(SQL_HANDLE_DBC, connection);
    }
    ~OdbcStatement() { SQLFreeHandle(SQL_HANDLE_STMT, m_handle); }
    OdbcStatement(const OdbcStatement &) = delete;
    OdbcStatement &operator=(const OdbcStatement &) = delete;

    SQLHSTMT handle() const { return m_handle; }

private:
    SQLHSTMT m_handle = SQL_NULL_HSTMT;
};

QString driverText(SQLHDBC connection, SQLUSMALLINT info)
{
    SQLCHAR text[128] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(connection, info, text, SQLSMALLINT(sizeof text), &length)))
        return QString();
    return QString::fromLatin1(reinterpret_cast<const char *>(text));
}

class OdbcSession final : public EngineSession
{
public:
    OdbcSession(const QString &name, SQLHDBC connection)
        : m_name(name), m_connection(connection), m_getData(OdbcGetDataRules::of(connection)),
          m_sqliteDriver(driverText(connection, SQL_DBMS_NAME).compare(QLatin1StringView("SQLite"), Qt::CaseInsensitive) == 0)
    {
    }

    ~OdbcSession() override
    {
        if (m_sqliteDriver) {
            // The module routines keep statements on the SQLite driver's handle, which would
            // otherwise refuse to close.
            try {
                run(QStringLiteral("SELECT tsql_release_routine_statements()"));
            } catch (const DbError &) {
            }
        }
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    ResultSet run(const QString &sql) override
    {
        if (m_sqliteDriver)
            tellExtensionTheServerClock();
        OdbcStatement statement(m_connection);
        const SQLHSTMT stmt = statement.handle();
        SQLRETURN rc = SQLExecDirectW(stmt, const_cast<SQLWCHAR *>(reinterpret_cast<const SQLWCHAR *>(sql.utf16())),
                                      SQLINTEGER(sql.size()));
        // SQL_NO_DATA: a searched update or delete that touched no row.
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            throw odbcError(SQL_HANDLE_STMT, stmt, sql);
        ResultSet result;
        for (;;) {
            SQLSMALLINT columns = 0;
            if (!SQL_SUCCEEDED(SQLNumResultCols(stmt, &columns)))
                throw odbcError(SQL_HANDLE_STMT, stmt, sql);
            if (columns > 0) {
                // The first result with columns is the answer; later ones are passed over.
                if (!result.hasColumns)
                    OdbcResultReader(stmt, m_getData, sql).read(result);
            } else {
                SQLLEN rows = -1;
                if (SQL_SUCCEEDED(SQLRowCount(stmt, &rows)))
                    result.rowsAffected = int(rows);
            }
            rc = SQLMoreResults(stmt);
            if (rc == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(rc))
                throw odbcError(SQL_HANDLE_STMT, stmt, sql);
        }
        return result;
    }

    void begin(bool) override
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (!db.transaction())
            throw DbError(classifyOdbcFailure(db.lastError().nativeErrorCode(), db.lastError().text()), db.lastError().text());
        m_driverTransaction = true;
    }

    void commit() override
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (!db.commit())
            throw DbError(classifyOdbcFailure(db.lastError().nativeErrorCode(), db.lastError().text()), db.lastError().text());
        m_driverTransaction = false;
    }

    void rollback() override
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (m_driverTransaction) {
            m_driverTransaction = false;
            db.rollback();
            return;
        }
        // A transaction the statements opened themselves (a batch's own "begin tran") is
        // unknown to the driver, which is still in auto-commit and would end nothing; the
        // statement ends it on either engine, and fails harmlessly when none is open.
        try {
            run(QStringLiteral("ROLLBACK"));
        } catch (const DbError &) {
        }
    }

    QStringList primaryKey(const QString &table) override
    {
        const QSqlIndex index = QSqlDatabase::database(m_name, false).primaryIndex(table);
        QStringList keys;
        for (int i = 0; i < index.count(); ++i)
            keys << index.fieldName(i);
        return keys;
    }

    bool isOpen() const override { return QSqlDatabase::database(m_name, false).isOpen(); }

    // Through the SQLite driver the T-SQL extension has registered the module routines on the
    // driver's handle and listed them; SQL Server holds the module's own functions.
    QStringList nativeRoutineNames() const override
    {
        if (!m_sqliteDriver)
            return {};
        try {
            const ResultSet listed = const_cast<OdbcSession *>(this)->run(QStringLiteral("SELECT name FROM temp.tsql_native_routines"));
            QStringList names;
            for (int r = 0; r < listed.rowCount(); ++r)
                names << listed.at(r, 0).toString();
            return names;
        } catch (const DbError &) {
            return {}; // a driver without the extension
        }
    }

    // The driver's handle is out of reach: a routine the extension did not register cannot run.
    void addNativeRoutine(const TsqlNativeRoutine &routine) override
    {
        if (!nativeRoutineNames().contains(routine.name, Qt::CaseInsensitive))
            throw DbError(DbErrorKind::Database,
                          QStringLiteral("The ODBC driver's database has no function %1 (the T-SQL extension registers the "
                                         "console's module routines)")
                              .arg(routine.name));
    }

private:
    // getdate() of the T-SQL extension reads the extension's own server clock: a clock fixed
    // here (a test's, a demo's, a benchmark's business day) is passed on before a statement runs.
    void tellExtensionTheServerClock()
    {
        const QDateTime fixed = ServerClock::fixedAt();
        if (clockToldToExtension && *clockToldToExtension == fixed)
            return;
        clockToldToExtension = fixed;
        const QString moment = fixed.isValid()
            ? QStringLiteral("'%1'").arg(fixed.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")))
            : QStringLiteral("NULL");
        try {
            run(QStringLiteral("SELECT tsql_fix_server_clock(%1)").arg(moment));
        } catch (const DbError &) {
            // an extension without a clock of its own to fix
        }
    }

    QString m_name;
    SQLHDBC m_connection;
    OdbcGetDataRules m_getData;
    bool m_sqliteDriver;
    bool m_driverTransaction = false; // begun through the driver (auto-commit off)
};

} // namespace

std::unique_ptr<EngineSession> openOdbcSession(const QString &odbcString, QString &error)
{
    if (odbcString.isEmpty()) {
        error = QStringLiteral("The connection string cannot be passed to the ODBC driver");
        return nullptr;
    }
    static QAtomicInt counter;
    const QString name = QStringLiteral("mc-odbc-%1").arg(counter.fetchAndAddRelaxed(1));
    SQLHDBC connection = SQL_NULL_HDBC;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(odbcString);
        // A refused or silent server must not hang start-up.
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=10;SQL_ATTR_CONNECTION_TIMEOUT=0"));
        if (db.open()) {
            const QVariant handle = db.driver()->handle();
            if (handle.metaType() == QMetaType::fromType<SQLHANDLE>())
                connection = *static_cast<const SQLHANDLE *>(handle.data());
            if (!connection)
                error = QStringLiteral("The ODBC driver gave no connection handle");
        } else {
            error = db.lastError().text();
            if (error.trimmed().isEmpty())
                error = QStringLiteral("Cannot connect to the database server");
        }
        if (!connection) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return nullptr;
        }
    }
    return std::make_unique<OdbcSession>(name, connection);
}

} // namespace db
