#pragma once

#include "membercards/VipCardInfoRec.h"

#include <QDate>
#include <QString>
#include <optional>

// The rules of a member-card payment in the payment dialog that need no window and no database:
// the state text a card box shows, the amount proposed for a chosen card, the checks a card
// payment must pass before anything is booked, and the split of the amount over the recharged
// balance and the card gift.
namespace CardPaymentChecks {

inline const QString ShortOfMoney = QStringLiteral("会员卡余额不足!");
inline const QString NoCard = QStringLiteral("请先刷会员卡!");

// "正常", "挂失", "停用", "过期"; empty for any other state (the box keeps its text).
QString stateText(int vipState);

// Whether the card's own end date lies before the business date.
bool cardExpired(const TVipCardInfoRec &card, const QDate &businessDate);

// What the box proposes for a chosen card when `due` is still open.
struct Proposal
{
    int amount = 0;
    // The highest amount the box takes; none: no limit.
    std::optional<int> upperLimit;
    // The part of `due` the card cannot take.
    int shortfall = 0;
    // True: "会员卡余额不足!" is shown.
    bool shortOfMoney = false;
};
// Mode 0 takes the whole due only when the total balance is strictly greater; other modes when it
// is at least the due, and only the recharged balance once the card gift has expired. A card that
// may be overdrawn always takes the whole due (and gets no upper limit).
Proposal propose(const TVipCardInfoRec &card, int due, const QDate &businessDate);

// The first check of a card payment of `amount` that fails, as its message; empty when all pass.
QString bookingRefusal(const TVipCardInfoRec &card, int amount, const QDate &businessDate);

// The amount split over the recharged balance and the card gift: the recharged balance first;
// a card that may be overdrawn pays all from the recharged balance.
struct Split
{
    double fromPaid = 0;
    double fromGift = 0;
};
Split split(const TVipCardInfoRec &card, int amount);

} // namespace CardPaymentChecks
