#include "commission/DiamondStatements.h"

#include "controls/BandedLayout.h"
#include "controls/QuerySql.h"
#include "db/Connection.h"
#include "db/ResultSet.h"
#include "db/SqlQuote.h"
#include "pickers/StaffNames.h"

#include <QSet>

namespace DiamondStatements {

namespace {

QString fromWhere(const Scope &scope)
{
    QString sql = QStringLiteral(" From Food FD Inner Join %1 F On FD.FD_No=F.FD_No Inner Join %2 MT On MT.MT_ID=F.MT_ID "
                                 "Inner Join RS_DangAn DA On F.F_CXMT_No=DA.DA_ID Inner Join RS_BuMen BM On DA.DA_BuMenBianHao=BM.BM_NO "
                                 "Where (FD.FD_DianZuanFlag=1)")
                      .arg(scope.bills.tables.folio(), scope.bills.tables.master());
    sql += scope.bills.dateCondition;
    if (!scope.itemNo.isEmpty())
        sql += QStringLiteral(" And (F.FD_No=%1)").arg(db::sqlQuote(scope.itemNo));
    if (!scope.departmentCode.isEmpty())
        sql += QStringLiteral(" And (DA.DA_BuMenBianHao LIKE %1)").arg(controls::sqlLikePrefix(scope.departmentCode));
    return sql;
}

} // namespace

QList<DepartmentColumn> departmentColumns(db::Connection &connection, const Scope &scope)
{
    const db::ResultSet rows = connection.query(QStringLiteral("Select BM.BM_NO, BM.BM_Name") + fromWhere(scope)
                                                + QStringLiteral(" Group By BM.BM_NO, BM.BM_Name Having Sum(F.F_Quantity)>0 Order By BM.BM_NO"));
    QList<DepartmentColumn> columns;
    QSet<QString> captions{QStringLiteral("日期")};
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString code = rows.at(row, 0).toString();
        QString caption = rows.at(row, 1).toString().trimmed();
        if (captions.contains(caption.toLower()))
            caption += QStringLiteral("(%1)").arg(code.trimmed());
        captions.insert(caption.toLower());
        columns << DepartmentColumn{controls::bandedAlias(QStringLiteral("N"), caption, true),
                                    QStringLiteral("N_") + controls::aliasPart(caption) + QStringLiteral("_Y"), caption, code};
    }
    return columns;
}

QString summary(const Scope &scope, const QList<DepartmentColumn> &columns)
{
    QString pivot;
    for (const DepartmentColumn &column : columns)
        pivot += QStringLiteral(", Sum(case When (BM.BM_NO=%1) then F.F_Quantity else 0 end) %2").arg(db::sqlQuote(column.code), column.alias);
    return QStringLiteral("Select MT.MT_Date [N_日期_N]") + pivot + fromWhere(scope)
         + QStringLiteral(" Group By MT.MT_Date Order By MT.MT_Date");
}

QString ranking(const Scope &scope, bool highestFirst)
{
    return QStringLiteral("Select DA.DA_ID, %1 [N_促销人_N], Sum(F.F_Quantity) [N_点钻数_Y]")
               .arg(pickers::distinguishedName(QStringLiteral("DA.DA_XingMing"), QStringLiteral("DA.DA_ID")))
         + fromWhere(scope)
         + QStringLiteral(" Group By DA.DA_ID, DA.DA_XingMing Order By Sum(F.F_Quantity) ")
         + (highestFirst ? QStringLiteral("Desc") : QStringLiteral("Asc"));
}

} // namespace DiamondStatements
