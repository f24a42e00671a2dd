#include "core/Money.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(MoneyTest, AmountsRoundToTheCentOnTheirDecimalValue)
{
    struct Case
    {
        double amount;
        qint64 cents;
    };
    const Case cases[] = {
        {131072.01, 13107201},  // beyond single precision's cents
        {79108.27 - 1016.65, 7809162},
        {0.1 + 0.2, 30},
        {1.005, 101},           // held as 1.00499999999999989
        {2.675, 268},
        {-1.005, -101},         // halves away from zero
        {-0.004, 0},
        {99999999.99, 9999999999},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(MoneyCents(c.amount), c.cents);
        EXPECT_EQ(RoundToCent(c.amount), double(c.cents) / 100.0);
    }
    EXPECT_FALSE(std::signbit(RoundToCent(-0.004)));
    EXPECT_TRUE(SameMoney(79108.27 - 1016.65, 78091.62));
    EXPECT_FALSE(SameMoney(131072.01, 131072.02));
}

TEST(MoneyTest, MoneyColumnsKeepFourDecimals)
{
    EXPECT_EQ(RoundToMoneyScale(123.45 * 0.35), 43.2075); // 43.207499999999996 in binary
    EXPECT_EQ(RoundToMoneyScale(1.00005), 1.0001);
    EXPECT_EQ(RoundToMoneyScale(200.0 / 3.0), 66.6667);
}
