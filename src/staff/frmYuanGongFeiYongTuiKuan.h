#pragma once

#include "controls/QueryWindow.h"
#include "devices/CardNumberTarget.h"

#include <QString>

class TDBBtnEdit;

// "内部费用退款": the internal-fee lines of one staff member, found by the reader's card or
// picked in the staff picker, on two tabs: the lines still owed back ("未退款费用") and those
// refunded ("已退款项目"). "&O确认退款" refunds the listed open lines under one new voucher
// (RefundFeeLines) and prints it; "&P补打退款单" prints the voucher of the current refunded line
// again. While the window is the active one the card dispatch hands it every new card number,
// in every authorisation mode (it must be open through WindowRegistry::showModal).
class TfrmYuanGongFeiYongTuiKuan : public controls::QueryWindow, public CardNumberTarget
{
    Q_OBJECT

public:
    explicit TfrmYuanGongFeiYongTuiKuan(QWidget *parent = nullptr);

    // The staff member's lines: "open" (未退款费用) and "refunded" (已退款项目).
    static const QString OpenLines;
    static const QString RefundedLines;
    static const QString RefundCaption;  // "&O确认退款"
    static const QString ReprintCaption; // "&P补打退款单"

    // Looks the card up in both card columns of the personnel files: its holder becomes the
    // staff member (StaffID, StaffName, the box), no holder empties them; then the lists are
    // read again. An empty number is ignored. A look-up that fails is reported and empties the
    // staff member, the lists and CardNo, so that the same card can be swiped again.
    void FindStaffByCard(const QString &cardNo);
    // "...": the staff picker over the staff in service; OK takes the row's C_No and C_Name,
    // Cancel empties the staff member; then the lists are read again.
    void pickStaff();
    // Reads both lists of StaffID (closes them when it is empty). False when a list failed
    // (reported).
    bool reloadLists();
    // "&O确认退款": refunds the listed open lines, reads the lists again and prints the voucher.
    void refund();
    // "&P补打退款单": the voucher of the current refunded line, as a reprint.
    void reprint();

    TDBBtnEdit *staffBox() const;

    // CardNumberTarget: CardNo is the number held; a new one is looked up by FindStaffByCard.
    QString heldCardNo() const override { return CardNo; }
    void holdCardNo(const QString &cardNo) override { CardNo = cardNo; }
    void showCardOwner(const QString &cardNo) override { FindStaffByCard(cardNo); }

    QString CardNo;    // the last card number received
    QString StaffID;   // DA_ID of the staff member whose lines are shown; empty: none
    QString StaffName; // the payee printed on the voucher

private:
    static controls::QueryWindowDescription describe(TfrmYuanGongFeiYongTuiKuan *window);
    void showStaff(const QString &id, const QString &name);
};
