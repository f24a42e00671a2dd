#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The card-gift rows of one member's ledger: spending gift money from the oldest valid gift rows
// first, and giving it back to the rows a cancelled deduction took it from. Every statement runs
// on the caller's connection, inside the caller's transaction. Raise db::DbError.
class VipGiftMoney
{
public:
    VipGiftMoney(db::Connection &connection, qint64 vipId) : m_connection(connection), m_vipId(vipId) {}

    // Where a deduction took its gift money: one gift row, or a group of rows with its records.
    struct Source
    {
        QString singleId; // VCD_ID of the one gift row
        QString multId;   // group number of the VIPCardDetail_MultDecKaZeng records
    };
    // Takes `amount` from the gift rows valid on `sysDate`, oldest first. Nothing (and nothing
    // written) when those rows hold less than asked.
    std::optional<Source> spend(double amount, const QString &sysDate);

    // What a refund gave back: the part no gift row took back (to be credited as a new gift) and
    // the last gift row re-credited (empty when none).
    struct Refund
    {
        double remainder = 0;
        QString lastRowId;
    };
    // Gives `amount` back to the member's gift rows that `source` took it from.
    Refund giveBack(double amount, const Source &source);

private:
    void addToGiftRow(const QString &rowId, const QString &amountText);
    void appendGroupRecord(const QString &giftRowId, const QString &multId, double amount);

    db::Connection &m_connection;
    qint64 m_vipId;
};

// A money amount as the ledger statements write it ("0.00"), rounded on its decimal value.
QString VipMoneyText(double amount);
