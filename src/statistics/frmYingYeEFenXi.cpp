#include "statistics/frmYingYeEFenXi.h"

#include "bills/PayWayColumns.h"
#include "statistics/WeekComparison.h"
#include "statistics/WeekFigures.h"
#include "statistics/WeekSections.h"

using controls::QueryColumns;
using controls::QuerySection;

TfrmYingYeEFenXi::TfrmYingYeEFenXi(QWidget *parent)
    : QueryWindow(describe(), parent)
{
}

QString TfrmYingYeEFenXi::statement(db::Connection *connection, const QDate &chosen)
{
    WeekComparison comparison(ComparedWeeks::containing(chosen));
    const WeekFigure revenue = WeekFigures::revenue();
    comparison.add(revenue);
    for (const WeekFigure &way : WeekFigures::payWays(WeekFigures::nonRevenueWays(connection), {revenue.caption}))
        comparison.add(way);
    return comparison.statement();
}

controls::QueryWindowDescription TfrmYingYeEFenXi::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("营业额分析");
    d.filters << WeekSections::dateFilter();
    d.statement = [](const controls::QueryFilterValues &values, const controls::QueryContext &context) {
        return statement(context.connection, values.begin(WeekSections::DateFilter));
    };
    d.columns = QueryColumns::fromAliases(controls::BandRules::LastBand, [](const QString &) { return 70; });
    d.emptyText = QStringLiteral("无消费记录");
    d.exportCaption.clear();
    d.closeCaption = QStringLiteral("返回");

    QuerySection lines = QuerySection::chartSection(QStringLiteral("chartYingYeE"), {}, WeekSections::revenueLines());
    lines.chartOf = QuerySection::windowGrid();
    QuerySection pies = WeekSections::pies();
    pies.place = QuerySection::Place::Beside;
    d.sections = {WeekSections::weekLabels(), lines, pies};
    return d;
}
