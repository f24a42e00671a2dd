#include "stock/StockBalance.h"

#include "db/SqlQuote.h"

#include <QStringList>

namespace stock {

QString DateBounds::condition(const QString &column) const
{
    QString out;
    if (!from.isEmpty())
        out += QStringLiteral(" And (%1>=%2)").arg(column, db::sqlQuote(from));
    if (!upTo.isEmpty())
        out += QStringLiteral(" And (%1<=%2)").arg(column, db::sqlQuote(upTo));
    if (!before.isEmpty())
        out += QStringLiteral(" And (%1<%2)").arg(column, db::sqlQuote(before));
    return out;
}

QString StockBalance::sign(const StockLocation &place, const QString &alias)
{
    if (place.isOutlet())
        return alias + QStringLiteral(".DJ_FangXiang");
    return QStringLiteral("(Case When %1.DJ_DanJuLeiBie=3 Then -%1.DJ_FangXiang Else %1.DJ_FangXiang End)").arg(alias);
}

QString StockBalance::linkedGoodsNumber(const QString &foodAlias)
{
    return QStringLiteral("(Case When Len(%1.FD_WaveInterFaceCode) Between 1 And 9 And %1.FD_WaveInterFaceCode Not Like '%[^0-9]%'"
                          " Then Convert(int,%1.FD_WaveInterFaceCode) End)")
        .arg(foodAlias);
}

QString StockBalance::documentPart(const StockLocation &place, const DocumentOptions &options)
{
    const QString s = sign(place);
    QString sql = QStringLiteral("Select DJMX.HP_No,Sum(%1*DJMX.DJMX_ShuLiang) ShuLiang").arg(s);
    if (options.amounts)
        sql += QStringLiteral(",Sum(%1*DJMX.DJMX_JinE) JinE").arg(s);
    sql += QStringLiteral(" From CK_DanJu DJ Inner Join CK_DanJuMingXi DJMX On DJMX.DJ_ID=DJ.DJ_ID"
                          " Where (DJ.DJ_JieZhuanBiaoZhi=0) And ")
         + place.documentCondition();
    if (options.reviewedOnly)
        sql += QStringLiteral(" And (DJ.DJ_ShenHeBiaoZhi=1)");
    if (!options.categories.isEmpty()) {
        QStringList numbers;
        for (int c : options.categories)
            numbers << QString::number(c);
        sql += QStringLiteral(" And (DJ.DJ_DanJuLeiBie In (%1))").arg(numbers.join(u','));
    }
    if (options.effect != 0)
        sql += QStringLiteral(" And (") + s + (options.effect > 0 ? QStringLiteral(">0)") : QStringLiteral("<0)"));
    sql += options.dates.condition(QStringLiteral("DJ.DJ_DanJuRiQi"));
    return sql + QStringLiteral(" Group By DJMX.HP_No");
}

QString StockBalance::carryForwardPart(const StockLocation &place, const QString &closeDate)
{
    return QStringLiteral("Select KCJZ.HP_No,Sum(KCJZ.KCJZ_KuCunShuLiang) ShuLiang,Sum(KCJZ.KCJZ_JinE) JinE"
                          " From CK_KuCunJieZhuan KCJZ Where (KCJZ.KCJZ_JieZhuanRiQi=%1) And %2 Group By KCJZ.HP_No")
        .arg(db::sqlQuote(closeDate), place.carryForwardCondition());
}

QString StockBalance::confiscationPart(const StockLocation &place, const DateBounds &dates)
{
    return QStringLiteral("Select HP.HP_No,Sum(SWC.SWC_Quantity) ShuLiang,Sum(HP.HP_LastOutPrice*SWC.SWC_Quantity) JinE"
                          " From StoredWineChongGong SWC Inner Join Food FD On FD.FD_No=SWC.SWC_FoodNo"
                          " Inner Join CK_HuoPin HP On HP.HP_No=%1"
                          " Where (SWC.SWC_JieZhuanBiaoZhi=0) And %2%3 Group By HP.HP_No")
        .arg(linkedGoodsNumber(), place.confiscationCondition(), dates.condition(QStringLiteral("SWC.SWC_TheDate")));
}

QString StockBalance::balanceStatement(const StockLocation &place, const QString &endDate, const QString &closeDate,
                                       const QString &goodsConditions)
{
    QStringList parts{QStringLiteral("FS")};
    if (!closeDate.isEmpty())
        parts << QStringLiteral("QC");
    if (place.isOutlet())
        parts << QStringLiteral("CG");
    QStringList quantity;
    QStringList amount;
    for (const QString &p : parts) {
        quantity << QStringLiteral("IsNull(%1.ShuLiang,0)").arg(p);
        amount << QStringLiteral("IsNull(%1.JinE,0)").arg(p);
    }
    const QString q = quantity.join(u'+');
    const QString j = amount.join(u'+');

    DocumentOptions documents;
    documents.dates.upTo = endDate;
    QString sql = QStringLiteral("Select HP.HP_No,HPLB.HPLB_Name,HP.HP_Name,HP.HP_TiaoXingMa,HP.HP_DanWei,HP.HP_GuiGe,"
                                 "%1 ShuLiang,%2 JinE,Case When %1=0 Then 0 Else (%2)/(%1) End DanJia"
                                 " From CK_HuoPin HP Inner Join CK_HuoPinLeiBie HPLB On HPLB.HPLB_ID=HP.HPLB_ID"
                                 " Left Join (%3) FS On FS.HP_No=HP.HP_No")
                      .arg(q, j, documentPart(place, documents));
    if (!closeDate.isEmpty())
        sql += QStringLiteral(" Left Join (%1) QC On QC.HP_No=HP.HP_No").arg(carryForwardPart(place, closeDate));
    if (place.isOutlet()) {
        DateBounds confiscated;
        confiscated.upTo = endDate;
        sql += QStringLiteral(" Left Join (%1) CG On CG.HP_No=HP.HP_No").arg(confiscationPart(place, confiscated));
    }
    sql += QStringLiteral(" Where (1=1)") + goodsConditions;
    return sql + QStringLiteral(" Order By HP.HPLB_ID");
}

} // namespace stock
