#include "payment/CardPaymentChecks.h"

#include "core/Money.h"

#include <cmath>

namespace CardPaymentChecks {

namespace {

// A balance as a whole amount the box can hold: never more than the card has.
int wholeAmount(double balance)
{
    return int(std::floor(balance + 1e-6));
}

bool giftExpired(const TVipCardInfoRec &card, const QDate &businessDate)
{
    return card.KaZengLimitEndDate && businessDate > card.KaZengEndDate.date();
}

} // namespace

QString stateText(int vipState)
{
    switch (vipState) {
    case 0:
        return QStringLiteral("正常");
    case 1:
        return QStringLiteral("挂失");
    case 2:
        return QStringLiteral("停用");
    case 3:
        return QStringLiteral("过期");
    default:
        return {};
    }
}

bool cardExpired(const TVipCardInfoRec &card, const QDate &businessDate)
{
    return card.LimitEndDate && card.EndDate.date() < businessDate;
}

Proposal propose(const TVipCardInfoRec &card, int due, const QDate &businessDate)
{
    Proposal proposal;
    const bool covered = card.YeWuTiChengMode == 0 ? card.Balance > due : card.Balance >= due;
    if (card.YeWuTiChengMode != 0 && giftExpired(card, businessDate)) {
        if (card.BalanceOfPayed >= due || card.KeTouZi) {
            proposal.amount = due;
        } else {
            proposal.shortOfMoney = true;
            proposal.amount = wholeAmount(card.BalanceOfPayed);
            proposal.upperLimit = proposal.amount;
        }
    } else {
        if (!card.KeTouZi)
            proposal.upperLimit = wholeAmount(card.Balance);
        if (covered || card.KeTouZi) {
            proposal.amount = due;
        } else {
            proposal.shortOfMoney = true;
            proposal.amount = wholeAmount(card.Balance);
        }
    }
    if (proposal.shortOfMoney)
        proposal.shortfall = due - proposal.amount;
    return proposal;
}

QString bookingRefusal(const TVipCardInfoRec &card, int amount, const QDate &businessDate)
{
    if (card.VIPMasterID.isEmpty())
        return NoCard;
    switch (card.VipState) {
    case 0:
        if (cardExpired(card, businessDate))
            return QStringLiteral("会员卡有效日期已过,不能完成会员卡支付!");
        break;
    case 1:
        return QStringLiteral("会员卡状态为挂失,不能完成会员卡支付!");
    case 2:
        return QStringLiteral("会员卡状态为停用,不能完成会员卡支付!");
    case 3:
        return QStringLiteral("会员卡状态为过期,不能完成会员卡支付!");
    default:
        break;
    }
    if (!card.KeTouZi && amount > card.Balance)
        return ShortOfMoney;
    return {};
}

Split split(const TVipCardInfoRec &card, int amount)
{
    const double recharged = RoundToCent(card.BalanceOfPayed);
    if (card.KeTouZi || amount < recharged)
        return {double(amount), 0};
    return {recharged, RoundToCent(amount - recharged)};
}

} // namespace CardPaymentChecks
