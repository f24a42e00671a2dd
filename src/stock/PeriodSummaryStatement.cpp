#include "stock/PeriodSummaryStatement.h"

#include "stock/BarStockStatements.h"
#include "db/SqlQuote.h"

namespace stock {

namespace {

QString sumIf(const QString &condition, const QString &value)
{
    return QStringLiteral("Sum(Case When %1 Then %2 Else 0 End)").arg(condition, value);
}

} // namespace

QString periodSummarySql(const StockLocation &location, const QString &begin, const QString &end, const QString &closeDate,
                         const QString &goodsConditions)
{
    const bool outlet = location.isOutlet();
    const QString from = db::sqlQuote(begin);
    const QString to = db::sqlQuote(end);
    const QString within = QStringLiteral("(DJ.DJ_DanJuRiQi>=%1 And DJ.DJ_DanJuRiQi<=%2)").arg(from, to);
    QString opening = QStringLiteral("DJ.DJ_DanJuRiQi<") + from;
    if (!closeDate.isEmpty())
        opening += QStringLiteral(" And DJ.DJ_DanJuRiQi>=") + db::sqlQuote(closeDate); // the rest is in the carried balance
    // A transfer leaves the warehouse that its outlet receives.
    const QString side = outlet ? QStringLiteral("1") : QStringLiteral("(Case When DJ.DJ_DanJuLeiBie=3 Then -1 Else 1 End)");
    const QString quantity = QStringLiteral("DJ.DJ_FangXiang*MX.DJMX_ShuLiang");
    const QString amount = QStringLiteral("DJ.DJ_FangXiang*MX.DJMX_JinE");
    const QString sideQuantity = side + u'*' + quantity;
    const QString sideAmount = side + u'*' + amount;
    const QString incoming = within + (outlet ? QStringLiteral(" And DJ.DJ_DanJuLeiBie In (3,6)") : QStringLiteral(" And DJ.DJ_DanJuLeiBie=1"));
    const QString gains = within + QStringLiteral(" And DJ.DJ_DanJuLeiBie=5");

    QString documents = QStringLiteral("Select MX.HP_No,") + sumIf(opening, sideQuantity) + QStringLiteral(" QC_SL,")
        + sumIf(opening, sideAmount) + QStringLiteral(" QC_JE,")
        + sumIf(incoming + QStringLiteral(" And DJ.DJ_FangXiang>0"), QStringLiteral("MX.DJMX_ShuLiang")) + QStringLiteral(" RK_R,")
        + sumIf(incoming + QStringLiteral(" And DJ.DJ_FangXiang<0"), QStringLiteral("-MX.DJMX_ShuLiang")) + QStringLiteral(" RK_T,")
        + sumIf(incoming, amount) + QStringLiteral(" RK_JE,");
    if (outlet) {
        const QString sales = within + QStringLiteral(" And DJ.DJ_DanJuLeiBie=4");
        documents += QStringLiteral("-") + sumIf(sales, quantity) + QStringLiteral(" CK_C,0 CK_T,-") + sumIf(sales, amount)
            + QStringLiteral(" CK_JE,");
    } else {
        const QString issued = within + QStringLiteral(" And ((DJ.DJ_DanJuLeiBie=2 And DJ.DJ_FangXiang=-1) Or "
                                                        "(DJ.DJ_DanJuLeiBie=3 And DJ.DJ_FangXiang=1))");
        const QString givenBack = within + QStringLiteral(" And ((DJ.DJ_DanJuLeiBie=2 And DJ.DJ_FangXiang=1) Or "
                                                           "(DJ.DJ_DanJuLeiBie=3 And DJ.DJ_FangXiang=-1))");
        documents += sumIf(issued, QStringLiteral("MX.DJMX_ShuLiang")) + QStringLiteral(" CK_C,")
            + sumIf(givenBack, QStringLiteral("-MX.DJMX_ShuLiang")) + QStringLiteral(" CK_T,-")
            + sumIf(within + QStringLiteral(" And DJ.DJ_DanJuLeiBie In (2,3)"), sideAmount) + QStringLiteral(" CK_JE,");
    }
    documents += sumIf(gains, quantity) + QStringLiteral(" SY_SL,") + sumIf(gains, amount)
        + QStringLiteral(" SY_JE From CK_DanJuMingXi MX Join CK_DanJu DJ On DJ.DJ_ID=MX.DJ_ID Where DJ.DJ_JieZhuanBiaoZhi=0 And ")
        + location.documentCondition() + QStringLiteral(" And DJ.DJ_DanJuRiQi<=") + db::sqlQuote(qMax(begin, end))
        + QStringLiteral(" Group By MX.HP_No");

    auto value = [](const QString &expression) { return QStringLiteral("IsNull(%1,0)").arg(expression); };
    QString openingQuantity = value(QStringLiteral("D.QC_SL"));
    QString openingAmount = value(QStringLiteral("D.QC_JE"));
    if (!closeDate.isEmpty()) {
        openingQuantity += QStringLiteral("+") + value(QStringLiteral("QC.ShuLiang"));
        openingAmount += QStringLiteral("+") + value(QStringLiteral("QC.JinE"));
    }
    QString confiscatedQuantity = QStringLiteral("0");
    QString confiscatedAmount = QStringLiteral("0");
    if (outlet) {
        openingQuantity += QStringLiteral("+") + value(QStringLiteral("CG.QCG_SL"));
        openingAmount += QStringLiteral("+") + value(QStringLiteral("CG.QCG_JE"));
        confiscatedQuantity = value(QStringLiteral("CG.CG_SL"));
        confiscatedAmount = value(QStringLiteral("CG.CG_JE"));
    }
    openingQuantity = u'(' + openingQuantity + u')';
    openingAmount = u'(' + openingAmount + u')';
    // An outlet's incoming amount holds its confiscations only while there is no carry-forward.
    const QString receivedAmount = outlet && closeDate.isEmpty()
        ? QStringLiteral("(%1+%2)").arg(value(QStringLiteral("D.RK_JE")), confiscatedAmount)
        : value(QStringLiteral("D.RK_JE"));
    const QString closingQuantity = QStringLiteral("%1+%2+%3+%4-(%5+%6)+%7")
                                        .arg(openingQuantity, confiscatedQuantity, value("D.RK_R"), value("D.RK_T"),
                                             value("D.CK_C"), value("D.CK_T"), value("D.SY_SL"));
    const QString closingAmount = QStringLiteral("%1+%2-%3+%4+%5")
                                      .arg(openingAmount, value("D.RK_JE"), value("D.CK_JE"), value("D.SY_JE"), confiscatedAmount);

    QString sql = QStringLiteral("Select HP.HPLB_ID,HP.HP_No,HPLB.HPLB_Name,HP.HP_Name,HP.HP_DanWei,HP.HP_GuiGe,"
                                 "HP.HP_LastOutPrice DanJia,")
        + openingQuantity + QStringLiteral(" QC_ShuLiang,") + openingAmount + QStringLiteral(" QC_JinE,") + value("D.RK_R")
        + QStringLiteral(" RK_R_ShuLiang,") + value("D.RK_T") + QStringLiteral(" RK_T_ShuLiang,") + confiscatedQuantity
        + QStringLiteral(" CG_ShuLiang,") + confiscatedAmount + QStringLiteral(" CG_JinE,") + receivedAmount
        + QStringLiteral(" RK_JinE,") + value("D.CK_C") + QStringLiteral(" CK_C_ShuLiang,") + value("D.CK_T")
        + QStringLiteral(" CK_T_ShuLiang,") + value("D.CK_JE") + QStringLiteral(" CK_JinE,") + value("D.SY_SL")
        + QStringLiteral(" SY_ShuLiang,") + value("D.SY_JE") + QStringLiteral(" SY_JinE,") + closingQuantity
        + QStringLiteral(" QM_ShuLiang,") + closingAmount
        + QStringLiteral(" QM_JinE From CK_HuoPin HP Join CK_HuoPinLeiBie HPLB On HPLB.HPLB_ID=HP.HPLB_ID Left Join (")
        + documents + QStringLiteral(") D On D.HP_No=HP.HP_No");
    if (!closeDate.isEmpty())
        sql += QStringLiteral(" Left Join (Select KCJZ.HP_No,Sum(KCJZ.KCJZ_KuCunShuLiang) ShuLiang,Sum(KCJZ.KCJZ_JinE) JinE "
                              "From CK_KuCunJieZhuan KCJZ Where KCJZ.KCJZ_JieZhuanRiQi=%1 And %2 Group By KCJZ.HP_No) QC "
                              "On QC.HP_No=HP.HP_No")
                   .arg(db::sqlQuote(closeDate), location.carryForwardCondition());
    if (outlet) {
        // Confiscated wine valued at the linked good's current cost price.
        const QString linked = linkedGoodsNo(QStringLiteral("FD"));
        const QString price = QStringLiteral("SWC.SWC_Quantity*IsNull(G.HP_LastOutPrice,0)");
        const QString earlier = QStringLiteral("SWC.SWC_TheDate<") + from;
        const QString inPeriod = QStringLiteral("(SWC.SWC_TheDate>=%1 And SWC.SWC_TheDate<=%2)").arg(from, to);
        sql += QStringLiteral(" Left Join (Select G.HP_No,") + sumIf(earlier, QStringLiteral("SWC.SWC_Quantity"))
            + QStringLiteral(" QCG_SL,") + sumIf(earlier, price) + QStringLiteral(" QCG_JE,")
            + sumIf(inPeriod, QStringLiteral("SWC.SWC_Quantity")) + QStringLiteral(" CG_SL,") + sumIf(inPeriod, price)
            + QStringLiteral(" CG_JE From StoredWineChongGong SWC Join Food FD On FD.FD_No=SWC.SWC_FoodNo Join CK_HuoPin G On G.HP_No=")
            + linked + QStringLiteral(" Where SWC.SWC_JieZhuanBiaoZhi=0 And ") + location.confiscationCondition()
            + QStringLiteral(" Group By G.HP_No) CG On CG.HP_No=HP.HP_No");
    }
    return sql + QStringLiteral(" Where 1=1") + goodsConditions + QStringLiteral(" Order by HPLB.HPLB_Name,HP.HP_Name");
}

} // namespace stock
