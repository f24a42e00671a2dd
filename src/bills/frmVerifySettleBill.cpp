#include "bills/frmVerifySettleBill.h"

#include "bills/BillPrinter.h"
#include "bills/ReceiptAuditStatements.h"
#include "bills/frmPrintImmediaPayBill.h"
#include "controls/BandedResultGrid.h"
#include "controls/GridEmptyText.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int CashierCodeRole = Qt::UserRole;
constexpr int CashierNameRole = Qt::UserRole + 1;
constexpr int IsCashierRole = Qt::UserRole + 2; // false on "全部员工"

QLineEdit *readOnlyText(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setMaximumWidth(90);
    return edit;
}

controls::ResultGrid *canceledGrid(QWidget *parent, db::Dataset *query)
{
    auto *grid = new controls::ResultGrid(parent);
    grid->setColumns({
        controls::GridColumn(QStringLiteral("CBN_MasterID"), QStringLiteral("主单号")).withWidth(90),
        controls::GridColumn(QStringLiteral("CBN_OldBillID"), QStringLiteral("原帐单号")).withWidth(70),
        controls::GridColumn(QStringLiteral("CBN_NewBillID"), QStringLiteral("新帐单号")).withWidth(70),
        controls::GridColumn(QStringLiteral("CBN_CancelReason"), QStringLiteral("取消原因")).withWidth(160),
    });
    grid->setDataset(query);
    new controls::GridEmptyText(grid, QStringLiteral("无无效帐单"));
    return grid;
}

// "<caption> [edit] <unit>" in one row of a form.
QWidget *labelled(QWidget *parent, QLineEdit *edit, const QString &unit)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit);
    if (!unit.isEmpty())
        row->addWidget(new QLabel(unit, box));
    row->addStretch();
    return box;
}

} // namespace

TfrmVerifySettleBill::TfrmVerifySettleBill(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVerifySettleBill"));
    setWindowTitle(QStringLiteral("收款单审核"));
    resize(1000, 680);
    db::Connection *connection = Sysset ? &Sysset->acOkSys : nullptr;

    dtTheDate = new QDateEdit(this);
    dtTheDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtTheDate->setCalendarPopup(true);
    const QDate businessDate =
        QDate::fromString(Sysset ? Sysset->GetBusinessDate() : QDate::currentDate().toString(Qt::ISODate), Qt::ISODate);
    dtTheDate->setDate(businessDate.addDays(-1));
    btnRefresh = new QPushButton(QStringLiteral("&Q.查询"), this);
    btnReturn = new QPushButton(QStringLiteral("&C.返回"), this);

    auto *cashierBox = new QGroupBox(QStringLiteral("收银员"), this);
    tvCasher = new QTreeWidget(cashierBox);
    tvCasher->setHeaderHidden(true);
    tvCasher->setRootIsDecorated(false);
    tvCasher->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(cashierBox))->addWidget(tvCasher);
    cashierBox->setMaximumWidth(160);

    qryMasterList = new db::Dataset(connection, this);
    grdData = new controls::BandedResultGrid(this);
    grdData->setObjectName(QStringLiteral("grdData"));
    grdDataEmpty = new controls::GridEmptyText(grdData, QStringLiteral("无账单记录"));

    qryImmediaCanceled = new db::Dataset(connection, this);
    qrySettleCanceled = new db::Dataset(connection, this);

    auto *immediaBox = new QGroupBox(QStringLiteral("即付款账单"), this);
    edtImmediaBillBegin = readOnlyText(immediaBox);
    edtImmediaBillEnd = readOnlyText(immediaBox);
    edtImmediaBillTotal = readOnlyText(immediaBox);
    edtImmediaBillCancled = readOnlyText(immediaBox);
    grdImmediaCanceled = canceledGrid(immediaBox, qryImmediaCanceled);
    auto *immediaForm = new QFormLayout;
    immediaForm->addRow(QStringLiteral("即付款单号从:"), labelled(immediaBox, edtImmediaBillBegin, {}));
    immediaForm->addRow(QStringLiteral("到:"), labelled(immediaBox, edtImmediaBillEnd, {}));
    immediaForm->addRow(QStringLiteral("共:"), labelled(immediaBox, edtImmediaBillTotal, QStringLiteral("份")));
    immediaForm->addRow(QStringLiteral("无效帐单共:"), labelled(immediaBox, edtImmediaBillCancled, QStringLiteral("份")));
    auto *immediaLayout = new QHBoxLayout(immediaBox);
    immediaLayout->addLayout(immediaForm);
    immediaLayout->addWidget(grdImmediaCanceled, 1);

    auto *settleBox = new QGroupBox(QStringLiteral("收款帐单"), this);
    edtSettleBillBegin = readOnlyText(settleBox);
    edtSettleBillEnd = readOnlyText(settleBox);
    edtSettleBillTotal = readOnlyText(settleBox);
    edtSettleBillCanceled = readOnlyText(settleBox);
    grdSettleCanceled = canceledGrid(settleBox, qrySettleCanceled);
    auto *settleForm = new QFormLayout;
    settleForm->addRow(QStringLiteral("收款单单号从:"), labelled(settleBox, edtSettleBillBegin, {}));
    settleForm->addRow(QStringLiteral("到:"), labelled(settleBox, edtSettleBillEnd, {}));
    settleForm->addRow(QStringLiteral("共:"), labelled(settleBox, edtSettleBillTotal, QStringLiteral("份")));
    settleForm->addRow(QStringLiteral("无效帐单共:"), labelled(settleBox, edtSettleBillCanceled, QStringLiteral("份")));
    auto *settleLayout = new QHBoxLayout(settleBox);
    settleLayout->addLayout(settleForm);
    settleLayout->addWidget(grdSettleCanceled, 1);

    auto *languageBox = new QGroupBox(QStringLiteral("补打账单语种"), this);
    rbCBill = new QRadioButton(QStringLiteral("中文帐单"), languageBox);
    rbEBill = new QRadioButton(QStringLiteral("英文帐单"), languageBox);
    rbCBill->setChecked(true);
    auto *languageLayout = new QVBoxLayout(languageBox);
    languageLayout->addWidget(rbCBill);
    languageLayout->addWidget(rbEBill);
    auto *formatBox = new QGroupBox(QStringLiteral("补打帐单格式"), this);
    rbBillFormat_Sum = new QRadioButton(QStringLiteral("汇总帐单"), formatBox);
    rbBillFormat_Detail = new QRadioButton(QStringLiteral("明细帐单"), formatBox);
    rbBillFormat_Sum->setChecked(true);
    auto *formatLayout = new QVBoxLayout(formatBox);
    formatLayout->addWidget(rbBillFormat_Sum);
    formatLayout->addWidget(rbBillFormat_Detail);
    btnPrintSettle = new QPushButton(QStringLiteral("&P.收款单"), this);
    btnImmediaPayBill = new QPushButton(QStringLiteral("&J.即付款单"), this);
    btnPrintSettle->setEnabled(false);
    btnImmediaPayBill->setEnabled(false);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("营业日期:"), this));
    top->addWidget(dtTheDate);
    top->addWidget(btnRefresh);
    top->addStretch();
    top->addWidget(btnReturn);

    auto *middle = new QHBoxLayout;
    middle->addWidget(cashierBox);
    middle->addWidget(grdData, 1);

    auto *reprint = new QVBoxLayout;
    reprint->addWidget(languageBox);
    reprint->addWidget(formatBox);
    reprint->addWidget(btnPrintSettle);
    reprint->addWidget(btnImmediaPayBill);
    reprint->addStretch();
    auto *numbers = new QVBoxLayout;
    numbers->addWidget(immediaBox);
    numbers->addWidget(settleBox);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(numbers, 1);
    bottom->addLayout(reprint);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 3);
    layout->addLayout(bottom, 2);

    showImmediaPayBill = [](TfrmPrintImmediaPayBill &window) { window.exec(); };

    connect(btnRefresh, &QPushButton::clicked, this, [this] { guarded([this] { btnRefreshClick(); }); });
    connect(btnReturn, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvCasher, &QTreeWidget::itemClicked, this, [this] { guarded([this] { tvCasherClick(); }); });
    connect(btnPrintSettle, &QPushButton::clicked, this, [this] { guarded([this] { btnPrintSettleClick(); }); });
    connect(btnImmediaPayBill, &QPushButton::clicked, this, [this] { guarded([this] { btnImmediaPayBillClick(); }); });
    connect(qryMasterList, &db::Dataset::currentChanged, this, &TfrmVerifySettleBill::qryMasterListAfterScroll);
}

QString TfrmVerifySettleBill::auditDate() const
{
    return dtTheDate->date().toString(QStringLiteral("yyyy-MM-dd"));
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

void TfrmVerifySettleBill::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
    }
}

void TfrmVerifySettleBill::btnRefreshClick()
{
    tvCasher->clear();
    auto *all = new QTreeWidgetItem(tvCasher, {QStringLiteral("全部员工")});
    all->setData(0, CashierCodeRole, QString());
    all->setIcon(0, style()->standardIcon(QStyle::SP_DirHomeIcon));
    db::Dataset cashiers(qryMasterList->connection());
    cashiers.open(ReceiptAuditCashiersSql(auditDate()));
    for (cashiers.first(); !cashiers.eof(); cashiers.next()) {
        const QString code = cashiers.fieldByName(QStringLiteral("F_InputClerkNo")).asString().trimmed();
        const QString name = cashiers.fieldByName(QStringLiteral("F_InputClerk")).asString().trimmed();
        // Lines entered without a cashier get a node of their own, not one that shows everyone.
        auto *node = new QTreeWidgetItem(tvCasher, {name.isEmpty() && code.isEmpty() ? QStringLiteral("(空)") : name});
        node->setData(0, IsCashierRole, true);
        node->setData(0, CashierCodeRole, code);
        node->setData(0, CashierNameRole, name);
        node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
    tvCasher->setCurrentItem(all);
    QueryBillNumbers();
}

void TfrmVerifySettleBill::tvCasherClick()
{
    QueryBillNumbers();
}

std::optional<QString> TfrmVerifySettleBill::selectedCashierCode() const
{
    const QTreeWidgetItem *node = tvCasher->currentItem();
    if (!node || !node->data(0, IsCashierRole).toBool())
        return std::nullopt;
    return node->data(0, CashierCodeRole).toString();
}

void TfrmVerifySettleBill::QueryBillNumbers()
{
    if (tvCasher->topLevelItemCount() == 0)
        return;
    QueryBills();
    const QString date = auditDate();
    if (!queryRange(ReceiptAuditImmediatePayRangeSql(date), edtImmediaBillBegin, edtImmediaBillEnd, edtImmediaBillTotal))
        return;
    if (!queryRange(ReceiptAuditSettleRangeSql(date), edtSettleBillBegin, edtSettleBillEnd, edtSettleBillTotal))
        return;
    queryCanceled(qryImmediaCanceled, grdImmediaCanceled, edtImmediaBillCancled, 1);
    queryCanceled(qrySettleCanceled, grdSettleCanceled, edtSettleBillCanceled, 0);
}

void TfrmVerifySettleBill::QueryBills()
{
    QList<ReceiptAuditPayWay> ways;
    db::Dataset payWays(qryMasterList->connection());
    payWays.open(ReceiptAuditPayWaysSql());
    for (payWays.first(); !payWays.eof(); payWays.next())
        ways.append({payWays.fieldByName(QStringLiteral("PW_No")).asString(),
                     payWays.fieldByName(QStringLiteral("PW_Name")).asString()});

    grdData->detach();
    qryMasterList->close();
    if (Sysset)
        qryMasterList->setConnection(&Sysset->acOkSys);
    qryMasterList->open(ReceiptAuditBillsSql(ways, auditDate(), selectedCashierCode()));
    grdData->buildBands(qryMasterList, controls::BandRules::ReopeningStrict, &TfrmVerifySettleBill::columnWidth);
    grdDataEmpty->update();
    qryMasterListAfterScroll();
}

bool TfrmVerifySettleBill::queryRange(const QString &sql, QLineEdit *begin, QLineEdit *end, QLineEdit *total)
{
    db::Dataset range(qryMasterList->connection());
    range.setSql(sql);
    if (!OpenQuerySafe(range))
        return false;
    begin->setText(range.fieldByName(QStringLiteral("Min_BillID")).asString());
    end->setText(range.fieldByName(QStringLiteral("Max_BillID")).asString());
    total->setText(range.fieldByName(QStringLiteral("Count_BillID")).asString());
    return true;
}

void TfrmVerifySettleBill::queryCanceled(db::Dataset *query, controls::ResultGrid *grid, QLineEdit *count, int billType)
{
    query->close();
    query->open(ReceiptAuditCanceledNumbersSql(auditDate(), billType));
    grid->setDataset(query);
    count->setText(QString::number(query->recordCount()));
}

void TfrmVerifySettleBill::qryMasterListAfterScroll()
{
    const bool onRow = qryMasterList->isActive() && !qryMasterList->isEmpty();
    auto hasNumber = [&](const char *field) {
        return onRow && !qryMasterList->fieldByName(QLatin1String(field)).asString().trimmed().isEmpty()
               && qryMasterList->fieldByName(QLatin1String(field)).asString().trimmed() != QStringLiteral("0");
    };
    btnImmediaPayBill->setEnabled(hasNumber("F_ImmediaPayID"));
    btnPrintSettle->setEnabled(hasNumber("F_SettleID"));
}

void TfrmVerifySettleBill::btnPrintSettleClick()
{
    if (!btnPrintSettle->isEnabled() || !Sysset)
        return;
    BillPrinter(*Sysset).PrintBill(qryMasterList->fieldByName(QStringLiteral("MT_ID")).asString(),
                                   rbBillFormat_Sum->isChecked(),
                                   qryMasterList->fieldByName(QStringLiteral("F_SettleID")).asString(), true,
                                   rbEBill->isChecked() ? 1 : 0, false,
                                   qint16(qryMasterList->fieldByName(QStringLiteral("MT_RoomMoneyMode")).asInteger()),
                                   QString(), qryMasterList->fieldByName(QStringLiteral("MT_Date")).asDate().toString(Qt::ISODate));
}

void TfrmVerifySettleBill::btnImmediaPayBillClick()
{
    if (!btnImmediaPayBill->isEnabled())
        return;
    TfrmPrintImmediaPayBill window(this);
    window.PrintBill(qryMasterList->fieldByName(QStringLiteral("R_No")).asString(),
                     qryMasterList->fieldByName(QStringLiteral("MT_ID")).asString(), auditDate(),
                     qryMasterList->fieldByName(QStringLiteral("F_ImmediaPayID")).asInteger());
    showImmediaPayBill(window);
}
