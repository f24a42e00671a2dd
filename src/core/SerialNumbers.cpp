#include "core/SerialNumbers.h"

#include "core/ErrorFiles.h"
#include "core/TSysset.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "db/TransactionScope.h"

namespace {

int firstInteger(const db::ResultSet &rs)
{
    if (rs.rowCount() == 0 || rs.columnCount() == 0)
        throw db::DbError(db::DbErrorKind::Database, QStringLiteral("The counter row was not found"));
    return rs.at(0, 0).toInt();
}

bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty() || name.front().isDigit())
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    }
    return true;
}

// Counts the kind up by one and answers the new number; a kind without a row gets one from
// `seed`, an INSERT source of (ASN_NO, ASN_TYPE) in which "%1" stands for the quoted kind.
int nextCounterValue(db::Connection &connection, const QString &serialType, const QString &seed)
{
    // The kind is quoted like every value, so a quote in it cannot break the statements.
    const QString kind = db::sqlQuote(serialType);
    const QString insert = QStringLiteral("insert into AutoSerialNo  (ASN_NO,ASN_TYPE) ") + seed.arg(kind);
    const QString select = QStringLiteral("select  ASN_NO from AutoSerialNo where ASN_TYPE=%1").arg(kind);
    // The embedded engine's scope takes the write lock at once and SQL Server's update takes a
    // range lock on the row, so stations draw one after the other, also inside a caller's
    // transaction.
    db::TransactionScope scope(connection);
    int number = 0;
    if (connection.engine() == db::Engine::SqlServer) {
        number = firstInteger(connection.query(
            QStringLiteral("set nocount on \r\n"
                           "update AutoSerialNo with (serializable) set ASN_NO=ASN_NO+1 where ASN_TYPE=%1\r\n"
                           "if @@rowcount = 0  begin %2 end\r\n"
                           "%3")
                .arg(kind, insert, select)));
    } else {
        if (connection.execute(QStringLiteral("update AutoSerialNo set ASN_NO=ASN_NO+1 where ASN_TYPE=%1").arg(kind)) == 0)
            connection.execute(insert);
        number = firstInteger(connection.query(select));
    }
    scope.commit();
    return number;
}

} // namespace

int NextSerialNo(const QString &serialType)
{
    return NextSerialNo(Sysset->acOkSys, serialType);
}

int NextSerialNo(db::Connection &connection, const QString &serialType)
{
    if (serialType.isEmpty())
        return 0;
    return nextCounterValue(connection, serialType, QStringLiteral("values (1, %1)"));
}

int NextColumnSerialNo(db::Connection &connection, const QString &table, const QString &column)
{
    if (!isPlainIdentifier(table) || !isPlainIdentifier(column))
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Not a column for a running number: %1.%2").arg(table, column));
    return nextCounterValue(connection, column + u'_' + table,
                            QStringLiteral("select isnull(max(%1),0)+1,%2 from %3").arg(column, QStringLiteral("%1"), table));
}

int GetIdentityID(const QString &serialType, const QString &sysDate)
{
    return GetIdentityID(Sysset->acOkSys.connectionString(), serialType, sysDate);
}

int GetIdentityID(const QString &connectionString, const QString &serialType, const QString &sysDate)
{
    if (serialType.isEmpty())
        return 0;
    const QString key = db::sqlQuote(serialType + u'_' + sysDate);
    const QString day = db::sqlQuote(sysDate);

    db::Connection privateConnection;
    if (!privateConnection.open(connectionString))
        throw db::DbError(db::DbErrorKind::GeneralFailure, privateConnection.lastError());

    // The existence test runs inside the locked transaction, so two stations starting a new day
    // together cannot both insert the day's row.
    const bool sqlServer = privateConnection.engine() == db::Engine::SqlServer;
    const QString lockHint = sqlServer ? QStringLiteral("with(ROWLOCK, UPDLOCK, HOLDLOCK)") : QStringLiteral("with(ROWLOCK )");
    try {
        privateConnection.beginTransaction(true);
        const db::ResultSet existing = privateConnection.query(
            QStringLiteral("Select ASN_NO from AutoSerialNo_BillNo %1  Where ASN_Type=%2 And ASN_SysDate=%3").arg(lockHint, key, day));
        if (existing.rowCount() == 0)
            privateConnection.execute(
                QStringLiteral("insert into AutoSerialNo_BillNo  (ASN_NO,ASN_TYPE,ASN_SysDate)  values  (1,%1,%2)").arg(key, day));
        else
            privateConnection.execute(
                QStringLiteral("update AutoSerialNo_BillNo  with(ROWLOCK )  set ASN_NO=ASN_NO+1  where ASN_TYPE=%1 And ASN_SysDate=%2").arg(key, day));
        const int number = firstInteger(privateConnection.query(
            QStringLiteral("select  ASN_NO from AutoSerialNo_BillNo  with(ROWLOCK )   where ASN_TYPE=%1 And ASN_SysDate=%2").arg(key, day)));
        // A number counts only once it is committed; a failed commit answers 0 below.
        privateConnection.commit();
        return number;
    } catch (const db::DbError &e) {
        try {
            privateConnection.rollback();
        } catch (const db::DbError &) {
            // The private connection goes with this call; its transaction goes with it.
        }
        AppendDailyErrorLine(QStringLiteral("GetIdentityID Error:"), e.message());
        return 0;
    }
}
