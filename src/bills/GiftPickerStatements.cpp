/*
 * Builds the SELECT texts for the food types and the foods of a gift picker; nothing is executed
 * here. With the level limit on, both statements reach the clerk through the same chain of joins
 * and keep only what that clerk's gift level lists. Without it, the types come straight from their
 * table and the foods are restricted by room instead.
 */
#include "bills/GiftPickerStatements.h"

#include "db/SqlQuote.h"

namespace GiftPickerStatements {

namespace {

// The joins from an item to the managers whose gift level lists it, written flat so that both
// engines read them the same way.
QString levelJoins()
{
    // The statement in front must already name Food as FD, and its condition picks the clerk
    // through the alias C.
    return QStringLiteral("     INNER JOIN FreeLevelDetail as FLD ON FD.FD_No = FLD.FLD_FoodNo"
                          "     INNER JOIN FreeLevelSet as FLS ON FLS.FLS_ID = FLD.FLS_ID"
                          "     INNER JOIN FreeLevelRight as FLR ON FLS.FL_ID = FLR.FL_ID"
                          "     INNER JOIN Clerk as C ON FLR.FL_ID = C.C_FreeLevelID");
}

QString priceAlias(const QString &priceColumn)
{
    // The chosen price column is renamed to FD_Price, so readers use one field name. It enters the
    // SQL unquoted and must be a plain column name of Food.
    return QStringLiteral("FD.") + priceColumn + QStringLiteral(" FD_Price ");
}

} // namespace

QString modeFilter(GiftMode mode)
{
    if (mode != GiftMode::StoredWine)
        return {};
    // Starts with "And", so it can only follow an existing condition.
    return QStringLiteral(" And (FD_WineType=1 Or FD_WineType=2 Or FD_WineType=3) And (FD_IfPack=0) ");
}

QString typesSql(GiftMode mode, bool limitFreeLevel, const QString &freeClerkNo)
{
    // The mode has no effect here: stored wine also gets the full list of types.
    if (!limitFreeLevel)
        return QStringLiteral("Select * from FoodType Where (Not FT_No Is Null ) Order By FT_OrderNo");
    // The mode filter lands in the On clause of the first join, which for an inner join selects
    // the same rows as a Where would. Grouping returns a type once however many of its foods
    // match.
    return QStringLiteral("SELECT FT.FT_No, FT.FT_Name  FROM FoodType as FT INNER JOIN     Food as FD ON FT.FT_No = FD.FT_No ")
           + modeFilter(mode) + levelJoins() + QStringLiteral(" WHERE (C.C_No = ") + db::sqlQuote(freeClerkNo)
           + QStringLiteral(")") + QStringLiteral(" GROUP BY FT.FT_No, FT.FT_Name");
}

QString foodsSql(GiftMode mode, bool limitFreeLevel, const QString &freeClerkNo, const QString &priceColumn,
                 const QString &roomNo, int roomType)
{
    const QString filter = modeFilter(mode);
    // The room arguments are not used in this branch, and items with FD_LimitToFree set are not
    // excluded as they are below.
    if (limitFreeLevel) {
        return QStringLiteral("SELECT FD.*,") + priceAlias(priceColumn) + QStringLiteral(" FROM Food as FD") + levelJoins()
               + QStringLiteral(" WHERE (FD_IfUsed=1) And (FD_IfHide=0)") + QStringLiteral(" And (C.C_No = ")
               + db::sqlQuote(freeClerkNo) + QStringLiteral(")") + filter;
    }
    // Both halves of the union share this text, which keeps their columns equal in number and
    // order as Union requires.
    const QString columns = QStringLiteral(
        "Select FT.FDS_ID, FD.FD_No,FD.FT_No,FD.FD_Name,FD.FD_InputCode,FD.FD_Monad,FD.FD_STAND,FD.FD_CanDiscount,"
        "FD.FD_CanReward,FD.FD_IfUsed, FD.FD_PrintType,FD.FD_IfLowLimitPrice,FD.FD_AddsNo1,FD.FD_AddsNo2,FD.FD_IfPack,"
        "FD.FD_LimitToFree,FD.FD_SendMobileMsgWhenFree, FD.FD_BaseFoodNo,FD.FD_IfFlowerItem,FD.FD_LimitDisRate,"
        "FD.FD_CanModifyPrice,FD.FD_WineType, FD.FD_NotInServiceMoney,FD.FD_BarCodeNo,")
                            + priceAlias(priceColumn);
    // The first half takes foods open to all rooms (-1) or to this room type, the second those
    // with mode 3 that list this room. "Union all" removes no duplicates, so the halves stay
    // separate only while `roomType` is not 3. The closing Order By sorts the combined result.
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
