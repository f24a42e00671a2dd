#pragma once

#include <QString>

// The engine a test binary's databases are opened on. ctest runs the binaries named
// BOTH_ENGINES in tests/*/CMakeLists.txt twice: as they are, and with MC_TEST_ENGINE=odbc,
// which opens every fixture's database through the ODBC session (QODBC, unixODBC and the
// SQLite ODBC driver, with the T-SQL extension loaded into the driver's handle).
bool testsRunThroughOdbc();

// "Provider=SQLiteODBC" string that opens `file` through the SQLite ODBC driver.
QString odbcConnectionStringFor(const QString &file);

// The string a fixture opens `file` with: the embedded engine's (in `language`, empty for
// us_english), or the ODBC driver's when the tests run through ODBC. The extension speaks
// us_english only.
QString testConnectionStringFor(const QString &file, const QString &language = QString());
