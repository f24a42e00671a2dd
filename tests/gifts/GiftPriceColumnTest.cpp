// The gift entry's price-list check: only lists 1 to 8 name a column, so no other text reaches SQL.
#include "gifts/GiftPriceColumn.h"

#include <gtest/gtest.h>

TEST(GiftPriceColumnTest, OnlyPriceLists1To8NameAColumn)
{
    EXPECT_EQ(GiftPriceColumn(QStringLiteral("1")), QStringLiteral("FD_Price1"));
    EXPECT_EQ(GiftPriceColumn(QStringLiteral(" 8 ")), QStringLiteral("FD_Price8"));
    for (const char *bad : {"", "0", "9", "10", "1;drop table Food", "a", "-1"})
        EXPECT_FALSE(GiftPriceColumn(QString::fromUtf8(bad)).has_value()) << bad;
}
