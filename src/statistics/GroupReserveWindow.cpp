#include "statistics/GroupReserveWindow.h"

#include "controls/GroupedGrid.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "core/DateUtils.h"
#include "core/ReportComponent.h"
#include "core/ReportDesign.h"
#include "core/ReportVariables.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "statistics/AmountColumns.h"
#include "statistics/AmountMode.h"
#include "statistics/GroupReserveStatements.h"

using controls::GridColumn;
using controls::QueryFilter;
using controls::QuerySection;
using controls::QuerySectionView;
using controls::QueryStepInput;
using controls::QueryWindow;
using namespace statistics;

// The grouping level of the last click on the summary: 0 a group row, 1 a data row; every new
// query sets it back to 0.
struct GroupReserveWindow::State
{
    int level = 0;
};

namespace {

GroupReserveStatements::Scope groupReserveScope(bool history, const controls::QueryFilterValues &values)
{
    GroupReserveStatements::Scope scope;
    scope.bills.history = history;
    if (history) {
        scope.bills.begin = values.begin(GroupReserveWindow::dateFilter()).toString(QStringLiteral("yyyy-MM-dd"));
        scope.bills.end = values.end(GroupReserveWindow::dateFilter()).toString(QStringLiteral("yyyy-MM-dd"));
        scope.bills.roomKind = values.code(GroupReserveWindow::roomFilter());
        bool isNumber = false;
        const int plan = values.code(GroupReserveWindow::planFilter()).toInt(&isNumber);
        if (isNumber)
            scope.planId = QString::number(plan); // written without quotes: a number only
    }
    scope.bills.amount = summedAmount(values, GroupReserveWindow::amountFilter(), QStringLiteral("MT"));
    return scope;
}

QList<GridColumn> groupSummaryColumns()
{
    return {GridColumn(QStringLiteral("BM_Name"), QStringLiteral("分组|部门分组")).withWidth(200),
            GridColumn(QStringLiteral("RC"), QStringLiteral("业  绩|房")).withSum(QStringLiteral("0")).withWidth(50),
            moneyColumn(QStringLiteral("JE"), QStringLiteral("业  绩|金额"), 70),
            GridColumn(QStringLiteral("TP_1C"), QStringLiteral("台  票(数量)|一台")).withSum(QStringLiteral("0")).withWidth(75),
            GridColumn(QStringLiteral("TP_2C"), QStringLiteral("台  票(数量)|二台")).withSum(QStringLiteral("0")).withWidth(75),
            GridColumn(QStringLiteral("TP_C"), QStringLiteral("台  票(数量)|合计")).withSum(QStringLiteral("0")).withWidth(75)};
}

QList<GridColumn> groupBillColumns(bool history)
{
    // The first column also holds the group rows' "订房人: …" under their indentation.
    return {GridColumn(QStringLiteral("RiQi"), QStringLiteral("日期")).withWidth(170),
            GridColumn(QStringLiteral("RoomNo"), QStringLiteral("房号")).withWidth(60),
            GridColumn(QStringLiteral("RC"), QStringLiteral("房数")).withSum(QStringLiteral("0")).withWidth(45),
            moneyColumn(history ? QStringLiteral("JinE") : QStringLiteral("TiChengJinE"), QStringLiteral("金额"), 70)};
}

QList<GridColumn> groupTicketColumns()
{
    return {GridColumn(QStringLiteral("BM_Name"), QStringLiteral("分组")).withWidth(170),
            GridColumn(QStringLiteral("RiQi"), QStringLiteral("日期")).withWidth(50),
            GridColumn(QStringLiteral("R_No"), QStringLiteral("房号")).withWidth(50),
            GridColumn(QStringLiteral("MT_GongGuanLeaderName"), QStringLiteral("带房人")).withWidth(70),
            GridColumn(QStringLiteral("TP_1_C"), QStringLiteral("一台")).withSum(QStringLiteral("0")).withWidth(45),
            GridColumn(QStringLiteral("TP_2_C"), QStringLiteral("二台")).withSum(QStringLiteral("0")).withWidth(45),
            GridColumn(QStringLiteral("TP_C"), QStringLiteral("合计")).withSum(QStringLiteral("0")).withWidth(45)};
}

controls::QueryAction groupPrintAction(const QString &caption, std::function<void(QueryWindow &)> run)
{
    controls::QueryAction action;
    action.caption = caption;
    action.needsRow = false;
    action.run = std::move(run);
    return action;
}

bool groupSummaryHasRows(QueryWindow &window)
{
    db::Dataset &rows = window.section(GroupReserveWindow::summarySection())->dataset();
    return rows.isActive() && !rows.isEmpty() && rows.currentIndex() >= 0;
}

} // namespace

controls::QueryWindowDescription GroupReserveWindow::describe(bool history)
{
    return describe(history, std::make_shared<State>());
}

controls::QueryWindowDescription GroupReserveWindow::describe(bool history, const std::shared_ptr<State> &state)
{
    controls::QueryWindowDescription d;
    d.title = history ? QStringLiteral("分组订房业绩统计查询--历史统计") : QStringLiteral("分组订房业绩统计查询--当日业绩");
    if (history) {
        d.filters << QueryFilter::dateRange(
                         dateFilter(), QStringLiteral("开始日期:"), QStringLiteral("结束日期:"),
                         [](const QDate &day) { return FirstDayOfMonth(day); }, [](const QDate &day) { return day; })
                  << QueryFilter::fixedList(planFilter(), QStringLiteral("台票方案:"), {{QStringLiteral("(全部)"), QString()}},
                                            QStringLiteral("Select GGTMP_Name,GGTMP_ID From GongGuanTicketMoneyPlan"))
                  << amountModeFilter(amountFilter(), QStringLiteral("金额模式"),
                                      {AmountMode::Consumption, AmountMode::Performance, AmountMode::Received}, AmountMode::Performance)
                  << QueryFilter::radio(roomFilter(), QStringLiteral("区域"),
                                        {{QStringLiteral("全部"), QString()}, {QStringLiteral("KTV"), QStringLiteral("0")},
                                         {QStringLiteral("酒吧"), QStringLiteral("1")}});
    } else {
        d.filters << amountModeFilter(amountFilter(), QStringLiteral("金额"),
                                      {AmountMode::Consumption, AmountMode::Performance, AmountMode::Received},
                                      AmountMode::Consumption, AmountCaptions::Long);
    }
    d.queryCaption = QStringLiteral("Q.查询");
    d.exportCaption.clear();

    QuerySection summary = QuerySection::grid(
        summarySection(), QString(),
        [history, state](const QueryStepInput &input) {
            state->level = 0; // a new query forgets the last click
            return GroupReserveStatements::summary(groupReserveScope(history, input.values));
        },
        controls::QueryColumns::fromDeclared(groupSummaryColumns()));
    summary.groupFields = {QStringLiteral("FenLeiName")};
    summary.groupCaptions = {QStringLiteral("分组")};
    summary.emptyText = QStringLiteral("无业绩汇总");
    summary.groupClicked = [state](QueryWindow &window, int level, int row) {
        QuerySectionView *view = window.section(summarySection());
        if (row < 0) // a group row stands for its first row
            row = controls::GroupedGrid::firstRowUnder(view->groupedGrid()->currentItem());
        if (level < 0 || row < 0)
            return;
        view->dataset().setCurrentIndex(row);
        state->level = level > 0 ? 1 : 0;
        static_cast<GroupReserveWindow &>(window).showGroupDetail();
    };

    QuerySection bills = QuerySection::grid(
        billSection(), QStringLiteral("业绩明细"),
        [history, state](const QueryStepInput &input) {
            return GroupReserveStatements::bills(groupReserveScope(history, input.values), input.row->fieldByName(QStringLiteral("FenLei")).asInteger(),
                                                 input.row->fieldByName(QStringLiteral("BM_No")).asString(), state->level);
        },
        controls::QueryColumns::fromDeclared(groupBillColumns(history)));
    bills.groupFields = {QStringLiteral("ReserveClerk")};
    bills.groupCaptions = {QStringLiteral("订房人")};
    bills.emptyText = QStringLiteral("无预订信息");
    bills.runsOn = 0; // run by a click on the summary only

    QuerySection tickets = QuerySection::grid(
        ticketSection(), QStringLiteral("台票明细"),
        [history](const QueryStepInput &input) { return GroupReserveStatements::tickets(groupReserveScope(history, input.values)); },
        controls::QueryColumns::fromDeclared(groupTicketColumns()));
    tickets.groupFields = {QStringLiteral("GGMTName")};
    tickets.groupCaptions = {QStringLiteral("公关/模特")};
    tickets.emptyText = QStringLiteral("无预订信息");
    tickets.runsOn = 0;
    d.sections = {summary, bills, tickets};

    if (history) {
        d.actions << groupPrintAction(QStringLiteral("&Z.打印汇总"),
                                 [](QueryWindow &w) { static_cast<GroupReserveWindow &>(w).print(Printout::Summary); })
                  << groupPrintAction(QStringLiteral("&P.打印业绩明细"),
                                 [](QueryWindow &w) { static_cast<GroupReserveWindow &>(w).print(Printout::Bills); })
                  << groupPrintAction(QStringLiteral("&T.打印台票明细"),
                                 [](QueryWindow &w) { static_cast<GroupReserveWindow &>(w).print(Printout::Tickets); });
    }
    d.keepRowsOnFailures(); // a failed query leaves the lists as they were
    return d;
}

GroupReserveWindow::GroupReserveWindow(bool history, QWidget *parent)
    : GroupReserveWindow(history, std::make_shared<State>(), parent)
{
}

GroupReserveWindow::GroupReserveWindow(bool history, std::shared_ptr<State> state, QWidget *parent)
    : QueryWindow(describe(history, state), parent)
    , m_state(std::move(state))
{
    resize(1100, 740);
    for (const QString &name : {summarySection(), billSection(), ticketSection()})
        keepAmountsWhole(*section(name));
}

GroupReserveWindow::~GroupReserveWindow() = default;

int GroupReserveWindow::clickedLevel() const
{
    return m_state->level;
}

void GroupReserveWindow::showGroupDetail()
{
    QuerySectionView *bills = section(billSection());
    QuerySectionView *tickets = section(ticketSection());
    bills->clear();
    db::Dataset &rows = section(summarySection())->dataset();
    if (!groupSummaryHasRows(*this)) {
        tickets->clear();
        return;
    }
    // The lists behind a summary row are read for the range and choices the summary was read
    // for, whatever the boxes hold since.
    const QueryStepInput input{queriedValues(), context(), &rows};
    if (!bills->run(input) || !tickets->run(input))
        return;
    // The ticket list keeps the clicked group's (or, for a model or public-relations row, its
    // department's) stage records; other groups have none.
    const int fenLei = rows.fieldByName(QStringLiteral("FenLei")).asInteger();
    const QString department = rows.fieldByName(QStringLiteral("BM_No")).asString();
    const bool byDepartment = m_state->level == 1 && (fenLei == 3 || fenLei == 4);
    db::Dataset &records = tickets->dataset();
    records.setFilter([fenLei, department, byDepartment](const db::Dataset &record) {
        if (byDepartment)
            return record.fieldByName(QStringLiteral("Da_BuMenBianHao")).asString() == department;
        const db::Field group = record.fieldByName(QStringLiteral("FenLei"));
        return !group.isNull() && group.asInteger() == fenLei;
    });
    tickets->groupedGrid()->show(&records);
    widenToAmounts(*tickets->groupedGrid());
}

void GroupReserveWindow::print(Printout printout)
{
    db::Dataset &summary = section(summarySection())->dataset();
    if (printout == Printout::Summary) {
        if (!summary.isActive() && !runQuery())
            return;
    } else {
        if (!groupSummaryHasRows(*this))
            return;
        showGroupDetail(); // the lists of the current row at the remembered level, as printed
    }
    // The stored design and the data set it prints, named as the design names it.
    struct Layout
    {
        QString number, source;
        db::Dataset *rows;
    };
    const Layout layout = printout == Printout::Summary ? Layout{QStringLiteral("00013"), QStringLiteral("Summary"), &summary}
                        : printout == Printout::Bills
                            ? Layout{QStringLiteral("00014"), QStringLiteral("Bills"), &section(billSection())->dataset()}
                            : Layout{QStringLiteral("00015"), QStringLiteral("Tickets"), &section(ticketSection())->dataset()};
    if (!layout.rows->isActive())
        return; // the list could not be read: its error has been shown
    try {
        ReportComponent &report = *Sysset->rmMyReport;
        QString reportName;
        if (!LoadStoredReportDesign(report, Sysset->acOkSys, layout.number, &reportName))
            return; // no design: nothing is printed
        // The printout names the range its rows were read for.
        const controls::QueryFilterValues &values = queriedValues();
        ReportVariables &variables = report.variables();
        variables.set(QStringLiteral("rmUserName"), ReportVenueName(Sysset->ClientInfo));
        variables.set(QStringLiteral("rmReportName"), reportName);
        variables.set(QStringLiteral("rmBeginDate"), values.begin(dateFilter()).toString(QStringLiteral("yyyy-MM-dd")));
        variables.set(QStringLiteral("rmEndDate"), values.end(dateFilter()).toString(QStringLiteral("yyyy-MM-dd")));
        if (printout != Printout::Summary) {
            variables.set(QStringLiteral("rmGroupLevel"), m_state->level);
            variables.set(QStringLiteral("rmFenLei"), summary.fieldByName(QStringLiteral("FenLei")).asInteger());
            variables.set(QStringLiteral("rmBuMenNo"), summary.fieldByName(QStringLiteral("BM_No")).asString());
        }
        if (printout == Printout::Bills) {
            const QString kind = values.code(roomFilter());
            variables.set(QStringLiteral("rmRoomType"), kind.isEmpty() ? -1 : kind.toInt());
            variables.set(QStringLiteral("rmJinEMode"), reportMode(chosenAmountMode(values, amountFilter())));
        }
        report.addDataSource(layout.source, layout.rows);
        report.setConnection(&Sysset->acOkSys);
        report.showPreview(this);
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
    }
}
