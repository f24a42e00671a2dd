#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

class Connection;

// A scalar function a window calls on SQL Server: its name (schema dbo) and its definition from
// "FUNCTION [dbo].[name](…)" on, without CREATE.
struct SqlServerFunction
{
    QString name;
    QString definition;
};

// Puts functions on SQL Server without ever dropping one, so that stations opening a window
// together, and queries running elsewhere meanwhile, keep working: CREATE OR ALTER where the
// server knows it (SQL Server 2016 SP1 and later), else each function is created only when it
// is missing.
class SqlServerFunctions
{
public:
    // The statements in the order of `functions`.
    static QStringList statements(const QList<SqlServerFunction> &functions, bool createOrAlter);
    // Whether a server of this ProductVersion ("13.0.4001.0") knows CREATE OR ALTER.
    static bool knowsCreateOrAlter(const QString &productVersion);
    // Asks the server its version, then runs the statements in order; raises db::DbError at the
    // first that fails, leaving the rest unsent.
    static void install(Connection &connection, const QList<SqlServerFunction> &functions);
};

} // namespace db
