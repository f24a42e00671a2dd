// The member-card rules of the payment dialog as tables: the amount proposed for a chosen card,
// the checks a card payment must pass, the split over recharged money and card gift.
#include "payment/CardPaymentChecks.h"

#include <gtest/gtest.h>

namespace {

const QDate kBusinessDate(2026, 12, 12);

TVipCardInfoRec card(int mode, double balance, double paid, bool keTouZi = false, bool giftExpired = false)
{
    TVipCardInfoRec info;
    info.VIPMasterID = QStringLiteral("1001");
    info.YeWuTiChengMode = qint16(mode);
    info.Balance = balance;
    info.BalanceOfPayed = paid;
    info.BalanceOfKaZeng = balance - paid;
    info.KeTouZi = keTouZi;
    info.KaZengLimitEndDate = true;
    info.KaZengEndDate = QDateTime(giftExpired ? QDate(2026, 12, 11) : QDate(2026, 12, 12), QTime(0, 0));
    return info;
}

TEST(CardPaymentChecksTest, ProposalsByMode)
{
    struct Case
    {
        const char *name;
        TVipCardInfoRec card;
        int due;
        int amount;
        std::optional<int> limit;
        int shortfall;
        bool message;
    };
    const QList<Case> cases = {
        {"mode 0, balance above the due", card(0, 500, 500), 300, 300, 500, 0, false},
        {"mode 0, balance exactly the due is short", card(0, 300, 300), 300, 300, 300, 0, true},
        {"mode 0, balance below the due", card(0, 120, 100), 300, 120, 120, 180, true},
        {"mode 0 ignores an expired gift", card(0, 500, 100, false, true), 300, 300, 500, 0, false},
        {"mode 0, overdraft takes the whole due", card(0, 50, 50, true), 80, 80, std::nullopt, 0, false},
        {"mode 1, balance exactly the due", card(1, 300, 100), 300, 300, 300, 0, false},
        {"mode 1, balance below", card(1, 250.5, 100), 300, 250, 250, 50, true},
        {"mode 1, expired gift, recharged short", card(1, 600, 200, false, true), 300, 200, 200, 100, true},
        {"mode 1, expired gift, recharged covers", card(1, 600, 300, false, true), 300, 300, std::nullopt, 0, false},
        {"mode 2, gift valid on its last day", card(2, 600, 200), 300, 300, 600, 0, false},
        {"mode 1, expired gift, overdraft", card(1, 60, 20, true, true), 300, 300, std::nullopt, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CardPaymentChecks::Proposal proposal = CardPaymentChecks::propose(c.card, c.due, kBusinessDate);
        EXPECT_EQ(proposal.amount, c.amount);
        EXPECT_EQ(proposal.upperLimit, c.limit);
        EXPECT_EQ(proposal.shortfall, c.shortfall);
        EXPECT_EQ(proposal.shortOfMoney, c.message);
    }
}

TEST(CardPaymentChecksTest, BookingChecksInOrder)
{
    const auto withState = [](int state, bool expired = false) {
        TVipCardInfoRec info = card(0, 100, 100);
        info.VipState = state;
        info.LimitEndDate = true;
        info.EndDate = QDateTime(expired ? QDate(2026, 12, 11) : QDate(2026, 12, 12), QTime(0, 0));
        return info;
    };
    TVipCardInfoRec none = card(0, 100, 100);
    none.VIPMasterID.clear();
    struct Case
    {
        const char *name;
        TVipCardInfoRec card;
        int amount;
        QString message;
    };
    const QList<Case> cases = {
        {"no card before anything", none, 500, QStringLiteral("请先刷会员卡!")},
        {"expired card before the balance", withState(0, true), 500, QStringLiteral("会员卡有效日期已过,不能完成会员卡支付!")},
        {"valid on its last day", withState(0), 100, {}},
        {"lost", withState(1), 10, QStringLiteral("会员卡状态为挂失,不能完成会员卡支付!")},
        {"stopped", withState(2), 10, QStringLiteral("会员卡状态为停用,不能完成会员卡支付!")},
        {"expired state", withState(3), 10, QStringLiteral("会员卡状态为过期,不能完成会员卡支付!")},
        {"unknown state passes", withState(7), 10, {}},
        {"more than the balance", withState(0), 101, QStringLiteral("会员卡余额不足!")},
        {"overdraft passes", card(0, 50, 50, true), 80, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CardPaymentChecks::bookingRefusal(c.card, c.amount, kBusinessDate), c.message);
    }
}

TEST(CardPaymentChecksTest, RechargedMoneyFirst)
{
    struct Case
    {
        TVipCardInfoRec card;
        int amount;
        double paid;
        double gift;
    };
    const QList<Case> cases = {
        {card(0, 500, 100), 250, 100, 150},
        {card(0, 500, 250), 250, 250, 0},
        {card(0, 500, 300), 250, 250, 0},
        {card(0, 50, 50, true), 80, 80, 0},
        {card(0, 500, 100), -40, -40, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        const CardPaymentChecks::Split split = CardPaymentChecks::split(c.card, c.amount);
        EXPECT_DOUBLE_EQ(split.fromPaid, c.paid);
        EXPECT_DOUBLE_EQ(split.fromGift, c.gift);
    }
}

} // namespace
