#include "statistics/frmZongTiFenXi.h"

#include "bills/PayWayColumns.h"
#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "statistics/SpecialItemLists.h"
#include "statistics/WeekComparison.h"
#include "statistics/WeekFigures.h"
#include "statistics/WeekSections.h"

using controls::QueryColumns;
using controls::QuerySection;

namespace {

const QString HighEndDrinks = QStringLiteral("高端酒水销售额");
const QString AtmosphereProps = QStringLiteral("气氛道具销售额");

} // namespace

TfrmZongTiFenXi::TfrmZongTiFenXi(QWidget *parent)
    : QueryWindow(describe(), parent)
{
}

QString TfrmZongTiFenXi::statement(db::Connection *connection, const QDate &chosen)
{
    WeekComparison comparison(ComparedWeeks::containing(chosen));
    const QList<WeekFigure> fixedBefore = {WeekFigures::consumption(), WeekFigures::gifts(), WeekFigures::revenue()};
    const QList<WeekFigure> fixedAfter = {WeekFigures::specialSales(HighEndDrinks, 0), WeekFigures::specialSales(AtmosphereProps, 1),
                                          WeekFigures::stockOutCost(QStringLiteral("采购费用"), false),
                                          WeekFigures::stockOutCost(QStringLiteral("活动费用"), true)};
    QStringList taken;
    for (const WeekFigure &figure : fixedBefore + fixedAfter)
        taken << figure.caption;
    for (const WeekFigure &figure : fixedBefore)
        comparison.add(figure);
    for (const WeekFigure &way : WeekFigures::payWays(WeekFigures::nonRevenueWays(connection), taken))
        comparison.add(way);
    for (const WeekFigure &figure : fixedAfter)
        comparison.add(figure);
    return comparison.statement();
}

controls::QueryWindowDescription TfrmZongTiFenXi::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("总体分析");
    d.filters << WeekSections::dateFilter();
    d.statement = [](const controls::QueryFilterValues &values, const controls::QueryContext &context) {
        return statement(context.connection, values.begin(WeekSections::DateFilter));
    };
    d.columns = QueryColumns::fromAliases(controls::BandRules::LastBand, [](const QString &caption) {
        return caption == HighEndDrinks || caption == AtmosphereProps ? 100 : 60;
    });
    d.emptyText = QStringLiteral("无消费记录");
    d.exportCaption.clear();
    d.closeCaption = QStringLiteral("返回");

    controls::QueryChart lines = WeekSections::revenueLines();
    lines.seriesTicks = true;
    lines.tickRowOf = weekRowOf;
    QuerySection chart = QuerySection::chartSection(QStringLiteral("chartYingYeE"), {}, lines);
    chart.chartOf = QuerySection::windowGrid();
    d.sections = {WeekSections::weekLabels(), chart};

    // The goods list of the activity costs; the figures are not asked again when it closes.
    controls::QueryAction activityGoods;
    activityGoods.caption = QStringLiteral("活动物品设置");
    activityGoods.needsRow = false;
    activityGoods.dateBoxes = controls::QueryAction::DateBoxes::Unread; // a settings list, read without a date
    activityGoods.run = [](controls::QueryWindow &window) {
        WindowRequest request{QStringLiteral("TfrmSpecialCKHuoPinSet"), QStringLiteral("活动货品设置"), true, QStringLiteral("0")};
        WindowRegistry::showModal(request, &window);
    };
    d.actions = {activityGoods};

    d.openingSteps = {[](controls::QueryWindow &window) {
        // The sales of the two item lists are read too: their table must be there as well,
        // also when the drinks statistics that make it have never been opened.
        try {
            specials::ensureSpecialGoodsTable(*window.context().connection);
            specials::ensureSpecialFoodTable(*window.context().connection);
        } catch (const db::DbError &error) {
            ShowMsg(error.message(), MB_ICONWARNING); // as the application reports errors
        }
    }};
    return d;
}
