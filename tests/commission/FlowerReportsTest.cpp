// The flower-order reports: the summary per leader, room, bill, hostess and item ("花单查询") and
// every line with the roles' commissions by department ("历史落单查询").
#include "CommissionFixture.h"

#include "commission/frmQueryFlower.h"
#include "commission/frmQueryHuaDanDetail.h"
#include "controls/DBBtnEdit.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

class FlowerReportsTest : public CommissionFixture
{
protected:
    void SetUp() override
    {
        CommissionFixture::SetUp();
        exec(QStringLiteral("insert into RS_BuMen (BM_No, BM_Name, BM_DengJi) values ('01', N'公关部', 1), ('0101', N'一组', 2), ('02', N'模特部', 1)"));
        staff({QStringLiteral("L1"), QStringLiteral("领队甲"), 3, {}, 0, QStringLiteral("01")});
        staff({QStringLiteral("G1"), QStringLiteral("佳丽一"), 2, {}, 0, QStringLiteral("0101"), QStringLiteral("L1")});
        staff({QStringLiteral("G2"), QStringLiteral("佳丽二"), 2, {}, 0, QStringLiteral("02")}); // no team leader
        exec(QStringLiteral("insert into Clerk (C_No, C_Name, C_CanReserveRoom, C_CanReceiveFlow) values "
                            "('L1', N'领队甲', 1, 0), ('G1', N'佳丽一', 0, 1), ('G2', N'佳丽二', 0, 1)"));
        exec(QStringLiteral("insert into CashOperater (CO_ClerkName) values (N'收银一'), (N'收银二')"));
        food(QStringLiteral("H1"), QStringLiteral("玫瑰"));
        bill(QStringLiteral("His_Master"), {QStringLiteral("B1"), {}, {}, 0});
    }

    Line flower(const QString &bill, const QString &hostessNo, const QString &hostess, double quantity, double own)
    {
        Line l{bill, QStringLiteral("H1"), 100, quantity};
        l.foodName = QStringLiteral("玫瑰");
        l.flower = 1;
        l.promoterNo = hostessNo;
        l.promoter = hostess;
        l.ownShare = own;
        l.settleTime = QStringLiteral("2026-12-11 23:00:00");
        l.settleClerk = QStringLiteral("收银一");
        return l;
    }

    static db::Dataset &lines(TfrmQueryHuaDanDetail &window) { return window.section(TfrmQueryHuaDanDetail::gridSection())->dataset(); }
};

TEST_F(FlowerReportsTest, SummaryCountsLinesBoughtAndTheHostessShareOfTheAmount)
{
    line(QStringLiteral("His_Folio"), flower(QStringLiteral("B1"), QStringLiteral("G1"), QStringLiteral("佳丽一"), 1, 30));
    line(QStringLiteral("His_Folio"), flower(QStringLiteral("B1"), QStringLiteral("G1"), QStringLiteral("佳丽一"), 1, 30));
    line(QStringLiteral("His_Folio"), flower(QStringLiteral("B1"), QStringLiteral("G2"), QStringLiteral("佳丽二"), 1, 30));

    TfrmQueryFlower window;
    window.filterBar()->setDates(TfrmQueryFlower::dateFilter(), QDate(2026, 12, 1), QDate(2026, 12, 11));
    ASSERT_TRUE(window.runQuery()) << window.lastStatement().toStdString();
    db::Dataset &rows = window.dataset();
    ASSERT_EQ(rows.recordCount(), 1) << "the hostess without a leader is not counted";
    EXPECT_EQ(column(rows, QStringLiteral("N_领队_N")), QStringList{QStringLiteral("领队甲")});
    EXPECT_DOUBLE_EQ(number(rows, 0, QStringLiteral("N_笔数_Y")), 2);
    EXPECT_DOUBLE_EQ(number(rows, 0, QStringLiteral("N_花单金额_Y")), 200);
    EXPECT_DOUBLE_EQ(number(rows, 0, QStringLiteral("N_抽成金额_N")), 60);
    EXPECT_DOUBLE_EQ(number(rows, 0, QStringLiteral("N_抽成比例_N")), 0.3);

    // A leader picked by name is asked by his number; a name that is nobody's asks nothing.
    window.filterBar()->setText(TfrmQueryFlower::leaderFilter(), QStringLiteral("领队甲"));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(window.dataset().recordCount(), 1);
    window.filterBar()->setText(TfrmQueryFlower::leaderFilter(), QStringLiteral("无此人"));
    const QString before = window.lastStatement();
    EXPECT_FALSE(window.runQuery());
    EXPECT_EQ(window.lastStatement(), before) << "no query sent";
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().contains(QStringLiteral("无此人")));
}

TEST_F(FlowerReportsTest, ZeroAmountDividesTheCommissionByOne)
{
    Line free = flower(QStringLiteral("B1"), QStringLiteral("G1"), QStringLiteral("佳丽一"), 1, 20);
    free.price = 0;
    line(QStringLiteral("His_Folio"), free);
    TfrmQueryFlower window;
    window.filterBar()->setDates(TfrmQueryFlower::dateFilter(), QDate(2026, 12, 1), QDate(2026, 12, 11));
    ASSERT_TRUE(window.runQuery());
    ASSERT_EQ(window.dataset().recordCount(), 1);
    EXPECT_DOUBLE_EQ(number(window.dataset(), 0, QStringLiteral("N_抽成比例_N")), 20);
}

TEST_F(FlowerReportsTest, ReturnedLineShowsOnlyWithReturnsTickedAndUnsettledLinesNever)
{
    Line bought = flower(QStringLiteral("B1"), QStringLiteral("G1"), QStringLiteral("佳丽一"), 2, 60);
    bought.returned = 2;
    line(QStringLiteral("His_Folio"), bought);
    line(QStringLiteral("His_Folio"), flower(QStringLiteral("B1"), QStringLiteral("G1"), QStringLiteral("佳丽一"), -2, -60));
    line(QStringLiteral("His_Folio"), flower(QStringLiteral("B1"), QStringLiteral("G2"), QStringLiteral("佳丽二"), 1, 30));
    Line open = flower(QStringLiteral("B1"), QStringLiteral("G2"), QStringLiteral("佳丽二"), 3, 90);
    open.settleTime.clear();
    line(QStringLiteral("His_Folio"), open);

    TfrmQueryHuaDanDetail window;
    EXPECT_EQ(window.filterBar()->listBox(TfrmQueryHuaDanDetail::settleClerkFilter())->count(), 2);
    EXPECT_TRUE(window.filterBar()->listBox(TfrmQueryHuaDanDetail::settleClerkFilter())->currentText().isEmpty());
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(column(lines(window), QStringLiteral("F_Quantity")), QStringList{QStringLiteral("1")}) << "net of the return";

    window.filterBar()->checkBox(TfrmQueryHuaDanDetail::returnsFilter())->setChecked(true);
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(column(lines(window), QStringLiteral("F_Quantity")),
              (QStringList{QStringLiteral("2"), QStringLiteral("-2"), QStringLiteral("1")}));
    EXPECT_EQ(column(lines(window), QStringLiteral("RNote")), (QStringList{QString(), QStringLiteral("退"), QString()}));

    // The hostess's department and those below it; a typed cashier.
    window.filterBar()->setIndex(TfrmQueryHuaDanDetail::departmentFilter(), 1); // 公关部
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(lines(window).recordCount(), 2);
    window.filterBar()->listBox(TfrmQueryHuaDanDetail::settleClerkFilter())->setEditText(QStringLiteral("收银二"));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(lines(window).recordCount(), 0);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(FlowerReportsTest, TwoLeadersOfOneNameKeepTheirOwnRows)
{
    // The demo's two 王经理 lead a hostess each; the one hostess buys the same flower on one bill.
    staff({QStringLiteral("D002"), QStringLiteral("王经理"), 3, {}, 0, QStringLiteral("01")});
    staff({QStringLiteral("R206"), QStringLiteral("王经理"), 3, {}, 0, QStringLiteral("01")});
    staff({QStringLiteral("G3"), QStringLiteral("佳丽"), 2, {}, 0, QStringLiteral("0101"), QStringLiteral("D002")});
    staff({QStringLiteral("G4"), QStringLiteral("佳丽"), 2, {}, 0, QStringLiteral("0101"), QStringLiteral("R206")});
    line(QStringLiteral("His_Folio"), flower(QStringLiteral("B1"), QStringLiteral("G3"), QStringLiteral("佳丽"), 2, 60));
    line(QStringLiteral("His_Folio"), flower(QStringLiteral("B1"), QStringLiteral("G4"), QStringLiteral("佳丽"), 1, 30));
    TfrmQueryFlower window;
    window.filterBar()->setDates(TfrmQueryFlower::dateFilter(), QDate(2026, 12, 1), QDate(2026, 12, 11));
    ASSERT_TRUE(window.runQuery()) << window.lastStatement().toStdString();
    QStringList rows;
    for (int row = 0; row < window.dataset().recordCount(); ++row)
        rows << column(window.dataset(), QStringLiteral("N_领队_N")).value(row) + u'='
                    + QString::number(number(window.dataset(), row, QStringLiteral("N_花单数量_Y")));
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("王经理(D002)=2"), QStringLiteral("王经理(R206)=1")}));
}

} // namespace
