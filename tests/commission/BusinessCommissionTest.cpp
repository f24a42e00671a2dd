// The business commission report ("业务提成"): each clerk's commission by his own tier, each
// owner group's commission by the tier of its total, and the clerk's bills by shares.
#include "CommissionFixture.h"

#include "commission/frmYeWuTiCheng.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"

namespace {

class BusinessCommissionTest : public CommissionFixture
{
protected:
    void SetUp() override
    {
        CommissionFixture::SetUp();
        // Scheme S: task 10000; [0,20000) 5 % / 3 % / 1000, [20000,1000000) 8 % / 6 % / 2000.
        scheme(1, QStringLiteral("S"), 10000);
        tier(1, 0, 20000, 5, 3, 1000);
        tier(1, 20000, 1000000, 8, 6, 2000);
        staff({QStringLiteral("D"), QStringLiteral("D"), 4, {}, 1});
        staff({QStringLiteral("A"), QStringLiteral("A"), 3, QStringLiteral("D"), 1});
        bill(QStringLiteral("His_Master"), {QStringLiteral("H1"), QStringLiteral("D"), QStringLiteral("D"), 10000});
        bill(QStringLiteral("His_Master"), {QStringLiteral("H2"), QStringLiteral("A"), QStringLiteral("A"), 25000});
    }

    static db::Dataset &summary(TfrmYeWuTiCheng &window) { return window.section(TfrmYeWuTiCheng::summarySection())->dataset(); }
    static db::Dataset &detail(TfrmYeWuTiCheng &window) { return window.section(TfrmYeWuTiCheng::detailSection())->dataset(); }

    struct Expected
    {
        QString clerk;
        double performance, task;
        int rate;
        double commission, basePay, pay;
    };
    static void expectRow(const db::Dataset &rows, const Expected &e)
    {
        const int row = rowWhere(rows, QStringLiteral("DingFangRenName"), e.clerk);
        ASSERT_GE(row, 0) << e.clerk.toStdString();
        EXPECT_DOUBLE_EQ(number(rows, row, QStringLiteral("TiChengJinE")), e.performance) << e.clerk.toStdString();
        EXPECT_DOUBLE_EQ(number(rows, row, QStringLiteral("DingFangRenFABaseMoney")), e.task) << e.clerk.toStdString();
        EXPECT_EQ(int(number(rows, row, QStringLiteral("DingFangRenBFB"))), e.rate) << e.clerk.toStdString();
        EXPECT_DOUBLE_EQ(number(rows, row, QStringLiteral("DingFangRenBFBJinE")), e.commission) << e.clerk.toStdString();
        EXPECT_DOUBLE_EQ(number(rows, row, QStringLiteral("DingFangRenDX")), e.basePay) << e.clerk.toStdString();
        EXPECT_DOUBLE_EQ(number(rows, row, QStringLiteral("DingFangRenShiFaJinE")), e.pay) << e.clerk.toStdString();
    }
    static QString headingOf(const db::Dataset &rows, const QString &clerk)
    {
        return column(rows, QStringLiteral("GuiShuTitle")).value(rowWhere(rows, QStringLiteral("DingFangRenName"), clerk));
    }
};

TEST_F(BusinessCommissionTest, DirectorGroupTakesTheTierOfItsTotalLessTheTaskAmount)
{
    TfrmYeWuTiCheng window;
    EXPECT_EQ(window.filterBar()->values().begin(TfrmYeWuTiCheng::dateFilter()), QDate(2026, 12, 11)) << "business date − 1";
    ASSERT_TRUE(window.runQuery());
    db::Dataset &rows = summary(window);
    ASSERT_EQ(rows.recordCount(), 2) << window.lastStatement().toStdString();
    expectRow(rows, {QStringLiteral("A"), 25000, 10000, 5, 750, 1000, 1750});
    expectRow(rows, {QStringLiteral("D"), 10000, 10000, 5, 0, 1000, 1000});
    const QString heading = QStringLiteral("D(分组业绩:35000.00 任务业绩:10000.00 提成比例:6 提成额:1500.00 底薪:2000.00 实发金额:3500.00)");
    EXPECT_EQ(headingOf(rows, QStringLiteral("A")), heading);
    EXPECT_EQ(headingOf(rows, QStringLiteral("D")), heading);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(BusinessCommissionTest, TierBoundsWalkInAndClerksWithoutAnOwnerRow)
{
    staff({QStringLiteral("B"), QStringLiteral("B"), 3, {}, 1});
    staff({QStringLiteral("E"), QStringLiteral("E"), 3, {}, 1});
    staff({QStringLiteral("M"), QStringLiteral("M"), 3, QStringLiteral("ZZ"), 1}); // an owner nobody is
    bill(QStringLiteral("His_Master"), {QStringLiteral("H3"), QStringLiteral("B"), QStringLiteral("B"), 30000});
    bill(QStringLiteral("His_Master"), {QStringLiteral("H4"), QStringLiteral("E"), QStringLiteral("E"), 9000});
    bill(QStringLiteral("His_Master"), {QStringLiteral("H5"), QStringLiteral("M"), QStringLiteral("M"), 12000});
    Bill walkIn{QStringLiteral("H6"), {}, {}, 500};
    walkIn.reserved = 0;
    bill(QStringLiteral("His_Master"), walkIn);
    bill(QStringLiteral("His_Master"), {QStringLiteral("H7"), QStringLiteral("B"), QStringLiteral("B"), 999, QStringLiteral("2026-12-10")});
    Bill unsettled{QStringLiteral("H8"), QStringLiteral("B"), QStringLiteral("B"), 777};
    unsettled.state = QStringLiteral("I");
    bill(QStringLiteral("His_Master"), unsettled);

    TfrmYeWuTiCheng window;
    ASSERT_TRUE(window.runQuery());
    db::Dataset &rows = summary(window);
    ASSERT_EQ(rows.recordCount(), 6) << window.lastStatement().toStdString();
    expectRow(rows, {QStringLiteral("B"), 30000, 10000, 8, 1600, 2000, 3600}); // X = 20000 opens tier 2
    expectRow(rows, {QStringLiteral("E"), 9000, 10000, 0, 0, 0, 0});           // X = −1000: no tier
    expectRow(rows, {QStringLiteral("M"), 12000, 10000, 5, 100, 1000, 1100});
    expectRow(rows, {QStringLiteral("散客"), 500, 0, 0, 0, 0, 0});
    EXPECT_EQ(headingOf(rows, QStringLiteral("M")), QStringLiteral("<个人>")) << "the missing owner keeps the clerk listed";
    EXPECT_EQ(headingOf(rows, QStringLiteral("B")), QStringLiteral("<个人>"));
    EXPECT_EQ(headingOf(rows, QStringLiteral("散客")), QStringLiteral("<散客>"));
    EXPECT_EQ(column(rows, QStringLiteral("GuiShuRenID")).first(), QStringLiteral("-1")) << "walk-in first";

    // A begin date after the end: nothing.
    window.filterBar()->setDates(TfrmYeWuTiCheng::dateFilter(), QDate(2026, 12, 11), QDate(2026, 12, 10));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(summary(window).recordCount(), 0);
}

TEST_F(BusinessCommissionTest, ChosenSchemeListsAndCountsItsClerksOnly)
{
    scheme(2, QStringLiteral("T"), 0);
    tier(2, 0, 1000000, 10, 10, 0);
    staff({QStringLiteral("K"), QStringLiteral("K"), 3, QStringLiteral("D"), 2});
    bill(QStringLiteral("His_Master"), {QStringLiteral("H3"), QStringLiteral("K"), QStringLiteral("K"), 5000});

    TfrmYeWuTiCheng window;
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(summary(window).recordCount(), 3);
    EXPECT_TRUE(headingOf(summary(window), QStringLiteral("K")).startsWith(QStringLiteral("D(分组业绩:40000.00 ")));

    window.filterBar()->setIndex(TfrmYeWuTiCheng::schemeFilter(), 1); // S
    ASSERT_TRUE(window.runQuery());
    db::Dataset &rows = summary(window);
    EXPECT_EQ(column(rows, QStringLiteral("DingFangRenName")), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_TRUE(headingOf(rows, QStringLiteral("A")).startsWith(QStringLiteral("D(分组业绩:35000.00 ")));
}

TEST_F(BusinessCommissionTest, OverlappingTiersCountOnceAtTheHigherMinimumAndNameTheScheme)
{
    tier(1, 10000, 30000, 7, 4, 1500); // overlaps both tiers of S
    TfrmYeWuTiCheng window;
    ASSERT_TRUE(window.runQuery());
    db::Dataset &rows = summary(window);
    ASSERT_EQ(rows.recordCount(), 2) << "nobody listed twice";
    expectRow(rows, {QStringLiteral("A"), 25000, 10000, 7, 1050, 1500, 2550}); // X 15000 in [10000,30000)
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().contains(QStringLiteral("(S)")));
}

TEST_F(BusinessCommissionTest, PressingAClerkListsHisBillsByShareAndAGroupRowEmptiesIt)
{
    share(QStringLiteral("H2"), QStringLiteral("A"), QStringLiteral("A"), 60);
    share(QStringLiteral("H2"), QStringLiteral("D"), QStringLiteral("D"), 40);
    TfrmYeWuTiCheng window;
    ASSERT_TRUE(window.runQuery());
    db::Dataset &rows = summary(window);
    window.LoadClerkDetail(1, rowWhere(rows, QStringLiteral("DingFangRenName"), QStringLiteral("A")));
    db::Dataset &bills = detail(window);
    ASSERT_EQ(bills.recordCount(), 2);
    EXPECT_EQ(column(bills, QStringLiteral("MRC_ReserverClerk")), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_DOUBLE_EQ(number(bills, 0, QStringLiteral("TiChengJinE")), 15000);
    EXPECT_DOUBLE_EQ(number(bills, 1, QStringLiteral("TiChengJinE")), 10000);

    // D's own bill has no share rows: it counts in the summary, not in the detail.
    window.LoadClerkDetail(1, rowWhere(rows, QStringLiteral("DingFangRenName"), QStringLiteral("D")));
    EXPECT_EQ(detail(window).recordCount(), 0);
    window.LoadClerkDetail(1, rowWhere(rows, QStringLiteral("DingFangRenName"), QStringLiteral("A")));
    EXPECT_EQ(detail(window).recordCount(), 2);
    window.LoadClerkDetail(0, -1);
    EXPECT_FALSE(detail(window).isActive());
}

TEST_F(BusinessCommissionTest, TwoClerksOfOneNameAndTheirOwnersStandApartByTheirNumbers)
{
    // The demo's two 王经理, each under an owner named 张总.
    staff({QStringLiteral("Z1"), QStringLiteral("张总"), 4, {}, 1});
    staff({QStringLiteral("Z2"), QStringLiteral("张总"), 4, {}, 1});
    staff({QStringLiteral("D002"), QStringLiteral("王经理"), 3, QStringLiteral("Z1"), 1});
    staff({QStringLiteral("R206"), QStringLiteral("王经理"), 3, QStringLiteral("Z2"), 1});
    bill(QStringLiteral("His_Master"), {QStringLiteral("W1"), QStringLiteral("D002"), QStringLiteral("王经理"), 30000});
    bill(QStringLiteral("His_Master"), {QStringLiteral("W2"), QStringLiteral("R206"), QStringLiteral("王经理"), 15000});
    TfrmYeWuTiCheng window;
    ASSERT_TRUE(window.runQuery());
    db::Dataset &rows = summary(window);
    expectRow(rows, {QStringLiteral("王经理(D002)"), 30000, 10000, 8, 1600, 2000, 3600});
    expectRow(rows, {QStringLiteral("王经理(R206)"), 15000, 10000, 5, 250, 1000, 1250});
    EXPECT_TRUE(headingOf(rows, QStringLiteral("王经理(D002)")).startsWith(QStringLiteral("张总(Z1)(分组业绩:30000.00")))
        << headingOf(rows, QStringLiteral("王经理(D002)")).toStdString();
    EXPECT_TRUE(headingOf(rows, QStringLiteral("王经理(R206)")).startsWith(QStringLiteral("张总(Z2)(分组业绩:15000.00")))
        << headingOf(rows, QStringLiteral("王经理(R206)")).toStdString();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

} // namespace
