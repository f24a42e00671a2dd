#include "storedwine/QueryStoreWineDetailfrm.h"

#include "storedwine/SmallStoreWineViewfrm.h"
#include "storedwine/StoreWineDetailStatement.h"

using controls::FilterChoice;
using controls::GridColumn;
using controls::QueryFilter;

namespace {

QList<GridColumn> lineColumns()
{
    const QString date = QStringLiteral("yyyy-MM-dd");
    const QString count = QStringLiteral("0.##");
    return {
        GridColumn(QStringLiteral("SWM_No"), QStringLiteral("酒卡号")).withWidth(80),
        GridColumn(QStringLiteral("SWM_GuestName"), QStringLiteral("客人")).withWidth(70),
        GridColumn(QStringLiteral("SWM_TelNo"), QStringLiteral("联系电话")).withWidth(90),
        GridColumn(QStringLiteral("FD_Name"), QStringLiteral("存酒项目")).withWidth(120),
        GridColumn(QStringLiteral("OpenFlag"), QStringLiteral("开封")).withWidth(40),
        GridColumn(QStringLiteral("SW_Quantity"), QStringLiteral("存量"), QStringLiteral("0.0")).withWidth(50).withSum(QStringLiteral("0.0")),
        GridColumn(QStringLiteral("SW_StoreDate"), QStringLiteral("存酒日期"), date).withWidth(80),
        GridColumn(QStringLiteral("SW_StoreRoomNo"), QStringLiteral("存酒房台")).withWidth(60),
        GridColumn(QStringLiteral("SavePrintSetName"), QStringLiteral("存酒吧台")).withWidth(70),
        GridColumn(QStringLiteral("SW_EndDate"), QStringLiteral("到期日期"), date).withWidth(80),
        GridColumn(QStringLiteral("SW_StoreClerk"), QStringLiteral("存酒员工")).withWidth(60),
        GridColumn(QStringLiteral("SW_State"), QStringLiteral("状态")).withWidth(40),
        GridColumn(QStringLiteral("SW_ResumeContinueQuantity"), QStringLiteral("续存"), count).withWidth(40).withSum(QStringLiteral("0")),
        GridColumn(QStringLiteral("SW_ResumeExchangeQuantity"), QStringLiteral("兑换"), count).withWidth(40).withSum(QStringLiteral("0")),
        GridColumn(QStringLiteral("SW_ResumeQuantity"), QStringLiteral("实际取"), count).withWidth(50).withSum(QStringLiteral("0")),
        GridColumn(QStringLiteral("SW_ResumeDate"), QStringLiteral("取酒日期"), date).withWidth(80),
        GridColumn(QStringLiteral("SW_ResumeClerk"), QStringLiteral("取酒员工")).withWidth(60),
        GridColumn(QStringLiteral("SW_ResumeRoomNo"), QStringLiteral("取酒房台")).withWidth(60),
        GridColumn(QStringLiteral("ResumePrintSetName"), QStringLiteral("取酒吧台")).withWidth(70),
        GridColumn(QStringLiteral("SW_ResumeNote"), QStringLiteral("备注")).withWidth(100),
        GridColumn(QStringLiteral("SW_TurnedDate"), QStringLiteral("充公日期"), date).withWidth(80),
        GridColumn(QStringLiteral("SW_TurnedOperater"), QStringLiteral("充公员工")).withWidth(60),
        GridColumn(QStringLiteral("TurnPrintSetName"), QStringLiteral("充公执行")).withWidth(70),
    };
}

StoreWineDetailStatement::Filter filterOf(const controls::QueryFilterValues &v, const controls::QueryContext &context,
                                          const storedwine::ChosenDrink &drink)
{
    using W = TfrmQueryStoreWineDetail;
    StoreWineDetailStatement::Filter f;
    f.storedFrom = v.begin(W::storedDates());
    f.storedTo = v.end(W::storedDates());
    f.takenFrom = v.begin(W::takenDates());
    f.takenTo = v.end(W::takenDates());
    f.storeBarNo = v.code(W::storeBar());
    f.takeBarNo = v.code(W::takeBar());
    f.categoryNo = v.code(W::category());
    f.foodNo = v.text(W::drink()).isEmpty() ? QString() : drink.foodNo;
    if (v.index(W::storeType()) > 0)
        f.storeTypeId = v.code(W::storeType()).trimmed();
    f.guestName = v.text(W::guest());
    f.cardNo = v.text(W::card());
    f.storeClerk = v.text(W::clerk());
    f.state = StoreWineDetailStatement::State(qBound(0, v.index(W::state()), 3));
    f.bottle = StoreWineDetailStatement::Bottle(qBound(0, v.index(W::bottle()), 2));
    f.businessDate = QDate::fromString(context.businessDate, Qt::ISODate);
    return f;
}

void viewCard(controls::QueryWindow &window)
{
    if (window.dataset().isEmpty())
        return;
    openStoredWineCard(&window, window.currentValue(QStringLiteral("SWM_No")).toString());
}

} // namespace

TfrmQueryStoreWineDetail::TfrmQueryStoreWineDetail(QWidget *parent)
    : TfrmQueryStoreWineDetail(std::make_shared<storedwine::ChosenDrink>(), parent)
{
}

TfrmQueryStoreWineDetail::TfrmQueryStoreWineDetail(std::shared_ptr<storedwine::ChosenDrink> drink, QWidget *parent)
    : QueryWindow(describe(drink), parent), m_drink(std::move(drink))
{
}

controls::QueryWindowDescription TfrmQueryStoreWineDetail::describe(std::shared_ptr<storedwine::ChosenDrink> chosen)
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("存酒明细查询");
    d.filters << QueryFilter::dateRange(storedDates(), QStringLiteral("存酒日期从:"), QStringLiteral("到:"),
                                        QueryFilter::businessDatePlus(-1), QueryFilter::businessDatePlus(0))
              << QueryFilter::dateRange(takenDates(), QStringLiteral("取酒日期从:"), QStringLiteral("到:"),
                                        [](const QDate &) { return QDate(); }, [](const QDate &) { return QDate(); })
              << storedwine::barFilter(storeBar(), QStringLiteral("存酒吧台:"))
              << storedwine::barFilter(takeBar(), QStringLiteral("取酒吧台:")) << storedwine::categoryFilter(category())
              << QueryFilter::fixedList(storeType(), QStringLiteral("酒单类别:"),
                                        {{QStringLiteral("(全部类别)"), QStringLiteral("-1")}},
                                        QStringLiteral("Select SWT_Name,SWT_ID from StoreWineType"))
              << storedwine::drinkFilter(drink(), chosen) << QueryFilter::text(guest(), QStringLiteral("存酒客人:"))
              << QueryFilter::text(card(), QStringLiteral("酒卡号:")) << QueryFilter::text(clerk(), QStringLiteral("存酒员工:"))
              << QueryFilter::radio(state(), QString(),
                                    {FilterChoice{QStringLiteral("全部存酒"), {}}, FilterChoice{QStringLiteral("已取存酒"), {}},
                                     FilterChoice{QStringLiteral("已到期未取"), {}}, FilterChoice{QStringLiteral("未到期未取"), {}}})
              << QueryFilter::radio(bottle(), QString(),
                                    {FilterChoice{QStringLiteral("全部"), {}}, FilterChoice{QStringLiteral("整瓶"), {}},
                                     FilterChoice{QStringLiteral("开封"), {}}});

    d.queryOnOpen = true;
    d.openingStatement = [](const controls::QueryContext &) { return StoreWineDetailStatement::all(); };
    d.statement = [chosen](const controls::QueryFilterValues &values, const controls::QueryContext &context) {
        return StoreWineDetailStatement::filtered(filterOf(values, context, *chosen));
    };
    // The query at open and the lists report a failure; "&Q.查询" leaves the grid empty.
    d.quietQueryFailures = true;
    d.columns = controls::QueryColumns::fromDeclared(lineColumns());
    d.gridTitle = QStringLiteral("今日存酒");
    d.emptyText = QStringLiteral("存酒记录");
    d.keyField = QStringLiteral("SW_ID");
    d.exportCaption = QStringLiteral("&D.导出");

    controls::QueryAction view;
    view.caption = viewCaption();
    view.run = viewCard;
    d.actions << view;
    d.doubleClick = view;
    return d;
}
