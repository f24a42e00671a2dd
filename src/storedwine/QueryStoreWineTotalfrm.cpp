#include "storedwine/QueryStoreWineTotalfrm.h"

#include "controls/QueryFilterBar.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "storedwine/StoreWineTotalStatement.h"

#include <QLabel>
#include <QBoxLayout>

using controls::GridColumn;
using controls::QueryFilter;

namespace {

GridColumn whole(const QString &field, const QString &caption, bool summed = true)
{
    GridColumn column(field, QStringLiteral("整瓶|") + caption, QStringLiteral("0"));
    if (summed)
        column.withSum(QStringLiteral("0"));
    return column;
}

GridColumn opened(const QString &field, const QString &caption)
{
    return GridColumn(field, QStringLiteral("开封|") + caption, QStringLiteral("0.00")).withSum(QStringLiteral("0.00"));
}

QList<GridColumn> totalColumns()
{
    return {
        GridColumn(QStringLiteral("FD_No"), QStringLiteral("代码")).withWidth(60),
        GridColumn(QStringLiteral("FD_Name"), QStringLiteral("存 酒 名")).withWidth(140),
        whole(QStringLiteral("ZQC_JieCun"), QStringLiteral("期初数")),
        whole(QStringLiteral("ZC_Cun"), QStringLiteral("本期存")),
        // Re-stored wine is part of what was stored: no sum of its own under it.
        whole(QStringLiteral("ZC_XuCun"), QStringLiteral("续存"), false),
        whole(QStringLiteral("ZQ_Ex"), QStringLiteral("兑换")),
        whole(QStringLiteral("ZQ_Qu"), QStringLiteral("本期取")),
        whole(QStringLiteral("ZCG_Chong"), QStringLiteral("充公数")),
        whole(QStringLiteral("ZQM_JieCun"), QStringLiteral("期末数")),
        whole(QStringLiteral("ZGQ_GuoQi"), QStringLiteral("过期数")),
        opened(QStringLiteral("KQC_JieCun"), QStringLiteral("期初数")),
        opened(QStringLiteral("KC_Cun"), QStringLiteral("本期存")),
        opened(QStringLiteral("KQ_Qu"), QStringLiteral("本期取")),
        opened(QStringLiteral("KCG_Chong"), QStringLiteral("充公数")),
        opened(QStringLiteral("KQM_JieCun"), QStringLiteral("期末数")),
        opened(QStringLiteral("KGQ_GuoQi"), QStringLiteral("过期数")),
    };
}

} // namespace

TfrmQueryStoreWineTotal::TfrmQueryStoreWineTotal(QWidget *parent)
    : TfrmQueryStoreWineTotal(std::make_shared<storedwine::ChosenDrink>(), parent)
{
}

TfrmQueryStoreWineTotal::TfrmQueryStoreWineTotal(std::shared_ptr<storedwine::ChosenDrink> drink, QWidget *parent)
    : QueryWindow(describe(drink), parent), m_drink(std::move(drink))
{
    auto *notes = new QLabel(QStringLiteral("期初数+本期存+本期续存+本期兑换-本期取-本期充公=期末数\n"
                                            "过期数:截至当前日期的过期数,与查询日期条件无关"),
                             this);
    notes->setObjectName(QStringLiteral("lblNotes"));
    notes->setStyleSheet(QStringLiteral("color: #0000c0"));
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertWidget(1, notes);
}

controls::QueryWindowDescription TfrmQueryStoreWineTotal::describe(std::shared_ptr<storedwine::ChosenDrink> drink)
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("存酒汇总查询");
    d.filters << QueryFilter::dateRange(dateFilter(), QStringLiteral("起始日期:"), QStringLiteral("截止日期:"),
                                        QueryFilter::businessDatePlus(0), QueryFilter::businessDatePlus(0))
              << storedwine::drinkFilter(drinkFilter(), drink) << storedwine::categoryFilter(categoryFilter())
              << storedwine::barFilter(barFilter(), QStringLiteral("吧台:"), -1);

    d.statement = [drink](const controls::QueryFilterValues &values, const controls::QueryContext &context) {
        StoreWineTotalStatement::Input input;
        input.begin = values.begin(dateFilter());
        input.end = values.end(dateFilter());
        if (!input.begin.isValid())
            throw controls::QueryInputError(QStringLiteral("请输入起始日期!"));
        if (!input.end.isValid())
            throw controls::QueryInputError(QStringLiteral("请输入截止日期!"));
        input.businessDate = QDate::fromString(context.businessDate, Qt::ISODate);
        // Nothing chosen and "(全部吧台)" both leave the code empty: every bar.
        input.barNo = values.code(barFilter());
        input.categoryNo = values.code(categoryFilter());
        input.foodNo = values.text(drinkFilter()).isEmpty() ? QString() : drink->foodNo;
        input.openedCountMode = Sysset ? Sysset->StoredWineOpenedCountMode : 0;
        return StoreWineTotalStatement::sql(input);
    };
    // Drinks without any stored wine in the figures are hidden.
    d.rowFilter = [](const db::Dataset &row, const controls::QueryFilterValues &) {
        for (const QString &field : StoreWineTotalStatement::figureFields()) {
            if (row.fieldByName(field).asFloat() != 0)
                return true;
        }
        return false;
    };
    d.columns = controls::QueryColumns::fromDeclared(totalColumns());
    d.columns.frozenColumns = 5;
    d.exportCaption.clear();
    d.printCaption = QStringLiteral("&P.打印");
    d.printMenu = true;

    controls::QueryAction reset;
    reset.caption = QStringLiteral("&R.重置");
    reset.needsRow = false;
    reset.dateBoxes = controls::QueryAction::DateBoxes::Unread; // sets the boxes
    reset.run = [drink](controls::QueryWindow &window) {
        const QDate business = QDate::fromString(window.businessDate(), Qt::ISODate);
        window.filterBar()->setDates(dateFilter(), business, business);
        window.filterBar()->setText(drinkFilter(), QString());
        drink->foodNo.clear();
    };
    d.actions << reset;
    return d;
}
