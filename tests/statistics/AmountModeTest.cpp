// The amount choice of the reservation performance windows: each choice's code is the summed
// expression, and a statement or printout reads the mode back from the filled-in filters.
#include "controls/QueryFilterBar.h"
#include "statistics/AmountMode.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QAbstractButton>

namespace {

using namespace statistics;

TEST(AmountModeTest, EachModeSumsItsExpressionAndNamesItsReportMode)
{
    struct Case
    {
        AmountMode mode;
        const char *expression;
        const char *qualified;
        int reportMode;
    };
    const Case cases[] = {
        {AmountMode::Consumption, "MT_FoodMoney", "MT.MT_FoodMoney", 0},
        {AmountMode::Performance, "MT_TiChengJinE", "MT.MT_TiChengJinE", 1},
        {AmountMode::Received, "MT_PayedMoney-MT_PayedMoney_NoSum", "MT.MT_PayedMoney-MT.MT_PayedMoney_NoSum", 2},
        {AmountMode::Assessed, "MT_PayedMoney-MT_BuTiChengXiaoFei", "MT.MT_PayedMoney-MT.MT_BuTiChengXiaoFei", 3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(amountExpression(c.mode), QString::fromUtf8(c.expression));
        EXPECT_EQ(amountExpression(c.mode, QStringLiteral("MT")), QString::fromUtf8(c.qualified));
        EXPECT_EQ(reportMode(c.mode), c.reportMode);

        controls::QueryFilterValues values;
        controls::FilterValue chosen;
        chosen.code = amountExpression(c.mode);
        values.set(QStringLiteral("jinE"), chosen);
        EXPECT_EQ(chosenAmountMode(values, QStringLiteral("jinE")), c.mode);
        EXPECT_EQ(summedAmount(values, QStringLiteral("jinE"), QStringLiteral("H")),
                  amountExpression(c.mode, QStringLiteral("H")));
    }
}

TEST(AmountModeTest, UnknownOrMissingChoiceSumsConsumption)
{
    controls::QueryFilterValues values;
    EXPECT_EQ(chosenAmountMode(values, QStringLiteral("jinE")), AmountMode::Consumption);
    controls::FilterValue odd;
    odd.code = QStringLiteral("1;Drop Table Master");
    values.set(QStringLiteral("jinE"), odd);
    EXPECT_EQ(summedAmount(values, QStringLiteral("jinE")), QStringLiteral("MT_FoodMoney"));
}

TEST(AmountModeTest, RadioOffersTheModesInOrderWithTheirCaptionsAndInitialChoice)
{
    const controls::QueryFilter history =
        amountModeFilter(QStringLiteral("jinE"), QStringLiteral("金额模式"),
                         {AmountMode::Consumption, AmountMode::Performance, AmountMode::Received, AmountMode::Assessed},
                         AmountMode::Performance);
    ASSERT_EQ(history.choices.size(), 4);
    EXPECT_EQ(history.choices[0].caption, QStringLiteral("消费"));
    EXPECT_EQ(history.choices[3].caption, QStringLiteral("考核业绩"));
    EXPECT_EQ(history.choices[2].code, QStringLiteral("MT_PayedMoney-MT_PayedMoney_NoSum"));
    EXPECT_EQ(history.initialIndex, 1);

    const controls::QueryFilter current =
        amountModeFilter(QStringLiteral("jinE"), QString(),
                         {AmountMode::Consumption, AmountMode::Performance, AmountMode::Received},
                         AmountMode::Consumption, AmountCaptions::Long);
    QStringList captions;
    for (const controls::FilterChoice &choice : current.choices)
        captions << choice.caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("金额为消费额"), QStringLiteral("金额为提成额"), QStringLiteral("金额为实收额")}));

    // Through the filter bar: the chosen radio's code is the expression the statement sums.
    controls::QueryFilterBar bar({history}, nullptr, QDate(2026, 12, 12));
    EXPECT_EQ(chosenAmountMode(bar.values(), QStringLiteral("jinE")), AmountMode::Performance);
    bar.setIndex(QStringLiteral("jinE"), 2);
    EXPECT_EQ(summedAmount(bar.values(), QStringLiteral("jinE")), QStringLiteral("MT_PayedMoney-MT_PayedMoney_NoSum"));
}

} // namespace
