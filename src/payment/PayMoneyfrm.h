#pragma once

#include "payment/PaymentPlan.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class FingerprintEngine;
class PaymentChangeSteps;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class VipCardPayBox;
class VipFingerprints;
namespace controls {
class GridEmptyText;
class ResultGrid;
} // namespace controls
namespace db {
class Dataset;
}

// "收款": the manager enters again, for the payment lines a pay-way change took up, a payment of
// the same total, split over cash, bank card, Alipay, WeChat, the free bill, up to two member
// cards and any other pay ways. OK first runs every check and dialog (totals, the free bill's
// authorisation, each card's checks and password, a card refund's authorisation) and writes
// nothing; then one transaction claims the changed lines, writes the new lines and card bookings,
// lets the pay-way change reverse the old lines and commits. Any failure rolls it all back,
// undoes the member cloud calls already made and leaves the dialog open with OK enabled.
//
// Caller: set the inputs, call InitPayment, show it; after OK read ImmediaPayID, SettleID and
// BillOrderNo (drawn during the save when they were 0).
class TfrmPayMoney : public QDialog
{
    Q_OBJECT

public:
    // `fingerprints` identifies members by finger for card 1; none: a station without a reader.
    explicit TfrmPayMoney(QWidget *parent = nullptr, FingerprintEngine *fingerprints = nullptr);
    ~TfrmPayMoney() override;

    // Inputs.
    QString MasterID;
    QString RoomNo;
    quint8 GroupKind = 0; // 0: immediate-pay group (F_ImmediaPayID); 1: settlement group (F_SettleID)
    qint64 ImmediaPayID = 0;
    qint64 SettleID = 0;
    QString BillOrderNo;
    int PayableMoney = 0;
    QString VipID1;
    QString VipID2;

    // What the pay-way change adds to the save (not owned); none: the payment stands alone.
    void setChangeSteps(PaymentChangeSteps *steps) { m_steps = steps; }

    // Fills the dialog for the inputs: the payable amount, the pay way captions and list, the
    // free-bill field of a free bill.
    void InitPayment();
    // Total of every amount and the open remainder.
    void RecalcTotals();

    // The member-card boxes: show a chosen card (VCM_ID) and propose its amount; empty a box.
    void ShowVipCard1(const QString &vipId);
    void ShowVipCard2(const QString &vipId);
    void ClearVipCard1();
    void ClearVipCard2();

    // Components.
    QLabel *lblWillPayMoney = nullptr;   // "应收金额:"
    QSpinBox *nedtCurWillPayMoney = nullptr;
    QSpinBox *edtTotalPayedMoney = nullptr; // "付款合计:"
    QSpinBox *edtSheLing = nullptr;         // "舍零金额:"
    QGroupBox *gbPayWay = nullptr;          // "付款方式(Ctrl+A)"
    QSpinBox *edtPayMoney1 = nullptr;       // "01"
    QSpinBox *edtPayMoney3 = nullptr;       // "03"
    QSpinBox *edtPayMoney4 = nullptr;       // "04"
    QSpinBox *edtPayMoney5 = nullptr;       // "05"
    QSpinBox *edtPayMoney6 = nullptr;       // "06", the free bill
    QLabel *lblPay1 = nullptr;
    QLabel *lblPay3 = nullptr;
    QLabel *lblPay4 = nullptr;
    QLabel *lblPay5 = nullptr;
    QLabel *lblPay6 = nullptr;
    QGroupBox *gbPayWayList = nullptr; // "其他付款方式(Ctrl+Q)"
    QComboBox *cbPayWay = nullptr;
    QStringList payWayNos; // PW_No of each cbPayWay item, in the same order
    QSpinBox *edtPayMoneyOther = nullptr; // "金额:"
    QPushButton *btnAddPay = nullptr;     // "&A.添加支付"
    QPushButton *btnDelPay = nullptr;     // "&D.删除支付"
    db::Dataset *cdsPayWay = nullptr;     // PW_No, PW_Name, P_Money, P_Note
    controls::ResultGrid *grdPayWay = nullptr;
    controls::GridEmptyText *grdPayWayEmpty = nullptr; // "付款项目"
    VipCardPayBox *gbVIPPay = nullptr;     // "会员支付1(Ctrl+F)"
    VipCardPayBox *cxGroupBox4 = nullptr;  // "会员支付2(Ctrl+F)"
    QSpinBox *edtVipPayMoney1 = nullptr;
    QSpinBox *edtVipPayMoney2 = nullptr;
    QPushButton *btnQueryVip1 = nullptr;
    QPushButton *btnQueryVip2 = nullptr;
    QPushButton *btnSendPassWord1 = nullptr;
    QPushButton *btnSendPassWord2 = nullptr;
    QPushButton *btnOk = nullptr;     // "&O.确定"
    QPushButton *btnCancel = nullptr; // "&C.取消"
    db::Dataset *qryMaster = nullptr;

public slots:
    // "&O.确定": checks, then saves in one transaction; accept()s only when everything was written.
    void btnOkClick();
    void btnAddPayClick();
    void btnDelPayClick();
    void btnQueryVip1Click();
    void btnQueryVip2Click();
    void btnSendPassWord1Click();
    void btnSendPassWord2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindow();
    QWidget *createTotals();
    QGroupBox *createFixedWays();
    QGroupBox *createOtherWays();
    QSpinBox *amountEdit(const QString &name, QWidget *parent);
    void loadPayWays();
    // The remainder moves into an amount edit the user enters.
    void enterAmount(QSpinBox *edit);
    // Selects the amount's whole text, so that typing replaces it.
    void selectWholeAmount(QSpinBox *edit);
    // The edit Enter moves to from `edit`; none when Enter stays.
    QSpinBox *nextOnEnter(QSpinBox *edit) const;
    int fixedTotal() const;
    int otherWaysTotal() const;
    QString businessDateText() const;

    void showVipCard(VipCardPayBox *box, VipCardPayBox *other, QString &vipId, const QString &vipIdToShow,
                     const QString &sameCardMessage);
    void queryVip(int number);
    void sendPassword(const QString &vipId);
    void identifiedByFinger(const QString &vipId);

    // The checks and dialogs of OK, gathering what the save writes; false: stop (shown).
    bool preparePlan(PaymentPlan &plan);
    bool prepareCard(int number, VipCardPayBox *box, PaymentPlan &plan);
    bool confirmPassword(int number, const TVipCardInfoRec &card);
    bool confirmRefund(int amount);
    // The one transaction; false: rolled back, cloud calls undone, message shown.
    bool save(const PaymentPlan &plan);

    PaymentChangeSteps *m_steps = nullptr;
    std::unique_ptr<FingerprintEngine> m_ownFingerprintEngine;
    VipFingerprints *m_fingerprints = nullptr;
    QString m_billRoomNo;
};
