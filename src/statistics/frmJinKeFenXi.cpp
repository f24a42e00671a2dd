#include "statistics/frmJinKeFenXi.h"

#include "bills/PayWayColumns.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"

#include "statistics/GuestFlowStatements.h"
#include "statistics/WeekComparison.h"
#include "statistics/WeekSections.h"

#include <QLineEdit>

using controls::QueryChart;
using controls::QueryFilter;
using controls::QuerySection;
using controls::QueryStepInput;

namespace {

const QString Week = QStringLiteral("week");

struct DayPartFilter
{
    QString filter;
    QString name;
    int begin;
    int end;
};

const QList<DayPartFilter> &dayPartFilters()
{
    static const QList<DayPartFilter> parts = {
        {QStringLiteral("early"), QStringLiteral("早场"), 8, 22},
        {QStringLiteral("middle"), QStringLiteral("中场"), 22, 0},
        {QStringLiteral("late"), QStringLiteral("晚场"), 0, 8},
    };
    return parts;
}

// The three day parts as the boxes stand. An end hour 0 stands for midnight (24); a part whose
// end is not after its begin is refused rather than shown empty.
QList<GuestFlowStatements::DayPart> dayParts(const controls::QueryFilterValues &values)
{
    QList<GuestFlowStatements::DayPart> parts;
    for (const DayPartFilter &f : dayPartFilters()) {
        const controls::FilterValue hours = values.value(f.filter);
        GuestFlowStatements::DayPart part{f.name, int(hours.low), int(hours.high)};
        if (part.end == 0)
            part.end = 24;
        if (part.end <= part.begin)
            throw controls::QueryInputError(
                QStringLiteral("%1的结束时间必须晚于开始时间，请检查\"%1:\"和\"至\"。").arg(f.name));
        parts << part;
    }
    return parts;
}

// The statement of weekday `day` (0 Monday … 6 Sunday) of the chosen week.
QString weekdayComparison(const QueryStepInput &input, int day)
{
    const QList<GuestFlowStatements::DayPart> parts = dayParts(input.values);
    const QDate monday = ComparedWeeks::containing(input.values.begin(Week)).monday;
    const QList<PayWay> ways = ReadPayWays(input.context.connection, GuestFlowStatements::nonRevenueWays());
    return GuestFlowStatements::comparison(parts, monday.addDays(day), monday.addDays(day - 7), ways);
}

QList<QuerySection> weekdayTab(int day, const QString &caption)
{
    QuerySection grid = QuerySection::grid(QStringLiteral("grdDataWeek%1").arg(day + 1), caption,
                                           [day](const QueryStepInput &input) { return weekdayComparison(input, day); },
                                           controls::QueryColumns::fromAliases(controls::BandRules::LastBand,
                                                                               [](const QString &) { return 70; }));
    grid.emptyText = QStringLiteral("无消费记录");
    grid.place = QuerySection::Place::Tab;
    grid.tabPage = caption;

    // One pie per column of the grid, drawing the grid's rows: this week's in the first row, last
    // week's in the second.
    QuerySection pies = QuerySection::chartSet(
        QStringLiteral("boxPieWeek%1").arg(day + 1), {}, {},
        QuerySection::chartPerSeries(QueryChart{QueryChart::Kind::Pie, {}, QStringLiteral("N_场次_N"), {}, {}, true, 0},
                                     [](const QStringList &fields) { return fields.filter(QStringLiteral("_Y")); },
                                     weekSeriesTitle));
    pies.chartOf = grid.name;
    pies.chartRowOf = [](int, const QueryChart &chart) { return chart.title.startsWith(QStringLiteral("上周")) ? 1 : 0; };
    pies.place = QuerySection::Place::Tab;
    pies.tabPage = caption;
    return {grid, pies};
}

} // namespace

controls::QueryWindowDescription TfrmJinKeFenXi::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("进客分析");
    d.filters << QueryFilter::date(Week, QStringLiteral("日期(代表本周):"), QueryFilter::businessDatePlus(-1));
    for (const DayPartFilter &part : dayPartFilters())
        d.filters << QueryFilter::numberRange(part.filter, part.name + u':', QStringLiteral("至"), 0, 23, 0, part.begin, part.end);
    d.exportCaption.clear();
    d.closeCaption = QStringLiteral("返回");

    QuerySection weeks = WeekSections::weekLabels(Week);
    // Day parts that cannot be read stop the query before anything shows.
    weeks.statement = [labels = weeks.statement](const QueryStepInput &input) {
        dayParts(input.values);
        return labels(input);
    };
    d.sections << weeks;
    const QStringList days = {QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"), QStringLiteral("星期四"),
                              QStringLiteral("星期五"), QStringLiteral("星期六"), QStringLiteral("星期日")};
    for (int day = 0; day < days.size(); ++day)
        d.sections << weekdayTab(day, days[day]);
    return d;
}

TfrmJinKeFenXi::TfrmJinKeFenXi(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    // The week labels take a line; on each tab the three rows of the grid leave the rest of the
    // page to the two rows of pies.
    if (controls::QuerySectionView *weeks = section(QStringLiteral("weeks"))) {
        for (const QString &name : {QStringLiteral("lblBenZhou"), QStringLiteral("lblShangZhou")})
            weeks->label(name)->setMaximumWidth(260);
        weeks->setMaximumHeight(weeks->sizeHint().height());
    }
    for (int day = 1; day <= 7; ++day) {
        if (controls::QuerySectionView *grid = section(QStringLiteral("grdDataWeek%1").arg(day)))
            grid->setMaximumHeight(180);
    }
}
