#include "authorisation/AuthorizeLog.h"

#include "db/Command.h"

void AppendAuthorizeLog(db::Connection &connection, const AuthorizeLogEntry &entry)
{
    db::Command command(&connection);
    command.setCommandText(QStringLiteral(
        "Insert Into AuthorizeLog (AL_SysDate,AL_DateTime,AL_OperateType,AL_OperaterClerkNo,AL_OperaterClerkName,"
        "AL_AuthorizeClerkNo,AL_AuthorizeClerkName,AL_MasterID,AL_RoomNo,AL_PcName,AL_Description) "
        "Values (:SysDate,GetDate(),:OperateType,:OperaterClerkNo,:OperaterClerkName,"
        ":AuthorizeClerkNo,:AuthorizeClerkName,:MasterID,:RoomNo,:PcName,:Description)"));
    command.setParameter(QStringLiteral("SysDate"), entry.sysDate);
    command.setParameter(QStringLiteral("OperateType"), entry.operateType);
    command.setParameter(QStringLiteral("OperaterClerkNo"), entry.operatorNo);
    command.setParameter(QStringLiteral("OperaterClerkName"), entry.operatorName);
    command.setParameter(QStringLiteral("AuthorizeClerkNo"), entry.authorizeClerkNo);
    command.setParameter(QStringLiteral("AuthorizeClerkName"), entry.authorizeClerkName);
    command.setParameter(QStringLiteral("MasterID"), entry.masterId);
    command.setParameter(QStringLiteral("RoomNo"), entry.roomNo);
    command.setParameter(QStringLiteral("PcName"), entry.pcName);
    command.setParameter(QStringLiteral("Description"), entry.description);
    command.execute();
}
