#include "statistics/frmQueryProfitsAnalyze.h"

#include "controls/QuerySectionView.h"
#include "core/DateUtils.h"
#include "db/Dataset.h"
#include "statistics/ProfitStatements.h"

#include <QColor>

using controls::GridColumn;
using controls::QueryChart;
using controls::QueryFilter;
using controls::QuerySection;

const QString TfrmQueryProfitsAnalyze::Dates = QStringLiteral("dates");
const QString TfrmQueryProfitsAnalyze::Profits = QStringLiteral("profits");
const QString TfrmQueryProfitsAnalyze::DayBars = QStringLiteral("dayBars");
const QString TfrmQueryProfitsAnalyze::CostPie = QStringLiteral("costPie");

namespace {

QList<GridColumn> dayColumns()
{
    return {GridColumn(QStringLiteral("MT_Date"), QStringLiteral("日期"), QStringLiteral("yyyy-MM-dd")),
            GridColumn(QStringLiteral("SumOfFreeMoney"), QStringLiteral("赠送额")).withSum(QStringLiteral("0")),
            GridColumn(QStringLiteral("SumOfPayedMoney"), QStringLiteral("营业额")).withSum(QStringLiteral("0")),
            GridColumn(QStringLiteral("SumOfCost"), QStringLiteral("进货成本")).withSum(QStringLiteral("0")),
            GridColumn(QStringLiteral("MaoLi"), QStringLiteral("毛利")).withSum(QStringLiteral("0"))};
}

// The current day's four figures as one row for its bars (drawn whole).
QString dayFigures(const db::Dataset &day)
{
    const auto figure = [&day](const char *field) {
        return QString::number(day.fieldByName(QString::fromLatin1(field)).asFloat(), 'f', 4);
    };
    return QStringLiteral("Select %1 SumOfFreeMoney, %2 SumOfPayedMoney, %3 MaoLi, %4 SumOfCost")
        .arg(figure("SumOfFreeMoney"), figure("SumOfPayedMoney"), figure("MaoLi"), figure("SumOfCost"));
}

} // namespace

controls::QueryWindowDescription TfrmQueryProfitsAnalyze::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("营业利润分析");
    d.filters << QueryFilter::dateRange(Dates, QStringLiteral("开始日期:"), QStringLiteral("结束日期:"),
                                        [](const QDate &businessDate) { return FirstDayOfMonth(businessDate); },
                                        QueryFilter::businessDatePlus(0));
    d.statement = [](const controls::QueryFilterValues &values, const controls::QueryContext &context) {
        return statistics::ProfitStatements::days(statistics::ClosedDayRange::of(values, Dates),
                                                  QDate::fromString(context.businessDate, Qt::ISODate));
    };
    d.columns = controls::QueryColumns::fromDeclared(dayColumns());
    d.gridTitle = QStringLiteral("本日赠送汇总");
    d.emptyText = QStringLiteral("无数据");
    d.keyField = QStringLiteral("MT_Date");

    QuerySection profits = QuerySection::chartSection(
        Profits, {},
        QueryChart{QueryChart::Kind::Line, QStringLiteral("营业利润"), QStringLiteral("MT_Date"),
                   {QStringLiteral("SumOfPayedMoney"), QStringLiteral("MaoLi"), QStringLiteral("SumOfFreeMoney"), QStringLiteral("SumOfCost")},
                   {QStringLiteral("营业收入"), QStringLiteral("经营毛利"), QStringLiteral("赠送金额"), QStringLiteral("进货成本")},
                   /*pointLabels*/ false, /*pointsPerPage*/ 0});
    profits.chartOf = QuerySection::windowGrid();

    QuerySection bars = QuerySection::chartSection(
        DayBars, [](const controls::QueryStepInput &input) { return dayFigures(*input.row); },
        QueryChart{QueryChart::Kind::RowBars, QString(), QString(),
                   {QStringLiteral("SumOfFreeMoney"), QStringLiteral("SumOfPayedMoney"), QStringLiteral("MaoLi"), QStringLiteral("SumOfCost")},
                   {QStringLiteral("赠送额"), QStringLiteral("营业收入"), QStringLiteral("毛利"), QStringLiteral("进货成本")},
                   /*pointLabels*/ true, /*pointsPerPage*/ 0, {}, {Qt::yellow, Qt::red, Qt::green, Qt::blue}});
    bars.follows = QuerySection::windowGrid();
    bars.place = QuerySection::Place::Beside;

    QuerySection pie = QuerySection::chartSection(
        CostPie,
        [](const controls::QueryStepInput &input) {
            return statistics::ProfitStatements::costByCategory(input.row->fieldByName(QStringLiteral("MT_Date")).asDate());
        },
        QueryChart{QueryChart::Kind::Pie, QStringLiteral("消费分析"), QStringLiteral("HPLB_Name"), {QStringLiteral("SumOfCost")},
                   {QStringLiteral("消费金额")}, /*pointLabels*/ true, /*pointsPerPage*/ 0});
    pie.follows = QuerySection::windowGrid();
    pie.place = QuerySection::Place::Beside;

    d.sections = {profits, bars, pie};
    d.queryCaption = QStringLiteral("Q.查询");
    d.exportCaption.clear();
    return d;
}

TfrmQueryProfitsAnalyze::TfrmQueryProfitsAnalyze(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    // The day's bars and pie beside the grid need room for their captions and legends.
    resize(1240, 760);
    section(DayBars)->setMinimumWidth(300);
    section(CostPie)->setMinimumWidth(340);
}
