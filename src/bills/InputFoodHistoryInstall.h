#pragma once

#include <QStringList>

namespace db {
class Connection;
}

// What the history order-line query needs in the database: four indexes, created when missing,
// and the six commission functions it calls (see db/OrderCommissionRoutines.h). On SQL Server
// each function is created when missing, or brought up to date with CREATE OR ALTER where the
// server has it; none is ever dropped, so stations opening the window together, and queries
// running elsewhere meanwhile, keep working. On the embedded engine the functions are native
// ones registered on the connection.
class InputFoodHistoryInstall
{
public:
    // Runs the statements in order; raises db::DbError at the first that fails, leaving the
    // rest unsent.
    static void run(db::Connection &connection);

    static QStringList indexStatements();
    // `createOrAlter`: the server knows CREATE OR ALTER (SQL Server 2016 SP1 and later).
    static QStringList functionStatements(bool createOrAlter);
    // Whether a server of this ProductVersion ("13.0.4001.0") knows CREATE OR ALTER.
    static bool knowsCreateOrAlter(const QString &productVersion);
};
