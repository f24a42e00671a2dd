#pragma once

#include <QString>

namespace db {
class Connection;
}

// The next running number of a kind from AutoSerialNo on the shared connection; 0 for an
// empty kind. Raises db::DbError.
int NextSerialNo(const QString &serialType);
int NextSerialNo(db::Connection &connection, const QString &serialType);

// The next number of a kind for one business day from AutoSerialNo_BillNo, taken in a locked
// transaction on a private connection; 0 for an empty kind or when taking it failed (the
// failure is added to the day's "err_" file). Opening the private connection raises db::DbError.
int GetIdentityID(const QString &serialType, const QString &sysDate);
int GetIdentityID(const QString &connectionString, const QString &serialType, const QString &sysDate);
