#pragma once

#include "db/ExactSum.h" // MaxExactSumScale, the largest scale tsql_sum_numeric sums exactly

struct sqlite3;

namespace db {

struct TsqlLanguage;
struct TsqlNativeRoutine;

// Registers on an SQLite handle what the adapted T-SQL relies on: the T-SQL functions under
// the names the adapter writes (tsql_getdate, tsql_dateadd, tsql_datediff, tsql_datepart,
// tsql_datename, tsql_year/month/day, tsql_left/right/len/charindex/replace/substring,
// tsql_round, tsql_like, tsql_identity, the conversions
// tsql_varchar/char/int/numeric/money/float/bit/datetime/date/time), the operators
// whose meaning depends on types (tsql_add, tsql_divide, tsql_modulo, tsql_money_divide,
// tsql_decimal, tsql_datekey, the aggregates tsql_sum_money and tsql_sum_numeric: see
// TsqlTypeRewriter), the native routines of TsqlCatalog, the catalog views (sysobjects,
// syscolumns, sys_objects, sys_columns, sys_indexes, sys_tables), the string functions of
// registerTsqlTextFunctions, tsql_reset_identity (TRUNCATE TABLE) and the NOCASE collation
// redefined as the venue server's (TsqlCollation: case-, width- and kana-insensitive, trailing
// blanks ignored), rebuilding the file's NOCASE indexes once when they were built in an
// earlier order. DATENAME, DATEPART(weekday) and the
// date styles 0, 100, 9 and 109 speak `language`, the server's language. Raises DbError when
// the handle refuses one of them.
void registerTsqlSupport(sqlite3 *handle, const TsqlLanguage &language);

// Registers one native routine on a handle prepared by registerTsqlSupport: the function
// itself and its row in the catalog (sysobjects, xtype 'FN'). Raises DbError.
void registerNativeRoutine(sqlite3 *handle, const TsqlNativeRoutine &routine);

} // namespace db
