#include "billqueries/ReturnFoodStatements.h"

#include "db/SqlQuote.h"

namespace ReturnFoodStatements {

QString totals(bool history, RoomKind kind, const QDate &day)
{
    QString sql = QStringLiteral(
        "Select MT.MT_ID,MT.R_No,Count(F_ID) ReturnCount,Sum(-F.F_Quantity) ReturnQuantity, "
        "Sum(-F.F_Price * F.F_Quantity) ReturnMoney from OK_Room R,");
    if (history)
        sql += QStringLiteral("His_Master MT,His_Folio F  where (R.R_No=MT.R_No) And (MT.MT_ID=F.MT_ID) And (MT.MT_Date=")
             + db::sqlDate(day) + QStringLiteral(")");
    else
        sql += QStringLiteral("Master MT,Folio F  where (R.R_No=MT.R_No) And (MT.MT_ID=F.MT_ID)");
    sql += QStringLiteral(" And (F.F_Quantity<0)");
    if (kind == RoomKind::Bar)
        sql += QStringLiteral(" And (R.R_RoomType=1)");
    else if (kind == RoomKind::Ktv)
        sql += QStringLiteral(" And (R.R_RoomType=0)");
    return sql + QStringLiteral(" Group By MT.MT_ID,MT.R_No");
}

QString lines(bool history, const QString &billId)
{
    return QStringLiteral(
               "Select F_FoodName,-F_Quantity F_Quantity,F_Monad,-F_Price * F_Quantity F_Money, "
               "case When F_Flag='F' then 1 else 0 end FreeFlag,F_IfPackChild, "
               "F_InputClerk,F_InputLocate,F_InputTime,F_AuthorizeClerkName  From ")
         + (history ? QStringLiteral("His_Master MT,His_Folio F") : QStringLiteral("Master MT,Folio F"))
         + QStringLiteral(" Where (MT.MT_ID=F.MT_ID) And (F.MT_ID=") + db::sqlQuote(billId)
         + QStringLiteral(") And (F.F_Quantity<0) Order By F_InputTime");
}

} // namespace ReturnFoodStatements
