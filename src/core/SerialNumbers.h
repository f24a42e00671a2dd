#pragma once

#include <QString>

namespace db {
class Connection;
}

// The one atomic counter of AutoSerialNo: the next running number of a kind on the shared
// connection, a new kind starting at 1; 0 for an empty kind. It counts in a transaction of its
// own, or inside the caller's open one (the number then counts only if that one commits), so
// two stations never draw the same number. Raises db::DbError.
int NextSerialNo(const QString &serialType);
int NextSerialNo(db::Connection &connection, const QString &serialType);
// The same counter for the key column of a table, kind "<column>_<table>": a new kind starts at
// the largest key already in the table plus one (1 for an empty table). Names that are not plain
// identifiers are refused. Raises db::DbError.
int NextColumnSerialNo(db::Connection &connection, const QString &table, const QString &column);

// The next number of a kind for one business day from AutoSerialNo_BillNo, taken in a locked
// transaction on a private connection; 0 for an empty kind or when taking it failed (the
// failure is added to the day's "err_" file). Opening the private connection raises db::DbError.
int GetIdentityID(const QString &serialType, const QString &sysDate);
int GetIdentityID(const QString &connectionString, const QString &serialType, const QString &sysDate);
