#pragma once

#include "core/Money.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// The balance kinds of a member card, from the card ledger (or the member cloud service), each to
// the cent.
struct VipBalanceSums
{
    double paid = 0;         // recharged money left
    double gift = 0;         // card gifts valid on the business date
    double limited = 0;      // limited-purchase gifts valid on the business date
    double giftAllDates = 0; // card gifts whatever their dates
    double total() const { return RoundToCent(paid + gift); }
    // What VIPCardMaster.VCM_Balance holds.
    double stored() const { return RoundToCent(paid + giftAllDates); }
};

// The balance kinds of the card `vipId` (VCM_ID) on the business date "yyyy-MM-dd", from the
// rows not written off. Raises db::DbError.
VipBalanceSums ReadVipBalances(db::Connection &connection, qint64 vipId, const QString &businessDate);

// The check value kept in VCM_BalanceE: the Base64 text of the balance formatted "0.00".
QString VipBalanceCheckValue(double balance);
// Whether a stored check value is the one of `balance`.
bool VipBalanceCheckMatches(const QString &checkValue, double balance);
// Writes VCM_Balance and its check value together. Raises db::DbError.
void WriteVipCardBalance(db::Connection &connection, qint64 vipId, double balance);

// One VIP_Log row (the operator and authoriser texts as given; no authoriser: NULL). Raises
// db::DbError.
void AppendVipLog(db::Connection &connection, const QString &vipId, const QString &logType, const QString &descript,
                  const QString &operaterClerk, const QString &authorizeClerk, const QString &dateTime,
                  const QString &location);
// The same on the shared connection, answering whether the row was written (nothing shown).
bool AddVipLog(const QString &vipId, const QString &logType, const QString &descript, const QString &operaterClerk,
               const QString &authorizeClerk, const QString &dateTime, const QString &location);

// The business date "yyyy-MM-dd" (the workstation's date when none is set) and the database
// server's time, read on `connection`. Raise db::DbError.
QString VipBusinessDate(db::Connection &connection);
QDateTime VipServerTime(db::Connection &connection);

// A money amount as the member texts print it ("0"): rounded half away from zero.
QString VipWholeText(double amount);
