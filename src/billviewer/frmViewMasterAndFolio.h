#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class BillHeaderPanel;
class BillLinesPage;
class BillViewerTab;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace db {
class Dataset;
}

// The payment group a payment line belongs to: kind 0 the immediate-pay group, 1 the settlement
// group; id 0 when the line is in none.
struct PaymentGroupOfLine
{
    int kind = 0;
    qint64 id = 0;
};

// "消费查看": one bill with its header, its lines and the tabs of what hangs on it (gifts,
// hostesses, withdrawals, patrols, ratings, the guest's file), and the actions a manager takes on
// it: reprint, manager gifts on a room in use, a raised gift limit, a changed payment way. The
// caller checks right 62, may hide btnModifyPayWay and reveal btnZengSongTiSheng, calls
// ShowMaster and shows it modally; nothing is read back.
class TfrmViewMasterAndFolio : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmViewMasterAndFolio(QWidget *parent = nullptr);

    // Loads the bill into every part of the window, from His_Master/His_Folio when `isHistory`.
    // A bill that is in neither leaves the header and the lines empty; its withdrawals are
    // still read.
    void ShowMaster(const QString &billId, bool isHistory);

    // "&P.总账单": prints the bill again as the reprint options choose, without preview.
    void btnPrintClick();
    // "&F.经理赠送": for a bill in use, the gift authorisation, then the gift entry; the bill is
    // shown again when the gift entry closes with OK.
    void btnFreeClick();
    // "&T.赠送限额提升": a manager's authorisation raises the bill's gift limit.
    void btnZengSongTiShengClick();
    // "&U.修改支付方式": changes the way of the current payment line.
    void btnModifyPayWayClick();
    // Enables "&U.修改支付方式" for a payment line of a history bill shown in detail, when the
    // operator holds right 88 and the line is not on account ("07").
    void UpdateModifyPayWayButton();
    // The payment group of the current line.
    PaymentGroupOfLine currentPaymentGroup() const;

    // Public fields set by ShowMaster.
    QString MasterID;
    bool IsHistory = false;
    QString BillDate;      // MT_Date as "yyyy-MM-dd"; empty when the bill was not found
    qint16 RoomMoneyMode = 0;
    // Header values kept for the gift entry.
    QString RoomNo;
    QString PriceID;
    QString PrintLocate;
    double DisRate = 1.0;
    QString ReserveClerkNo;
    QString ReserveClerkName;

    BillHeaderPanel *gbMaster = nullptr;   // "主单信息"
    QTabWidget *pcMain = nullptr;
    BillLinesPage *tsFolio = nullptr;      // "消费查询"
    std::vector<BillViewerTab *> detailTabs;

    QRadioButton *rbChinese = nullptr;     // "中文帐单"
    QRadioButton *rbEnglish = nullptr;     // "英文帐单"
    QRadioButton *rbSummaryBill = nullptr; // "汇总帐单"
    QRadioButton *rbDetailBill = nullptr;  // "明细帐单"
    QPushButton *btnPrint = nullptr;           // "&P.总账单"
    QPushButton *btnFree = nullptr;            // "&F.经理赠送"
    QPushButton *btnZengSongTiSheng = nullptr; // "&T.赠送限额提升"
    QPushButton *btnModifyPayWay = nullptr;    // "&U.修改支付方式"
    QPushButton *btnClose = nullptr;           // "&C.返回"

private:
    QWidget *createBottomPanel();
    void keepHeaderValues(const db::Dataset &header);
    void clearHeaderValues();
};
