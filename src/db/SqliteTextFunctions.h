#pragma once

struct sqlite3;

namespace db {

// Registers on an SQLite handle the string functions of T-SQL that SQLite lacks or answers
// otherwise, under the names the adapter writes (TsqlFunctionRewriter), each as SQL Server's
// reference page gives it:
// - tsql_ascii(x), tsql_char_code(n), tsql_nchar(n), tsql_unicode(x): character codes, ASCII
//   and CHAR in the server's code page (GBK);
// - tsql_lower(x), tsql_upper(x): beyond ASCII too;
// - tsql_concat(…) and tsql_concat_ws(separator, …): NULL as empty text, skipped by CONCAT_WS;
// - tsql_reverse, tsql_stuff, tsql_translate, tsql_quotename, tsql_string_escape, tsql_str;
// - tsql_patindex(pattern, x): the first position where the LIKE pattern matches;
// - tsql_soundex(x), tsql_difference(a, b).
// Raises DbError when the handle refuses one of them.
void registerTsqlTextFunctions(sqlite3 *handle);

} // namespace db
