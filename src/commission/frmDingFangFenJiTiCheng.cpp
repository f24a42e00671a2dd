#include "commission/frmDingFangFenJiTiCheng.h"

#include "commission/ReportFunctionsStep.h"
#include "commission/TieredItemCommissionStatement.h"
#include "controls/GroupedGridExport.h"
#include "controls/QuerySectionView.h"
#include "core/DateUtils.h"
#include "pickers/StaffLookupSource.h"

using controls::GridColumn;
using controls::QueryFilter;
using controls::QuerySection;
using controls::QueryStepInput;

namespace {

QList<GridColumn> columns()
{
    // Products of float shares and ratios are shown to the cent.
    const QString Amount = QStringLiteral("0.00");
    // The first column also holds the group rows' "订房人: <name>".
    return {GridColumn(QStringLiteral("MT_ID"), QStringLiteral("主单号")).withWidth(180),
            GridColumn(QStringLiteral("R_No"), QStringLiteral("房台号")).withWidth(60),
            GridColumn(QStringLiteral("开台"), QStringLiteral("开台")).withWidth(150),
            GridColumn(QStringLiteral("比例"), QStringLiteral("订房比例")).withWidth(60),
            GridColumn(QStringLiteral("房台总业绩"), QStringLiteral("房台总业绩"), Amount).withSum(QStringLiteral("0")).withWidth(90),
            GridColumn(QStringLiteral("查询条件业绩"), QStringLiteral("查询条件业绩"), Amount).withSum(QStringLiteral("0")).withWidth(90),
            GridColumn(QStringLiteral("MT_TiChengRate"), QStringLiteral("业绩比例")).withWidth(60),
            GridColumn(QStringLiteral("提成业绩"), QStringLiteral("提成业绩"), Amount).withSum(QStringLiteral("0")).withWidth(90)};
}

QString bookingStatement(const QueryStepInput &input)
{
    const controls::QueryFilterValues &values = input.values;
    TieredItemCommissionScope scope;
    scope.begin = values.begin(TfrmDingFangFenJiTiCheng::dateFilter());
    scope.end = values.end(TfrmDingFangFenJiTiCheng::dateFilter());
    scope.tables = controls::BillTables::forRange(scope.begin, scope.end, input.context.businessDate);
    scope.inputWindow = values.timeWindow(TfrmDingFangFenJiTiCheng::inputTimeFilter(),
                                          QStringLiteral("请输入正确的落单时间始和落单时间止(时:分:秒)。"));
    scope.checkInWindow = values.timeWindow(TfrmDingFangFenJiTiCheng::checkInTimeFilter(),
                                            QStringLiteral("请输入正确的开台时间始和开台时间止(时:分:秒)。"));
    scope.departmentCode = values.code(TfrmDingFangFenJiTiCheng::departmentFilter());
    scope.clerkName = values.text(TfrmDingFangFenJiTiCheng::clerkFilter());
    scope.schemeId = values.code(TfrmDingFangFenJiTiCheng::schemeFilter());
    scope.basis = values.index(TfrmDingFangFenJiTiCheng::basisFilter()) == 1 ? TieredItemCommissionScope::Basis::LinePerformance
                                                                             : TieredItemCommissionScope::Basis::RoomPerformance;
    return tieredItemCommissionStatement(scope);
}

} // namespace

controls::QueryWindowDescription TfrmDingFangFenJiTiCheng::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("业务订房分级提成");
    pickers::StaffLookup clerks;
    clerks.right = QStringLiteral("(C.C_CanReserveRoom=1)");
    clerks.pickerCondition = QStringLiteral(" And (C_CanReserveRoom=1) ");
    d.filters << QueryFilter::dateRange(
                     dateFilter(), QStringLiteral("日期始:"), QStringLiteral("日期止:"),
                     [](const QDate &business) { return FirstDayOfMonth(business); }, QueryFilter::businessDatePlus(0))
              << QueryFilter::timeWindow(inputTimeFilter(), QStringLiteral("落单时间始:"), QStringLiteral("落单时间止:"))
              << QueryFilter::timeWindow(checkInTimeFilter(), QStringLiteral("开台时间始:"), QStringLiteral("开台时间止:"))
              << QueryFilter::lookupBox(clerkFilter(), QStringLiteral("订房人:"), pickers::staffLookupSource(clerks))
              << QueryFilter::fixedList(departmentFilter(), QStringLiteral("订房部门:"), {{QStringLiteral("<全部部门>"), QString()}},
                                        QStringLiteral("Select BM_Name, BM_No From RS_BuMen"))
              << QueryFilter::fixedList(schemeFilter(), QStringLiteral("提成方案:"), {{QStringLiteral("<全部方案>"), QString()}},
                                        QStringLiteral("Select TYWFA_Name, TYWFA_ID From TC_YeWuFangAn"))
              << QueryFilter::radio(basisFilter(), QStringLiteral("分级方式"),
                                    {{QStringLiteral("按房台总业绩分级"), QString()},
                                     {QStringLiteral("按满足条件的消费明细的提成业绩分级"), QString()}});
    d.exportCaption.clear(); // the grouped grid has its own export below

    QuerySection grid = QuerySection::grid(gridSection(), QStringLiteral("业务订房"), bookingStatement, controls::QueryColumns::fromDeclared(columns()));
    grid.groupFields = {QStringLiteral("MRC_ReserverClerk")};
    grid.groupCaptions = {QStringLiteral("订房人")};
    grid.emptyText = QStringLiteral("无落单明细数据");
    d.sections = {grid};

    controls::QueryAction exportAction;
    exportAction.caption = QStringLiteral("&O.导出");
    exportAction.needsRow = false;
    exportAction.dateBoxes = controls::QueryAction::DateBoxes::Unread; // writes the rows shown
    exportAction.run = [](controls::QueryWindow &window) { GroupedGridExportToXls(window.section(gridSection())->groupedGrid()); };
    d.actions << exportAction;
    d.openingSteps = {reportFunctionsStep({QStringLiteral("DingFangFenJiTiChengGetBiLiIndex"), QStringLiteral("DingFangFenJiTiChengGetPercent")})};
    return d;
}

TfrmDingFangFenJiTiCheng::TfrmDingFangFenJiTiCheng(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    resize(1000, 680);
}
