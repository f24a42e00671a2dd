#include "statistics/ReserveSumWindow.h"

#include "controls/BandedResultGrid.h"
#include "controls/GroupedGrid.h"
#include "controls/GroupedGridExport.h"
#include "controls/ResultGridActions.h"
#include "controls/QuerySectionView.h"
#include "core/DateUtils.h"
#include "db/Dataset.h"
#include "statistics/AmountColumns.h"
#include "statistics/AmountMode.h"
#include "statistics/ReserveSumStatements.h"


using controls::GridColumn;
using controls::QueryFilter;
using controls::QuerySection;
using controls::QueryStepInput;
using controls::QuerySectionView;
using controls::QueryWindow;
using namespace statistics;

// What the window keeps between a query and the clicks after it: the depth of the department
// tree its last summary read, how many group levels the summary shows, and the last click.
struct ReserveSumWindow::State
{
    int pendingDepth = 0; // read by the query under way; kept once its result is shown
    int depth = 0;
    int groupLevels = 1;
    ReserveSumStatements::Click click;
};

namespace {

const QString ReserveDetailAll = QStringLiteral("all");

ReserveScope reserveSumScope(bool history, const controls::QueryFilterValues &values)
{
    ReserveScope scope;
    scope.history = history;
    if (history) {
        scope.begin = values.begin(ReserveSumWindow::dateFilter()).toString(QStringLiteral("yyyy-MM-dd"));
        scope.end = values.end(ReserveSumWindow::dateFilter()).toString(QStringLiteral("yyyy-MM-dd"));
        scope.roomKind = values.code(ReserveSumWindow::roomFilter());
    }
    scope.amount = summedAmount(values, ReserveSumWindow::amountFilter(), QStringLiteral("MT"));
    return scope;
}

ReserveSumRow reserveSumRowOf(const db::Dataset &summary)
{
    ReserveSumRow row;
    row.topNo = summary.fieldByName(QStringLiteral("YJBM_No")).asString();
    row.secondNo = summary.fieldByName(QStringLiteral("EJBM_No")).asString();
    row.thirdNo = summary.fieldByName(QStringLiteral("SJBM_No")).asString();
    row.staffId = summary.fieldByName(QStringLiteral("DA_ID")).asString();
    row.name = summary.fieldByName(QStringLiteral("DingFangRen")).asString();
    return row;
}

ReserveDetail reserveDetailOf(const QString &code)
{
    if (code == QLatin1StringView("own"))
        return ReserveDetail::Own;
    if (code == QLatin1StringView("model"))
        return ReserveDetail::Model;
    if (code == QLatin1StringView("promoter"))
        return ReserveDetail::Promoter;
    if (code == QLatin1StringView("waitress"))
        return ReserveDetail::Waitress;
    return ReserveDetail::All;
}

QList<GridColumn> reserveSumSummaryColumns()
{
    QList<GridColumn> columns{GridColumn(QStringLiteral("DingFangRen"), QStringLiteral("分组|订房人")).withWidth(230)};
    const QList<QPair<QString, QString>> bands{{QStringLiteral("小计"), QStringLiteral("ZJ")},
                                               {QStringLiteral("本人"), QStringLiteral("ZJ_ZJ")},
                                               {QStringLiteral("模特"), QStringLiteral("ZJ_MT")},
                                               {QStringLiteral("促销"), QStringLiteral("ZJ_GG")},
                                               {QStringLiteral("公主"), QStringLiteral("ZJ_DJ")}};
    for (const auto &[band, prefix] : bands) {
        const QString caption = QStringLiteral("业  绩|") + band + u'|';
        columns << moneyColumn(prefix + QStringLiteral("_JE"), caption + QStringLiteral("金额"), 60)
                << GridColumn(prefix + QStringLiteral("_KZE"), caption + QStringLiteral("卡赠")).withWidth(50)
                << GridColumn(prefix + QStringLiteral("_RC"), caption + QStringLiteral("房")).withSum(QStringLiteral("0")).withWidth(40);
    }
    const QList<QPair<QString, QString>> tickets{{QStringLiteral("本人"), QStringLiteral("TP_BRS")}, {QStringLiteral("模特"), QStringLiteral("TP_MTS")},
                                                 {QStringLiteral("促销"), QStringLiteral("TP_GGS")}, {QStringLiteral("公主"), QStringLiteral("TP_DJS")},
                                                 {QStringLiteral("公司"), QStringLiteral("TP_GSS")}, {QStringLiteral("散客"), QStringLiteral("TP_SKS")},
                                                 {QStringLiteral("小计"), QStringLiteral("TP_HJS")}};
    for (const auto &[caption, field] : tickets)
        columns << GridColumn(field, QStringLiteral("台  票|") + caption).withSum(QStringLiteral("0")).withWidth(45);
    return columns;
}

QList<GridColumn> reserveSumBillColumns(bool history)
{
    return {GridColumn(QStringLiteral("ReserveClerk"), QStringLiteral("订房人")).withWidth(150),
            GridColumn(QStringLiteral("RiQi"), QStringLiteral("日期")).withWidth(50),
            GridColumn(QStringLiteral("RoomNo"), QStringLiteral("房号")).withWidth(60),
            GridColumn(QStringLiteral("GGMTName"), history ? QStringLiteral("促销/模特") : QStringLiteral("公关模特")).withWidth(110),
            GridColumn(QStringLiteral("RC"), QStringLiteral("房数")).withSum(QStringLiteral("0")).withWidth(45),
            moneyColumn(QStringLiteral("TiChengJinE"), QStringLiteral("业绩"), 70),
            history ? GridColumn(QStringLiteral("MT_VipPayedOfZengSong"), QStringLiteral("卡赠")).withSum(QStringLiteral("0")).withWidth(60)
                    : GridColumn(QStringLiteral("MT_VipPayedOfZengSong"), QStringLiteral("卡赠额")).withWidth(60)};
}

QList<GridColumn> reserveSumTicketColumns(bool history)
{
    QList<GridColumn> columns{GridColumn(QStringLiteral("MT_GongGuanLeaderName"), QStringLiteral("带房人")).withWidth(80),
                              GridColumn(QStringLiteral("RiQi"), QStringLiteral("日期")).withWidth(50),
                              GridColumn(QStringLiteral("ReseveClerk"), QStringLiteral("订房人")).withWidth(100)};
    if (history)
        columns << GridColumn(QStringLiteral("MT_RewardClerk"), QStringLiteral("返房")).withWidth(80);
    columns << GridColumn(QStringLiteral("R_No"), QStringLiteral("房号")).withWidth(60);
    const QStringList captions = history ? QStringList{QStringLiteral("本人"), QStringLiteral("模特"), QStringLiteral("促销"),
                                                       QStringLiteral("公主"), QStringLiteral("公司"), QStringLiteral("散客")}
                                         : QStringList{QStringLiteral("本人"), QStringLiteral("模特"), QStringLiteral("公关"),
                                                       QStringLiteral("DJ"), QStringLiteral("公司"), QStringLiteral("散客")};
    const QStringList fields{QStringLiteral("TP_BR_C"), QStringLiteral("TP_MT_C"), QStringLiteral("TP_GG_C"),
                             QStringLiteral("TP_DJ_C"), QStringLiteral("TP_GS_C"), QStringLiteral("TP_SK_C")};
    for (int i = 0; i < fields.size(); ++i)
        columns << GridColumn(fields[i], captions[i]).withSum(QStringLiteral("0")).withWidth(45);
    return columns;
}

// An export button: it needs no current row (an empty list writes its captions).
controls::QueryAction reserveSumExportAction(const QString &caption, std::function<void(QueryWindow &)> run)
{
    controls::QueryAction action;
    action.caption = caption;
    action.needsRow = false;
    action.dateBoxes = controls::QueryAction::DateBoxes::Unread; // writes the rows shown
    action.run = std::move(run);
    return action;
}

} // namespace

controls::QueryWindowDescription ReserveSumWindow::describe(bool history)
{
    return describe(history, std::make_shared<State>());
}

controls::QueryWindowDescription ReserveSumWindow::describe(bool history, const std::shared_ptr<State> &state)
{
    controls::QueryWindowDescription d;
    d.title = history ? QStringLiteral("订房业绩统计查询--历史统计") : QStringLiteral("订房业绩统计查询--当日汇总");
    if (history) {
        d.filters << QueryFilter::dateRange(
            dateFilter(), QStringLiteral("开始:"), QStringLiteral("结束:"), [](const QDate &day) { return FirstDayOfMonth(day); },
            [](const QDate &day) { return day; });
        d.filters << amountModeFilter(amountFilter(), QStringLiteral("金额"),
                                      {AmountMode::Consumption, AmountMode::Performance, AmountMode::Received, AmountMode::Assessed},
                                      AmountMode::Performance);
        d.filters << QueryFilter::radio(roomFilter(), QStringLiteral("区域"),
                                        {{QStringLiteral("全部"), QString()}, {QStringLiteral("KTV"), QStringLiteral("0")},
                                         {QStringLiteral("酒吧"), QStringLiteral("1")}});
        d.filters << QueryFilter::radio(detailFilter(), QStringLiteral("业绩明细"),
                                        {{QStringLiteral("全部"), ReserveDetailAll}, {QStringLiteral("本人"), QStringLiteral("own")},
                                         {QStringLiteral("模特"), QStringLiteral("model")}, {QStringLiteral("促销"), QStringLiteral("promoter")},
                                         {QStringLiteral("公主"), QStringLiteral("waitress")}});
    } else {
        d.filters << amountModeFilter(amountFilter(), QStringLiteral("金额"),
                                      {AmountMode::Consumption, AmountMode::Performance, AmountMode::Received},
                                      AmountMode::Consumption, AmountCaptions::Long);
        // "公关" lists the bills credited to the post "促销".
        d.filters << QueryFilter::radio(detailFilter(), QStringLiteral("业绩明细"),
                                        {{QStringLiteral("全部"), ReserveDetailAll}, {QStringLiteral("本人"), QStringLiteral("own")},
                                         {QStringLiteral("模特"), QStringLiteral("model")}, {QStringLiteral("公关"), QStringLiteral("promoter")}});
    }
    d.queryCaption = QStringLiteral("Q.查询");
    d.exportCaption.clear();

    QuerySection summary = QuerySection::grid(
        summarySection(), QString(),
        [history, state](const QueryStepInput &input) {
            db::Dataset probe(input.context.connection);
            probe.open(ReserveSumStatements::depthSql());
            state->pendingDepth = probe.isEmpty() ? 0 : probe.fieldByName(QStringLiteral("BMDJ")).asInteger();
            return ReserveSumStatements::summary(reserveSumScope(history, input.values), state->pendingDepth);
        },
        controls::QueryColumns::fromDeclared(reserveSumSummaryColumns()));
    // The 分组 band (the person column) stays at the left while the figures scroll sideways.
    summary.columns.frozenColumns = 1;
    summary.groupFields = {QStringLiteral("YJBM_Name")};
    summary.groupCaptions = {QStringLiteral("一级部门"), QStringLiteral("二级部门"), QStringLiteral("三级部门")};
    summary.groupFieldsOf = [state](const db::Dataset &) {
        state->depth = state->pendingDepth;
        QStringList fields{QStringLiteral("YJBM_Name")};
        if (state->depth > 1)
            fields << QStringLiteral("EJBM_Name");
        if (state->depth > 2)
            fields << QStringLiteral("SJBM_Name");
        state->groupLevels = int(fields.size());
        return fields;
    };
    summary.emptyText = QStringLiteral("无业绩汇总");
    summary.groupClicked = [state](QueryWindow &window, int level, int row) {
        QuerySectionView *view = window.section(summarySection());
        if (row < 0) // a group row stands for its first person
            row = controls::GroupedGrid::firstRowUnder(view->groupedGrid()->currentItem());
        if (level < 0 || row < 0)
            return; // the grand sums stand for no one
        view->dataset().setCurrentIndex(row);
        state->click = {level, level >= state->groupLevels};
        static_cast<ReserveSumWindow &>(window).showGroupDetail();
    };

    QuerySection bills = QuerySection::grid(
        billSection(), QStringLiteral("业绩明细"),
        [history, state](const QueryStepInput &input) {
            return ReserveSumStatements::bills(reserveSumScope(history, input.values), reserveSumRowOf(*input.row), state->click,
                                               reserveDetailOf(input.values.code(detailFilter())));
        },
        controls::QueryColumns::fromDeclared(reserveSumBillColumns(history)));
    bills.groupFields = {QStringLiteral("ClerkGroup")}; // one group per person, namesakes apart
    bills.groupCaptions = {QStringLiteral("订房人")};
    bills.emptyText = QStringLiteral("无预订信息");
    bills.runsOn = 0; // run by a click on the summary and by the detail choice only

    QuerySection tickets = QuerySection::grid(
        ticketSection(), QStringLiteral("台票明细"),
        [history, state](const QueryStepInput &input) {
            return ReserveSumStatements::tickets(reserveSumScope(history, input.values), reserveSumRowOf(*input.row), state->click);
        },
        controls::QueryColumns::fromDeclared(reserveSumTicketColumns(history)));
    tickets.emptyText = QStringLiteral("无预订信息");
    tickets.runsOn = 0;
    d.sections = {summary, bills, tickets};

    if (history) {
        const auto exportGrouped = [](const QString &name) {
            return [name](QueryWindow &window) { GroupedGridExportToXls(window.section(name)->groupedGrid()); };
        };
        d.actions << reserveSumExportAction(QStringLiteral("&H.导出汇总"), exportGrouped(summarySection()))
                  << reserveSumExportAction(QStringLiteral("&Y.导出业绩明细"), exportGrouped(billSection()))
                  << reserveSumExportAction(QStringLiteral("&Y.导出台票明细"), [](QueryWindow &window) {
                         GridEhExportToXls(window.section(ticketSection())->grid());
                     });
    }
    // A detail choice lists the last clicked row's bills again; the summary stays as it is.
    d.filterTriggers << controls::FilterTrigger{detailFilter(), [](QueryWindow &window) {
                                                    static_cast<ReserveSumWindow &>(window).showGroupDetail();
                                                }};
    d.keepRowsOnFailures(); // a failed query leaves the lists as they were
    return d;
}

ReserveSumWindow::ReserveSumWindow(bool history, QWidget *parent)
    : ReserveSumWindow(history, std::make_shared<State>(), parent)
{
}

ReserveSumWindow::ReserveSumWindow(bool history, std::shared_ptr<State> state, QWidget *parent)
    : QueryWindow(describe(history, state), parent)
    , m_state(std::move(state))
{
    resize(1200, 760);
    for (const QString &name : {summarySection(), billSection(), ticketSection()})
        keepAmountsWhole(*section(name));
}

ReserveSumWindow::~ReserveSumWindow() = default;

int ReserveSumWindow::clickedLevel() const
{
    return m_state->click.level;
}

int ReserveSumWindow::treeDepth() const
{
    return m_state->depth;
}

void ReserveSumWindow::showGroupDetail()
{
    QuerySectionView *summary = section(summarySection());
    QuerySectionView *bills = section(billSection());
    QuerySectionView *tickets = section(ticketSection());
    bills->clear();
    db::Dataset &rows = summary->dataset();
    if (!rows.isActive() || rows.isEmpty() || rows.currentIndex() < 0) {
        tickets->clear();
        return;
    }
    // The lists behind a summary row are read for the range the summary was read for, with the
    // detail choice as it stands (its change lists the last click again).
    controls::QueryFilterValues values = queriedValues();
    values.set(detailFilter(), filterValues().value(detailFilter()));
    const QueryStepInput input{values, context(), &rows};
    if (bills->run(input))
        tickets->run(input);
}
