#pragma once

#include "db/DbError.h"

#include <QString>
#include <sql.h>

namespace db {

// The error an ODBC call left on `handle`, as a DbError: the driver's diagnostic records in
// one text, classed as a general failure when they say the link to the server failed (what
// the OLE DB provider reports as E_FAIL) and as an ordinary database error otherwise.
DbError odbcError(SQLSMALLINT handleType, SQLHANDLE handle, const QString &sql = QString());

// The class of a failure from its SQLSTATEs and texts (exposed for its test).
DbErrorKind classifyOdbcFailure(const QString &states, const QString &text);

} // namespace db
