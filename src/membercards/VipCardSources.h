#pragma once

#include "membercards/VipBalances.h"
#include "membercards/VipCloudJson.h"

#include <QString>

namespace db {
class Connection;
}

// What the card lookups read from elsewhere: the member cloud service when the store keeps its
// cards there, and the balances and points of the local card ledger.

// The member cloud service's two lookup commands for the card lookups.
class MemberCloudLookup
{
public:
    virtual ~MemberCloudLookup() = default;
    // Whether the store keeps its cards at the member cloud service (read once per run).
    // Raises db::DbError when the store identity cannot be read.
    virtual bool usesCloud() = 0;
    // Command 61110 (card record); no reply and an invalid reply have been shown.
    virtual VipCloudReply queryCardInfo(const QString &cardNo, const QString &cardId, const QString &vipId,
                                        const QString &sysDate) = 0;
    // Command 61109 (stored password); a failure has been shown.
    virtual bool queryPassword(const QString &vipId, QString &password) = 0;
};

// The local card ledger's figures for a card.
class VipCardFigures
{
public:
    virtual ~VipCardFigures() = default;
    virtual VipBalanceSums balances(const QString &vipId) = 0;
    virtual int pointsBalance(const QString &vipId) = 0;
};

// The member cloud service named by the "Member" settings, for the store of LoadStoreInfo.
class VipCloudLookup : public MemberCloudLookup
{
public:
    bool usesCloud() override;
    VipCloudReply queryCardInfo(const QString &cardNo, const QString &cardId, const QString &vipId,
                                const QString &sysDate) override;
    bool queryPassword(const QString &vipId, QString &password) override;
};

// The card ledger and points ledger on a connection, on the business date "yyyy-MM-dd".
// Raise db::DbError.
class LedgerCardFigures : public VipCardFigures
{
public:
    LedgerCardFigures(db::Connection &connection, const QString &businessDate);
    VipBalanceSums balances(const QString &vipId) override;
    int pointsBalance(const QString &vipId) override;

private:
    db::Connection &m_connection;
    QString m_businessDate;
};
