#include "commission/frmQueryFlower.h"

#include "commission/BeginDateTables.h"
#include "controls/QuerySql.h"
#include "core/DateUtils.h"
#include "db/SqlQuote.h"
#include "pickers/StaffNames.h"
#include "pickers/StaffLookupSource.h"

#include <memory>

using controls::QueryFilter;

namespace {

const QString ReserveRight = QStringLiteral("(C.C_CanReserveRoom=1)");

int flowerColumnWidth(const QString &caption)
{
    if (caption == QStringLiteral("单号"))
        return 75;
    if (caption == QStringLiteral("花单项目"))
        return 120;
    return 55;
}

QString flowerStatement(const controls::QueryFilterValues &values, const controls::QueryContext &context, const pickers::StaffChoice &leader)
{
    const BeginDateTables scope = BeginDateTables::of(values, TfrmQueryFlower::dateFilter(), context);
    QString filter = scope.dateCondition;
    const QString leaderName = values.text(TfrmQueryFlower::leaderFilter());
    if (!leaderName.isEmpty()) {
        // A name that is nobody's asks nothing, rather than a statement without its value.
        const QString number = pickers::staffNumber(context.connection, leaderName, leader, ReserveRight);
        if (number.isEmpty())
            throw controls::QueryInputError(
                QStringLiteral("领队\"%1\"不是在职的可订房员工，请从列表中选择或按\"...\"选择。").arg(leaderName));
        filter += QStringLiteral(" And (DA.DA_DuiZhangDangAnID=%1)").arg(db::sqlQuote(number));
    }
    const QString promoter = values.text(TfrmQueryFlower::promoterFilter());
    if (!promoter.isEmpty())
        filter += QStringLiteral(" And (F.F_CXMT_Name=%1)").arg(controls::sqlNText(promoter));
    // One row per leader: two leaders of one name stand apart by their staff numbers.
    return QStringLiteral("Select %4 [N_领队_N], MT.R_No [N_房台_N], MT.MT_ID [N_单号_N], F.F_CXMT_Name [N_佳丽_N], "
                          "F.F_FoodName [N_花单项目_N], Sum(Case When F.F_Quantity>0 then 1 else 0 end) [N_笔数_Y], "
                          "Sum(F.F_Quantity) [N_花单数量_Y], Sum(F.F_Price*F.F_Quantity) [N_花单金额_Y], "
                          "Sum(F.F_HDTC_CuXiaoBenRen)/(case Sum(F.F_Price*F.F_Quantity) when 0 then 1 else Sum(F.F_Price*F.F_Quantity) end) "
                          "[N_抽成比例_N], Sum(F.F_HDTC_CuXiaoBenRen) [N_抽成金额_N] "
                          "From %1 MT Inner Join %2 F On MT.MT_ID=F.MT_ID Inner Join RS_DangAn DA On F.F_CXMT_No=DA.DA_ID "
                          "Inner Join RS_DangAn DA2 On DA.DA_DuiZhangDangAnID=DA2.DA_ID "
                          "Where (F.F_FlowerFlag=1)%3 "
                          "Group By DA2.DA_ID, DA2.DA_XingMing, MT.R_No, MT.MT_ID, F.F_CXMT_Name, F.F_FoodName Having Sum(F.F_Quantity)>0")
        .arg(scope.tables.master(), scope.tables.folio(), filter,
             pickers::distinguishedName(QStringLiteral("DA2.DA_XingMing"), QStringLiteral("DA2.DA_ID")));
}

} // namespace

controls::QueryWindowDescription TfrmQueryFlower::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("花单查询");
    const auto leader = std::make_shared<pickers::StaffChoice>();
    pickers::StaffLookup leaders;
    leaders.right = ReserveRight;
    leaders.pickerCondition = QStringLiteral(" And (C_CanReserveRoom=1) ");
    leaders.choice = leader;
    pickers::StaffLookup promoters = leaders;
    promoters.choice = nullptr; // the promoter is asked by name only
    d.filters << QueryFilter::dateRange(
                     dateFilter(), QStringLiteral("开始日期:"), QStringLiteral("结束日期:"),
                     [](const QDate &business) { return FirstDayOfMonth(business); }, QueryFilter::businessDatePlus(0))
              << QueryFilter::lookupBox(leaderFilter(), QStringLiteral("领队:"), pickers::staffLookupSource(leaders))
              << QueryFilter::lookupBox(promoterFilter(), QStringLiteral("促销人:"), pickers::staffLookupSource(promoters));
    d.statement = [leader](const controls::QueryFilterValues &values, const controls::QueryContext &context) {
        return flowerStatement(values, context, *leader);
    };
    d.columns = controls::QueryColumns::fromAliases(controls::BandRules::Plain, flowerColumnWidth);
    d.emptyText = QStringLiteral("无落单明细数据");
    return d;
}

TfrmQueryFlower::TfrmQueryFlower(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    resize(1000, 640);
}
