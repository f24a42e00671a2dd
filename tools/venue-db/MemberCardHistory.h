#pragma once

#include <QDate>

namespace db {
class Connection;
}

// The member cards of the generated venue, for the member query, the lost members and the totals
// by card type: 2 000 cards of three types and some without a type row, lost, stopped and
// unissued ones, cards never used, without a mobile number, with a birthday today or on
// 29 February, three tenths sold by the general manager's personnel file (1001, operator 001)
// and a tenth by the duty manager's (1002, operator 002), who see only their own members; their ledger over the last eighteen months (top-ups, gifts valid,
// expired, overlapping and valid to 2101, spendings on the history's bills, written-off rows,
// three branches), points, limited purchase, and drinks given with top-ups.
struct MemberCardCounts
{
    int cards = 0;
    int ledgerRows = 0;
    int pointRows = 0;
    int limitedRows = 0;
    int giftDrinks = 0;
};

// The same seed always writes the same rows. Raises db::DbError.
MemberCardCounts AddMemberCards(db::Connection &connection, const QDate &businessDate, unsigned seed = 31);
