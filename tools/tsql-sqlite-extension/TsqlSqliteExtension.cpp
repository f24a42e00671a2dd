#include "db/DbError.h"
#include "db/SqliteFunctions.h"
#include "db/TsqlLanguage.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

// Entry point SQLite looks for when the extension is loaded without naming one.
// registerTsqlSupport() calls SQLite directly; the module links the system SQLite library,
// which is the one the ODBC driver's handle comes from.
extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3 *handle, char **errorMessage,
                                                                               const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    try {
        db::registerTsqlSupport(handle, db::TsqlLanguage::usEnglish()); // the ODBC way speaks us_english
    } catch (const db::DbError &e) {
        if (errorMessage)
            *errorMessage = sqlite3_mprintf("%s", e.message().toUtf8().constData());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}
