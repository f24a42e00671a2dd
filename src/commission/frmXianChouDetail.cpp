#include "commission/frmXianChouDetail.h"

#include "commission/BeginDateTables.h"
#include "commission/ReportFunctionsStep.h"
#include "core/DateUtils.h"

using controls::QueryFilter;

namespace {

int drawColumnWidth(const QString &caption)
{
    if (caption == QStringLiteral("主单"))
        return 75;
    if (caption == QStringLiteral("酒水") || caption == QStringLiteral("时间"))
        return 120;
    if (caption == QStringLiteral("订位现抽"))
        return 250;
    return 55;
}

// A line without reservation clerks still shows its promoter's and pusher's draws, with
// "订位现抽" empty.
QString drawDetailStatement(const controls::QueryFilterValues &values, const controls::QueryContext &context)
{
    const BeginDateTables scope = BeginDateTables::of(values, TfrmXianChouDetail::dateFilter(), context);
    const controls::TimeWindow window =
        values.timeWindow(TfrmXianChouDetail::timeFilter(), QStringLiteral("请输入正确的落单时间始和落单时间止(时:分:秒)。"));
    QString filter = scope.dateCondition;
    filter += QStringLiteral(" And ") + window.sqlCondition(QStringLiteral("CONVERT(varchar(100), F.F_InputTime, 24)"));
    const QString reward = values.code(TfrmXianChouDetail::rewardFilter());
    if (reward == QStringLiteral("1") || reward == QStringLiteral("0"))
        filter += QStringLiteral(" And (FD.FD_CanReward=%1)").arg(reward);
    return QStringLiteral("Select F.MT_ID [N_主单_N], MT.R_No [N_房台_N], F.F_CXMT_Name [N_促销人_N], F.F_SaleClerk [N_推单人_N], "
                          "FD.FD_Name [N_酒水_N], CONVERT(varchar, F.F_InputTime, 120) [N_时间_N], "
                          "F.F_CXMTDanChouE [N_促销现抽_Y], F.F_CXMTDuoChouE [N_促销多抽_Y], F.F_SaleXianChouE [N_推单现抽_Y], "
                          "IsNull(dbo.DingFangXianChousAll(F.MT_ID,F.F_ID),'') [N_订位现抽_N], "
                          "case FD.FD_CanReward when 1 then N'√' else '' end [N_计业绩_N] "
                          "From %1 F Inner Join %2 MT On F.MT_ID=MT.MT_ID Inner Join Food FD On F.FD_No=FD.FD_No "
                          "Where (F.F_Flag='N') And (F.F_IfPackChild=0) "
                          "And (F.F_DingFangXianChouE>0 Or F.F_CXMTDuoChouE>0 Or F.F_CXMTDanChouE>0 Or F.F_SaleXianChouE>0)%3 "
                          "Order By F.MT_ID, F.F_ID")
        .arg(scope.tables.folio(), scope.tables.master(), filter);
}

} // namespace

controls::QueryWindowDescription TfrmXianChouDetail::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("现抽明细查询");
    d.filters << QueryFilter::dateRange(
                     dateFilter(), QStringLiteral("开始日期:"), QStringLiteral("结束日期:"),
                     [](const QDate &business) { return FirstDayOfMonth(business); }, QueryFilter::businessDatePlus(0))
              << QueryFilter::timeWindow(timeFilter(), QStringLiteral("落单时间始"), QStringLiteral("落单时间止"))
              << QueryFilter::radio(rewardFilter(), QStringLiteral("是否计业绩"),
                                    {{QStringLiteral("全部"), QString()},
                                     {QStringLiteral("计业绩"), QStringLiteral("1")},
                                     {QStringLiteral("不计业绩"), QStringLiteral("0")}});
    d.statement = drawDetailStatement;
    d.columns = controls::QueryColumns::fromAliases(controls::BandRules::Plain, drawColumnWidth);
    d.emptyText = QStringLiteral("无落单明细数据");
    d.openingSteps = {reportFunctionsStep({QStringLiteral("DingFangXianChousAll")})};
    return d;
}

TfrmXianChouDetail::TfrmXianChouDetail(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    resize(1100, 640);
}
