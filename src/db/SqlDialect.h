#pragma once

#include "db/ConnectionString.h"

#include <QString>
#include <QStringList>

namespace db {

// The few pieces of SQL text that differ between SQL Server and the embedded engine and that the
// statement adapter cannot tell apart: string concatenation ("+" is also addition) and reading
// the identity a row was just given. Statements that need them are built here, and only here.
class SqlDialect
{
public:
    // The expressions joined as one text: "a + b" on SQL Server, "a || b" on SQLite. Each
    // expression must already be text (a quoted literal, a text column, or a Cast(... as varchar)).
    static QString concat(Engine engine, const QStringList &expressions);

    // A query in the engine's own dialect (run unadapted) answering the identity value the
    // connection's last insert gave.
    static QString lastIdentityQuery(Engine engine);
};

} // namespace db
