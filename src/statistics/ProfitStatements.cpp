#include "statistics/ProfitStatements.h"

#include "db/SqlQuote.h"

namespace statistics::ProfitStatements {

namespace {

// The document lines that are cost: stock-outs and transfers.
const QString CostLines = QStringLiteral("From CK_DanJu DJ Inner Join CK_DanJuMingXi DJMX On DJMX.DJ_ID=DJ.DJ_ID "
                                         "Where (DJ.DJ_DanJuLeiBie In (2,3))");
// Their signed sum, rounded to the cent (the line amounts are floating point).
const QString SignedCost = QStringLiteral(
    "Round(Sum(Case DJ.DJ_DanJuLeiBie When 2 Then -DJMX.DJMX_JinE*DJ.DJ_FangXiang Else DJMX.DJMX_JinE*DJ.DJ_FangXiang End),2)");

} // namespace

QString days(const ClosedDayRange &range, const QDate &businessDate)
{
    const QString between = range.sqlBetween();
    // Each measure per date on rows of its own, then summed per date: a date that has only one
    // of them still has its row.
    const QString income = QStringLiteral(
        "Select MT.MT_Date TheDate, 0 Free, Sum(F.F_Price) Payed, 0 Cost "
        "From His_Folio F Inner Join His_Master MT On MT.MT_ID=F.MT_ID Inner Join OK_Room R On R.R_No=MT.R_No "
        "Where (MT.MT_Date %1) And (F.F_Flag='P') And F.FD_No In (Select PW_No From PayWay Where PW_NotSum=0) "
        "Group By MT.MT_Date").arg(between);
    const QString gifts = QStringLiteral(
        "Select MT.MT_Date TheDate, Sum(MT.MT_FreeMoney) Free, 0 Payed, 0 Cost "
        "From His_Master MT Inner Join OK_Room R On R.R_No=MT.R_No Where (MT.MT_Date %1) Group By MT.MT_Date").arg(between);
    // Only closed days, as the history tables hold: the running day's documents wait for its close.
    const QString cost = QStringLiteral("Select DJ.DJ_DanJuRiQi TheDate, 0 Free, 0 Payed, %1 Cost %2 "
                                        "And (DJ.DJ_DanJuRiQi %3) And (DJ.DJ_DanJuRiQi<%4) Group By DJ.DJ_DanJuRiQi")
                             .arg(SignedCost, CostLines, between, db::sqlDate(businessDate));
    return QStringLiteral("Select TheDate MT_Date, Sum(Free) SumOfFreeMoney, Sum(Payed) SumOfPayedMoney, Sum(Cost) SumOfCost, "
                          "Sum(Payed)-Sum(Cost) MaoLi "
                          "From (%1 Union All %2 Union All %3) T Group By TheDate Order By TheDate")
        .arg(income, gifts, cost);
}

QString costByCategory(const QDate &day)
{
    const QString name = QStringLiteral("IsNull(LTrim(RTrim(LB.HPLB_Name)),N'(空)')");
    return QStringLiteral("Select %1 HPLB_Name, %2 SumOfCost "
                          "From CK_DanJu DJ Inner Join CK_DanJuMingXi DJMX On DJMX.DJ_ID=DJ.DJ_ID "
                          "Left Join CK_HuoPin HP On HP.HP_No=DJMX.HP_No Left Join CK_HuoPinLeiBie LB On LB.HPLB_ID=HP.HPLB_ID "
                          "Where (DJ.DJ_DanJuLeiBie In (2,3)) And (DJ.DJ_DanJuRiQi=%3) Group By %1 Order By %1")
        .arg(name, SignedCost, db::sqlDate(day));
}

} // namespace statistics::ProfitStatements
