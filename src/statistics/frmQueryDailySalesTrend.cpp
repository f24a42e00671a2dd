#include "statistics/frmQueryDailySalesTrend.h"

#include "core/DateUtils.h"
#include "statistics/SalesTrendStatement.h"

using controls::QueryChart;
using controls::QueryFilter;
using controls::QuerySection;
using statistics::SalesTrendStatement;

const QString TfrmQueryDailySalesTrend::Dates = QStringLiteral("dates");
const QString TfrmQueryDailySalesTrend::RoomKind = QStringLiteral("roomKind");
const QString TfrmQueryDailySalesTrend::Period = QStringLiteral("period");
const QString TfrmQueryDailySalesTrend::ChartKind = QStringLiteral("chartKind");
const QString TfrmQueryDailySalesTrend::Trend = QStringLiteral("trend");

namespace {

SalesTrendStatement statementOf(const controls::QueryFilterValues &values)
{
    SalesTrendStatement s;
    s.range = statistics::ClosedDayRange::of(values, TfrmQueryDailySalesTrend::Dates);
    s.roomKind = SalesTrendStatement::RoomKind(qMax(0, values.index(TfrmQueryDailySalesTrend::RoomKind)));
    s.period = SalesTrendStatement::Period(qMax(0, values.index(TfrmQueryDailySalesTrend::Period)));
    return s;
}

} // namespace

controls::QueryWindowDescription TfrmQueryDailySalesTrend::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("营业走势分析");
    // The dates only say what the next query reads; the radios query at once.
    d.filters << QueryFilter::dateRange(Dates, QStringLiteral("开始日期:"), QStringLiteral("结束日期:"),
                                        [](const QDate &businessDate) { return FirstDayOfMonth(businessDate); },
                                        QueryFilter::businessDatePlus(0))
              << QueryFilter::radio(RoomKind, QString(),
                                    {{QStringLiteral("全场"), QString()},
                                     {QStringLiteral("KTV"), QStringLiteral("0")},
                                     {QStringLiteral("酒吧"), QStringLiteral("1")}})
                     .runningQueryOnChange()
              << QueryFilter::radio(Period, QString(),
                                    {{QStringLiteral("天统计"), QString()},
                                     {QStringLiteral("周统计"), QString()},
                                     {QStringLiteral("月统计"), QString()}})
                     .runningQueryOnChange()
              << QueryFilter::radio(ChartKind, QString(), {{QStringLiteral("柱形图"), QString()}, {QStringLiteral("曲线图"), QString()}})
                     .runningQueryOnChange();

    QueryChart chart{QueryChart::Kind::Bar, QStringLiteral("营业走势分析"), QStringLiteral("xValue"), {QStringLiteral("yValue")},
                     {QStringLiteral("总营业额")}, /*pointLabels*/ true, /*pointsPerPage*/ 0};
    chart.kindOf = [](const controls::QueryFilterValues &values) {
        return values.index(ChartKind) == 1 ? QueryChart::Kind::Line : QueryChart::Kind::Bar;
    };
    QuerySection trend = QuerySection::chartSection(
        Trend, [](const controls::QueryStepInput &input) { return statementOf(input.values).sql(); }, chart);
    trend.failure = QuerySection::Failure::Quiet;
    d.sections = {trend};
    d.queryCaption = QStringLiteral("Q.查询");
    d.exportCaption.clear();
    return d;
}

TfrmQueryDailySalesTrend::TfrmQueryDailySalesTrend(QWidget *parent)
    : QueryWindow(describe(), parent)
{
}
