#include "statistics/ReserveRankingWindow.h"

#include "billviewer/BillViewerOpener.h"
#include "controls/FilterKeys.h"
#include "controls/QuerySectionView.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "statistics/BillListColumns.h"
#include "statistics/ReserveRankingStatements.h"

using controls::FilterChoice;
using controls::GridColumn;
using controls::QueryFilter;
using controls::QuerySection;

namespace {

using filter_keys::Dates;
using filter_keys::Department;
const QString Rooms = QStringLiteral("rooms");
const QString ChartValue = QStringLiteral("chartValue");
const QString ShowCount = QStringLiteral("showCount");
const QString Bills = QStringLiteral("bills");

// The chart draws a copy of the chosen figure under an alias whose caption part titles the
// series ("订房数量" or "消费金额"); the grid's declared columns leave it out.
const QString ChartPrefix = QStringLiteral("图表_");
const QString CountCode = QStringLiteral("count");

ReserveRankingStatements::RoomKind rankingRoomKind(const QString &code)
{
    if (code == QLatin1StringView("0"))
        return ReserveRankingStatements::RoomKind::Ktv;
    if (code == QLatin1StringView("1"))
        return ReserveRankingStatements::RoomKind::Bar;
    if (code == QLatin1StringView("2"))
        return ReserveRankingStatements::RoomKind::Volume;
    return ReserveRankingStatements::RoomKind::All;
}

QList<GridColumn> rankingColumns()
{
    return {GridColumn(QStringLiteral("ReserveClerk"), QStringLiteral("订房经理")).withWidth(90),
            GridColumn(QStringLiteral("ReserveCount"), QStringLiteral("订")).withWidth(50).withSum(QStringLiteral("0")),
            GridColumn(QStringLiteral("ArriveCount"), QStringLiteral("到")).withWidth(50).withSum(QStringLiteral("0")),
            GridColumn(QStringLiteral("SumMoney"), QStringLiteral("消费额"), QStringLiteral("0.00")).withWidth(80).withSum(QStringLiteral("0"))};
}

QString rankingStatement(bool history, const controls::QueryFilterValues &values)
{
    ReserveRankingStatements::RankingScope scope;
    scope.history = history;
    scope.begin = values.begin(Dates);
    scope.end = values.end(Dates);
    scope.rooms = rankingRoomKind(values.code(Rooms));
    scope.reserveRights = Sysset ? Sysset->QueryReserveRights : 0;
    scope.department = values.code(Department);
    const bool byCount = values.code(ChartValue) == CountCode;
    return ReserveRankingStatements::ranking(scope, ChartPrefix + (byCount ? QStringLiteral("订房数量_N") : QStringLiteral("消费金额_N")),
                                             byCount);
}

// The bills of the ranking row the list follows, with a column for each way that took money.
QString billStatement(bool history, const controls::QueryStepInput &input)
{
    ReserveRankingStatements::BillScope scope;
    scope.history = history;
    scope.begin = input.values.begin(Dates);
    scope.end = input.values.end(Dates);
    scope.businessDate = input.context.businessDate;
    scope.rooms = rankingRoomKind(input.values.code(Rooms));
    scope.clerkNo = input.row->fieldByName(QStringLiteral("MT_ReserveClerkNo")).asString();
    scope.clerkName = input.row->fieldByName(QStringLiteral("MT_ReserveClerk")).asString();
    const QList<PayWay> ways = WaysWithTakings(
        *input.context.connection, ReadPayWays(input.context.connection, QStringLiteral("Select PW_No,PW_Name From PayWay Order By PW_No")),
        [&scope](const PayWay &way) { return ReserveRankingStatements::wayTotal(scope, way); });
    return ReserveRankingStatements::billList(scope, ways);
}

} // namespace

controls::QueryWindowDescription ReserveRankingWindow::describe(bool history)
{
    controls::QueryWindowDescription d;
    d.title = history ? QStringLiteral("订房业绩查询") : QStringLiteral("订房排行");
    if (history) {
        d.filters << QueryFilter::dateRange(Dates, QStringLiteral("开始日期:"), QStringLiteral("结束日期:"),
                                            QueryFilter::businessDatePlus(-1), QueryFilter::businessDatePlus(-1))
                  << QueryFilter::departmentList(Department, QStringLiteral("部门:"), QStringLiteral("<全部>")).runningQueryOnChange();
    }
    d.filters << QueryFilter::radio(Rooms, QString(),
                                    {{QStringLiteral("全场"), QString()},
                                     {QStringLiteral("KTV"), QStringLiteral("0")},
                                     {QStringLiteral("酒吧"), QStringLiteral("1")},
                                     {QStringLiteral("量贩"), QStringLiteral("2")}})
              << QueryFilter::radio(ChartValue, QString(),
                                    {{QStringLiteral("订房数量"), CountCode}, {QStringLiteral("消费金额"), QStringLiteral("money")}}, 1)
                     .runningQueryOnChange()
              << QueryFilter::number(ShowCount, QStringLiteral("显示数量"), 0, 999, 10);
    d.statement = [history](const controls::QueryFilterValues &values, const controls::QueryContext &) {
        return rankingStatement(history, values);
    };
    d.columns = controls::QueryColumns::fromDeclared(rankingColumns());
    d.gridTitle = QStringLiteral("订房排行");
    d.emptyText = QStringLiteral("无赠送数据");
    d.keyField = QStringLiteral("MT_ReserveClerkNo");
    d.queryOnOpen = true;
    // The current day has no query button: the ranking runs at open and on the chart's choice.
    d.queryCaption = history ? QStringLiteral("Q.查询") : QString();
    d.exportCaption.clear();

    controls::QueryChart chart;
    chart.kind = controls::QueryChart::Kind::Bar;
    chart.title = QStringLiteral("员工订房");
    chart.labelField = QStringLiteral("ReserveClerk"); // the name as the grid shows it, namesakes apart
    chart.valueFieldsOf = [](const QStringList &fields) {
        QStringList drawn;
        for (const QString &field : fields) {
            if (field.startsWith(ChartPrefix))
                drawn << field;
        }
        return drawn;
    };
    chart.pointLabels = true; // close amounts told apart by their values
    chart.pointsPerPageFilter = ShowCount; // every clerk on one page until the count is changed
    QuerySection bars = QuerySection::chartSection(QStringLiteral("chart"), {}, chart);
    bars.chartOf = QuerySection::windowGrid();
    bars.place = QuerySection::Place::Above;

    QuerySection bills = QuerySection::grid(
        Bills, QStringLiteral("预订房台"),
        [history](const controls::QueryStepInput &input) { return billStatement(history, input); },
        controls::QueryColumns::fromAliases(controls::BandRules::LastBand, BillListColumns::columnWidth));
    bills.follows = QuerySection::windowGrid();
    bills.doubleClick.right = 62;
    bills.doubleClick.run = [history](controls::QueryWindow &window) {
        db::Dataset &rows = window.section(Bills)->dataset();
        openBillViewer(&window, rows.fieldByName(QStringLiteral("MT_ID")).asString(), history);
    };
    d.sections = {bars, bills};
    d.keepRowsOnFailures(); // a failed query leaves the lists as they were
    return d;
}

ReserveRankingWindow::ReserveRankingWindow(bool history, QWidget *parent)
    : QueryWindow(describe(history), parent)
{
    resize(1240, 760); // chart, ranking and bill list one above another
}
