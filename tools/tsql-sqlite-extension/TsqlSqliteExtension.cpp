#include "db/CommissionReportRoutines.h"
#include "db/DbError.h"
#include "db/MemberQueryRoutines.h"
#include "db/OrderCommissionRoutines.h"
#include "db/RoutineStatements.h"
#include "db/ServerClock.h"
#include "db/SqliteFunctions.h"
#include "db/TsqlCatalog.h"
#include "db/TsqlLanguage.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

namespace {

// tsql_release_routine_statements(): finalizes the statements the module routines keep on this
// handle. The ODBC session calls it before it closes the connection, which SQLite refuses while
// a statement is left.
void releaseRoutineStatements(sqlite3_context *context, int, sqlite3_value **)
{
    db::RoutineStatements::release(sqlite3_context_db_handle(context));
    sqlite3_result_null(context);
}

// tsql_fix_server_clock(moment): fixes the server clock that getdate() and the member functions
// read here, or lets it run again for NULL. The console's own clock is not this module's: the
// ODBC session passes a fixed moment on (db/ServerClock.h).
void fixServerClock(sqlite3_context *context, int, sqlite3_value **argv)
{
    const unsigned char *text = sqlite3_value_text(argv[0]);
    const QDateTime moment = text ? QDateTime::fromString(QString::fromUtf8(reinterpret_cast<const char *>(text)),
                                                          QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                                  : QDateTime();
    db::ServerClock::fix(moment);
    sqlite3_result_null(context);
}

} // namespace

// Entry point SQLite looks for when the extension is loaded without naming one.
// registerTsqlSupport() calls SQLite directly; the module links the system SQLite library,
// which is the one the ODBC driver's handle comes from. The console's module routines (the
// functions the windows call as dbo.<name>, which the embedded session registers when a window
// asks) are registered here at once: the ODBC session cannot reach the driver's handle, so it
// only finds them listed (temp.tsql_native_routines) when a window asks for them.
extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3 *handle, char **errorMessage,
                                                                               const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    try {
        db::registerTsqlSupport(handle, db::TsqlLanguage::usEnglish()); // the ODBC way speaks us_english
        for (const auto &routines : {db::orderCommissionRoutines(), db::memberQueryRoutines(), db::commissionReportRoutines()}) {
            for (const db::TsqlNativeRoutine &routine : routines)
                db::registerNativeRoutine(handle, routine);
        }
        if (sqlite3_create_function_v2(handle, "tsql_release_routine_statements", 0, SQLITE_UTF8, nullptr,
                                       releaseRoutineStatements, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw db::DbError(db::DbErrorKind::Database, QStringLiteral("Cannot register tsql_release_routine_statements"));
        if (sqlite3_create_function_v2(handle, "tsql_fix_server_clock", 1, SQLITE_UTF8, nullptr, fixServerClock, nullptr,
                                       nullptr, nullptr) != SQLITE_OK)
            throw db::DbError(db::DbErrorKind::Database, QStringLiteral("Cannot register tsql_fix_server_clock"));
    } catch (const db::DbError &e) {
        if (errorMessage)
            *errorMessage = sqlite3_mprintf("%s", e.message().toUtf8().constData());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}
