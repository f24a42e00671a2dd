#include "statistics/frmYingXiaoDingFang.h"

#include "controls/FilterKeys.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "statistics/CategoryPerformanceStatements.h"

using controls::QueryFilter;
using controls::QuerySection;

namespace {

using filter_keys::Dates;
const QString Categories = QStringLiteral("categories");

CategoryPerformanceStatements::Range performanceRangeOf(const controls::QueryStepInput &input)
{
    return {input.values.begin(Dates), input.values.end(Dates)};
}

// The total T of the range as read; the statements decide what a total of 0 or less gives.
double totalOf(db::Connection &connection, const CategoryPerformanceStatements::Range &range)
{
    db::Dataset query(&connection);
    query.open(CategoryPerformanceStatements::total(range));
    return query.isEmpty() ? 0 : query.fieldByName(QStringLiteral("sumTiChengE")).asFloat();
}

QString categoryStatement(const controls::QueryStepInput &input)
{
    const CategoryPerformanceStatements::Range range = performanceRangeOf(input);
    return CategoryPerformanceStatements::categories(range, totalOf(*input.context.connection, range));
}

// The categories are read again, in their order, for the parts of the person statement.
QString personStatement(const controls::QueryStepInput &input)
{
    const CategoryPerformanceStatements::Range range = performanceRangeOf(input);
    const double total = totalOf(*input.context.connection, range);
    db::Dataset query(input.context.connection);
    query.open(CategoryPerformanceStatements::categories(range, total));
    QList<CategoryPerformanceStatements::Category> categories;
    for (query.first(); !query.eof(); query.next())
        categories.append({query.fieldByName(QStringLiteral("N_部门分类_N")).asString(),
                           query.fieldByName(QStringLiteral("N_业绩额_Y")).asFloat()});
    return CategoryPerformanceStatements::persons(range, total, categories);
}

controls::QueryColumns bandedColumns()
{
    return controls::QueryColumns::fromAliases(controls::BandRules::LastBand, [](const QString &) { return 135; });
}

} // namespace

controls::QueryWindowDescription TfrmYingXiaoDingFang::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("营销订房");
    d.filters << QueryFilter::dateRange(Dates, QStringLiteral("开始日期:"), QStringLiteral("结束日期:"),
                                        QueryFilter::businessDatePlus(-1), QueryFilter::businessDatePlus(-1));
    d.exportCaption.clear();
    d.closeCaption = QStringLiteral("返回");

    QuerySection categories = QuerySection::grid(Categories, QStringLiteral("部门业绩(按照部门分类统计)"), categoryStatement,
                                                  bandedColumns());
    categories.emptyText = QStringLiteral("无消费记录");

    controls::QueryChart pie;
    pie.kind = controls::QueryChart::Kind::Pie;
    pie.title = QStringLiteral("部门业绩");
    pie.labelField = QStringLiteral("N_部门分类_N");
    pie.valueFields = {QStringLiteral("N_业绩额_Y")};
    pie.seriesTitles = {QStringLiteral("部门业绩")};
    pie.pointLabels = true; // each slice with its label and percent
    QuerySection chart = QuerySection::chartSection(QStringLiteral("chart"), {}, pie);
    chart.chartOf = Categories;
    chart.place = QuerySection::Place::Above;

    QuerySection persons = QuerySection::grid(QStringLiteral("persons"), QStringLiteral("营销业绩(按照个人统计)"), personStatement,
                                              bandedColumns());
    persons.emptyText = QStringLiteral("无消费记录");
    d.sections = {categories, chart, persons};
    d.keepRowsOnFailures(); // a failed query leaves the lists as they were
    return d;
}
