#include "gifts/GiftPickerStatements.h"

#include "gifts/GiftLevelStatements.h"
#include "db/SqlQuote.h"

namespace GiftPickerStatements {

namespace {

QString priceAlias(const QString &priceColumn)
{
    return QStringLiteral("FD.") + priceColumn + QStringLiteral(" FD_Price ");
}

} // namespace

QString modeFilter(GiftMode mode)
{
    return mode == GiftMode::StoredWine ? GiftLevelStatements::storedWineFilter() : QString();
}

QString typesSql(GiftMode mode, bool limitFreeLevel, const QString &freeClerkNo)
{
    if (!limitFreeLevel)
        return QStringLiteral("Select * from FoodType Where (Not FT_No Is Null ) Order By FT_OrderNo");
    return GiftLevelStatements::foodTypes(freeClerkNo, modeFilter(mode));
}

QString foodsSql(GiftMode mode, bool limitFreeLevel, const QString &freeClerkNo, const QString &priceColumn,
                 const QString &roomNo, int roomType)
{
    const QString filter = modeFilter(mode);
    if (limitFreeLevel)
        return GiftLevelStatements::foods(priceColumn, freeClerkNo, filter);
    const QString columns = QStringLiteral(
        "Select FT.FDS_ID, FD.FD_No,FD.FT_No,FD.FD_Name,FD.FD_InputCode,FD.FD_Monad,FD.FD_STAND,FD.FD_CanDiscount,"
        "FD.FD_CanReward,FD.FD_IfUsed, FD.FD_PrintType,FD.FD_IfLowLimitPrice,FD.FD_AddsNo1,FD.FD_AddsNo2,FD.FD_IfPack,"
        "FD.FD_LimitToFree,FD.FD_SendMobileMsgWhenFree, FD.FD_BaseFoodNo,FD.FD_IfFlowerItem,FD.FD_LimitDisRate,"
        "FD.FD_CanModifyPrice,FD.FD_WineType, FD.FD_NotInServiceMoney,FD.FD_BarCodeNo,")
                            + priceAlias(priceColumn);
    return columns + QStringLiteral(" from FoodType as FT INNER JOIN Food As FD ON FT.FT_No=FD.FT_No")
           + QStringLiteral(" Where (FD_IfUsed=1) And (FD_IfHide=0) And (FD_LimitToFree=0) And (FD_LimitRoomsMode=-1 Or "
                            "FD_LimitRoomsMode=")
           + QString::number(roomType) + QStringLiteral(") ") + filter + QStringLiteral(" Union all ") + columns
           + QStringLiteral(" From FoodType as FT INNER JOIN Food as FD ON FT.FT_No=FD.FT_No INNER JOIN FoodLimitRooms As "
                            "FLR ON FD.FD_No=FLR.FLR_FoodNo")
           + QStringLiteral(" Where (FD_IfUsed=1) And (FD_IfHide=0) And (FD_LimitToFree=0) And (FD_LimitRoomsMode=3) ")
           + QStringLiteral(" And  (FLR.FLR_RoomNo=") + db::sqlQuote(roomNo) + QStringLiteral(")") + filter
           + QStringLiteral(" Order By FD_No");
}

} // namespace GiftPickerStatements
