#include "billqueries/AuthorizeLogStatements.h"

#include "controls/QuerySql.h"
#include "db/SqlQuote.h"

namespace AuthorizeLogStatements {

QStringList operateTypes()
{
    return {QStringLiteral("废单"),     QStringLiteral("续台"),       QStringLiteral("挂账"),
            QStringLiteral("免单"),     QStringLiteral("退单"),       QStringLiteral("舍零"),
            QStringLiteral("即付款退款"), QStringLiteral("改最低消费"), QStringLiteral("改订位人")};
}

QString managers()
{
    return QStringLiteral(
        "Select C_Name,C_No from Clerk Where C_HasRights_ARPay=1 Or C_HasRights_CompanyPay=1 Or C_HasRights_ReturnFood=1 "
        "Or C_HasRights_CancelOpenRoom=1 Or C_HasRights_RepeatOpenRoom=1 Or C_HasRights_ImmediaReturnMoney=1 "
        "Or C_HasRights_ModifyLowRoomPrice=1 Or C_HasRights_ModifyReserveClerk=1 Or C_HasRights_TruncAuthorize=1");
}

QString rooms()
{
    return QStringLiteral("Select R_No From OK_Room");
}

QString wholeLog()
{
    return QStringLiteral("Select * from AuthorizeLog Order By AL_ID DESC");
}

QString log(const Filter &filter)
{
    QString sql = QStringLiteral("Select * from AuthorizeLog Where (AL_SysDate Between ") + db::sqlDate(filter.beginDate)
                + QStringLiteral(" and ") + db::sqlDate(filter.endDate) + QStringLiteral(")");
    if (!filter.managerNo.isEmpty())
        sql += QStringLiteral(" And (AL_AuthorizeClerkNo=") + controls::sqlNText(filter.managerNo) + QStringLiteral(")");
    if (!filter.roomNo.isEmpty())
        sql += QStringLiteral(" And (AL_RoomNo=") + controls::sqlNText(filter.roomNo) + QStringLiteral(")");
    if (!filter.operateType.isEmpty())
        sql += QStringLiteral(" And (AL_OperateType=") + controls::sqlNText(filter.operateType) + QStringLiteral(")");
    return sql + QStringLiteral(" Order By AL_ID DESC");
}

} // namespace AuthorizeLogStatements
