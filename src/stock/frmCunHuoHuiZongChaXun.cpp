#include "stock/frmCunHuoHuiZongChaXun.h"

#include "stock/GoodsFilters.h"
#include "stock/PeriodSummaryStatement.h"
#include "stock/StockLists.h"
#include "controls/GroupedGridExport.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "core/TSysset.h"
#include "db/Dataset.h"

using controls::GridColumn;
using controls::QueryFilter;

namespace {

GridColumn summed(const QString &field, const QString &caption, const QString &format)
{
    return GridColumn(field, caption, format).withWidth(70).withSum(format);
}

QList<GridColumn> summaryColumns()
{
    const QString whole = QStringLiteral("0");
    const QString oneDecimal = QStringLiteral("0.0");
    return {
        // Wide enough for the category's group row ("货品类别: 酒水"), which stands in this column.
        GridColumn(QStringLiteral("HP_No"), QStringLiteral("货品信息|货号"), QStringLiteral("00000")).withWidth(130),
        GridColumn(QStringLiteral("HP_Name"), QStringLiteral("货品信息|品名")).withWidth(140),
        GridColumn(QStringLiteral("HP_GuiGe"), QStringLiteral("货品信息|规格")).withWidth(70),
        GridColumn(QStringLiteral("HP_DanWei"), QStringLiteral("货品信息|单位")).withWidth(50),
        summed(QStringLiteral("QC_ShuLiang"), QStringLiteral("期初库存|数量"), whole),
        summed(QStringLiteral("QC_JinE"), QStringLiteral("期初库存|金额"), oneDecimal),
        summed(QStringLiteral("RK_R_ShuLiang"), QStringLiteral("本期入库|入库"), whole),
        summed(QStringLiteral("RK_T_ShuLiang"), QStringLiteral("本期入库|退库"), oneDecimal),
        summed(QStringLiteral("CG_ShuLiang"), QStringLiteral("本期入库|充公"), whole),
        summed(QStringLiteral("RK_JinE"), QStringLiteral("本期入库|金额"), oneDecimal),
        summed(QStringLiteral("CK_C_ShuLiang"), QStringLiteral("本期出库|出库"), whole),
        summed(QStringLiteral("CK_T_ShuLiang"), QStringLiteral("本期出库|退还"), oneDecimal),
        summed(QStringLiteral("CK_JinE"), QStringLiteral("本期出库|金额"), oneDecimal),
        summed(QStringLiteral("SY_ShuLiang"), QStringLiteral("本期损益|数量"), whole),
        summed(QStringLiteral("SY_JinE"), QStringLiteral("本期损益|金额"), oneDecimal),
        summed(QStringLiteral("QM_ShuLiang"), QStringLiteral("期末结存|数量"), whole),
        summed(QStringLiteral("QM_JinE"), QStringLiteral("期末结存|金额"), oneDecimal),
    };
}

// An item is listed while it has stock or moved.
const QStringList movementFields = {QStringLiteral("QC_ShuLiang"),   QStringLiteral("RK_R_ShuLiang"),
                                    QStringLiteral("RK_T_ShuLiang"), QStringLiteral("CK_C_ShuLiang"),
                                    QStringLiteral("CK_T_ShuLiang"), QStringLiteral("SY_ShuLiang"),
                                    QStringLiteral("QM_ShuLiang")};

} // namespace

controls::QueryWindowDescription TfrmCunHuoHuiZongChaXun::describe()
{
    const auto goods = std::make_shared<stock::GoodsFilters>(stock::GoodsFilters::OnCancel::Keep);
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("存货汇总");
    d.filters << QueryFilter::date(beginFilter(), QStringLiteral("起始日期:"), QueryFilter::businessDatePlus(0))
              << QueryFilter::date(endFilter(), QStringLiteral("截止日期:"), QueryFilter::businessDatePlus(0))
              << stock::StockLists::locations(locationFilter(), QStringLiteral("仓库/出品点:")) << goods->filters();

    controls::QuerySection summary = controls::QuerySection::grid(
        summarySection(), {},
        [goods](const controls::QueryStepInput &input) {
            const controls::QueryFilterValues &values = input.values;
            const std::optional<stock::StockLocation> location = stock::StockLists::chosenLocation(values, locationFilter());
            if (!location)
                throw controls::QueryInputError(QStringLiteral("请选择查询的仓库或出品点!"));
            const QString begin = stock::StockLists::dateText(values, beginFilter(), false, QStringLiteral("起始日期:"));
            if (begin.isEmpty())
                throw controls::QueryInputError(QStringLiteral("请输入起始日期!"));
            const QString end = stock::StockLists::dateText(values, endFilter(), false, QStringLiteral("截止日期:"));
            if (end.isEmpty())
                throw controls::QueryInputError(QStringLiteral("请输入截止日期!"));
            return stock::periodSummarySql(*location, begin, end, Sysset ? Sysset->StockCloseDate : QString(),
                                           goods->conditions(values));
        },
        controls::QueryColumns::fromDeclared(summaryColumns()));
    summary.groupFields = {QStringLiteral("HPLB_Name")};
    summary.groupCaptions = {QStringLiteral("货品类别")};
    summary.emptyText = QStringLiteral("无业绩汇总");
    summary.failure = controls::QuerySection::Failure::Quiet;
    summary.rowFilter = [](const db::Dataset &row, const controls::QueryFilterValues &) {
        for (const QString &field : movementFields) {
            if (row.fieldByName(field).asFloat() != 0)
                return true;
        }
        return false;
    };
    d.sections = {summary};
    d.exportCaption.clear();

    controls::QueryAction reset;
    reset.caption = QStringLiteral("&R.重置");
    reset.needsRow = false;
    reset.dateBoxes = controls::QueryAction::DateBoxes::Unread; // sets the boxes
    reset.run = [](controls::QueryWindow &window) {
        controls::QueryFilterBar *bar = window.filterBar();
        const QDate today = QDate::fromString(window.context().businessDate, QStringLiteral("yyyy-MM-dd"));
        bar->setDates(endFilter(), today, today);
        for (const QString &name : {stock::GoodsFilters::Goods, stock::GoodsFilters::Mnemonic, stock::GoodsFilters::Category})
            bar->setText(name, QString());
    };
    controls::QueryAction exportGroups;
    exportGroups.caption = QStringLiteral("&O.导出");
    exportGroups.needsRow = false;
    exportGroups.dateBoxes = controls::QueryAction::DateBoxes::Unread; // writes the rows shown
    exportGroups.run = [](controls::QueryWindow &window) {
        GroupedGridExportToXls(window.section(summarySection())->groupedGrid());
    };
    d.actions << reset << exportGroups;
    return d;
}

TfrmCunHuoHuiZongChaXun::TfrmCunHuoHuiZongChaXun(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    setObjectName(QStringLiteral("frmCunHuoHuiZongChaXun"));
    resize(1280, 700);
}
