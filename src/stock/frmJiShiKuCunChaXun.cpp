#include "stock/frmJiShiKuCunChaXun.h"

#include "stock/BarStockStatements.h"
#include "stock/GoodsFilters.h"
#include "stock/StockLists.h"
#include "controls/QueryFilterBar.h"
#include "core/TSysset.h"

using controls::GridColumn;
using controls::QueryFilter;

namespace {

// Every output point, with or without stock of its own, by name.
controls::LookupSource outputPoints()
{
    controls::LookupSource source;
    source.sql = {QStringLiteral("Select PFS_No Code,PFS_Name ShowName,PFS_Name ShortCall From PrintFoodSet")};
    source.keyField = QStringLiteral("Code");
    source.showField = QStringLiteral("ShowName");
    source.inputField = QStringLiteral("ShortCall");
    source.columns = {TDBBtnEditColumn(QStringLiteral("ShowName"), 140)};
    return source;
}

GridColumn quantity(const QString &field, const QString &caption)
{
    return GridColumn(field, caption, QStringLiteral("0.00")).withWidth(96);
}

} // namespace

controls::QueryWindowDescription TfrmJiShiKuCunChaXun::describe()
{
    const auto goods = std::make_shared<stock::GoodsFilters>(stock::GoodsFilters::OnCancel::Keep);
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("吧台即时库存查询");
    d.filters << QueryFilter::lookupBox(outletFilter(), QStringLiteral("出品点:"), outputPoints()) << goods->filters();
    d.statement = [goods](const controls::QueryFilterValues &values, const controls::QueryContext &context) {
        const std::optional<QString> outlet = stock::StockLists::lookupKey(values, outletFilter(), QStringLiteral("出品点:"));
        if (!outlet)
            throw controls::QueryInputError(QStringLiteral("请选择仓库或出品点!"));
        return stock::barRealTimeStockSql(*outlet, context.businessDate, Sysset ? Sysset->StockCloseDate : QString(),
                                          goods->conditions(values));
    };
    // The titles stand as written, "|" included: the grid has no band row.
    d.columns = controls::QueryColumns::fromDeclared({
        GridColumn(QStringLiteral("HP_No"), QStringLiteral("货号"), QStringLiteral("00000")).withWidth(60),
        GridColumn(QStringLiteral("HP_Name"), QStringLiteral("品    名")).withWidth(150),
        GridColumn(QStringLiteral("HP_GuiGe"), QStringLiteral("规格")).withWidth(70),
        GridColumn(QStringLiteral("HP_DanWei"), QStringLiteral("单位")).withWidth(50),
        quantity(QStringLiteral("QC_ShuLiang"), QStringLiteral("昨日结存|数量")),
        quantity(QStringLiteral("RK_ShuLiang"), QStringLiteral("今日入库|数量")),
        quantity(QStringLiteral("CK_ShuLiang"), QStringLiteral("今日出库|数量")),
        quantity(QStringLiteral("SY_ShuLiang"), QStringLiteral("今日损益|数量")),
        quantity(QStringLiteral("QM_ShuLiang"), QStringLiteral("当前结存|数量")),
    });
    d.columns.frozenColumns = 5;
    d.columns.titlesAsWritten = true;
    d.exportCaption.clear();
    d.printCaption = QStringLiteral("&P.打印");
    d.printMenu = true;

    controls::QueryAction reset;
    reset.caption = QStringLiteral("&R.重置");
    reset.needsRow = false;
    reset.run = [](controls::QueryWindow &window) {
        controls::QueryFilterBar *bar = window.filterBar();
        for (const QString &name : {stock::GoodsFilters::Goods, stock::GoodsFilters::Mnemonic, stock::GoodsFilters::Category})
            bar->setText(name, QString());
    };
    d.actions << reset;
    return d;
}

TfrmJiShiKuCunChaXun::TfrmJiShiKuCunChaXun(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    setObjectName(QStringLiteral("frmJiShiKuCunChaXun"));
    resize(1000, 640);
}
