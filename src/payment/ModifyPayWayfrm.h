#pragma once

#include <QDialog>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QVariantList>

class QPushButton;

// Options of a request for TfrmModifyPayWay; its argument is the bill id.
namespace ModifyPayWayOptions {
inline constexpr QLatin1String RoomNo("RoomNo");
inline constexpr QLatin1String BillOrderNo("BillOrderNo"); // F_BillOrderNo of the viewer's line
inline constexpr QLatin1String GroupKind("GroupKind");     // int: 0 immediate-pay group, 1 settlement group
inline constexpr QLatin1String PayGroupID("PayGroupID");   // qint64: the group's number
} // namespace ModifyPayWayOptions

namespace controls {
class GridEmptyText;
class ResultGrid;
} // namespace controls
namespace db {
class Dataset;
}

// "更改支付方式": changes how part of a settled bill of a closed day was paid. The bill viewer
// sets the bill, the payment group and the line's bill order number, loads the group's live
// payment lines (all ticked) and shows the window. "&O.确定" asks for the manager's approval as
// PayWayChangeAuthMode says, then the payment dialog takes the new payment for the ticked total;
// its save also reverses the ticked lines, names the group's pay way again and re-sums and
// recomputes the bill, all in one transaction. The window closes with OK once that has landed.
class TfrmModifyPayWay : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmModifyPayWay(QWidget *parent = nullptr);

    // Fills cdsPayWay, emptied first, with the group's payment lines that are neither reversals
    // nor reversed nor of no amount, every one ticked. Raises DbError.
    void LoadPayGroup();
    // The sum of F_PayMoney over the ticked rows.
    int CheckedTotal() const;
    // True when the ticked rows hold flower-order payments and others: they are changed apart.
    bool MixesFlowerPayments() const;
    // F_ID of the ticked rows, in list order.
    QList<qint64> CheckedLineIds() const;

    // "&O.确定": the approval, the new payment and the reversal.
    void btnChangeClick();

    // Inputs set by the viewer.
    QString MasterID;
    QString RoomNo;
    QString BillOrderNo;
    int GroupKind = 0;     // 0: immediate-pay group, 1: settlement group
    qint64 PayGroupID = 0; // F_ImmediaPayID (kind 0) or F_SettleID (kind 1) of the group

    db::Dataset *cdsPayWay = nullptr; // Checked, F_PayNo, F_PayName, F_PayMoney, F_ID, F_VIPID, F_FlowerFlag
    controls::ResultGrid *grdPayWay = nullptr;
    controls::GridEmptyText *emptyText = nullptr; // "无发票记录"
    QPushButton *btnChange = nullptr; // "&O.确定"
    QPushButton *btnCancel = nullptr; // "&C.取消"

private:
    // The values of a field over the ticked rows, in list order.
    QVariantList tickedValues(const QString &fieldName) const;
    // The manager's approval of the change; true when none is asked for or it was given.
    bool authorise();
};
