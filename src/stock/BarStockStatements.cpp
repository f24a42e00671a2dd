#include "stock/BarStockStatements.h"

#include "db/SqlQuote.h"

namespace stock {

namespace {

// Sum(Case When <condition> Then <value> Else 0 End)
QString sumIf(const QString &condition, const QString &value)
{
    return QStringLiteral("Sum(Case When %1 Then %2 Else 0 End)").arg(condition, value);
}

QString zeroIfNull(const QString &expression)
{
    return QStringLiteral("IsNull(%1,0)").arg(expression);
}

// The carry-forward quantities (and amounts) per good of the rows at the close date that meet
// `where`; empty without a close date.
QString carryForwardPart(const QString &closeDate, const QString &where)
{
    return QStringLiteral(" Left Join (Select KCJZ.HP_No,Sum(KCJZ.KCJZ_KuCunShuLiang) ShuLiang From CK_KuCunJieZhuan KCJZ "
                          "Where KCJZ.KCJZ_JieZhuanRiQi=%1 And %2 Group By KCJZ.HP_No) QC On QC.HP_No=HP.HP_No")
        .arg(db::sqlQuote(closeDate), where);
}

} // namespace

QString linkedGoodsNo(const QString &foodAlias)
{
    const QString code = foodAlias + QStringLiteral(".FD_WaveInterFaceCode");
    // Digits only, and few enough to be an int.
    return QStringLiteral("(Case When %1 Not Like '%[^0-9]%' And Len(%1) Between 1 And 9 Then Cast(%1 As int) End)").arg(code);
}

QString barPurchaseSalesStockSql(const StockLocation &outlets, const BarReportPeriod &period, const QString &closeDate,
                                 const QString &goodsConditions)
{
    const QString from = db::sqlQuote(period.begin);
    const QString to = db::sqlQuote(period.end);
    const QString before = QStringLiteral("DJ.DJ_DanJuRiQi<") + from;
    const QString within = QStringLiteral("(DJ.DJ_DanJuRiQi>=%1 And DJ.DJ_DanJuRiQi<=%2)").arg(from, to);
    const QString signedQuantity = QStringLiteral("DJ.DJ_FangXiang*MX.DJMX_ShuLiang");
    auto inPeriodOf = [&within](int category) { return within + QStringLiteral(" And DJ.DJ_DanJuLeiBie=") + QString::number(category); };

    // The outlet's documents: the opening and each movement of the period in one pass.
    QString documents = QStringLiteral("Select MX.HP_No,") + sumIf(before, signedQuantity) + QStringLiteral(" QC,")
        + sumIf(inPeriodOf(3), signedQuantity) + QStringLiteral(" DB,") + sumIf(inPeriodOf(6), signedQuantity)
        + QStringLiteral(" ZB,") + sumIf(inPeriodOf(5) + QStringLiteral(" And DJ.DJ_FangXiang>0"), signedQuantity)
        + QStringLiteral(" BY_,") + sumIf(inPeriodOf(5) + QStringLiteral(" And DJ.DJ_FangXiang<0"), QStringLiteral("-") + signedQuantity)
        + QStringLiteral(" BS");
    if (!period.currentDay) {
        // Closed days: the bar-sales documents hold the quantity of each kind, unsigned.
        const QString sales = inPeriodOf(4);
        documents += u',' + sumIf(sales, QStringLiteral("MX.DJMX_ShuLiang")) + QStringLiteral(" CK,")
            + sumIf(sales, QStringLiteral("IsNull(MX.DJMX_XS,0)")) + QStringLiteral(" XS,")
            + sumIf(sales, QStringLiteral("IsNull(MX.DJMX_DH,0)")) + QStringLiteral(" DH,")
            + sumIf(sales, QStringLiteral("IsNull(MX.DJMX_TCP,0)")) + QStringLiteral(" TCP,")
            + sumIf(sales, QStringLiteral("IsNull(MX.DJMX_LS,0)")) + QStringLiteral(" LS,")
            + sumIf(sales, QStringLiteral("IsNull(MX.DJMX_ZS,0)")) + QStringLiteral(" JLZ");
    }
    documents += QStringLiteral(" From CK_DanJuMingXi MX Join CK_DanJu DJ On DJ.DJ_ID=MX.DJ_ID Where DJ.DJ_JieZhuanBiaoZhi=0 And ")
        + outlets.documentCondition() + QStringLiteral(" And DJ.DJ_DanJuRiQi<=")
        + db::sqlQuote(qMax(period.begin, period.end)) // a begin after the end still has its opening
        + QStringLiteral(" Group By MX.HP_No");

    const QString confiscations =
        QStringLiteral("Select %1 HP_No,").arg(linkedGoodsNo(QStringLiteral("FD")))
        + sumIf(QStringLiteral("SWC.SWC_TheDate<") + from, QStringLiteral("SWC.SWC_Quantity")) + QStringLiteral(" QCG,")
        + sumIf(QStringLiteral("(SWC.SWC_TheDate>=%1 And SWC.SWC_TheDate<=%2)").arg(from, to), QStringLiteral("SWC.SWC_Quantity"))
        + QStringLiteral(" CG From StoredWineChongGong SWC Join Food FD On FD.FD_No=SWC.SWC_FoodNo "
                         "Where SWC.SWC_JieZhuanBiaoZhi=0 And ")
        + outlets.confiscationCondition() + QStringLiteral(" Group By ") + linkedGoodsNo(QStringLiteral("FD"));

    QString sales;
    if (period.currentDay) {
        // The day's bill lines of the counted bills, by kind, for the drink's linked good.
        const QString line = QStringLiteral("F.F_Quantity");
        sales = QStringLiteral("Select %1 HP_No,").arg(linkedGoodsNo(QStringLiteral("FD")))
            + sumIf(QStringLiteral("F.F_Flag='N' And F.F_IfPackChild=0"), line) + QStringLiteral(" XS,")
            + sumIf(QStringLiteral("F.F_Flag='S' And F.F_IfPackChild=0"), line) + QStringLiteral(" DH,")
            + sumIf(QStringLiteral("F.F_Flag='N' And F.F_IfPackChild=1"), line) + QStringLiteral(" TCP,")
            + sumIf(QStringLiteral("F.F_Flag='F' And F.F_AutoFreed=1"), line) + QStringLiteral(" LS,")
            + sumIf(QStringLiteral("F.F_Flag='F' And F.F_AutoFreed=0"), line)
            + QStringLiteral(" JLZ From Master MT Join Folio F On F.MT_ID=MT.MT_ID Join Food FD On FD.FD_No=F.FD_No "
                             "Where MT.MT_Date=%1 And MT.MT_State In ('I','S','L','O') And ")
                  .arg(from)
            + outlets.outletCondition(QStringLiteral("F.F_OutPrintSetNo")) + QStringLiteral(" Group By ")
            + linkedGoodsNo(QStringLiteral("FD"));
    }

    const QString carried = closeDate.isEmpty() ? QStringLiteral("0") : zeroIfNull(QStringLiteral("QC.ShuLiang"));
    const QString opening = QStringLiteral("(%1+IsNull(D.QC,0)+IsNull(CG.QCG,0))").arg(carried);
    const QString incoming = QStringLiteral("(IsNull(D.DB,0)+IsNull(D.ZB,0)+IsNull(CG.CG,0))");
    const QString outSource = period.currentDay ? QStringLiteral("S") : QStringLiteral("D");
    auto outKind = [&outSource](const QString &kind) { return QStringLiteral("IsNull(%1.%2,0)").arg(outSource, kind); };
    const QString outgoing = period.currentDay
        ? QStringLiteral("(%1+%2+%3+%4+%5)").arg(outKind("XS"), outKind("DH"), outKind("TCP"), outKind("LS"), outKind("JLZ"))
        : outKind(QStringLiteral("CK"));

    QString sql = QStringLiteral("Select HP.HP_No,HP.HP_Name,HP.HP_TiaoXingMa,HP.HP_DanWei,HP.HP_GuiGe,HP.HP_LastOutPrice DanJia,")
        + opening + QStringLiteral(" QC_ShuLiang,IsNull(CG.QCG,0) QCG_ShuLiang,IsNull(D.DB,0) DB_ShuLiang,IsNull(D.ZB,0) ZB_ShuLiang,"
                                   "IsNull(CG.CG,0) CG_ShuLiang,")
        + incoming + QStringLiteral(" RK_ShuLiang,") + outKind("XS") + QStringLiteral(" XS_ShuLiang,") + outKind("DH")
        + QStringLiteral(" DH_ShuLiang,") + outKind("TCP") + QStringLiteral(" TCP_ShuLiang,") + outKind("LS")
        + QStringLiteral(" LS_ShuLiang,") + outKind("JLZ") + QStringLiteral(" JLZ_ShuLiang,") + outgoing
        + QStringLiteral(" CK_ShuLiang,IsNull(D.BY_,0) BY_ShuLiang,IsNull(D.BS,0) BS_ShuLiang,")
        + QStringLiteral("%1+%2-%3+IsNull(D.BY_,0)-IsNull(D.BS,0) QM_ShuLiang").arg(opening, incoming, outgoing)
        + QStringLiteral(" From CK_HuoPin HP Left Join (") + documents + QStringLiteral(") D On D.HP_No=HP.HP_No Left Join (")
        + confiscations + QStringLiteral(") CG On CG.HP_No=HP.HP_No");
    if (period.currentDay)
        sql += QStringLiteral(" Left Join (") + sales + QStringLiteral(") S On S.HP_No=HP.HP_No");
    if (!closeDate.isEmpty())
        sql += carryForwardPart(closeDate, outlets.carryForwardCondition());
    return sql + QStringLiteral(" Where 1=1") + goodsConditions;
}

QString barRealTimeStockSql(const QString &outletCode, const QString &businessDate, const QString &closeDate,
                            const QString &goodsConditions)
{
    const StockLocation outlet = StockLocation::outlet(outletCode);
    const QString today = db::sqlQuote(businessDate);
    const QString signedQuantity = QStringLiteral("DJ.DJ_FangXiang*MX.DJMX_ShuLiang");
    const QString documents =
        QStringLiteral("Select MX.HP_No,") + sumIf(QStringLiteral("DJ.DJ_DanJuRiQi<") + today, signedQuantity)
        + QStringLiteral(" QC,")
        + sumIf(QStringLiteral("DJ.DJ_DanJuRiQi=%1 And DJ.DJ_DanJuLeiBie In (3,6)").arg(today), signedQuantity)
        + QStringLiteral(" RK,") + sumIf(QStringLiteral("DJ.DJ_DanJuRiQi=%1 And DJ.DJ_DanJuLeiBie=5").arg(today), signedQuantity)
        + QStringLiteral(" SY From CK_DanJuMingXi MX Join CK_DanJu DJ On DJ.DJ_ID=MX.DJ_ID Where DJ.DJ_JieZhuanBiaoZhi=0 "
                         "And DJ.DJ_ShenHeBiaoZhi=1 And DJ.DJ_DanJuRiQi<=%1 And ")
              .arg(today)
        + outlet.documentCondition() + QStringLiteral(" Group By MX.HP_No");
    const QString sales = QStringLiteral("Select %1 HP_No,Sum(F.F_Quantity) CK From Folio F Join Food FD On FD.FD_No=F.FD_No "
                                         "Where FD.FD_WaveInterFaceMode=0 And ")
                              .arg(linkedGoodsNo(QStringLiteral("FD")))
        + outlet.outletCondition(QStringLiteral("F.F_OutPrintSetNo")) + QStringLiteral(" Group By ")
        + linkedGoodsNo(QStringLiteral("FD"));

    const QString carried = closeDate.isEmpty() ? QStringLiteral("0") : zeroIfNull(QStringLiteral("QC.ShuLiang"));
    const QString opening = QStringLiteral("(%1+IsNull(D.QC,0))").arg(carried);
    const QString closing = opening + QStringLiteral("+IsNull(D.RK,0)-IsNull(S.CK,0)+IsNull(D.SY,0)");
    auto withAmount = [](const QString &quantity, const QString &name) {
        return QStringLiteral("%1 %2_ShuLiang,(%1)*IsNull(HP.HP_LastOutPrice,0) %2_JinE").arg(quantity, name);
    };
    QString sql = QStringLiteral("Select HP.HP_No,HP.HP_Name,HP.HP_DanWei,HP.HP_GuiGe,HP.HP_LastOutPrice DanJia,")
        + withAmount(opening, QStringLiteral("QC")) + u',' + withAmount(QStringLiteral("IsNull(D.RK,0)"), QStringLiteral("RK"))
        + u',' + withAmount(QStringLiteral("IsNull(S.CK,0)"), QStringLiteral("CK")) + u','
        + withAmount(QStringLiteral("IsNull(D.SY,0)"), QStringLiteral("SY")) + u',' + withAmount(closing, QStringLiteral("QM"))
        + QStringLiteral(" From CK_HuoPin HP Left Join (") + documents + QStringLiteral(") D On D.HP_No=HP.HP_No Left Join (")
        + sales + QStringLiteral(") S On S.HP_No=HP.HP_No");
    if (!closeDate.isEmpty())
        sql += carryForwardPart(closeDate, outlet.carryForwardCondition());
    return sql + QStringLiteral(" Where 1=1") + goodsConditions;
}

} // namespace stock
