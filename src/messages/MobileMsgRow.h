#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// One row of the outgoing SMS queue (MobileMsgs) as a queueing party fills it. Every writer
// gives the text, the number and the direction "S"; a column whose value is left null is left
// out of the insert, so the table's default (or NULL) stands.
struct MobileMsgRow
{
    // When the row was queued: a value of the writer's own, or the database server's clock read
    // in the statement itself (GetDate()).
    enum class Stamp { Given, ServerNow };

    QString msg;
    QString mobileNo;
    Stamp stamp = Stamp::Given;
    QVariant dateTime;       // with Stamp::Given: a QDate, a QDateTime or "yyyy-MM-dd" text
    QVariant type;           // 1 ordinary, 2 birthday reminder
    QVariant sendDay;        // QDate, the day the sending station sends it
    QVariant sendBeginTime;  // whole hours
    QVariant sendEndTime;
    bool writesUnsentFlags = false; // MM_IfSended and MM_IfSuccess written as 0 instead of defaulted
    QVariant vipId;          // MM_VCM_ID
    QVariant clientId;       // MM_ClientMasterID
    QVariant staffId;        // MM_DA_ID
    QVariant sendClerk;      // MM_SendClerk
};

// Writes one queue row through one parameterised insert; texts reach the server as N'…' and
// are never cut (a text longer than the column is the server's error). Raises db::DbError.
void InsertMobileMsg(db::Connection &connection, const MobileMsgRow &row);

// The characters (UTF-16 units) MM_Msg holds: read from the server's catalog on SQL Server,
// 500 on the embedded engine. 0 when the catalog gives no limit (max).
int MobileMsgTextWidth(db::Connection &connection);
