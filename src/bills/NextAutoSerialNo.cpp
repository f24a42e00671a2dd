#include "bills/NextAutoSerialNo.h"

#include "core/SerialNumbers.h"
#include "db/DbError.h"

int NextAutoSerialNo(db::Connection &connection, const QString &key)
{
    try {
        return NextSerialNo(connection, key);
    } catch (const db::DbError &) {
        return 0;
    }
}
