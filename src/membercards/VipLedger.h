#pragma once

#include "membercards/VipConsumeRec.h"
#include "membercards/VipServices.h"

#include <QString>

namespace db {
class Connection;
class TransactionScope;
} // namespace db

// Member-card deduction and refund, at the member cloud service or in the local card tables.
// Locally the whole movement (gift rows, group records, ledger rows, log, card balance) is one
// transaction that first locks the card and tests the balance under the lock, so two stations
// cannot overdraw a card and a failure leaves nothing behind. The notices, the open-bill refresh,
// the bill's card number and the points follow only its commit (inside a caller's transaction:
// the caller's commit).
class VipLedger
{
public:
    VipLedger(db::Connection &connection, const VipServices &services, const QString &operatorName);

    // Deducts (both amounts >= 0) or refunds (both <= 0) on the card of the record; on success the
    // record's three balances hold the card's after the operation. False: `errMsg` says why.
    bool VipDeduct(QString &errMsg, TVipConsumeRec &rec);
    // The card's balance kinds; answers Total (Paid + Gift). All 0 when they cannot be read.
    double GetVipBalances(const QString &vipId, double &paid, double &gift, double &limited, double &giftAllDates);

private:
    bool deductAtCloud(QString &errMsg, TVipConsumeRec &rec);
    bool deductLocally(QString &errMsg, TVipConsumeRec &rec);
    // Steps inside the transaction; false with `errMsg` ends it without a commit.
    bool writeMovement(db::TransactionScope &scope, QString &errMsg, TVipConsumeRec &rec, qint64 vipId);
    void queueFollowUps(db::TransactionScope &scope, const TVipConsumeRec &rec, bool sendSms, const QString &mobileNo);

    db::Connection &m_connection;
    VipServices m_services;
    QString m_operatorName;
};

// The same on the shared connection with the services registered for the program.
bool VipDeduct(QString &errMsg, TVipConsumeRec &rec);
double GetVipBalances(const QString &vipId, double &paid, double &gift, double &limited, double &giftAllDates);
