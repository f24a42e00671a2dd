#include "board/BoardContent.h"

#include "board/RoomState.h"

#include <QDateTime>

QString BoardTimeText(const QDateTime &time)
{
    return time.time().toString(QStringLiteral("hh:mm"));
}

std::optional<QString> BoardContentText(int code, const TRoomState &room)
{
    switch (code) {
    case 0:
        return room.Guest;
    case 1:
        return room.ReserveClerkText;
    case 2:
        return room.ReserveClerkGroup;
    case 3:
        return room.ReserveClerkName;
    case 4:
        return room.RewardClerkName;
    case 5:
        return QStringLiteral("订:") + BoardTimeText(room.ReserveTime);
    case 6:
        return QStringLiteral("抵:") + BoardTimeText(room.ArriveTime);
    case 7:
        return QStringLiteral("开:") + BoardTimeText(room.CheckInTime);
    case 8:
    case 15:
        return QStringLiteral("￥") + room.FoodMoneyText;
    case 9:
        return room.BillNote;
    case 10:
        return QStringLiteral("结:") + BoardTimeText(room.SettleTime);
    case 11:
        return room.SettleModeText;
    case 12:
        return room.PromoLeaderText;
    case 13:
        return room.Services;
    case 14:
        return room.TransInRoomNo.isEmpty() ? QString() : room.TransInRoomNo + QStringLiteral("→");
    case 16:
        return QStringLiteral("赠:") + room.FreeMoneyText;
    case 17:
        return QStringLiteral("￥") + room.NoSettleMoneyText;
    case 18:
        return QStringLiteral("￥") + room.FoodMoneyInLimitText;
    case 19:
        return room.GuestMobileTail;
    case 20:
        return room.RewardClerkText;
    default:
        return std::nullopt;
    }
}
