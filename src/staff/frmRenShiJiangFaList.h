#pragma once

#include "controls/QueryWindow.h"

// "人事奖罚": the fines of the staff, newest first, with their payment. "&F.交罚款" records the
// payment of the current fine with the voucher number asked by TfrmJiaoFaKuan ("交罚款"): a fine
// already paid is refused with its payment named, and the update itself only touches a fine
// still unpaid, so that a payment recorded meanwhile at another station is never overwritten.
// The main window has no ribbon button for it; it is opened by class name.
class TfrmRenShiJiangFaList : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmRenShiJiangFaList(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    static const QString PayCaption; // "&F.交罚款"
    // "该罚款已交款(…),不能重复交款!" naming the receiver, date and voucher of the current row.
    static QString alreadyPaidMessage(const controls::QueryWindow &window);
    // The payment of the current fine, as "&F.交罚款" records it. Raises db::DbError.
    static void payFine(controls::QueryWindow &window);
};
