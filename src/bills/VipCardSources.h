#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// What the card lookups read from elsewhere: the member cloud service when the store keeps its
// cards there, and the balances and points of the local card ledger.

// The member cloud service's two lookup commands for the card lookups.
class MemberCloudLookup
{
public:
    virtual ~MemberCloudLookup() = default;
    // Whether the store keeps its cards at the member cloud service (read once per run).
    virtual bool usesCloud() = 0;
    // The parsed reply of command 61110 (card record), nothing when no reply came.
    virtual std::optional<QJsonObject> queryCardInfo(const QString &cardNo, const QString &cardId, const QString &vipId,
                                                     const QString &sysDate) = 0;
    // The parsed reply of command 61109 (stored password), nothing when no reply came.
    virtual std::optional<QJsonObject> queryPassword(const QString &vipId) = 0;
};

// The balance kinds of a card on a business date.
struct VipBalances
{
    float total = 0;   // paid + gift
    float paid = 0;
    float gift = 0;    // card gifts valid on the date
    float limited = 0; // limited-purchase gifts valid on the date
};

// The local card ledger's figures for a card.
class VipCardFigures
{
public:
    virtual ~VipCardFigures() = default;
    virtual VipBalances balances(const QString &vipId) = 0;
    virtual int pointsBalance(const QString &vipId) = 0;
};
