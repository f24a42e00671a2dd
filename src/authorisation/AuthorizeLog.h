#pragma once

#include <QString>

namespace db {
class Connection;
}

// One approval as AuthorizeLog keeps it.
struct AuthorizeLogEntry
{
    QString sysDate;            // AL_SysDate: the business date, "yyyy-MM-dd"
    QString operateType;        // AL_OperateType: the operation text
    QString operatorNo;         // AL_OperaterClerkNo: the logged-in operator
    QString operatorName;       // AL_OperaterClerkName
    QString authorizeClerkNo;   // AL_AuthorizeClerkNo: the approving manager
    QString authorizeClerkName; // AL_AuthorizeClerkName
    QString masterId;           // AL_MasterID
    QString roomNo;             // AL_RoomNo
    QString pcName;             // AL_PcName: this workstation's host name
    QString description;        // AL_Description
};

// Appends the approval to AuthorizeLog, stamped with the database server's current time
// (AL_DateTime); the key AL_ID is the table's own. Raises DbError.
void AppendAuthorizeLog(db::Connection &connection, const AuthorizeLogEntry &entry);
