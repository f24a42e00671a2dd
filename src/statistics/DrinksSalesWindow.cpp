#include "statistics/DrinksSalesWindow.h"

#include "controls/FilterKeys.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "core/DateUtils.h"
#include "statistics/DrinksSalesStatements.h"

using controls::FilterChoice;
using controls::GridColumn;
using controls::QueryChart;
using controls::QueryFilter;
using controls::QuerySection;
using controls::QueryWindow;

namespace {

const QString FoodType = QStringLiteral("foodType");
using filter_keys::Dates;
const QString OrderTaker = QStringLiteral("orderTaker");
using filter_keys::Department;
const QString RoomKindFilter = QStringLiteral("roomKind");
const QString RankBy = QStringLiteral("rankBy");

const QString Sales = QStringLiteral("sales");
const QString Lines = QStringLiteral("lines");
const QString Pie = QStringLiteral("pie");
const QString RankingSection = QStringLiteral("ranking");

// Who may take orders: staff who serve rooms or the hall.
const QString OrderTakerRight = QStringLiteral("(C.C_Rights_Room=1 Or C.C_Rights_Hall=1)");

DrinksSalesStatements::RoomKind roomKindOf(const QString &code)
{
    if (code == QLatin1StringView("0"))
        return DrinksSalesStatements::RoomKind::Ktv;
    if (code == QLatin1StringView("1"))
        return DrinksSalesStatements::RoomKind::Bar;
    return DrinksSalesStatements::RoomKind::All;
}

// The filter of the charts: the room kind and, for the history, the dates.
DrinksSalesStatements::Filter chartFilter(bool history, const controls::QueryFilterValues &values)
{
    DrinksSalesStatements::Filter filter;
    filter.history = history;
    filter.begin = values.begin(Dates);
    filter.end = values.end(Dates);
    filter.roomKind = roomKindOf(values.code(RoomKindFilter));
    return filter;
}

// The list's filter: the charts' with the category and, for the history, the order taker and
// the department. A typed name nobody in the list has narrows nothing.
DrinksSalesStatements::Filter listFilter(bool history, const controls::QueryStepInput &input, const pickers::StaffChoice &orderTaker)
{
    DrinksSalesStatements::Filter filter = chartFilter(history, input.values);
    filter.foodType = input.values.code(FoodType);
    if (history) {
        filter.inputClerkNo = pickers::staffNumber(input.context.connection, input.values.text(OrderTaker), orderTaker,
                                                   OrderTakerRight);
        filter.departmentNo = input.values.code(Department).trimmed();
    }
    return filter;
}

// The history asks nothing while "开始日期:" is empty.
bool hasBeginDate(const controls::QueryFilterValues &values)
{
    return values.begin(Dates).isValid();
}

QList<GridColumn> salesColumns(bool history)
{
    GridColumn count(QStringLiteral("SaleCount"), QStringLiteral("数量"));
    if (history)
        count.withSum();
    return {GridColumn(QStringLiteral("F_FoodName"), QStringLiteral("消费项目")),
            GridColumn(QStringLiteral("F_Price"), QStringLiteral("单价")),
            count,
            GridColumn(QStringLiteral("F_Monad"), QStringLiteral("单位")),
            GridColumn(QStringLiteral("SaleMoney"), QStringLiteral("金额")).withSum(QStringLiteral("0"))};
}

QList<GridColumn> lineColumns(bool history)
{
    QList<GridColumn> columns;
    if (history)
        columns << GridColumn(QStringLiteral("MT_Date"), QStringLiteral("日期"));
    columns << GridColumn(QStringLiteral("R_No"), QStringLiteral("房台号")) << GridColumn(QStringLiteral("订房人"), QStringLiteral("订房人"))
            << GridColumn(QStringLiteral("F_FoodName"), QStringLiteral("消费项目")) << GridColumn(QStringLiteral("F_Price"), QStringLiteral("单价"))
            << GridColumn(QStringLiteral("SaleCount"), QStringLiteral("数量")).withSum(QStringLiteral("0"))
            << GridColumn(QStringLiteral("F_Monad"), QStringLiteral("单位"))
            << GridColumn(QStringLiteral("SaleMoney"), QStringLiteral("金 额")).withSum(QStringLiteral("0"));
    return columns;
}

DrinksSalesStatements::Ranking rankingOf(const controls::QueryFilterValues &values)
{
    return values.index(RankBy) == 1 ? DrinksSalesStatements::Ranking::ByMoney : DrinksSalesStatements::Ranking::ByCount;
}

void refreshCharts(QueryWindow &window)
{
    const controls::QueryStepInput input{window.filterValues(), window.context(), nullptr};
    controls::QuerySectionView *pie = window.section(Pie);
    controls::QuerySectionView *ranking = window.section(RankingSection);
    if (pie && ranking && pie->run(input))
        ranking->run(input);
}

void querySales(QueryWindow &window)
{
    window.runQuery();
}

} // namespace

controls::QueryWindowDescription DrinksSalesWindow::describe(bool history, std::shared_ptr<pickers::StaffChoice> orderTaker)
{
    controls::QueryWindowDescription d;
    d.title = history ? QStringLiteral("酒水消费查询") : QStringLiteral("当前酒水消费查询-按订房经理");
    // A category list that cannot be read stays empty without a word (and the lists after it
    // unfilled); each result says itself how it fails.
    d.quietFailures = true;
    d.exportCaption.clear(); // the lists are sections: there is no grid of the window's own to export
    d.filters << QueryFilter::fixedList(FoodType, QStringLiteral("酒水类别:"), {{QStringLiteral("全部类别"), QString()}},
                                        QStringLiteral("Select FT_Name,FT_No From FoodType"));
    if (history) {
        d.filters << QueryFilter::dateRange(
            Dates, QStringLiteral("开始日期:"), QStringLiteral("结束日期:"),
            [](const QDate &business) { return FirstDayOfMonth(business); }, QueryFilter::businessDatePlus(0));
        pickers::StaffLookup lookup;
        lookup.right = OrderTakerRight;
        lookup.pickerCondition = QStringLiteral(" And (c.C_Rights_Room=1 Or c.C_Rights_Hall=1) ");
        lookup.choice = orderTaker;
        d.filters << QueryFilter::lookupBox(OrderTaker, QStringLiteral("落单人:"), pickers::staffLookupSource(lookup));
        d.filters << QueryFilter::departmentList(Department, QStringLiteral("部门:"), QStringLiteral("<全部>"));
    }
    d.filters << QueryFilter::radio(RoomKindFilter, QString(),
                                    {{QStringLiteral("全场"), QString()},
                                     {QStringLiteral("KTV"), QStringLiteral("0")},
                                     {QStringLiteral("酒吧"), QStringLiteral("1")}});
    d.filters << QueryFilter::radio(RankBy, QString(),
                                    {{QStringLiteral("销售数量"), QStringLiteral("0")}, {QStringLiteral("消费金额"), QStringLiteral("1")}});

    QuerySection sales = QuerySection::grid(
        Sales, QStringLiteral("当日销售汇总"),
        [history, orderTaker](const controls::QueryStepInput &input) { return DrinksSalesStatements::sales(listFilter(history, input, *orderTaker)); },
        controls::QueryColumns::fromDeclared(salesColumns(history)));
    sales.emptyText = QStringLiteral("无销售数据");
    sales.failure = history ? QuerySection::Failure::Quiet : QuerySection::Failure::Direct;

    QuerySection lines = QuerySection::grid(
        Lines, QStringLiteral("酒水销售明细"),
        [history, orderTaker](const controls::QueryStepInput &input) {
            return DrinksSalesStatements::lines(listFilter(history, input, *orderTaker),
                                                input.row->fieldByName(QStringLiteral("FD_No")).asString(),
                                                input.row->fieldByName(QStringLiteral("F_Price")).value());
        },
        controls::QueryColumns::fromDeclared(lineColumns(history)));
    lines.follows = Sales;
    lines.emptyText = QStringLiteral("无赠送数据"); // the grid's text as the venue knows it
    lines.failure = QuerySection::Failure::Quiet;

    QuerySection pie = QuerySection::chartSection(
        Pie, [history](const controls::QueryStepInput &input) { return DrinksSalesStatements::reportGroups(chartFilter(history, input.values)); },
        {QueryChart::Kind::Pie, QStringLiteral("酒水分类汇总"), QStringLiteral("FT_ReportSumName"), {QStringLiteral("SumOfMoney")},
         {QStringLiteral("酒水分类汇总")}, /*pointLabels*/ true, 0});
    pie.failure = history ? QuerySection::Failure::Quiet : QuerySection::Failure::Direct;

    QueryChart rankingChart{QueryChart::Kind::Bar, QStringLiteral("酒水销售排行"), QStringLiteral("F_FoodName"), {}, {},
                            /*pointLabels*/ true, 0};
    if (history) {
        // The charts are read only when asked (at opening, by "销售数量"/"消费金额"), not by
        // "&Q.查询": each names the range it shows, which may not be the dates in the boxes.
        for (QueryChart *chart : {&pie.chart, &rankingChart}) {
            chart->titleOf = [title = chart->title](const controls::QueryFilterValues &values) {
                return title + u' ' + values.begin(Dates).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 至 ")
                       + values.end(Dates).toString(QStringLiteral("yyyy-MM-dd"));
            };
        }
    }
    // The one series is the measure ranked, under its title ("酒水销售排行--销售数量").
    rankingChart.valueFieldsOf = [](const QStringList &fields) { return fields.filter(QStringLiteral("酒水销售排行--")); };
    rankingChart.pageButtons = true; // "上页"/"下页" step the items the chart cannot label at once
    QuerySection ranking = QuerySection::chartSection(
        RankingSection,
        [history](const controls::QueryStepInput &input) {
            return DrinksSalesStatements::ranking(chartFilter(history, input.values), rankingOf(input.values));
        },
        rankingChart);
    ranking.failure = QuerySection::Failure::Quiet;

    // The charts run only through RefreshCharts; the list on "&Q.查询".
    for (QuerySection *chart : {&pie, &ranking})
        chart->runsOn = 0;
    // The pie beside the grids; the ranking's bars want the width under them.
    pie.place = QuerySection::Place::Beside;
    if (history) {
        for (QuerySection *section : {&sales, &pie, &ranking})
            section->runsWhen = hasBeginDate;
    }
    d.sections = {sales, lines, pie, ranking};
    d.openingSteps = {refreshCharts, querySales};

    d.filterTriggers << controls::FilterTrigger{RankBy, refreshCharts};
    if (history) {
        // "全场" waits for the next query; the other two kinds ask at once.
        d.filterTriggers << controls::FilterTrigger{RoomKindFilter, [](QueryWindow &window) {
                                                        if (window.filterValues().index(RoomKindFilter) != 0)
                                                            querySales(window);
                                                    }};
        d.filterTriggers << controls::FilterTrigger{OrderTaker, querySales} << controls::FilterTrigger{Department, querySales};
    }
    return d;
}

DrinksSalesWindow::DrinksSalesWindow(bool history, QWidget *parent)
    : QueryWindow(describe(history), parent)
{
    // Without categories the history window keeps no dates, so that it asks nothing.
    if (history && filterBar()->choices(FoodType).isEmpty())
        filterBar()->setDates(Dates, QDate(), QDate());
}

void DrinksSalesWindow::RefreshCharts()
{
    refreshCharts(*this);
}

void DrinksSalesWindow::QuerySales()
{
    querySales(*this);
}
