#include "commission/TieredItemCommissionStatement.h"

#include "controls/QuerySql.h"
#include "db/SqlQuote.h"
#include "pickers/StaffNames.h"

#include <QStringList>

namespace {

// The commissionable amount of a line: item lines of items that count, less the four draws.
const QString CommissionableAmount = QStringLiteral(
    "(case when (F.F_Flag='N') And (F.F_FlowerFlag=0) And (F.F_IfPackChild=0) And (FD.FD_CanReward=1) "
    "then F.F_Price*F.F_Quantity-(IsNull(F.F_DingFangXianChouE,0)+IsNull(F.F_CXMTDuoChouE,0)+IsNull(F.F_CXMTDanChouE,0)"
    "+IsNull(F.F_SaleXianChouE,0)) else 0 end)");

QString filterOf(const TieredItemCommissionScope &scope)
{
    QString filter;
    if (scope.tables.history) {
        if (scope.begin.isValid())
            filter += QStringLiteral(" And (MT.MT_Date>=%1)").arg(db::sqlQuote(scope.begin.toString(QStringLiteral("yyyy-MM-dd"))));
        if (scope.end.isValid())
            filter += QStringLiteral(" And (MT.MT_Date<=%1)").arg(db::sqlQuote(scope.end.toString(QStringLiteral("yyyy-MM-dd"))));
    }
    if (!scope.departmentCode.isEmpty())
        filter += QStringLiteral(" And (DA.DA_BuMenBianHao LIKE %1)").arg(controls::sqlLikePrefix(scope.departmentCode));
    if (!scope.clerkName.isEmpty())
        filter += QStringLiteral(" And (MRC.MRC_ReserverClerk=%1)").arg(controls::sqlNText(scope.clerkName));
    bool isNumber = false;
    const int scheme = scope.schemeId.toInt(&isNumber);
    if (isNumber)
        filter += QStringLiteral(" And (DA.TYWFA_ID=%1)").arg(scheme);
    filter += QStringLiteral(" And ")
            + scope.checkInWindow.sqlCondition(QStringLiteral("CONVERT(varchar(100), MT.MT_CheckInDateTime, 24)"));
    return filter;
}

QString percentArguments()
{
    QStringList arguments;
    for (int i = 1; i <= 12; ++i)
        arguments << QStringLiteral("FD.FD_YWTCBFB%1").arg(i);
    return arguments.join(QLatin1Char(','));
}

} // namespace

QString tieredItemCommissionStatement(const TieredItemCommissionScope &scope)
{
    const QString master = scope.tables.master();
    const QString folio = scope.tables.folio();
    const QString filter = filterOf(scope);
    const QString inputWindow =
        QStringLiteral(" And ") + scope.inputWindow.sqlCondition(QStringLiteral("CONVERT(varchar(100), F.F_InputTime, 24)"));
    const QString clerkBills = QStringLiteral("From MasterReserveClerks MRC Inner Join %1 MT On MT.MT_ID=MRC.MRC_MT_ID "
                                              "Inner Join RS_DangAn DA On DA.DA_ID=MRC.MRC_ReserverClerkNo ")
                                   .arg(master);
    const QString lines = QStringLiteral("Inner Join %1 F On F.MT_ID=MT.MT_ID Inner Join Food FD On FD.FD_No=F.FD_No ").arg(folio);
    QString tiers;
    if (scope.basis == TieredItemCommissionScope::Basis::RoomPerformance) {
        tiers = QStringLiteral("Select MRC.MRC_ReserverClerkNo, "
                               "dbo.DingFangFenJiTiChengGetBiLiIndex(DA.TYWFA_ID, Sum(MT.MT_TiChengJinE*MRC.MRC_TiChengBiLi/100)) FDIndex ")
              + clerkBills + QStringLiteral("Where (DA.TYWFA_ID Is Not Null)") + filter
              + QStringLiteral(" Group By MRC.MRC_ReserverClerkNo, DA.TYWFA_ID");
    } else {
        tiers = QStringLiteral("Select MRC.MRC_ReserverClerkNo, dbo.DingFangFenJiTiChengGetBiLiIndex(DA.TYWFA_ID, "
                               "Sum(%1*MT.MT_TiChengRate*MRC.MRC_TiChengBiLi/100)) FDIndex ")
                    .arg(CommissionableAmount)
              + clerkBills + lines + QStringLiteral("Where (DA.TYWFA_ID Is Not Null)") + filter + inputWindow
              + QStringLiteral(" Group By MRC.MRC_ReserverClerkNo, DA.TYWFA_ID");
    }
    // The item's percentage is a percent: divided by 100 like the share; an item without one earns 0.
    // The list groups by the clerk's name: two clerks of one name stand apart by their numbers.
    return QStringLiteral("Select MRC.MRC_ReserverClerkNo, %3 MRC_ReserverClerk, MT.MT_ID, MT.R_No, "
                          "CONVERT(varchar(100), MT.MT_CheckInDateTime, 120) [开台], "
                          "Convert(varchar(20), MRC.MRC_TiChengBiLi)+'%' [比例], "
                          "MT.MT_TiChengJinE*MRC.MRC_TiChengBiLi/100 [房台总业绩], MT.MT_TiChengRate, "
                          "Sum(%1*MT.MT_TiChengRate*MRC.MRC_TiChengBiLi/100) [查询条件业绩], "
                          "Sum(%1*IsNull(dbo.DingFangFenJiTiChengGetPercent(%2,IDX.FDIndex),0)/100*MT.MT_TiChengRate*MRC.MRC_TiChengBiLi/100) "
                          "[提成业绩] ")
               .arg(CommissionableAmount, percentArguments(),
                    pickers::distinguishedName(QStringLiteral("MRC.MRC_ReserverClerk"), QStringLiteral("MRC.MRC_ReserverClerkNo")))
         + clerkBills + lines + QStringLiteral("Inner Join (%1) IDX On IDX.MRC_ReserverClerkNo=MRC.MRC_ReserverClerkNo ").arg(tiers)
         + QStringLiteral("Where (DA.TYWFA_ID Is Not Null) And (IDX.FDIndex>0)") + filter + inputWindow
         + QStringLiteral(" Group By MRC.MRC_ReserverClerkNo, MRC.MRC_ReserverClerk, MT.MT_ID, MT.R_No, MT.MT_CheckInDateTime, "
                          "MT.MT_TiChengJinE, MRC.MRC_TiChengBiLi, MT.MT_TiChengRate, IDX.FDIndex "
                          "Order By MRC.MRC_ReserverClerk, MRC.MRC_ReserverClerkNo, MT.MT_ID");
}
