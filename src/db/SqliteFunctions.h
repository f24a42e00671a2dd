#pragma once

struct sqlite3;

namespace db {

// Registers on an SQLite handle what the adapted T-SQL relies on: the T-SQL functions
// (getdate, dateadd, datediff, datepart, …), the catalog views (sysobjects, syscolumns)
// and the NOCASE collation redefined as SQL Server's usual one (case-insensitive,
// trailing blanks ignored).
void registerTsqlSupport(sqlite3 *handle);

} // namespace db
