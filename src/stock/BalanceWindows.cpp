#include "stock/BalanceWindows.h"

#include "controls/QueryFilterBar.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/DbError.h"
#include "stock/GoodsFilters.h"
#include "stock/StockBalance.h"
#include "stock/StockLists.h"

#include <QCheckBox>

using controls::GridColumn;
using controls::QueryAction;
using controls::QueryFilter;
using controls::QueryFilterValues;
using controls::QueryInputError;
using controls::QueryWindow;
using controls::QueryWindowDescription;
using stock::GoodsFilters;

namespace {

const QString EndDate = QStringLiteral("endDate");
const QString Place = QStringLiteral("place");
const QString ShowZero = QStringLiteral("showZero");

QString closeDate()
{
    return Sysset ? Sysset->StockCloseDate.trimmed() : QString();
}

// The end date's text; an empty box stands for the business date.
QString endDateOf(const QueryFilterValues &v, const controls::QueryContext &context)
{
    const QString end = stock::StockLists::dateText(v, EndDate, true, QStringLiteral("截止日期"));
    return end.isEmpty() ? context.businessDate : end;
}

// "&R.重置": the end date back to the business date, the goods filters emptied.
QueryAction balanceResetAction(bool withZeroBox)
{
    QueryAction reset;
    reset.caption = QStringLiteral("&R.重置");
    reset.needsRow = false;
    reset.run = [withZeroBox](QueryWindow &w) {
        const QDate business = QDate::fromString(w.businessDate(), QStringLiteral("yyyy-MM-dd"));
        w.filterBar()->setDates(EndDate, business, business);
        for (const QString &name : {GoodsFilters::Goods, GoodsFilters::Mnemonic, GoodsFilters::Category})
            w.filterBar()->setText(name, QString());
        if (withZeroBox && w.filterBar()->checkBox(ShowZero))
            w.filterBar()->checkBox(ShowZero)->setChecked(false);
    };
    return reset;
}

GridColumn summed(const QString &field, const QString &caption, int width = 0)
{
    GridColumn c(field, caption, QStringLiteral("0.00"));
    c.withSum(QStringLiteral("0.00"));
    if (width > 0)
        c.withWidth(width);
    return c;
}

void printParts(QueryWindowDescription &d)
{
    d.exportCaption.clear();
    d.printCaption = QStringLiteral("&P.打印");
    d.printMenu = true;
    d.quietFailures = false;
    d.quietListFailures = false;
}

} // namespace

QueryWindowDescription TfrmFenCangChaXun::describe()
{
    const GoodsFilters goods(GoodsFilters::OnCancel::Clear, GoodsFilters::GoodsBox::Standard, QStringLiteral("货品助查码:"));
    QueryWindowDescription d;
    d.title = QStringLiteral("分仓查询");
    d.filters << QueryFilter::date(EndDate, QStringLiteral("截止日期:"), QueryFilter::businessDatePlus(0))
              << stock::StockLists::locations(Place, QStringLiteral("仓库:")) << goods.filters()
              << QueryFilter::check(ShowZero, QStringLiteral("显示零库存"));
    d.statement = [goods](const QueryFilterValues &v, const controls::QueryContext &context) {
        const std::optional<stock::StockLocation> place = stock::StockLists::chosenLocation(v, Place);
        if (!place)
            throw QueryInputError(QStringLiteral("请选择查询的仓库!"));
        return stock::StockBalance::balanceStatement(*place, endDateOf(v, context), closeDate(), goods.conditions(v));
    };
    d.rowFilter = [](const db::Dataset &row, const QueryFilterValues &v) {
        return v.index(ShowZero) == 1 || row.fieldByName(QStringLiteral("ShuLiang")).asFloat() != 0;
    };
    d.columns = controls::QueryColumns::fromDeclared(
        {GridColumn(QStringLiteral("HP_No"), QStringLiteral("货品编号"), QStringLiteral("00000")),
         GridColumn(QStringLiteral("HPLB_Name"), QStringLiteral("分类")), GridColumn(QStringLiteral("HP_Name"), QStringLiteral("品    名")),
         GridColumn(QStringLiteral("HP_TiaoXingMa"), QStringLiteral("条形码")), GridColumn(QStringLiteral("HP_GuiGe"), QStringLiteral("规格")),
         GridColumn(QStringLiteral("HP_DanWei"), QStringLiteral("单位")),
         GridColumn(QStringLiteral("DanJia"), QStringLiteral("单价"), QStringLiteral("0.0000")),
         summed(QStringLiteral("ShuLiang"), QStringLiteral("数量")), summed(QStringLiteral("JinE"), QStringLiteral("金额"))});
    printParts(d);
    d.actions << balanceResetAction(true);
    return d;
}

QList<stock::OverviewPlace> TfrmKuCunYiLanChaXun::readPlaces()
{
    QList<stock::OverviewPlace> places;
    if (!Sysset)
        return places;
    try {
        stock::StockOverview::readPlaces(Sysset->acOkSys, places);
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error); // the window opens with the columns of the places read so far
    }
    return places;
}

QueryWindowDescription TfrmKuCunYiLanChaXun::describe(const QList<stock::OverviewPlace> &places)
{
    const GoodsFilters goods(GoodsFilters::OnCancel::Keep);
    QueryWindowDescription d;
    d.title = QStringLiteral("存货一览查询");
    d.filters << QueryFilter::date(EndDate, QStringLiteral("截止日期:"), QueryFilter::businessDatePlus(0)) << goods.filters();
    d.statement = [goods, places](const QueryFilterValues &v, const controls::QueryContext &context) {
        return stock::StockOverview::statement(places, endDateOf(v, context), closeDate(), goods.conditions(v));
    };
    QList<GridColumn> columns{GridColumn(QStringLiteral("HP_No"), QStringLiteral("货号"), QStringLiteral("00000")),
                              GridColumn(QStringLiteral("HPLB_Name"), QStringLiteral("分类")),
                              GridColumn(QStringLiteral("HP_Name"), QStringLiteral("品    名")),
                              GridColumn(QStringLiteral("HP_GuiGe"), QStringLiteral("规格")),
                              GridColumn(QStringLiteral("HP_DanWei"), QStringLiteral("单位"))};
    for (int n = 0; n < places.size(); ++n)
        columns << summed(QStringLiteral("ShuLiang%1").arg(n), places[n].name + QStringLiteral("|数量"), 60)
                << summed(QStringLiteral("JinE%1").arg(n), places[n].name + QStringLiteral("|金额"), 68);
    columns << summed(QStringLiteral("ShuLiang"), QStringLiteral("全部|数量"), 60) << summed(QStringLiteral("JinE"), QStringLiteral("全部|金额"), 68);
    d.columns = controls::QueryColumns::fromDeclared(columns);
    d.columns.frozenColumns = 3;
    d.columns.titlesAsWritten = true;
    printParts(d);
    d.actions << balanceResetAction(false);
    return d;
}
