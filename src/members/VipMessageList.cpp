#include "members/VipMessageList.h"

namespace members {

QList<controls::GridColumn> vipMessageColumns()
{
    using controls::GridColumn;
    return {GridColumn(QStringLiteral("MM_DateTime"), QStringLiteral("短信日期"), QStringLiteral("yyyy-MM-dd hh:mm")),
            GridColumn(QStringLiteral("MM_Msg"), QStringLiteral("短信内容")).withWidth(300),
            GridColumn(QStringLiteral("MM_IfSended"), QStringLiteral("发送标志")).asCheckBox(),
            GridColumn(QStringLiteral("MM_SendDateTime"), QStringLiteral("发送日期"), QStringLiteral("yyyy-MM-dd")),
            GridColumn(QStringLiteral("MM_SendBeginTime"), QStringLiteral("发送开始时间")),
            GridColumn(QStringLiteral("MM_SendEndTime"), QStringLiteral("发送结束时间")),
            GridColumn(QStringLiteral("MM_SendClerk"), QStringLiteral("发送员工"))};
}

QString vipMessagesStatement(const QString &vipId)
{
    bool isNumber = false;
    const qint64 id = vipId.trimmed().toLongLong(&isNumber);
    return QStringLiteral("Select * From MobileMsgs Where MM_VCM_ID=%1 Order By MM_ID")
        .arg(isNumber ? QString::number(id) : QStringLiteral("NULL"));
}

} // namespace members
