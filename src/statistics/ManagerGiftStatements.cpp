#include "statistics/ManagerGiftStatements.h"

#include "db/SqlQuote.h"
#include "pickers/StaffNames.h"
#include "statistics/BillListColumns.h"
#include "statistics/RoomKinds.h"

namespace ManagerGiftStatements {

namespace {

const QLatin1StringView kManagerGift("(F.F_Flag='F') And (F.F_AutoFreed=0)");

QString dateLiteral(const QDate &date)
{
    return db::sqlQuote(date.toString(QStringLiteral("yyyy-MM-dd")));
}

QString dateBetween(const QString &column, const QDate &begin, const QDate &end)
{
    return QStringLiteral(" And (%1>=%2 And %1<=%3)").arg(column, dateLiteral(begin), dateLiteral(end));
}

// A giver's closed-day lines in the period, the room and the giver's personnel file joined
// (and `moreJoins` after them).
QString historyLinesOf(const QString &giver, const GiftPeriod &period, const QString &roomKind,
                       const QString &moreJoins = {})
{
    return QStringLiteral(" From His_Master MT"
                          " Inner Join OK_Room R On R.R_No=MT.R_No"
                          " Inner Join His_Folio F On F.MT_ID=MT.MT_ID"
                          " Inner Join RS_DangAn DA On DA.DA_ID=F.F_FreeClerkNo")
        + moreJoins + QStringLiteral(" Where (F.F_FreeClerkNo=%1)").arg(db::sqlQuote(giver)) + period.billCondition
        + roomKindCondition(roomKind);
}

} // namespace

QString roomKindCondition(const QString &code)
{
    return RoomKinds::condition(code);
}

QString currentGiftTotals(const QString &roomKind, const QString &treeCondition)
{
    return QStringLiteral("Select MT.MT_ID, R.R_No, Sum(F.F_Quantity) As FreeQuantity,"
                          " Sum(F.F_Price*F.F_Quantity) As FreeMoney"
                          " From Master MT"
                          " Inner Join OK_Room R On R.R_No=MT.R_No"
                          " Inner Join Folio F On F.MT_ID=MT.MT_ID"
                          " Inner Join RS_DangAn DA On DA.DA_ID=F.F_FreeClerkNo"
                          " Where ")
        + kManagerGift + roomKindCondition(roomKind) + treeCondition
        + QStringLiteral(" Group By MT.MT_ID, R.R_No Order By MT.MT_ID");
}

QString currentGiftRanking(const QString &roomKind)
{
    // One row per manager: two of one name stand apart, by their staff numbers.
    return QStringLiteral("Select %1 As F_FreeClerkName, Sum(F.F_Price*F.F_Quantity) As FreeMoney"
                          " From Master MT"
                          " Inner Join OK_Room R On R.R_No=MT.R_No"
                          " Inner Join Folio F On F.MT_ID=MT.MT_ID"
                          " Where ")
               .arg(pickers::distinguishedName(QStringLiteral("F.F_FreeClerkName"), QStringLiteral("F.F_FreeClerkNo")))
        + kManagerGift + roomKindCondition(roomKind)
        + QStringLiteral(" Group By F.F_FreeClerkName, F.F_FreeClerkNo Order By FreeMoney Desc, F.F_FreeClerkName, F.F_FreeClerkNo");
}

QString currentGiftLines(const QString &billId, const QString &treeCondition)
{
    // The giver's file is joined only for a department node's condition: the all node lists
    // every gift that names a giver.
    return QStringLiteral("Select F.F_ID, F.F_FoodName, F.F_Price, F.F_Quantity, F.F_Monad,"
                          " F.F_Price*F.F_Quantity As FreeMoney, F.F_InputTime, F.F_FreeClerkName, F.F_InputLocate"
                          " From Folio F"
                          " Left Join RS_DangAn DA On DA.DA_ID=F.F_FreeClerkNo"
                          " Where (F.MT_ID=%1) And ")
               .arg(db::sqlQuote(billId))
        + kManagerGift + QStringLiteral(" And (F.F_FreeClerkNo Is Not Null)") + treeCondition
        + QStringLiteral(" Order By FreeMoney Desc, F.F_ID");
}

QString currentDiscounts(const QString &roomKind, const QString &treeCondition)
{
    return QStringLiteral("Select MT.MT_ID, R.R_No, MT.MT_DisRate, MT.MT_DisMoney, MT.MT_DiscountClerkName"
                          " From Master MT"
                          " Inner Join OK_Room R On R.R_No=MT.R_No"
                          " Inner Join RS_DangAn DA On DA.DA_ID=MT.MT_DiscountClerkNo"
                          " Where (1=1)")
        + roomKindCondition(roomKind) + treeCondition + QStringLiteral(" Order By MT.MT_ID");
}

QString currentDiscountRanking(const QString &roomKind)
{
    return QStringLiteral("Select %1 As MT_DiscountClerkName, Sum(MT.MT_DisMoney) As DisMoney"
                          " From Master MT"
                          " Inner Join OK_Room R On R.R_No=MT.R_No"
                          " Where (IsNull(MT.MT_DiscountClerkName,'')<>'')")
               .arg(pickers::distinguishedName(QStringLiteral("MT.MT_DiscountClerkName"), QStringLiteral("MT.MT_DiscountClerkNo")))
        + roomKindCondition(roomKind)
        + QStringLiteral(" Group By MT.MT_DiscountClerkName, MT.MT_DiscountClerkNo"
                         " Order By DisMoney Desc, MT.MT_DiscountClerkName, MT.MT_DiscountClerkNo");
}

GiftPeriod GiftPeriod::ofMonth(const GiftMonthRange &month)
{
    return {dateBetween(QStringLiteral("MT.MT_Date"), month.begin, month.end),
            QStringLiteral(" And (CAF_ZhangQi=%1)").arg(db::sqlQuote(month.key))};
}

GiftPeriod GiftPeriod::ofDates(const QDate &begin, const QDate &end)
{
    return {dateBetween(QStringLiteral("MT.MT_Date"), begin, end), dateBetween(QStringLiteral("CAF_Date"), begin, end)};
}

QString historyGiftTotals(const GiftPeriod &period, const QString &roomKind)
{
    return QStringLiteral("Select DA.DA_ID, %1 As DA_XingMing, Sum(F.F_Price*F.F_Quantity) As FreeMoney"
                          " From His_Master MT"
                          " Inner Join OK_Room R On R.R_No=MT.R_No"
                          " Inner Join His_Folio F On F.MT_ID=MT.MT_ID"
                          " Inner Join RS_DangAn DA On DA.DA_ID=F.F_FreeClerkNo"
                          " Where ")
               .arg(pickers::distinguishedName(QStringLiteral("DA.DA_XingMing"), QStringLiteral("DA.DA_ID")))
        + kManagerGift + period.billCondition + roomKindCondition(roomKind)
        + QStringLiteral(" Group By DA.DA_ID, DA.DA_XingMing Order By FreeMoney Desc, DA.DA_ID");
}

QString historyGiftLines(const QString &giver, const GiftPeriod &period, const QString &roomKind)
{
    // The booking clerks as the business summary shows them.
    return QStringLiteral("Select F.F_ID, MT.MT_Date, R.R_No, ")
        + BillListColumns::reserverText(QStringLiteral("MT"), QStringLiteral("RC"))
        + QStringLiteral(" As Reserver, MT.MT_ReserveClerkGroup, F.F_FoodName, F.F_Price, F.F_Quantity, F.F_Monad,"
                         " F.F_Price*F.F_Quantity As FreeMoney, F.F_InputTime, F.F_FreeClerkName")
        + historyLinesOf(giver, period, roomKind, QStringLiteral(" Left Join RS_DangAn RC On RC.DA_ID=MT.MT_ReserveClerkNo"))
        + QStringLiteral(" Order By MT.MT_Date, F.F_InputTime, F.F_ID");
}

QString historyGiftItems(const QString &giver, const GiftPeriod &period, const QString &roomKind)
{
    return QStringLiteral("Select F.F_FoodName, F.F_Price, Sum(F.F_Quantity) As FreeQuantity, F.F_Monad,"
                          " Sum(F.F_Price*F.F_Quantity) As FreeMoney")
        + historyLinesOf(giver, period, roomKind)
        + QStringLiteral(" Group By F.F_FoodName, F.F_Monad, F.F_Price Order By FreeMoney Desc, F.F_FoodName, F.F_Price");
}

QString giftRaises(const QString &giver, const GiftPeriod &period)
{
    return QStringLiteral("Select CAF_Date, CAF_ZhangQi, CAF_DateTime, CAF_Money, CAF_OperaterClerk, CAF_Canceled, CAF_Note"
                          " From ClerkAddFree Where (C_No=%1)")
               .arg(db::sqlQuote(giver))
        + period.raiseCondition + QStringLiteral(" Order By CAF_Date, CAF_DateTime");
}

} // namespace ManagerGiftStatements
