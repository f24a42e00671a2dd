#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <vector>

// The bill a viewer shows, as its tabs need it.
struct BillViewContext
{
    QString masterId;      // MT_ID as text
    bool isHistory = false; // read from His_Master/His_Folio
    bool found = false;     // the header row exists
    QString billDate;       // MT_Date as "yyyy-MM-dd"; empty when the bill was not found
    QVariant clientMasterId; // MT_ClientMasterID; null when the bill has no regular-guest file
};

// One tab of the bill viewer below its header. The viewer calls loadBill() on every tab each time
// it shows a bill; a tab whose content hangs on the header clears itself when `found` is false.
class BillViewerTab : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual QString caption() const = 0;
    virtual void loadBill(const BillViewContext &bill) = 0;
};

// The viewer's tabs after "消费查询", in the order they are shown: "赠送查询", "促销查询",
// "促销提现", "巡房记录", "促销考评", "常客档案". Their parent owns them.
std::vector<BillViewerTab *> CreateBillDetailTabs(QWidget *parent);
