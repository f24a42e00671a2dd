#pragma once

#include "payment/PaymentChangeSteps.h"
#include "membercards/VipServices.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

// The payment group a pay-way change works on and the lines of it the manager ticked.
struct PayWayChangeInput
{
    QString masterId;
    QString roomNo;
    int groupKind = 0; // 0: immediate-pay group (F_ImmediaPayID), 1: settlement group (F_SettleID)
    qint64 groupId = 0;
    QList<qint64> lineIds; // F_ID of the ticked payment lines
    // Who changes it, where and when.
    QString operatorNo;
    QString operatorName;
    qint16 shiftNo = 0;
    QString cashPcNo;
    QString businessDate; // "yyyy-MM-dd"
};

// The reversal of a pay-way change, run inside the payment dialog's save so that the new payment
// and the reversal of the old one land together or not at all:
// - claimLines flags each ticked line as returned, so that a second station (or a second OK)
//   cannot reverse it again, and reads what the new payment will overwrite on the bill;
// - afterNewPayment writes per claimed line the negated copy "--取消付款", gives a card payment
//   back to its card, takes a free bill or an on-account amount of the bill's month off the
//   manager's sums, then names the group's pay way again and re-sums and recomputes the bill.
// The statements run on the connection the dialog's transaction is open on, which must be the
// program's shared connection (the bill re-sum runs there).
class PayWayReversal : public PaymentChangeSteps
{
public:
    // Recomputes the performance and cash commissions of a history bill on the connection.
    using BillRecompute = std::function<void(db::Connection &connection, const QString &masterId)>;

    PayWayReversal(PayWayChangeInput input, VipServices services, BillRecompute recompute);

    // Refuses (PaymentChangeRefused) a claim that mixes flower-order payments with others: the
    // new payment is one sum, and would not say which part of it paid for the flowers.
    void claimLines(db::Connection &connection) override;
    int claimedFlowerFlag() const override { return m_flowerFlag; }
    void afterNewPayment(db::Connection &connection, const NewPaymentGroup &group, MemberCloudJournal &journal) override;

    // The lines claimed by the last claimLines (a ticked line deleted meanwhile is not among them).
    int claimedCount() const { return int(m_claimed.size()); }
    // True once a claim found a ticked line reversed by another station: the list is stale.
    bool wasRefused() const { return m_refused; }

    static const QString &changedElsewhereMessage();
    // Flower-order payments and other payments are changed one kind at a time.
    static const QString &mixedFlowerMessage();

private:
    // The bill's header values the reversal needs, as they were before the new payment.
    struct BillBefore
    {
        QString billDate; // "yyyy-MM-dd"
        int cancelCheckOutTimes = 0;
        QString freeBillClerkNo;   // MT_MianDanClerkNo
        bool onTick = false;       // MT_OnTickFlag
        QString onTickClerkNo;     // MT_OnTickClerkNo
    };

    void readBill(db::Connection &connection);
    void insertReversalLine(db::Connection &connection, const QVariantMap &old, const NewPaymentGroup &group,
                            const QDateTime &now);
    void refundCard(db::Connection &connection, const QVariantMap &old, const NewPaymentGroup &group, const QDateTime &now,
                    MemberCloudJournal &journal);
    void reduceManagerSums(db::Connection &connection, const QVariantMap &old);
    bool sameMonthAsBusinessDate() const;

    PayWayChangeInput m_input;
    VipServices m_services;
    BillRecompute m_recompute;
    BillBefore m_bill;
    QList<QVariantMap> m_claimed; // the claimed lines as read after the claim
    bool m_refused = false;
    int m_flowerFlag = 0;
};
