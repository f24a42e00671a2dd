#include "membercards/VipRowNumbers.h"

#include "bills/NextAutoSerialNo.h"
#include "core/SerialNumbers.h"
#include "core/TSysset.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

namespace {

bool isIdentityColumn(db::Connection &connection, const QString &table, const QString &column)
{
    const db::ResultSet rs = connection.query(
        QStringLiteral("select colstat,name from syscolumns where id=object_id(%1) and colstat=1 and name=%2")
            .arg(db::sqlQuote(table), db::sqlQuote(column)));
    return rs.rowCount() > 0;
}

} // namespace

void AssignNextColumnValue(const QString &table, const QString &column, db::Dataset &dataSet)
{
    db::Connection *connection = dataSet.connection();
    if (!connection)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("The dataset has no connection"));
    if (isIdentityColumn(*connection, table, column))
        return;
    dataSet.fieldByName(column).setValue(NextColumnSerialNo(*connection, table, column));
}

int GetCloudSerialNo(const QString &serialType)
{
    return GetCloudSerialNo(Sysset->acOkSys, serialType);
}

int GetCloudSerialNo(db::Connection &connection, const QString &serialType)
{
    return NextAutoSerialNo(connection, serialType);
}
