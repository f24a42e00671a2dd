#include "statistics/WeekFigures.h"

#include "bills/PayWayColumns.h"

namespace WeekFigures {

namespace {

const QString BillDate = QStringLiteral("M.MT_Date");
const QString HistoryLines = QStringLiteral(" From His_Folio F,His_Master M Where (F.MT_ID=M.MT_ID)");

} // namespace

QList<PayWay> nonRevenueWays(db::Connection *connection)
{
    return ReadPayWays(connection, QStringLiteral("select PW_No,PW_Name from PayWay where PW_NotSum=1"));
}

WeekFigure revenue()
{
    return {QStringLiteral("营业额"), BillDate,
            HistoryLines + QStringLiteral(" And (F.F_Flag='P') And (F.FD_No In (Select PW_No From PayWay Where PW_NotSum=0))"),
            QStringLiteral("F.F_Price*F.F_Quantity")};
}

WeekFigure consumption()
{
    return {QStringLiteral("消费额"), BillDate, HistoryLines + QStringLiteral(" And (F.F_Flag='N')"),
            QStringLiteral("F.F_Price*F.F_Quantity*F.F_DisRate")};
}

WeekFigure gifts()
{
    return {QStringLiteral("赠送额"), BillDate, HistoryLines + QStringLiteral(" And (F.F_Flag='F') And (F.F_AutoFreed=0)"),
            QStringLiteral("F.F_Price*F.F_Quantity*F.F_DisRate")};
}

WeekFigure specialSales(const QString &caption, int list)
{
    return {caption, BillDate,
            HistoryLines + QStringLiteral(" And (F.F_Flag='N') And (F.FD_No In (Select SF_FoodNo From SpecialFood Where SF_FoodType=%1))")
                               .arg(list),
            QStringLiteral("F.F_Price*F.F_Quantity*F.F_DisRate")};
}

WeekFigure stockOutCost(const QString &caption, bool activityGoodsOnly)
{
    QString rows = QStringLiteral(" From CK_DanJuMingXi L,CK_DanJu D Where (L.DJ_ID=D.DJ_ID) And (D.DJ_DanJuLeiBie=2)");
    if (activityGoodsOnly)
        rows += QStringLiteral(" And (L.HP_No In (Select SHP_HuoPinNo From SpecialHuoPin Where SHP_HuoPinType=0))");
    return {caption, QStringLiteral("D.DJ_DanJuRiQi"), rows, QStringLiteral("-D.DJ_FangXiang*L.DJMX_JinE")};
}

QList<WeekFigure> payWays(const QList<PayWay> &ways, const QStringList &taken)
{
    QList<WeekFigure> figures;
    const PayWayColumns columns(ways, WeekComparison::ThisWeekBand, QStringLiteral("PW"), taken);
    for (const PayWayColumn &column : columns.columns()) {
        figures << WeekFigure{column.caption, BillDate,
                              HistoryLines + QStringLiteral(" And (F.F_Flag='P') And ") + PayWayColumns::codeIs(column.way, QStringLiteral("F.FD_No")),
                              QStringLiteral("F.F_Price*F.F_Quantity")};
    }
    return figures;
}

} // namespace WeekFigures
