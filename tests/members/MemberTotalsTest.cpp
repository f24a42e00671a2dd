// The totals by card type: each measure per type with its share of the whole, cards without a
// type counted in the whole only, and a quiet stop on a whole of 0.
#include "MemberListFixture.h"

#include "controls/QueryChartView.h"
#include "controls/QuerySectionView.h"
#include "controls/QueryFilterBar.h"
#include "members/frmQueryVipTotal.h"
#include "support/MessageRecorder.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class MemberTotalsTest : public MemberListFixture
{
protected:
    // "type:HJ:BFB" per row, sorted.
    static QStringList rows(TfrmQueryVipTotal &window)
    {
        QStringList out;
        db::Dataset &data = window.dataset();
        if (!data.isActive())
            return {QStringLiteral("(closed)")};
        for (data.first(); !data.eof(); data.next())
            out << QStringLiteral("%1:%2:%3")
                       .arg(data.fieldByName(QStringLiteral("VCT_Name")).asString())
                       .arg(data.fieldByName(QStringLiteral("HJ")).asFloat())
                       .arg(QString::number(data.fieldByName(QStringLiteral("BFB")).asFloat(), 'f', 2));
        out.sort();
        return out;
    }
};

TEST_F(MemberTotalsTest, EachMeasurePerTypeWithItsShareOfTheWhole)
{
    // Three gold cards, one silver card, one card without a type row; a lost card and an
    // unissued one are not counted.
    for (int id = 1; id <= 3; ++id)
        addCard({id, QStringLiteral("01")});
    addCard({4, QStringLiteral("02")});
    addCard({5, QStringLiteral("99")});
    addCard({6, QStringLiteral("01"), QStringLiteral("挂失"), {}, {}, 0, 1});
    addCard({7, QStringLiteral("01"), QStringLiteral("未开"), {}, {}, 1});
    addLedger({1, "C", "2024-01-01", 600});
    addLedger({1, "D", "2024-02-01", 0, 100, 50});
    addLedger({1, "F", "2024-01-01", 200, 0, 0, "2024-01-01", "2024-12-31", 150}); // contains 12-15
    addLedger({1, "F", "2023-01-01", 90, 0, 0, "2023-01-01", "2023-12-31", 90});   // expired
    addLedger({4, "C", "2024-01-01", 300});
    addLedger({5, "C", "2024-01-01", 100});
    addLedger({6, "C", "2024-01-01", 5000});
    addLedger({4, "C", "2024-01-02", 700, 0, 0, {}, {}, 0, 1}); // written off
    struct Case
    {
        int measure;
        QString item;
        QStringList expected;
    };
    const QList<Case> cases = {
        {0, QStringLiteral("  张 数"), {"金卡:3:60.00", "银卡:1:20.00"}},
        {1, QStringLiteral("  余 额"), {"金卡:650:61.90", "银卡:300:28.57"}}, // the typeless card's 100 is in T = 1050
        {2, QStringLiteral("本金余额"), {"金卡:500:55.56", "银卡:300:33.33"}},
        {3, QStringLiteral("赠送余额"), {"金卡:150:100.00"}},
        {4, QStringLiteral("充值合计"), {"金卡:890:68.99", "银卡:300:23.26"}},
        {5, QStringLiteral("充值本金"), {"金卡:600:60.00", "银卡:300:30.00"}},
        {6, QStringLiteral("充值赠送"), {"金卡:290:100.00"}},
        {7, QStringLiteral("充值次数"), {"金卡:1:33.33", "银卡:1:33.33"}},
        {8, QStringLiteral("刷卡金额"), {"金卡:150:100.00"}},
        {9, QStringLiteral("刷卡次数"), {"金卡:1:100.00"}},
    };
    TfrmQueryVipTotal window;
    // The bar chart "会员分类汇总" draws the grid's rows, with its page buttons under it.
    const controls::QuerySectionView *chart = window.section(QStringLiteral("chart"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->description().chart.title, QStringLiteral("会员分类汇总"));
    QStringList pageButtons;
    for (const QPushButton *button : chart->findChildren<QPushButton *>())
        pageButtons << button->text();
    EXPECT_TRUE(pageButtons.contains(QStringLiteral("上页")) && pageButtons.contains(QStringLiteral("下页"))) << pageButtons.join(u' ').toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        EXPECT_EQ(window.filterBar()->listBox(QStringLiteral("measure"))->itemText(c.measure), c.item);
        window.filterBar()->setIndex(QStringLiteral("measure"), c.measure);
        ASSERT_TRUE(window.runQuery());
        EXPECT_EQ(rows(window), c.expected);
    }
}

TEST_F(MemberTotalsTest, AWholeOfZeroClosesTheListWithoutAWordAndSaleDatesBoundBothStatements)
{
    addCard({1, QStringLiteral("01")});
    addCard({2, QStringLiteral("02")});
    exec(QStringLiteral("Update VIPCardMaster Set VCM_SaleDate='2024-06-01' Where VCM_ID=2"));
    TfrmQueryVipTotal window;
    MessageRecorder messages;
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(rows(window), (QStringList{"金卡:1:50.00", "银卡:1:50.00"}));
    window.filterBar()->setDates(QStringLiteral("saleDates"), QDate(2024, 5, 1), QDate(2024, 6, 30));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(rows(window), QStringList{"银卡:1:100.00"});
    window.filterBar()->setIndex(QStringLiteral("measure"), 8); // no ledger row at all
    EXPECT_FALSE(window.runQuery());
    EXPECT_EQ(rows(window), QStringList{"(closed)"});
    EXPECT_TRUE(window.lastStatement().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
