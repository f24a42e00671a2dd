#include "board/RoomHint.h"

#include "board/BoardContent.h"
#include "board/RoomState.h"

#include <QStringList>

QString RoomHintSeparator()
{
    return QString(28, QLatin1Char('-'));
}

QString RoomHintText(const TRoomState &room)
{
    const QString separator = RoomHintSeparator();
    QStringList lines;
    if (!room.hasBill()) {
        QString status;
        if (room.IsBad) {
            status = QStringLiteral("维修房");
        } else {
            switch (room.RoomFlag) {
            case 0:
            case 2:
                status = QStringLiteral("可用房台");
                break;
            case 1:
                status = QStringLiteral("带位房台");
                break;
            case 4:
                status = QStringLiteral("结帐未走房台");
                break;
            case 6:
                status = QStringLiteral("并台房台");
                break;
            default:
                break;
            }
        }
        lines << QStringLiteral("房台号:") + room.RoomNumber << QStringLiteral("房台类:") + room.RoomTypeName
              << QStringLiteral("最低消费:") + room.LowMoneyText << QStringLiteral("房台状态:") + status;
        if (room.IsBad)
            lines << separator << QStringLiteral("维修原因:") + room.BadReason;
        if (room.RoomFlag == 6)
            lines << separator << QStringLiteral("并入房台:") + room.MergeRoomNo;
        if (!room.TransOutRoomNo.isEmpty())
            lines << separator << QStringLiteral("转出房台:") + room.TransOutRoomNo;
        return lines.join(QLatin1Char('\r'));
    }

    QString status;
    if (room.BillState == QLatin1String("R"))
        status = QStringLiteral("预订未达");
    else if (room.BillState == QLatin1String("I"))
        status = QStringLiteral("消费中");
    else if (room.BillState == QLatin1String("S"))
        status = QStringLiteral("结帐中");
    else
        return QString();

    lines << QStringLiteral("房台状态:") + status << QStringLiteral("定位经理:") + room.ReserveClerkText
          << QStringLiteral("部门分组:") + room.ReserveClerkGroup
          << QStringLiteral("营销:") + room.RewardClerkCode + QLatin1Char(' ') + room.RewardClerkName << separator
          << QStringLiteral("客人姓名:") + room.Guest;
    if (room.BillState == QLatin1String("R")) {
        lines << QStringLiteral("预订时间:") + BoardTimeText(room.ReserveTime)
              << QStringLiteral("预抵时间:") + BoardTimeText(room.ArriveTime)
              << QStringLiteral("客人人数:") + QString::number(room.GuestCount)
              << QStringLiteral("备    注:") + room.BillNote;
    } else if (room.BillState == QLatin1String("I")) {
        lines << QStringLiteral("开台时间:") + BoardTimeText(room.CheckInTime)
              << QStringLiteral("客人人数:") + QString::number(room.GuestCount)
              << QStringLiteral("备      注:") + room.BillNote << separator
              << QStringLiteral("预      订:") + (room.IsReserved ? QStringLiteral("有预订") : QStringLiteral("客订"))
                     + (room.IsGroup ? QStringLiteral("[团队]") : QString())
              << separator << QStringLiteral("促销带位:") + room.PromoLeaderText
              << QStringLiteral("促销人数:") + QString::number(room.PromoCount);
    }
    lines << separator << QStringLiteral("房台号:") + room.RoomNumber << QStringLiteral("房台类:") + room.RoomTypeName
          << QStringLiteral("最低消费:") + room.LowMoneyText;
    if (!room.TransInRoomNo.isEmpty())
        lines << separator << QStringLiteral("转入房台:") + room.TransInRoomNo;
    return lines.join(QLatin1Char('\r'));
}
