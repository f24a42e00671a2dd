#include "stock/frmBaTaiJinXiaoCun.h"

#include "stock/BarStockStatements.h"
#include "stock/GoodsFilters.h"
#include "stock/StockLists.h"
#include "controls/QueryFilterBar.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"

using controls::GridColumn;
using controls::QueryFilter;

namespace {

constexpr int CurrentDay = 0; // "营业当日"

// The output points of the venue, with or without stock: the Or-lists of "(全部出品点)". None
// when the list cannot be read (OpenQuerySafe), and the query then does nothing more.
std::optional<QStringList> everyOutputPoint(db::Connection *connection)
{
    db::Dataset points(connection);
    points.setSql(QStringLiteral("Select * from PrintFoodSet "));
    if (!OpenQuerySafe(points))
        return std::nullopt;
    QStringList codes;
    for (points.first(); !points.eof(); points.next())
        codes << points.fieldByName(QStringLiteral("PFS_No")).asString();
    return codes;
}

GridColumn count(const QString &field, const QString &caption, const QString &format = QStringLiteral("0"))
{
    return GridColumn(field, caption, format).withWidth(64).withSum(format);
}

const QStringList shownQuantities = {
    QStringLiteral("QC_ShuLiang"),  QStringLiteral("QCG_ShuLiang"), QStringLiteral("DB_ShuLiang"),
    QStringLiteral("ZB_ShuLiang"),  QStringLiteral("CG_ShuLiang"),  QStringLiteral("XS_ShuLiang"),
    QStringLiteral("DH_ShuLiang"),  QStringLiteral("TCP_ShuLiang"), QStringLiteral("LS_ShuLiang"),
    QStringLiteral("JLZ_ShuLiang"), QStringLiteral("BY_ShuLiang"),  QStringLiteral("BS_ShuLiang"),
    QStringLiteral("QM_ShuLiang")};

} // namespace

controls::QueryWindowDescription TfrmBaTaiJinXiaoCun::describe()
{
    const auto goods = std::make_shared<stock::GoodsFilters>(stock::GoodsFilters::OnCancel::Keep,
                                                              stock::GoodsFilters::GoodsBox::PickedName);
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("吧台进销存");
    d.filters << stock::StockLists::barOutlets(outletFilter(), QStringLiteral("出品点:")) << goods->filters()
              << QueryFilter::radio(modeFilter(), QStringLiteral("查询方式"),
                                    {{QStringLiteral("营业当日"), QStringLiteral("0")}, {QStringLiteral("历史查询"), QStringLiteral("1")}})
              << QueryFilter::dateRange(datesFilter(), QStringLiteral("从:"), QStringLiteral("到:"),
                                        QueryFilter::businessDatePlus(-1), QueryFilter::businessDatePlus(-1));
    d.statement = [goods](const controls::QueryFilterValues &values, const controls::QueryContext &context) -> QString {
        if (values.index(outletFilter()) < 0)
            throw controls::QueryInputError(QStringLiteral("请选择仓库或出品点!"));
        stock::BarReportPeriod period;
        period.currentDay = values.index(modeFilter()) == CurrentDay;
        if (period.currentDay) {
            period.begin = period.end = context.businessDate;
        } else {
            period.begin = stock::StockLists::dateText(values, datesFilter(), false, QStringLiteral("从:"));
            if (period.begin.isEmpty())
                throw controls::QueryInputError(QStringLiteral("请输入起始日期!"));
            period.end = stock::StockLists::dateText(values, datesFilter(), true, QStringLiteral("到:"));
            if (period.end.isEmpty())
                throw controls::QueryInputError(QStringLiteral("请输入截止日期!"));
        }
        const QString conditions = goods->conditions(values);
        const QString outlet = values.code(outletFilter());
        std::optional<stock::StockLocation> outlets;
        if (values.index(outletFilter()) == 0) {
            const std::optional<QStringList> points = everyOutputPoint(context.connection);
            if (!points)
                return QStringLiteral("Select Top 0 HP_No From CK_HuoPin"); // the list could not be read: nothing shown
            outlets = stock::StockLocation::listedOutlets(*points);
        } else {
            outlets = stock::StockLocation::outlet(outlet);
        }
        return stock::barPurchaseSalesStockSql(*outlets, period, Sysset ? Sysset->StockCloseDate : QString(), conditions);
    };
    d.columns = controls::QueryColumns::fromDeclared({
        GridColumn(QStringLiteral("HP_No"), QStringLiteral("货号"), QStringLiteral("00000")).withWidth(60),
        GridColumn(QStringLiteral("HP_Name"), QStringLiteral("品    名")).withWidth(140),
        GridColumn(QStringLiteral("HP_TiaoXingMa"), QStringLiteral("条形码")).withWidth(100),
        GridColumn(QStringLiteral("HP_GuiGe"), QStringLiteral("规格")).withWidth(70),
        GridColumn(QStringLiteral("HP_DanWei"), QStringLiteral("单位")).withWidth(50),
        count(QStringLiteral("QC_ShuLiang"), QStringLiteral("期初|数量")),
        count(QStringLiteral("DB_ShuLiang"), QStringLiteral("入库|调拨")),
        count(QStringLiteral("ZB_ShuLiang"), QStringLiteral("入库|直拨")),
        count(QStringLiteral("CG_ShuLiang"), QStringLiteral("入库|充公"), {}),
        count(QStringLiteral("RK_ShuLiang"), QStringLiteral("入库|合计"), {}),
        count(QStringLiteral("XS_ShuLiang"), QStringLiteral("本期出库|销售")),
        count(QStringLiteral("TCP_ShuLiang"), QStringLiteral("本期出库|套餐配")),
        count(QStringLiteral("LS_ShuLiang"), QStringLiteral("本期出库|例送")),
        count(QStringLiteral("JLZ_ShuLiang"), QStringLiteral("本期出库|经理赠")),
        count(QStringLiteral("DH_ShuLiang"), QStringLiteral("本期出库|兑存酒"), {}),
        count(QStringLiteral("CK_ShuLiang"), QStringLiteral("本期出库|合计"), {}),
        count(QStringLiteral("BY_ShuLiang"), QStringLiteral("本期损益|报盈")),
        count(QStringLiteral("BS_ShuLiang"), QStringLiteral("本期损益|报损")),
        count(QStringLiteral("QM_ShuLiang"), QStringLiteral("期末|数量")),
    });
    d.columns.frozenColumns = 5;
    // Items with neither stock nor movement are hidden.
    d.rowFilter = [](const db::Dataset &row, const controls::QueryFilterValues &) {
        for (const QString &field : shownQuantities) {
            if (row.fieldByName(field).asFloat() != 0)
                return true;
        }
        return false;
    };
    d.exportCaption.clear();
    d.printCaption = QStringLiteral("&P.打印");
    d.printMenu = true;

    controls::QueryAction reset;
    reset.caption = QStringLiteral("&R.重置");
    reset.needsRow = false;
    reset.run = [](controls::QueryWindow &window) {
        controls::QueryFilterBar *bar = window.filterBar();
        const QDate yesterday = QDate::fromString(window.context().businessDate, QStringLiteral("yyyy-MM-dd")).addDays(-1);
        bar->setDates(datesFilter(), yesterday, yesterday);
        for (const QString &name : {stock::GoodsFilters::Goods, stock::GoodsFilters::Category})
            bar->setText(name, QString());
    };
    d.actions << reset;
    return d;
}

TfrmBaTaiJinXiaoCun::TfrmBaTaiJinXiaoCun(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    setObjectName(QStringLiteral("frmBaTaiJinXiaoCun"));
    resize(1200, 680);
}
