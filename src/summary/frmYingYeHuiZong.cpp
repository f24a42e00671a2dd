#include "summary/frmYingYeHuiZong.h"

#include "billviewer/BillViewerOpener.h"

#include "summary/BusinessSummaryColumns.h"
#include "summary/BusinessSummaryFilter.h"
#include "summary/BusinessSummaryStatement.h"
#include "summary/SummaryRowOptions.h"
#include "controls/TouchDialog.h"
#include "pickers/StaffLookupSource.h"
#include "summary/frmYingYeHuiZongYeJiChongSuanHint.h"
#include "controls/BillTables.h"
#include "controls/DBBtnEdit.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"


namespace {

using controls::QueryAction;
using controls::QueryFilter;
using controls::QueryWindow;

// The fields of a row that name its bill.
const QString kBillField = QStringLiteral("基本信息_单号_N");
const QString kRoomField = QStringLiteral("基本信息_房台号_N");
const QString kDateField = QStringLiteral("基本信息_日期_N");

// Filter names.
const QString kDates = QStringLiteral("dates");
const QString kState = QStringLiteral("state");
const QString kRegion = QStringLiteral("region");
const QString kDepartment = QStringLiteral("department");
const QString kSalesman = QStringLiteral("salesman");
const QString kRoom = QStringLiteral("room");
const QString kCheckIn = QStringLiteral("checkIn");
const QString kOrderTime = QStringLiteral("orderTime");

// The row's bill and whether it lives in the history tables (its date is not the business date).
struct RowBill
{
    QString id;
    QString room;
    bool history = false;
};

RowBill rowBill(QueryWindow &window)
{
    const QVariant date = window.currentValue(kDateField);
    const QDate day = date.toDate().isValid() ? date.toDate() : QDate::fromString(date.toString().left(10), Qt::ISODate);
    return {window.currentValue(kBillField).toString(), window.currentValue(kRoomField).toString(),
            controls::BillTables::isHistoryDate(day, window.businessDate())};
}

// "&F", "&B" and "&L" read the row's bill before anything else: before the first query the
// result has no fields, and the dataset's own error ends the action as every error does. A query
// without rows leaves them doing nothing.
bool hasBill(QueryWindow &window)
{
    window.dataset().fieldByName(kBillField);
    return window.currentRow() >= 0;
}

// An action on the row's bill that reports a missing result instead of doing nothing.
QueryAction billAction(const QString &caption, int right, QueryAction::Then then, void (*run)(QueryWindow &))
{
    return QueryAction{caption, right, false, then, [run](QueryWindow &window) {
                           if (hasBill(window))
                               run(window);
                       }, {}};
}

int openForRow(QueryWindow &window, const QString &className, const QString &caption, const QVariantMap &options = {})
{
    const RowBill bill = rowBill(window);
    WindowRequest request{className, caption, true, bill.id, options};
    return WindowRegistry::showModal(request, &window);
}

void showBill(QueryWindow &window)
{
    const RowBill bill = rowBill(window);
    openBillViewer(&window, bill.id, bill.history);
}

// The reservation salesmen, matched by name; "..." opens the staff picker, Cancel empties the box.
controls::LookupSource salesmanLookup()
{
    pickers::StaffLookup lookup;
    lookup.right = QStringLiteral("(C.C_CanReserveRoom=1)");
    lookup.pickerCondition = QStringLiteral(" And (C.C_CanReserveRoom=1) ");
    lookup.keyField = QStringLiteral("DA_XingMingPinYin");
    lookup.columns = {TDBBtnEditColumn(QStringLiteral("DA_XingMingPinYin"), 120), TDBBtnEditColumn(QStringLiteral("Da_XingMing"), 260)};
    return pickers::staffLookupSource(lookup);
}

QList<QueryFilter> filterBoxes()
{
    return {
        QueryFilter::dateRange(kDates, QStringLiteral("日期始:"), QStringLiteral("日期止:"), QueryFilter::businessDatePlus(-1),
                               QueryFilter::businessDatePlus(-1)),
        QueryFilter::radio(kState, QStringLiteral("房台状态"),
                           {{QStringLiteral("消费房台"), QStringLiteral("0")}, {QStringLiteral("取消的房台"), QStringLiteral("1")}}),
        QueryFilter::fixedList(kRegion, QStringLiteral("房台区域:"), {{QStringLiteral("<全部区域>"), QString()}},
                               QStringLiteral(" select RR_Name,RR_ID from RoomRegion")),
        QueryFilter::departmentList(kDepartment, QStringLiteral("订房部门:")),
        QueryFilter::lookupBox(kSalesman, QStringLiteral("订房人:"), salesmanLookup()),
        QueryFilter::text(kRoom, QStringLiteral("房台号:")),
        QueryFilter::timeWindow(kCheckIn, QStringLiteral("开台时间始:"), QStringLiteral("开台时间止:")),
        QueryFilter::timeWindow(kOrderTime, QStringLiteral("落单时间始:"), QStringLiteral("落单时间止:")),
    };
}

QList<QueryAction> rowActions()
{
    QueryAction bill = billAction(QStringLiteral("&F.帐务明细"), 62, QueryAction::Then::Nothing, showBill);
    // The invoice list changes the bill's invoice totals whatever it answers.
    QueryAction invoices = billAction(QStringLiteral("&B.补开发票"), 0, QueryAction::Then::Reopen, [](QueryWindow &window) {
        openForRow(window, QStringLiteral("TfrmTaxTicketList"), QStringLiteral("发票明细"));
    });
    QueryAction salesman{QStringLiteral("&N修改订房经理"), 66, true, QueryAction::Then::Nothing, [](QueryWindow &window) {
                             const RowBill row = rowBill(window);
                             if (openForRow(window, QStringLiteral("TfrmModifyReserveClerk"), QStringLiteral("修改订房人"),
                                            {{SummaryRowOptions::IsHistory, row.history}}) == mrOk)
                                 window.reopen();
                         }, {}};
    QueryAction performance{QStringLiteral("&M修改提成业绩"), 0, true, QueryAction::Then::Nothing, [](QueryWindow &window) {
                                const RowBill row = rowBill(window);
                                const QVariantMap options{
                                    {SummaryRowOptions::IsHistory, row.history},
                                    {SummaryRowOptions::RoomNo, row.room},
                                    {SummaryRowOptions::ReserveClerk, window.currentValue(QStringLiteral("N_订房人_N"))},
                                    {SummaryRowOptions::RewardClerk, window.currentValue(QStringLiteral("N_返房人_N"))},
                                    {SummaryRowOptions::TiChengJinE, window.currentValue(QStringLiteral("业务提成_提成额_Y"))}};
                                if (openForRow(window, QStringLiteral("TfrmModifyTiCheng"), QStringLiteral("修改提成业绩"),
                                               options) == mrOk)
                                    window.reopen();
                            }, {}};
    QueryAction log = billAction(QStringLiteral("&L.授权日志"), 0, QueryAction::Then::Nothing, [](QueryWindow &window) {
        openForRow(window, QStringLiteral("TfrmAuthorizeLogOfMaster"), QStringLiteral("经理授权查询"));
    });
    // The recompute reads the range and the room box; its button stays disabled while it runs.
    // Both dates must be given and real: a blank or impossible one would widen the range.
    QueryAction recompute{QStringLiteral("&J.重算提成额"), 0, false, QueryAction::Then::Requery, [](QueryWindow &window) {
                              const controls::QueryFilterValues values = window.filterValues();
                              const QVariantMap options{{PerformanceRecalcOptions::BeginDate, values.begin(kDates)},
                                                        {PerformanceRecalcOptions::EndDate, values.end(kDates)},
                                                        {PerformanceRecalcOptions::RoomText, values.text(kRoom)}};
                              WindowRequest request{QStringLiteral("TfrmYingYeHuiZongYeJiChongSuanHint"),
                                                    QStringLiteral("重新计算提成业绩"), true, QString(), options};
                              WindowRegistry::showModal(request, &window);
                          }, {}};
    recompute.dateBoxes = QueryAction::DateBoxes::Required;
    return {bill, invoices, salesman, performance, log, recompute};
}

} // namespace

TfrmYingYeHuiZong::TfrmYingYeHuiZong(QWidget *parent)
    : QueryWindow(describe(), parent)
{
}

controls::QueryWindowDescription TfrmYingYeHuiZong::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("营业汇总查询");
    d.filters = filterBoxes();
    d.fetch = &TfrmYingYeHuiZong::Fetch;
    d.columns = controls::QueryColumns::fromAliases(controls::BandRules::Reopening, &TfrmYingYeHuiZong::ColumnWidth);
    d.keyField = kBillField;
    d.emptyText = QStringLiteral("无消费记录");
    d.elapsedFormat = QStringLiteral("耗时：%0.2fs");
    // Enter in the salesman box goes on to the check-in begin time (an open list keeps its Enter).
    d.enterSteps = {{kSalesman, kCheckIn}};
    d.actions = rowActions();
    d.doubleClick = QueryAction{QString(), 62, true, QueryAction::Then::Nothing, showBill, {}};
    return d;
}

controls::QueryRows TfrmYingYeHuiZong::Fetch(const controls::QueryFilterValues &values, const controls::QueryContext &context)
{
    SummaryFilterValues boxes;
    boxes.businessDate = context.businessDate;
    boxes.beginDate = values.begin(kDates).toString(QStringLiteral("yyyy-MM-dd"));
    boxes.endDate = values.end(kDates).toString(QStringLiteral("yyyy-MM-dd"));
    boxes.cancelledRooms = values.index(kState) == 1;
    boxes.regionName = values.index(kRegion) > 0 ? values.value(kRegion).text : QString();
    boxes.departmentNo = values.index(kDepartment) > 0 ? values.code(kDepartment) : QString();
    boxes.salesman = values.text(kSalesman);
    boxes.checkInBegin = values.value(kCheckIn).beginText;
    boxes.checkInEnd = values.value(kCheckIn).endText;
    boxes.orderBegin = values.value(kOrderTime).beginText;
    boxes.orderEnd = values.value(kOrderTime).endText;
    const SummaryFilter filter = BuildSummaryFilter(boxes);
    if (!filter.ok())
        throw controls::QueryInputError(filter.error);
    return QueryBusinessSummary(*context.connection, filter, values.text(kRoom), boxes.beginDate, boxes.endDate);
}

int TfrmYingYeHuiZong::ColumnWidth(const QString &caption)
{
    if (caption == u"单号" || caption == u"时长")
        return 70;
    if (caption == u"订房人")
        return 100;
    if (caption == u"日期")
        return 65;
    if (caption == u"开台" || caption == u"离台")
        return 55;
    return 50;
}
