#include "stock/StockOverview.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "stock/StockBalance.h"

#include <QStringList>

namespace stock {

void StockOverview::readPlaces(db::Connection &connection, QList<OverviewPlace> &places)
{
    db::Dataset query(&connection);
    query.setSql(QStringLiteral("Select CK_No,CK_Name From CK_CangKu Order By CK_No"));
    query.open();
    for (query.first(); !query.eof(); query.next())
        places << OverviewPlace{StockLocation::warehouse(query.fieldByName(QStringLiteral("CK_No")).asString()),
                                query.fieldByName(QStringLiteral("CK_Name")).asString().trimmed()};
    query.close();
    query.setSql(QStringLiteral("Select PFS_No,PFS_Name From PrintFoodSet Where (PFS_WithStore=1) Order By PFS_No"));
    query.open();
    for (query.first(); !query.eof(); query.next())
        places << OverviewPlace{StockLocation::outlet(query.fieldByName(QStringLiteral("PFS_No")).asString()),
                                query.fieldByName(QStringLiteral("PFS_Name")).asString().trimmed()};
}

QString StockOverview::statement(const QList<OverviewPlace> &places, const QString &endDate, const QString &closeDate,
                                 const QString &goodsConditions)
{
    QStringList columns;
    QStringList documentSums;
    QStringList carrySums;
    QStringList confiscationSums;
    for (int n = 0; n < places.size(); ++n) {
        const StockLocation &place = places[n].place;
        const QString s = StockBalance::sign(place);
        const QString where = place.documentCondition();
        documentSums << QStringLiteral("Sum(Case When %1 Then %2*DJMX.DJMX_ShuLiang Else 0 End) ShuLiang%3").arg(where, s).arg(n)
                     << QStringLiteral("Sum(Case When %1 Then %2*DJMX.DJMX_JinE Else 0 End) JinE%3").arg(where, s).arg(n);
        QStringList quantity{QStringLiteral("IsNull(D.ShuLiang%1,0)").arg(n)};
        QStringList amount{QStringLiteral("IsNull(D.JinE%1,0)").arg(n)};
        if (!closeDate.isEmpty()) {
            const QString at = place.carryForwardCondition();
            carrySums << QStringLiteral("Sum(Case When %1 Then KCJZ.KCJZ_KuCunShuLiang Else 0 End) ShuLiang%2").arg(at).arg(n)
                      << QStringLiteral("Sum(Case When %1 Then KCJZ.KCJZ_JinE Else 0 End) JinE%2").arg(at).arg(n);
            quantity << QStringLiteral("IsNull(K.ShuLiang%1,0)").arg(n);
            amount << QStringLiteral("IsNull(K.JinE%1,0)").arg(n);
        }
        if (place.isOutlet()) {
            const QString at = place.confiscationCondition();
            confiscationSums << QStringLiteral("Sum(Case When %1 Then SWC.SWC_Quantity Else 0 End) ShuLiang%2").arg(at).arg(n)
                             << QStringLiteral("Sum(Case When %1 Then HP.HP_LastOutPrice*SWC.SWC_Quantity Else 0 End) JinE%2").arg(at).arg(n);
            quantity << QStringLiteral("IsNull(C.ShuLiang%1,0)").arg(n);
            amount << QStringLiteral("IsNull(C.JinE%1,0)").arg(n);
        }
        columns << quantity.join(u'+') + QStringLiteral(" ShuLiang%1").arg(n) << amount.join(u'+') + QStringLiteral(" JinE%1").arg(n);
    }
    documentSums << QStringLiteral("Sum(Case When DJ.DJ_DanJuLeiBie<>3 Then DJ.DJ_FangXiang*DJMX.DJMX_ShuLiang Else 0 End) ShuLiang")
                 << QStringLiteral("Sum(Case When DJ.DJ_DanJuLeiBie<>3 Then DJ.DJ_FangXiang*DJMX.DJMX_JinE Else 0 End) JinE");
    columns << QStringLiteral("IsNull(D.ShuLiang,0) ShuLiang") << QStringLiteral("IsNull(D.JinE,0) JinE");

    const QString end = db::sqlQuote(endDate);
    QString sql = QStringLiteral("Select HP.HP_No,HP.HPLB_ID,HPLB.HPLB_Name,HP.HP_Name,HP.HP_DanWei,HP.HP_GuiGe,HP.HP_LastOutPrice DanJia,")
                + columns.join(u',')
                + QStringLiteral(" From CK_HuoPin HP Inner Join CK_HuoPinLeiBie HPLB On HPLB.HPLB_ID=HP.HPLB_ID"
                                 " Left Join (Select DJMX.HP_No,%1 From CK_DanJu DJ Inner Join CK_DanJuMingXi DJMX On DJMX.DJ_ID=DJ.DJ_ID"
                                 " Where (DJ.DJ_JieZhuanBiaoZhi=0) And (DJ.DJ_DanJuRiQi<=%2) Group By DJMX.HP_No) D On D.HP_No=HP.HP_No")
                      .arg(documentSums.join(u','), end);
    if (!carrySums.isEmpty())
        sql += QStringLiteral(" Left Join (Select KCJZ.HP_No,%1 From CK_KuCunJieZhuan KCJZ Where (KCJZ.KCJZ_JieZhuanRiQi=%2)"
                              " Group By KCJZ.HP_No) K On K.HP_No=HP.HP_No")
                   .arg(carrySums.join(u','), db::sqlQuote(closeDate));
    if (!confiscationSums.isEmpty())
        sql += QStringLiteral(" Left Join (Select HP.HP_No,%1 From StoredWineChongGong SWC Inner Join Food FD On FD.FD_No=SWC.SWC_FoodNo"
                              " Inner Join CK_HuoPin HP On HP.HP_No=%2 Where (SWC.SWC_JieZhuanBiaoZhi=0) And (SWC.SWC_TheDate<=%3)"
                              " Group By HP.HP_No) C On C.HP_No=HP.HP_No")
                   .arg(confiscationSums.join(u','), StockBalance::linkedGoodsNumber(), end);
    return sql + QStringLiteral(" Where (1=1)") + goodsConditions + QStringLiteral(" Order By HP.HPLB_ID,HP.HP_No");
}

} // namespace stock
