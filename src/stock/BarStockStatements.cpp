#include "stock/BarStockStatements.h"

#include "stock/StockBalance.h"
#include "db/SqlQuote.h"

#include <QStringList>

namespace stock {

namespace {

QString sumIf(const QString &condition, const QString &value)
{
    return QStringLiteral("Sum(Case When %1 Then %2 Else 0 End)").arg(condition, value);
}

QString quantityOf(const QString &part)
{
    return QStringLiteral("IsNull(%1.ShuLiang,0)").arg(part);
}

// The statement's derived tables, each joined to the goods by HP_No.
class Parts
{
public:
    void add(const QString &alias, const QString &sql)
    {
        m_joins += QStringLiteral(" Left Join (%1) %2 On %2.HP_No=HP.HP_No").arg(sql, alias);
    }
    QString joins() const { return m_joins; }

private:
    QString m_joins;
};

StockBalance::DocumentOptions quantitiesOf(const QList<int> &categories, const DateBounds &dates, int effect = 0)
{
    StockBalance::DocumentOptions options;
    options.categories = categories;
    options.dates = dates;
    options.effect = effect;
    options.amounts = false;
    return options;
}

// The day's bill lines of the counted bills at the outlets, by kind, for the drink's linked good.
QString daySalesPart(const StockLocation &outlets, const QString &day)
{
    const QString line = QStringLiteral("F.F_Quantity");
    const QString linked = StockBalance::linkedGoodsNumber();
    return QStringLiteral("Select %1 HP_No,").arg(linked)
        + sumIf(QStringLiteral("F.F_Flag='N' And F.F_IfPackChild=0"), line) + QStringLiteral(" XS,")
        + sumIf(QStringLiteral("F.F_Flag='S' And F.F_IfPackChild=0"), line) + QStringLiteral(" DH,")
        + sumIf(QStringLiteral("F.F_Flag='N' And F.F_IfPackChild=1"), line) + QStringLiteral(" TCP,")
        + sumIf(QStringLiteral("F.F_Flag='F' And F.F_AutoFreed=1"), line) + QStringLiteral(" LS,")
        + sumIf(QStringLiteral("F.F_Flag='F' And F.F_AutoFreed=0"), line)
        + QStringLiteral(" JLZ From Master MT Inner Join Folio F On F.MT_ID=MT.MT_ID Inner Join Food FD On FD.FD_No=F.FD_No"
                         " Where (MT.MT_Date=%1) And (MT.MT_State In ('I','S','L','O')) And ")
              .arg(db::sqlQuote(day))
        + outlets.outletCondition(QStringLiteral("F.F_OutPrintSetNo")) + QStringLiteral(" Group By ") + linked;
}

// The stored quantities of each kind on the outlets' bar-sales documents (category 4) of the
// period, unsigned as stored.
QString storedSalesPart(const StockLocation &outlets, const DateBounds &period)
{
    auto sum = [](const QString &column) { return QStringLiteral("Sum(IsNull(DJMX.%1,0))").arg(column); };
    return QStringLiteral("Select DJMX.HP_No,") + sum(QStringLiteral("DJMX_ShuLiang")) + QStringLiteral(" CK,")
        + sum(QStringLiteral("DJMX_XS")) + QStringLiteral(" XS,") + sum(QStringLiteral("DJMX_DH")) + QStringLiteral(" DH,")
        + sum(QStringLiteral("DJMX_TCP")) + QStringLiteral(" TCP,") + sum(QStringLiteral("DJMX_LS")) + QStringLiteral(" LS,")
        + sum(QStringLiteral("DJMX_ZS"))
        + QStringLiteral(" JLZ From CK_DanJu DJ Inner Join CK_DanJuMingXi DJMX On DJMX.DJ_ID=DJ.DJ_ID"
                         " Where (DJ.DJ_JieZhuanBiaoZhi=0) And (DJ.DJ_DanJuLeiBie=4) And ")
        + outlets.documentCondition() + period.condition(QStringLiteral("DJ.DJ_DanJuRiQi")) + QStringLiteral(" Group By DJMX.HP_No");
}

} // namespace

QString barPurchaseSalesStockSql(const StockLocation &outlets, const BarReportPeriod &period, const QString &closeDate,
                                 const QString &goodsConditions)
{
    DateBounds before;
    before.before = period.begin;
    DateBounds within;
    within.from = period.begin;
    within.upTo = period.end;

    Parts parts;
    // The opening: every category with its own sign before the period, also from before the
    // carry-forward date (the flag keeps carried documents out), plus earlier confiscations.
    parts.add(QStringLiteral("QD"), StockBalance::documentPart(outlets, quantitiesOf({}, before)));
    parts.add(QStringLiteral("QCG"), StockBalance::confiscationPart(outlets, before));
    if (!closeDate.isEmpty())
        parts.add(QStringLiteral("QC"), StockBalance::carryForwardPart(outlets, closeDate));
    parts.add(QStringLiteral("DB"), StockBalance::documentPart(outlets, quantitiesOf({3}, within)));
    parts.add(QStringLiteral("ZB"), StockBalance::documentPart(outlets, quantitiesOf({6}, within)));
    parts.add(QStringLiteral("CG"), StockBalance::confiscationPart(outlets, within));
    parts.add(QStringLiteral("BY_"), StockBalance::documentPart(outlets, quantitiesOf({5}, within, +1)));
    parts.add(QStringLiteral("BS"), StockBalance::documentPart(outlets, quantitiesOf({5}, within, -1)));
    parts.add(QStringLiteral("S"), period.currentDay ? daySalesPart(outlets, period.begin) : storedSalesPart(outlets, within));

    QString opening = quantityOf(QStringLiteral("QD")) + u'+' + quantityOf(QStringLiteral("QCG"));
    if (!closeDate.isEmpty())
        opening += u'+' + quantityOf(QStringLiteral("QC"));
    opening = u'(' + opening + u')';
    const QString incoming = QStringLiteral("(%1+%2+%3)").arg(quantityOf("DB"), quantityOf("ZB"), quantityOf("CG"));
    auto kind = [](const QString &column) { return QStringLiteral("IsNull(S.%1,0)").arg(column); };
    // The day's total out is the sum of its kinds; closed days have their stored total.
    const QString outgoing = period.currentDay
        ? QStringLiteral("(%1+%2+%3+%4+%5)").arg(kind("XS"), kind("DH"), kind("TCP"), kind("LS"), kind("JLZ"))
        : kind(QStringLiteral("CK"));
    const QString losses = QStringLiteral("(-%1)").arg(quantityOf("BS"));

    return QStringLiteral("Select HP.HP_No,HP.HP_Name,HP.HP_TiaoXingMa,HP.HP_DanWei,HP.HP_GuiGe,HP.HP_LastOutPrice DanJia,")
        + opening + QStringLiteral(" QC_ShuLiang,") + quantityOf("QCG") + QStringLiteral(" QCG_ShuLiang,") + quantityOf("DB")
        + QStringLiteral(" DB_ShuLiang,") + quantityOf("ZB") + QStringLiteral(" ZB_ShuLiang,") + quantityOf("CG")
        + QStringLiteral(" CG_ShuLiang,") + incoming + QStringLiteral(" RK_ShuLiang,") + kind("XS") + QStringLiteral(" XS_ShuLiang,")
        + kind("DH") + QStringLiteral(" DH_ShuLiang,") + kind("TCP") + QStringLiteral(" TCP_ShuLiang,") + kind("LS")
        + QStringLiteral(" LS_ShuLiang,") + kind("JLZ") + QStringLiteral(" JLZ_ShuLiang,") + outgoing
        + QStringLiteral(" CK_ShuLiang,") + quantityOf("BY_") + QStringLiteral(" BY_ShuLiang,") + losses
        + QStringLiteral(" BS_ShuLiang,") + QStringLiteral("%1+%2-%3+%4-%5 QM_ShuLiang").arg(opening, incoming, outgoing, quantityOf("BY_"), losses)
        + QStringLiteral(" From CK_HuoPin HP") + parts.joins() + QStringLiteral(" Where (1=1)") + goodsConditions;
}

QString barRealTimeStockSql(const QString &outletCode, const QString &businessDate, const QString &closeDate,
                            const QString &goodsConditions)
{
    const StockLocation outlet = StockLocation::outlet(outletCode);
    DateBounds before;
    before.before = businessDate;
    DateBounds today;
    today.from = businessDate;
    today.upTo = businessDate;
    auto reviewed = [](StockBalance::DocumentOptions options) {
        options.reviewedOnly = true;
        return options;
    };

    Parts parts;
    parts.add(QStringLiteral("QD"), StockBalance::documentPart(outlet, reviewed(quantitiesOf({}, before))));
    if (!closeDate.isEmpty())
        parts.add(QStringLiteral("QC"), StockBalance::carryForwardPart(outlet, closeDate));
    parts.add(QStringLiteral("RK"), StockBalance::documentPart(outlet, reviewed(quantitiesOf({3, 6}, today))));
    parts.add(QStringLiteral("SY"), StockBalance::documentPart(outlet, reviewed(quantitiesOf({5}, today))));
    // Every line of the current bills served here, for drinks linked to one stock item.
    const QString linked = StockBalance::linkedGoodsNumber();
    parts.add(QStringLiteral("CK"), QStringLiteral("Select %1 HP_No,Sum(F.F_Quantity) ShuLiang From Folio F Inner Join Food FD "
                                                   "On FD.FD_No=F.FD_No Where (FD.FD_WaveInterFaceMode=0) And ")
                                            .arg(linked)
                                        + outlet.outletCondition(QStringLiteral("F.F_OutPrintSetNo"))
                                        + QStringLiteral(" Group By ") + linked);

    QString opening = quantityOf(QStringLiteral("QD"));
    if (!closeDate.isEmpty())
        opening += u'+' + quantityOf(QStringLiteral("QC"));
    opening = u'(' + opening + u')';
    const QString closing = QStringLiteral("(%1+%2-%3+%4)").arg(opening, quantityOf("RK"), quantityOf("CK"), quantityOf("SY"));
    auto withAmount = [](const QString &quantity, const QString &name) {
        return QStringLiteral("%1 %2_ShuLiang,%1*IsNull(HP.HP_LastOutPrice,0) %2_JinE").arg(quantity, name);
    };
    return QStringLiteral("Select HP.HP_No,HP.HP_Name,HP.HP_DanWei,HP.HP_GuiGe,HP.HP_LastOutPrice DanJia,")
        + withAmount(opening, QStringLiteral("QC")) + u',' + withAmount(quantityOf("RK"), QStringLiteral("RK")) + u','
        + withAmount(quantityOf("CK"), QStringLiteral("CK")) + u',' + withAmount(quantityOf("SY"), QStringLiteral("SY")) + u','
        + withAmount(closing, QStringLiteral("QM")) + QStringLiteral(" From CK_HuoPin HP") + parts.joins()
        + QStringLiteral(" Where (1=1)") + goodsConditions;
}

} // namespace stock
