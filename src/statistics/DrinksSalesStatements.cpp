#include "statistics/DrinksSalesStatements.h"

#include "controls/QuerySql.h"
#include "db/SqlQuote.h"
#include "statistics/RoomKinds.h"

namespace DrinksSalesStatements {

namespace {

const QString SoldLine = QStringLiteral("(F.F_Flag='N') And (F.F_IfPackChild=0)");
const QString CountedBill = QStringLiteral("(MT.MT_State In ('I','S','L','O'))");
const QString Money = QStringLiteral("F.F_Price*F.F_Quantity");

QString roomTypeCondition(RoomKind kind)
{
    switch (kind) {
    case RoomKind::Ktv:
        return RoomKinds::condition(QStringLiteral("0"));
    case RoomKind::Bar:
        return RoomKinds::condition(QStringLiteral("1"));
    case RoomKind::All:
        break;
    }
    return QString();
}

// The bill tables joined to their rooms, with the lines' own joins in between.
QString billTables(const Filter &filter, const QString &lineJoins)
{
    return (filter.history ? QStringLiteral(" From His_Folio F") : QStringLiteral(" From Folio F")) + lineJoins
         + (filter.history ? QStringLiteral(" Inner Join His_Master MT On (F.MT_ID=MT.MT_ID)")
                           : QStringLiteral(" Inner Join Master MT On (F.MT_ID=MT.MT_ID)"))
         + QStringLiteral(" Inner Join OK_Room R On (MT.R_No=R.R_No)");
}

// Sold lines of counted bills, of the range's days for the history, and of the room kind.
QString soldLinesWhere(const Filter &filter)
{
    QString where = QStringLiteral(" Where ") + SoldLine + QStringLiteral(" And ") + CountedBill;
    if (filter.history)
        where += QStringLiteral(" And (MT.MT_Date Between ") + db::sqlDate(filter.begin) + QStringLiteral(" And ")
               + db::sqlDate(filter.end) + QStringLiteral(")");
    return where + roomTypeCondition(filter.roomKind);
}

// The order taker's personnel file, which the department condition reads (a line without one
// stays when no department is chosen).
const QString OrderTakerJoin = QStringLiteral(" Left Join RS_DangAn DA On (F.F_InputClerkNo=DA.DA_ID)");

QString orderTakerConditions(const Filter &filter)
{
    QString where;
    if (!filter.inputClerkNo.isEmpty())
        where += QStringLiteral(" And (F.F_InputClerkNo=") + db::sqlQuote(filter.inputClerkNo) + QStringLiteral(")");
    if (!filter.departmentNo.isEmpty())
        where += QStringLiteral(" And (DA.DA_BuMenBianHao Like ") + controls::sqlLikePrefix(filter.departmentNo)
               + QStringLiteral(")");
    return where;
}

} // namespace

QString sales(const Filter &filter)
{
    QString sql = QStringLiteral("Select F.FD_No,F.F_FoodName,F.F_Monad,F.F_Price,Sum(F.F_Quantity) SaleCount,Sum(") + Money
                + QStringLiteral(") SaleMoney")
                + billTables(filter, QStringLiteral(" Inner Join Food FD On (F.FD_No=FD.FD_No)"))
                + (filter.history ? OrderTakerJoin : QString()) + soldLinesWhere(filter);
    if (!filter.foodType.isEmpty())
        sql += QStringLiteral(" And (FD.FT_No=") + db::sqlQuote(filter.foodType) + QStringLiteral(")");
    if (filter.history)
        sql += orderTakerConditions(filter);
    // Equal money by item and price, so that both engines give one order.
    return sql + QStringLiteral(" Group By F.FD_No,F.F_FoodName,F.F_Monad,F.F_Price Order By Sum(") + Money
         + QStringLiteral(") Desc,F.FD_No,F.F_Price");
}

QString lines(const Filter &filter, const QString &foodNo, const QVariant &price)
{
    QString sql = QStringLiteral("Select ") + (filter.history ? QStringLiteral("MT.MT_Date,") : QString())
                + QStringLiteral("Case When MT.MT_ReserveFlag=1 then MT.MT_ReserveClerks Else N'客订' End [订房人],MT.R_No,"
                                 "F.F_FoodName,F.F_Monad,F.F_Price,F.F_Quantity SaleCount,")
                + Money + QStringLiteral(" SaleMoney") + billTables(filter, QString())
                + (filter.history ? OrderTakerJoin : QString()) + soldLinesWhere(filter) + QStringLiteral(" And (F.FD_No=")
                + db::sqlQuote(foodNo) + QStringLiteral(")");
    if (!filter.history)
        return sql + QStringLiteral(" Order By MT.R_No,F.F_ID");
    return sql + QStringLiteral(" And (F.F_Price=") + db::sqlLiteral(price) + QStringLiteral(")") + orderTakerConditions(filter)
         + QStringLiteral(" Order By MT.MT_Date,MT.R_No,F.F_ID");
}

QString reportGroups(const Filter &filter)
{
    return QStringLiteral("Select FT.FT_ReportSumName,Sum(") + Money + QStringLiteral(") SumOfMoney")
         + billTables(filter, QStringLiteral(" Inner Join Food FD On (F.FD_No=FD.FD_No) Inner Join FoodType FT On (FD.FT_No=FT.FT_No)"))
         + soldLinesWhere(filter) + QStringLiteral(" Group By FT.FT_ReportSumName Order By FT.FT_ReportSumName");
}

QString rankingSeries(Ranking by)
{
    return by == Ranking::ByMoney ? QStringLiteral("酒水销售排行--销售金额") : QStringLiteral("酒水销售排行--销售数量");
}

QString ranking(const Filter &filter, Ranking by)
{
    const QString measure = by == Ranking::ByMoney ? QStringLiteral("Sum(") + Money + QStringLiteral(")")
                                                   : QStringLiteral("Sum(F.F_Quantity)");
    return QStringLiteral("Select F.F_FoodName,Sum(F.F_Quantity) SumOfCount,Sum(") + Money + QStringLiteral(") SumOfMoney,")
         + measure + QStringLiteral(" [") + rankingSeries(by) + QStringLiteral("]") + billTables(filter, QString())
         + soldLinesWhere(filter) + QStringLiteral(" Group By F.F_FoodName Order By ") + measure
         + QStringLiteral(" Desc,F.F_FoodName");
}

} // namespace DrinksSalesStatements
