#include "billqueries/frmVerifySettleBill.h"

#include "bills/BillPrinter.h"
#include "billqueries/ReceiptAuditStatements.h"
#include "billqueries/frmPrintImmediaPayBill.h"
#include "core/ModalRunner.h"
#include "core/TSysset.h"
#include "db/Dataset.h"

using controls::GridColumn;
using controls::QueryContext;
using controls::QueryFilterValues;

const QString TfrmVerifySettleBill::TheDate = QStringLiteral("theDate");
const QString TfrmVerifySettleBill::Cashier = QStringLiteral("cashier");
const QString TfrmVerifySettleBill::Language = QStringLiteral("language");
const QString TfrmVerifySettleBill::BillFormat = QStringLiteral("billFormat");
const QString TfrmVerifySettleBill::PrintSettle = QStringLiteral("&P.收款单");
const QString TfrmVerifySettleBill::PrintImmediaPay = QStringLiteral("&J.即付款单");

namespace {

QString dateOf(const QueryFilterValues &values)
{
    return values.begin(TfrmVerifySettleBill::TheDate).toString(QStringLiteral("yyyy-MM-dd"));
}

QList<GridColumn> canceledColumns()
{
    return {GridColumn(QStringLiteral("CBN_MasterID"), QStringLiteral("主单号")).withWidth(90),
            GridColumn(QStringLiteral("CBN_OldBillID"), QStringLiteral("原帐单号")).withWidth(70),
            GridColumn(QStringLiteral("CBN_NewBillID"), QStringLiteral("新帐单号")).withWidth(70),
            GridColumn(QStringLiteral("CBN_CancelReason"), QStringLiteral("取消原因")).withWidth(160)};
}

// The panel of one kind of bill number: its range and count over the whole day, and the numbers
// of that kind given up that day.
controls::QueryPanel numbersPanel(const QString &title, const QString &prefix, const QString &beginCaption,
                                  const QString &canceledName, std::function<QString(const QString &date)> rangeSql,
                                  int billType)
{
    controls::QueryPanel panel;
    panel.title = title;
    panel.summary = [rangeSql](const QueryFilterValues &values, const QueryContext &) { return rangeSql(dateOf(values)); };
    panel.texts = {{prefix + QStringLiteral("Begin"), beginCaption, QStringLiteral("Min_BillID"), {}},
                   {prefix + QStringLiteral("End"), QStringLiteral("到:"), QStringLiteral("Max_BillID"), {}},
                   {prefix + QStringLiteral("Total"), QStringLiteral("共:"), QStringLiteral("Count_BillID"), QStringLiteral("份")},
                   {canceledName, QStringLiteral("无效帐单共:"), {}, QStringLiteral("份")}};
    panel.gridStatement = [billType](const QueryFilterValues &values, const QueryContext &) {
        return ReceiptAuditCanceledNumbersSql(dateOf(values), billType);
    };
    panel.gridColumns = canceledColumns();
    panel.gridEmptyText = QStringLiteral("无无效帐单");
    return panel;
}

// A group number of the current row that is set: NULL, blank and 0 are none.
bool hasNumber(const controls::QueryWindow &window, const QString &field)
{
    const QString number = window.currentValue(field).toString().trimmed();
    return !number.isEmpty() && number != QStringLiteral("0");
}

void printSettlement(controls::QueryWindow &window)
{
    if (!Sysset)
        return;
    const QueryFilterValues options = window.filterValues();
    BillPrinter(*Sysset).PrintBill(window.currentValue(QStringLiteral("MT_ID")).toString(),
                                   options.index(TfrmVerifySettleBill::BillFormat) == 0,
                                   window.currentValue(QStringLiteral("F_SettleID")).toString(), true,
                                   options.index(TfrmVerifySettleBill::Language) == 1 ? 1 : 0, false,
                                   qint16(window.currentValue(QStringLiteral("MT_RoomMoneyMode")).toInt()), QString(),
                                   window.currentValue(QStringLiteral("MT_Date")).toDate().toString(Qt::ISODate));
}

void printImmediatePayment(controls::QueryWindow &window)
{
    TfrmPrintImmediaPayBill bill(&window);
    bill.PrintBill(window.currentValue(QStringLiteral("R_No")).toString(),
                   window.currentValue(QStringLiteral("MT_ID")).toString(), dateOf(window.queriedValues()),
                   window.currentValue(QStringLiteral("F_ImmediaPayID")).toInt());
    RunModal(&bill);
}

} // namespace

controls::QueryWindowDescription TfrmVerifySettleBill::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("收款单审核");
    d.filters << controls::QueryFilter::date(TheDate, QStringLiteral("营业日期:"), controls::QueryFilter::businessDatePlus(-1),
                                             true);

    controls::QuerySideTree cashiers;
    cashiers.name = Cashier;
    cashiers.caption = QStringLiteral("收银员");
    cashiers.allCaption = QStringLiteral("全部员工");
    cashiers.statement = [](const QueryFilterValues &values, const QueryContext &) { return ReceiptAuditCashiersSql(dateOf(values)); };
    cashiers.codeField = QStringLiteral("F_InputClerkNo");
    cashiers.nameField = QStringLiteral("F_InputClerk");
    // Lines entered without a cashier get a node of their own, not one that shows everyone.
    cashiers.blankCaption = QStringLiteral("(空)");
    cashiers.allImage = 3;
    cashiers.nodeImage = 0;
    cashiers.selectedImage = 2;
    d.sideTree = cashiers;

    d.statement = [](const QueryFilterValues &values, const QueryContext &context) {
        const controls::FilterValue cashier = values.value(Cashier);
        // Every way gets its column, used that day or not.
        return ReceiptAuditBillsSql(ReadPayWays(context.connection, ReceiptAuditPayWaysSql()), dateOf(values),
                                    cashier.index > 0 ? std::optional(ReceiptAuditCashier{cashier.code, cashier.text}) : std::nullopt);
    };
    d.columns = controls::QueryColumns::fromAliases(controls::BandRules::ReopeningStrict, &TfrmVerifySettleBill::columnWidth);
    d.emptyText = QStringLiteral("无账单记录");
    d.exportCaption.clear();

    d.panels << numbersPanel(QStringLiteral("即付款账单"), QStringLiteral("edtImmediaBill"), QStringLiteral("即付款单号从:"),
                             QStringLiteral("edtImmediaBillCancled"), &ReceiptAuditImmediatePayRangeSql, 1)
             << numbersPanel(QStringLiteral("收款帐单"), QStringLiteral("edtSettleBill"), QStringLiteral("收款单单号从:"),
                             QStringLiteral("edtSettleBillCanceled"), &ReceiptAuditSettleRangeSql, 0);

    d.actionOptions << controls::QueryFilter::radio(Language, QStringLiteral("补打账单语种"),
                                                    {{QStringLiteral("中文帐单"), QStringLiteral("0")},
                                                     {QStringLiteral("英文帐单"), QStringLiteral("1")}})
                    << controls::QueryFilter::radio(BillFormat, QStringLiteral("补打帐单格式"),
                                                    {{QStringLiteral("汇总帐单"), QStringLiteral("0")},
                                                     {QStringLiteral("明细帐单"), QStringLiteral("1")}});
    controls::QueryAction settle;
    settle.caption = PrintSettle;
    settle.enabledWhen = [](const controls::QueryWindow &window) { return hasNumber(window, QStringLiteral("F_SettleID")); };
    settle.run = &printSettlement;
    controls::QueryAction immediate;
    immediate.caption = PrintImmediaPay;
    immediate.enabledWhen = [](const controls::QueryWindow &window) { return hasNumber(window, QStringLiteral("F_ImmediaPayID")); };
    immediate.run = &printImmediatePayment;
    d.actions << settle << immediate;
    return d;
}

TfrmVerifySettleBill::TfrmVerifySettleBill(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    setObjectName(QStringLiteral("frmVerifySettleBill"));
    resize(1000, 680);
}

QString TfrmVerifySettleBill::auditDate() const
{
    return dateOf(filterValues());
}

int TfrmVerifySettleBill::columnWidth(const QString &caption)
{
    if (caption == QStringLiteral("主单号"))
        return 77;
    if (caption == QStringLiteral("即付款单号"))
        return 66;
    if (caption == QStringLiteral("收款员") || caption == QStringLiteral("账单类别"))
        return 56;
    return 50;
}
