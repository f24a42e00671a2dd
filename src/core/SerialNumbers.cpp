#include "core/SerialNumbers.h"

#include "core/ErrorFiles.h"
#include "core/TSysset.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

namespace {

int firstInteger(const db::ResultSet &rs)
{
    if (rs.rowCount() == 0 || rs.columnCount() == 0)
        throw db::DbError(db::DbErrorKind::Database, QStringLiteral("The counter row was not found"));
    return rs.at(0, 0).toInt();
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
    // The kind is quoted like every value, so a quote in it cannot break the batch.
    const QString kind = db::sqlQuote(serialType);
    if (connection.engine() == db::Engine::SqlServer) {
        const QString batch = QStringLiteral(
                                  "begin tran\r\n"
                                  "set nocount on \r\n"
                                  "update AutoSerialNo with (serializable) set ASN_NO=ASN_NO+1 where ASN_TYPE=%1\r\n"
                                  "if @@rowcount = 0  begin insert into AutoSerialNo  (ASN_NO,ASN_TYPE) values (1, %1) end\r\n"
                                  "select  ASN_NO from AutoSerialNo where ASN_TYPE=%1\r\n"
                                  "commit tran")
                                  .arg(kind);
        return firstInteger(connection.query(batch));
    }
    // The embedded engine takes the write lock at once, which serialises stations the same way.
    connection.beginTransaction(true);
    try {
        if (connection.execute(QStringLiteral("update AutoSerialNo set ASN_NO=ASN_NO+1 where ASN_TYPE=%1").arg(kind)) == 0)
            connection.execute(QStringLiteral("insert into AutoSerialNo  (ASN_NO,ASN_TYPE) values (1, %1)").arg(kind));
        const int number = firstInteger(connection.query(QStringLiteral("select  ASN_NO from AutoSerialNo where ASN_TYPE=%1").arg(kind)));
        connection.commit();
        return number;
    } catch (const db::DbError &) {
        connection.rollback();
        throw;
    }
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
