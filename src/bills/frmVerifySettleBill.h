#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TfrmPrintImmediaPayBill;
namespace controls {
class BandedResultGrid;
class GridEmptyText;
class ResultGrid;
} // namespace controls
namespace db {
class Dataset;
}

// "收款单审核": the payments taken on one closed business day, per cashier and per bill and payment
// group with one column per payment way; the day's immediate-payment and settlement number
// ranges with the numbers given up; the reprint of a settlement bill or an immediate-payment
// bill. Reads His_Master / His_Folio only. Nothing is queried until "&Q.查询".
class TfrmVerifySettleBill : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmVerifySettleBill(QWidget *parent = nullptr);

    // "&Q.查询": rebuilds the cashier tree, selects "全部员工" and runs QueryBillNumbers. A failed
    // query ends it with the application's error message.
    void btnRefreshClick();
    // A cashier chosen in the tree: the bill list of that cashier (the ranges stay the day's).
    void tvCasherClick();
    // The bill list, then the number ranges and the cancelled numbers; nothing while the tree
    // is empty. A failed range query skips the rest quietly.
    void QueryBillNumbers();
    // "&P.收款单": previews the settlement bill of the current row.
    void btnPrintSettleClick();
    // "&J.即付款单": prints and shows the immediate-payment bill of the current row.
    void btnImmediaPayBillClick();

    // The date the audit reads, "yyyy-MM-dd".
    QString auditDate() const;

    // Shows the immediate-payment bill window; modal by default (tests replace it).
    std::function<void(TfrmPrintImmediaPayBill &window)> showImmediaPayBill;

    QDateEdit *dtTheDate = nullptr;     // "营业日期:"
    QPushButton *btnRefresh = nullptr;  // "&Q.查询"
    QPushButton *btnReturn = nullptr;   // "&C.返回"
    QTreeWidget *tvCasher = nullptr;    // "收银员": "全部员工" then one node per cashier
    controls::BandedResultGrid *grdData = nullptr;
    controls::GridEmptyText *grdDataEmpty = nullptr; // "无账单记录"
    db::Dataset *qryMasterList = nullptr;

    QLineEdit *edtImmediaBillBegin = nullptr;    // "即付款单号从:"
    QLineEdit *edtImmediaBillEnd = nullptr;      // "到:"
    QLineEdit *edtImmediaBillTotal = nullptr;    // "共:"
    QLineEdit *edtImmediaBillCancled = nullptr;  // "无效帐单共:"
    controls::ResultGrid *grdImmediaCanceled = nullptr;
    db::Dataset *qryImmediaCanceled = nullptr;

    QLineEdit *edtSettleBillBegin = nullptr;     // "收款单单号从:"
    QLineEdit *edtSettleBillEnd = nullptr;
    QLineEdit *edtSettleBillTotal = nullptr;
    QLineEdit *edtSettleBillCanceled = nullptr;
    controls::ResultGrid *grdSettleCanceled = nullptr;
    db::Dataset *qrySettleCanceled = nullptr;

    QRadioButton *rbCBill = nullptr;             // "中文帐单"
    QRadioButton *rbEBill = nullptr;             // "英文帐单"
    QRadioButton *rbBillFormat_Sum = nullptr;    // "汇总帐单"
    QRadioButton *rbBillFormat_Detail = nullptr; // "明细帐单"
    QPushButton *btnPrintSettle = nullptr;       // "&P.收款单"
    QPushButton *btnImmediaPayBill = nullptr;    // "&J.即付款单"

    // Grid widths by caption.
    static int columnWidth(const QString &caption);

private:
    void QueryBills();
    bool queryRange(const QString &sql, QLineEdit *begin, QLineEdit *end, QLineEdit *total);
    void queryCanceled(db::Dataset *query, controls::ResultGrid *grid, QLineEdit *count, int billType);
    void qryMasterListAfterScroll();
    // The code of the chosen cashier; none for "全部员工".
    std::optional<QString> selectedCashierCode() const;
    // Runs a click handler; a database error ends it with the application's message.
    void guarded(const std::function<void()> &action);
};
