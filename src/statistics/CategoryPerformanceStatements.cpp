#include "statistics/CategoryPerformanceStatements.h"

#include "controls/QuerySql.h"
#include "db/SqlQuote.h"
#include "pickers/StaffNames.h"

#include <QStringList>

namespace CategoryPerformanceStatements {

namespace {

const QString CategoryText = QStringLiteral("IsNull(BM.BM_FenLei,'')");

// The bills taken: left bills of the range whose clerk's department is on file.
QString clerkBillsFrom(const Range &range)
{
    return QStringLiteral(" From His_Master M Inner Join RS_DangAn DA On DA.DA_ID=M.MT_ReserveClerkNo "
                          "Inner Join RS_BuMen BM On BM.BM_No=DA.DA_BuMenBianHao "
                          "Where (M.MT_State='O') And (M.MT_Date Between %1 And %2)")
        .arg(db::sqlDate(range.begin), db::sqlDate(range.end));
}

// A percentage of `base` to two decimals: empty when the base is 0 or less. numeric(38,2) holds
// any money sum times 100 over the smallest money base, so no share overflows.
QString share(const QString &sum, double base)
{
    const QString text = decimalText(base);
    if (!(base > 0) || text.toDouble() <= 0)
        return QStringLiteral("Cast(Null As numeric(38,2))");
    return QStringLiteral("Cast(%1*100.0/%2 As numeric(38,2))").arg(sum, text);
}

QString personPart(const Range &range, double total, const Category &category, int order)
{
    const QString sum = QStringLiteral("Sum(%1)").arg(range.amount);
    return QStringLiteral("Select %1 [N_部门分类_N],%6 [N_订房人_N],%2 buMenOrder,%3 [N_业绩额_Y],"
                          "%4 [N_总业绩额百分比_N],%5 [N_部门业绩额百分比_N],DA.DA_ID")
               .arg(controls::sqlNText(category.text), QString::number(order), sum, share(sum, total),
                    share(sum, category.amount), pickers::distinguishedName(QStringLiteral("DA.DA_XingMing"), QStringLiteral("DA.DA_ID")))
         + clerkBillsFrom(range) + QStringLiteral(" And (%1=%2) Group By DA.DA_ID,DA.DA_XingMing")
                                .arg(CategoryText, controls::sqlNText(category.text));
}

} // namespace

QString decimalText(double amount)
{
    // QString::number writes the C locale's "." whatever the user's locale; money has four decimals.
    return QString::number(amount, 'f', 4);
}

QString total(const Range &range)
{
    return QStringLiteral("Select IsNull(Sum(%1),0) sumTiChengE").arg(range.amount) + clerkBillsFrom(range);
}

QString categories(const Range &range, double total)
{
    const QString sum = QStringLiteral("Sum(%1)").arg(range.amount);
    return QStringLiteral("Select %1 [N_部门分类_N],%2 [N_业绩额_Y],%3 [N_总业绩额百分比_N]").arg(CategoryText, sum, share(sum, total))
         + clerkBillsFrom(range) + QStringLiteral(" Group By %1 Order By %2 Desc,%1").arg(CategoryText, sum);
}

QString persons(const Range &range, double total, const QList<Category> &categories)
{
    QStringList parts;
    for (int i = 0; i < categories.size(); ++i)
        parts << personPart(range, total, categories[i], i + 1);
    // No category: the same columns without a row, so the grid still shows its headers.
    if (parts.isEmpty())
        parts << personPart(range, total, Category{}, 1) + QStringLiteral(" Having (1=0)");
    return parts.join(QStringLiteral(" union all ")) + QStringLiteral(" Order By buMenOrder,[N_业绩额_Y] Desc,DA_ID");
}

} // namespace CategoryPerformanceStatements
