#pragma once

#include "controls/TouchDialog.h"

#include <QLatin1String>
#include <QString>

class QLineEdit;
class QPushButton;
namespace controls {
class GridEmptyText;
class ResultGrid;
} // namespace controls
namespace db {
class Dataset;
}

// Options of a request for TfrmFindVip: the bill the member is searched for.
namespace FindVipOptions {
inline constexpr QLatin1String MasterID("MasterID");
inline constexpr QLatin1String RoomNo("RoomNo");
} // namespace FindVipOptions

// "会员查找": the payment dialog's member search by name prefix, card number and mobile number
// over the issued cards. On mrOk the caller takes VCM_ID of qryFindVip's current row. When the
// venue lets a cashier choose a member only under a manager's authorisation
// (TSysset::CashierCanSelectVip 2), choosing opens the authorisation "无卡会员授权" first.
class TfrmFindVip : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmFindVip(QWidget *parent = nullptr);

    // The bill the authorisation is asked for.
    QString MasterID;
    QString RoomNo;

    // "&Q.查询": searches by the edits that are not blank; with none, nothing happens. A
    // database error ends the search with its message.
    void btnQueryClick();
    // "&O.确定": closes with mrOk when the search found rows, under a manager's authorisation
    // where the venue asks for one.
    void btnSelectClick();
    // "&C.取消".
    void btnReturnClick();

    // The search statement for the edits' texts; empty when all three are blank.
    static QString searchSql(const QString &guestName, const QString &cardNo, const QString &mobileNo);

    db::Dataset *qryFindVip = nullptr;
    QLineEdit *edtGuestName = nullptr; // "*姓名*:"
    QLineEdit *edtCardNo = nullptr;    // "卡号:"
    QLineEdit *edtMobileNo = nullptr;  // "手机号:"
    controls::ResultGrid *grdFindVip = nullptr;
    controls::GridEmptyText *emptyText = nullptr; // "无转并房记录"
    QPushButton *btnQuery = nullptr;  // "&Q.查询"
    QPushButton *btnSelect = nullptr; // "&O.确定"
    QPushButton *btnReturn = nullptr; // "&C.取消"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The manager's approval of choosing the current row's card without the card.
    bool authorised();
};
