#include "billviewer/BillViewStatements.h"

#include "db/SqlQuote.h"

namespace {

QString masterTable(bool isHistory)
{
    return isHistory ? QStringLiteral("His_Master") : QStringLiteral("Master");
}

QString folioTable(bool isHistory)
{
    return isHistory ? QStringLiteral("His_Folio") : QStringLiteral("Folio");
}

} // namespace

namespace BillViewStatements {

QString header(const QString &quotedId, bool isHistory)
{
    return QStringLiteral("Select MT.*,RT.RT_Name,R_PrintLocate From %1 as MT,Ok_Room As R,RoomType as RT "
                          " Where RT.RT_ID=R.RT_ID And R.R_No=MT.R_No And MT_ID=")
               .arg(masterTable(isHistory))
           + quotedId;
}

QString detailLines(const QString &quotedId, bool isHistory)
{
    // Package components and automatic gifts are indented under the line they belong to. A
    // payment line of no amount (the one that gives a group its order number) shows as nothing.
    return QStringLiteral(
               "Select F_IfPrinted,F_ID,FD_No,"
               " Case When (F_Flag='N' And F_IfPackChild=1) Or (F_Flag='F' And F_AutoFreed=1)"
               " Then '  '+F_FoodName Else F_FoodName End F_FoodName,"
               " F_Flag,F_Price,F_Quantity,F_Price*F_Quantity*F_DisRate F_Money,F_ReturnedQuantity,F_Monad,F_DisRate,"
               " F_LimitDisRate,F_CanDiscount,F_IfPack,F_IfPackChild,F_AutoFreed,"
               " Case When F_Quantity<0 Then 1 Else 0 End ReturnFlag,"
               " F_SettleFlag SettleFlag,"
               " Case When F_Flag='F' And F_AutoFreed=0 Then 1 Else 0 End FreeFlag,"
               " F_OpenRoomFoodFlag,F_InputTime,F_InputClerk,F_InputLocate,F_FreeClerkName,F_TransClerk,"
               " F_InputGroupID,F_ImmediaPayID,F_BillOrderNo,F_SettleID,F_CancelCheckOutTimes,F_Note"
               " From %1 Where (MT_ID=")
               .arg(folioTable(isHistory))
           + quotedId + QStringLiteral(") And Not ((F_Flag='P') And (IsNull(F_Price,1)=0))");
}

QString summaryLines(const QString &quotedId, bool isHistory, const QStringList &itemFlags)
{
    QStringList quotedFlags;
    for (const QString &flag : itemFlags)
        quotedFlags << db::sqlQuote(flag);
    const QString itemCondition = quotedFlags.size() == 1 ? QStringLiteral(" And (F_Flag=%1)").arg(quotedFlags.first())
                                                          : QStringLiteral(" And (F_Flag In (%1))").arg(quotedFlags.join(u','));
    const QString folio = folioTable(isHistory);
    const QString bill = QStringLiteral(" From %1 Where (MT_ID=%2)").arg(folio, quotedId);
    // Items and gifts of one manager are one group whatever the line's name of him was stored as
    // (NULL or empty); returned items cancel what was ordered, so a group that sums to no
    // quantity is gone from the bill.
    const QString items =
        QStringLiteral("Select FD_No,F_FoodName,F_Price,Sum(F_Quantity) F_Quantity,Sum(F_Price*F_Quantity*F_DisRate) F_Money,"
                       "F_CanDiscount,F_Monad,IsNull(F_FreeClerkName,'') F_FreeClerkName,0 FreeFlag")
        + bill
        + itemCondition
        + QStringLiteral(" And (F_IfPackChild=0)"
                         " Group By FD_No,F_FoodName,F_Price,F_CanDiscount,F_Monad,IsNull(F_FreeClerkName,'')"
                         " Having Sum(F_Quantity)<>0");
    const QString gifts =
        QStringLiteral("Select FD_No,F_FoodName,F_Price,Sum(F_Quantity) F_Quantity,Sum(F_Price*F_Quantity*F_DisRate) F_Money,"
                       "0 F_CanDiscount,F_Monad,IsNull(F_FreeClerkName,'') F_FreeClerkName,1 FreeFlag")
        + bill
        + QStringLiteral(" And (F_Flag='F') And (F_IfPackChild=0)"
                         " Group By FD_No,F_FoodName,F_Price,F_Monad,IsNull(F_FreeClerkName,'')"
                         " Having Sum(F_Quantity)<>0");
    // A payment reversed by its negative copy sums to nothing.
    const QString payments =
        QStringLiteral("Select FD_No,F_FoodName,Sum(F_Price) F_Price,Sum(F_Quantity) F_Quantity,Sum(F_Price*F_Quantity) F_Money,"
                       "0 F_CanDiscount,'' F_Monad,'' F_FreeClerkName,0 FreeFlag")
        + bill
        + QStringLiteral(" And (F_Flag='P') Group By FD_No,F_FoodName Having Sum(F_Price)<>0");
    return items + QStringLiteral(" Union All ") + gifts + QStringLiteral(" Union All ") + payments;
}

QString consumptionBySumGroup(const QString &quotedId, bool isHistory)
{
    return QStringLiteral("Select FDS_SumName,Sum(F_Price*F_Quantity) SumMoney  From %1 F,Food FD,FoodTypeForSum FDS,FoodType FT"
                          " Where (F.FD_No=FD.FD_No)  And (F.F_IfPackChild=0) And (F.F_Flag='N') and (FD.FT_No=FT.FT_No)"
                          " And (FDS.FDS_ID=FT.FDS_ID)  And (F.MT_ID=")
               .arg(folioTable(isHistory))
           + quotedId + QStringLiteral(") Group By FDS_SumName");
}

} // namespace BillViewStatements
