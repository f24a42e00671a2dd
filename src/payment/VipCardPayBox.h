#pragma once

#include "membercards/VipCardInfoRec.h"

#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// One member-card box of the payment dialog ("会员支付1(Ctrl+F)" / "会员支付2(Ctrl+F)"): the
// card's record as read, its details read-only in "会员信息", the amount the card pays, and the
// buttons "&H.会员查找" and "&P.发送密码". The box only shows; the dialog decides what a card
// pays and books it.
class VipCardPayBox : public QGroupBox
{
    Q_OBJECT

public:
    // `number` is 1 or 2: it ends the component names (edtCardNo1, edtVipPayMoney2 ...).
    VipCardPayBox(int number, const QString &caption, QWidget *parent = nullptr);

    // Fills the details from `card` (its state text by the state, the end dates "yyyy-MM-dd" or
    // "无限制") and keeps the record; a card with an end date before `businessDate` shows
    // "已过期". The amount is not touched.
    void showCard(const TVipCardInfoRec &card, const QDate &businessDate);
    // Empties the details and the three balances and unticks "可扣花单"; the amount and the
    // record are not touched.
    void clearCard();

    // The card record of the box (VIPMasterID empty: no card).
    TVipCardInfoRec card;

    QGroupBox *gbVipInfo = nullptr; // "会员信息"
    QLineEdit *edtCardNo = nullptr;
    QLineEdit *edtVipCardType = nullptr;
    QLineEdit *edtVIPGuestName = nullptr;
    QLineEdit *edtSaleClerkName = nullptr;
    QLineEdit *edtVipState = nullptr;
    QCheckBox *cbKeKouHuaDan = nullptr; // "可扣花单"
    QLineEdit *edtEndDate = nullptr;
    QLineEdit *edtKaZengEndDate = nullptr;
    QLineEdit *edtBalance = nullptr;
    QLineEdit *edtBalanceOfPayd = nullptr;
    QLineEdit *edtBalanceOfPayFreed = nullptr;
    QSpinBox *edtVipPayMoney = nullptr;     // "支付金额:"
    QPushButton *btnQueryVip = nullptr;     // "&H.会员查找"
    QPushButton *btnSendPassWord = nullptr; // "&P.发送密码"

    // The largest amount an amount edit holds.
    static constexpr int kMaxAmount = 99999999;

private:
    QLineEdit *readOnlyEdit(const QString &name);
    void showBalances(double total, double paid, double gift);
};
