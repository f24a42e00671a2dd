#pragma once

#include <QString>
#include <optional>

struct sqlite3_context;
struct sqlite3_value;

namespace db::SqliteValues {

// Reading the arguments of a registered function and setting its result, shared by the
// families of registered functions.

// A value's text as SQLite holds it.
QString textOf(sqlite3_value *value);
// A value as SQL Server turns it into text where text is expected (a float without trailing
// zeros, as SQL Server writes it).
QString implicitText(sqlite3_value *value);
void resultText(sqlite3_context *context, const QString &text);
// Raises `message` as the statement's error, in SQL Server's words.
void resultError(sqlite3_context *context, const QString &message);
bool anyNull(int argc, sqlite3_value **argv);
// A whole-number argument; fractions are cut off toward zero as SQL Server does.
std::optional<qint64> integerArgument(sqlite3_value *value);

} // namespace db::SqliteValues
