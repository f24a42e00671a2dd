#pragma once

#include "membercards/VipBalances.h"

#include <QString>
#include <optional>

struct TVipConsumeRec;

// The member cloud service as the card deduction uses it: the store's choice between the cloud
// and the local card tables, command 61106 and the balance query 61102.
class VipCloudLedger
{
public:
    virtual ~VipCloudLedger() = default;
    // Reads the store identity once per run. False with `errMsg` when it cannot be read (the
    // operation then fails; it never falls back to the local tables); else `cloud` says whether
    // cards are kept at the service.
    virtual bool loadStoreInfo(QString &errMsg, bool &cloud) = 0;
    // Command 61106 with the record, then the card's balances after it into the record; false
    // with the reason in `errMsg`. Writes no local table.
    virtual bool cardDeduct(QString &errMsg, TVipConsumeRec &rec) = 0;
    // Command 61102 on the business date; nothing when the service gave no balances (the
    // failure has been shown).
    virtual std::optional<VipBalanceSums> queryBalances(const QString &vipId) = 0;
};

// The member notices sent once a card operation is committed: the SMS texts of the member
// templates (19 deduction or refund, 9 points) queued for a mobile number, and the WeChat
// card messages. Amounts and balances are passed as the notices print them.
class VipNotices
{
public:
    virtual ~VipNotices() = default;
    virtual void consumeSms(const QString &mobileNo, const QString &dateTime, const QString &roomNo, double amount,
                            double balance) = 0;
    virtual void wxConsume(const QString &vipId, const QString &amount, const QString &balance, const QString &descript) = 0;
    virtual void pointsSms(const QString &mobileNo, const QString &dateTime, int points, int pointsBalance) = 0;
    virtual void wxPoints(const QString &vipId, const QString &time, const QString &points, const QString &balance,
                          const QString &descript) = 0;
};

// What the card operations use. A VipLedger without a cloud client keeps the cards in the local
// tables; without notices none are sent. The shared connection's operations use the member
// cloud client unless another one is registered.
struct VipServices
{
    VipCloudLedger *cloud = nullptr;
    VipNotices *notices = nullptr;
};

// The program registers its services once at start-up (tests their doubles).
void SetVipServices(const VipServices &services);
VipServices CurrentVipServices();
