#include "commission/frmYeWuTiCheng.h"

#include "commission/BusinessCommissionStatements.h"
#include "controls/QuerySectionView.h"
#include "core/MessageBox.h"
#include "db/Dataset.h"

using controls::GridColumn;
using controls::QueryFilter;
using controls::QuerySection;
using controls::QueryStepInput;

namespace {

BusinessCommissionStatements::Scope scopeOf(const controls::QueryFilterValues &values)
{
    return {values.begin(TfrmYeWuTiCheng::dateFilter()), values.end(TfrmYeWuTiCheng::dateFilter()),
            values.code(TfrmYeWuTiCheng::schemeFilter())};
}

QList<GridColumn> summaryColumns()
{
    // The first column also holds the group headings "name(分组业绩:… 实发金额:…)".
    return {GridColumn(QStringLiteral("DingFangRenName"), QStringLiteral("订房人")).withWidth(600),
            GridColumn(QStringLiteral("TiChengJinE"), QStringLiteral("完成业绩")).withSum(QStringLiteral("0")).withWidth(90),
            GridColumn(QStringLiteral("DingFangRenFABaseMoney"), QStringLiteral("任务业绩")).withWidth(90),
            GridColumn(QStringLiteral("DingFangRenBFB"), QStringLiteral("提成比例")).withWidth(70),
            GridColumn(QStringLiteral("DingFangRenBFBJinE"), QStringLiteral("提成额")).withSum(QStringLiteral("0")).withWidth(90),
            GridColumn(QStringLiteral("DingFangRenDX"), QStringLiteral("底薪")).withWidth(80),
            GridColumn(QStringLiteral("DingFangRenShiFaJinE"), QStringLiteral("实发金额")).withWidth(90)};
}

QList<GridColumn> detailColumns()
{
    return {GridColumn(QStringLiteral("MT_Date"), QStringLiteral("日期"), QStringLiteral("yyyy-MM-dd")).withWidth(120),
            GridColumn(QStringLiteral("R_No"), QStringLiteral("房台号")).withWidth(60),
            GridColumn(QStringLiteral("MT_CheckInDateTime"), QStringLiteral("开台时间")).withWidth(150),
            GridColumn(QStringLiteral("MT_CheckOutDateTime"), QStringLiteral("离台时间")).withWidth(150),
            GridColumn(QStringLiteral("MT_TiChengJinE"), QStringLiteral("房台业绩")).withSum(QStringLiteral("0")).withWidth(80),
            GridColumn(QStringLiteral("MRC_TiChengBiLi"), QStringLiteral("提成比例")).withWidth(70),
            GridColumn(QStringLiteral("TiChengJinE"), QStringLiteral("业绩额")).withSum(QStringLiteral("0")).withWidth(80)};
}

// Tiers that overlap are answered by the higher minimum; the manager is told which schemes hold
// them, so that he can mend the settings.
QString summaryStatement(const QueryStepInput &input)
{
    const QString overlapping = BusinessCommissionStatements::overlappingSchemes(*input.context.connection);
    if (!overlapping.isEmpty())
        ShowMsg(QStringLiteral("提成方案(%1)的分级规则有重叠的业绩额范围，重叠部分按业绩额下限较高的一级计算。").arg(overlapping));
    return BusinessCommissionStatements::summary(scopeOf(input.values));
}

} // namespace

controls::QueryWindowDescription TfrmYeWuTiCheng::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("业务提成");
    d.filters << QueryFilter::fixedList(schemeFilter(), QStringLiteral("提成方案:"), {{QStringLiteral("<全部方案>"), QString()}},
                                        QStringLiteral("Select TYWFA_Name, TYWFA_ID From TC_YeWuFangAn"))
              << QueryFilter::dateRange(dateFilter(), QStringLiteral("开始日期:"), QStringLiteral("结束日期:"),
                                        QueryFilter::businessDatePlus(-1), QueryFilter::businessDatePlus(-1));
    d.exportCaption.clear();

    QuerySection summary = QuerySection::grid(summarySection(), QStringLiteral("业务汇总"), summaryStatement,
                                              controls::QueryColumns::fromDeclared(summaryColumns()));
    summary.groupFields = {QStringLiteral("GuiShuTitle")};
    summary.groupCaptions = {QString()};
    summary.emptyText = QStringLiteral("无汇总数据");
    summary.groupClicked = [](controls::QueryWindow &window, int level, int row) {
        static_cast<TfrmYeWuTiCheng &>(window).LoadClerkDetail(level, row);
    };

    QuerySection detail = QuerySection::grid(
        detailSection(), QStringLiteral("业务明细"),
        [](const QueryStepInput &input) {
            return BusinessCommissionStatements::clerkDetail(scopeOf(input.values),
                                                             input.row->fieldByName(QStringLiteral("DingFangRenID")).asString());
        },
        controls::QueryColumns::fromDeclared(detailColumns()));
    detail.groupFields = {QStringLiteral("MRC_ReserverClerk")};
    detail.groupCaptions = {QString()};
    detail.emptyText = QStringLiteral("无明细数据");
    detail.runsOn = 0; // run by a press on a clerk only
    d.sections = {summary, detail};
    return d;
}

TfrmYeWuTiCheng::TfrmYeWuTiCheng(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    resize(1180, 740);
}

void TfrmYeWuTiCheng::LoadClerkDetail(int level, int row)
{
    controls::QuerySectionView *summary = section(summarySection());
    controls::QuerySectionView *detail = section(detailSection());
    db::Dataset &rows = summary->dataset();
    if (level <= 0 || row < 0 || !rows.isActive() || row >= rows.recordCount()) {
        detail->clear(); // a group row (or the sums): no clerk
        return;
    }
    rows.setCurrentIndex(row);
    const QString clerk = rows.fieldByName(QStringLiteral("DingFangRenID")).asString();
    if (clerk == QStringLiteral("-1")) {
        detail->clear(); // the walk-in guests have no clerk's bills
        return;
    }
    detail->run(QueryStepInput{queriedValues(), context(), &rows}); // the range the summary was read for
}
