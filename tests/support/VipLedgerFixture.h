#pragma once

#include "support/BillsFixture.h"
#include "membercards/VipLedger.h"

#include <QStringList>
#include <vector>

// Notices a card operation sends, recorded as "kind|values".
class RecordingVipNotices : public VipNotices
{
public:
    void consumeSms(const QString &mobileNo, const QString &dateTime, const QString &roomNo, double amount, double balance) override;
    void wxConsume(const QString &vipId, const QString &amount, const QString &balance, const QString &descript) override;
    void pointsSms(const QString &mobileNo, const QString &dateTime, int points, int pointsBalance) override;
    void wxPoints(const QString &vipId, const QString &time, const QString &points, const QString &balance,
                  const QString &descript) override;

    QStringList sent;
};

// Member card 1001 (card number A1001, type T1, consumption SMS to 13800000001) with a recharge
// and card-gift rows valid through the business date, its stored balance and check value
// matching the ledger, and the member's open bill B1 in room V01.
class VipLedgerFixture : public BillsFixture
{
protected:
    void SetUp() override;

    // Replaces the card's ledger: one recharge row (key 1) and one gift row per amount (keys 2,
    // 3, ...), the stored balance and its check value set to match.
    void setLedger(double recharge, const std::vector<double> &gifts);

    // A deduction (or refund) on card 1001 for bill B1 as the payment windows fill it.
    TVipConsumeRec consumeRec(double pay, double free, int settleId = 0, int oldSettleId = 0) const;
    bool deduct(TVipConsumeRec &rec, QString &errMsg);
    bool deduct(double pay, double free, int settleId = 0, int oldSettleId = 0, QString *errMsg = nullptr);

    VipLedger ledger() { return VipLedger(sysset->acOkSys, VipServices{nullptr, noticesInUse}, QStringLiteral("收银员")); }

    // Every row of the card tables, the counters, the SMS queue and the WeChat messages, to
    // compare before and after.
    QStringList cardTables();
    // The remainders of the gift rows in key order.
    std::vector<double> giftRemainders();

    RecordingVipNotices notices;
    VipNotices *noticesInUse = &notices;
};
