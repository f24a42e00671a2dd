// The tiered per-item reservation commission ("业务订房分级提成"), opened by its class name as
// the ribbon has no button for it.
#include "CommissionFixture.h"

#include "commission/CommissionWindows.h"
#include "commission/frmDingFangFenJiTiCheng.h"
#include "controls/GroupedGrid.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <optional>

namespace {

class TieredItemCommissionTest : public CommissionFixture
{
protected:
    void SetUp() override
    {
        CommissionFixture::SetUp();
        scheme(1, QStringLiteral("S"), 10000); // the task amount is not subtracted here
        tier(1, 0, 500, 0, 0, 0, 1);
        tier(1, 500, 1000000, 0, 0, 0, 2);
        staff({QStringLiteral("C1"), QStringLiteral("订房甲"), 3, {}, 1});
        food(QStringLiteral("F1"), QStringLiteral("芝华士"), 1, 0, QStringLiteral("5,10"));
    }

    // H1 of C1 (performance 400, share 50 %) with one line of F1 at 1000 and draws of 40
    // (reservation), 30 (single), 20 (multiple) and 10 (sale).
    void addBillWithFourDraws()
    {
        bill(QStringLiteral("His_Master"), {QStringLiteral("H1"), QStringLiteral("C1"), QStringLiteral("订房甲"), 400});
        share(QStringLiteral("H1"), QStringLiteral("C1"), QStringLiteral("订房甲"), 50);
        Line l{QStringLiteral("H1"), QStringLiteral("F1"), 1000};
        l.reservationDraw = 40;
        l.singleDraw = 30;
        l.multipleDraw = 20;
        l.pushDraw = 10;
        line(QStringLiteral("His_Folio"), l);
    }

    static db::Dataset &rows(TfrmDingFangFenJiTiCheng &window)
    {
        return window.section(TfrmDingFangFenJiTiCheng::gridSection())->dataset();
    }
};

TEST_F(TieredItemCommissionTest, CommissionIsTheItemPercentOfTheShareOfTheLineNetOfDraws)
{
    addBillWithFourDraws();

    // No ribbon button opens it: the window registry does, by class name.
    RegisterCommissionWindows();
    std::optional<double> queried, commission, shown;
    QString sharesText;
    ModalRunnerScope runner([&](QDialog *dialog) {
        auto *window = qobject_cast<TfrmDingFangFenJiTiCheng *>(dialog);
        if (!window)
            return int(QDialog::Rejected);
        window->openSteps(); // the two functions are put in place when it opens
        if (window->runQuery() && rows(*window).recordCount() == 1) {
            db::Dataset &result = rows(*window);
            shown = number(result, 0, QStringLiteral("房台总业绩"));
            queried = number(result, 0, QStringLiteral("查询条件业绩"));
            commission = number(result, 0, QStringLiteral("提成业绩"));
            sharesText = column(result, QStringLiteral("比例")).join(u'|');
        }
        return int(QDialog::Rejected);
    });
    WindowRegistry::showModal({QStringLiteral("TfrmDingFangFenJiTiCheng"), QStringLiteral("业务订房分级提成")}, nullptr);
    ASSERT_TRUE(queried && commission && shown) << "one row";
    EXPECT_DOUBLE_EQ(*shown, 200);       // 400 × 50 %: tier 1 (5 %)
    EXPECT_DOUBLE_EQ(*queried, 450);     // (1000 − 100) × 1 × 50 %
    EXPECT_DOUBLE_EQ(*commission, 22.5); // 900 × 5 % × 1 × 50 %
    EXPECT_EQ(sharesText, QStringLiteral("50%"));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(TieredItemCommissionTest, ALineWithoutOneOfItsDrawsCountsTheOthersOnly)
{
    // One of the four draws never set (NULL): the line still counts, less the draws it has.
    // Tier 1 (5 %) on the room basis (400 × 50 %).
    addBillWithFourDraws();
    const struct
    {
        const char *draw;
        double queried;
    } cases[] = {
        {"F_SaleXianChouE", 455},     // (1000 − 90) × 50 %
        {"F_DingFangXianChouE", 470}, // (1000 − 60) × 50 %
        {"F_CXMTDanChouE", 465},
        {"F_CXMTDuoChouE", 460},
    };
    TfrmDingFangFenJiTiCheng window;
    window.openSteps();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.draw);
        exec(QStringLiteral("update His_Folio set F_DingFangXianChouE=40, F_CXMTDanChouE=30, F_CXMTDuoChouE=20, F_SaleXianChouE=10"));
        exec(QStringLiteral("update His_Folio set %1=NULL").arg(QLatin1String(c.draw)));
        ASSERT_TRUE(window.runQuery());
        ASSERT_EQ(rows(window).recordCount(), 1);
        EXPECT_DOUBLE_EQ(number(rows(window), 0, QStringLiteral("查询条件业绩")), c.queried);
        EXPECT_DOUBLE_EQ(number(rows(window), 0, QStringLiteral("提成业绩")), c.queried * 0.05);
    }
}

TEST_F(TieredItemCommissionTest, OneTierPerClerkOverAllHisRowsOnEitherBasis)
{
    // H1: 1000 at ratio 1, share 50 → 450 after draws of 100; H2: 1000 at ratio 0.5, share 100 → 500.
    bill(QStringLiteral("His_Master"), {QStringLiteral("H1"), QStringLiteral("C1"), QStringLiteral("订房甲"), 400});
    Bill second{QStringLiteral("H2"), QStringLiteral("C1"), QStringLiteral("订房甲"), 400};
    second.ratio = 0.5;
    bill(QStringLiteral("His_Master"), second);
    share(QStringLiteral("H1"), QStringLiteral("C1"), QStringLiteral("订房甲"), 50);
    share(QStringLiteral("H2"), QStringLiteral("C1"), QStringLiteral("订房甲"), 100);
    Line first{QStringLiteral("H1"), QStringLiteral("F1"), 1000};
    first.reservationDraw = 100;
    line(QStringLiteral("His_Folio"), first);
    line(QStringLiteral("His_Folio"), {QStringLiteral("H2"), QStringLiteral("F1"), 1000});

    TfrmDingFangFenJiTiCheng window;
    window.openSteps();
    // Room basis: 200 + 400 = 600 → tier 2 (10 %) for both bills.
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(column(rows(window), QStringLiteral("MT_ID")), (QStringList{QStringLiteral("H1"), QStringLiteral("H2")}));
    EXPECT_DOUBLE_EQ(number(rows(window), 0, QStringLiteral("提成业绩")), 45);
    EXPECT_DOUBLE_EQ(number(rows(window), 1, QStringLiteral("提成业绩")), 50);
    // Line basis: 450 + 500 = 950 → tier 2 again, each bill listed once (not once per ratio and share).
    window.filterBar()->radioGroup(TfrmDingFangFenJiTiCheng::basisFilter())->buttons().at(1)->click();
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(column(rows(window), QStringLiteral("MT_ID")), (QStringList{QStringLiteral("H1"), QStringLiteral("H2")}));
    EXPECT_DOUBLE_EQ(number(rows(window), 0, QStringLiteral("提成业绩")), 45);
    EXPECT_DOUBLE_EQ(number(rows(window), 1, QStringLiteral("提成业绩")), 50);
    // The check-in window narrows the listed bills too.
    window.filterBar()->setTimes(TfrmDingFangFenJiTiCheng::checkInTimeFilter(), QStringLiteral("22:00:00"), QStringLiteral("23:00:00"));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(rows(window).recordCount(), 0);
}

TEST_F(TieredItemCommissionTest, ABillOfItemsOfTwoPercentageProfilesIsOneRowWithItsRoomPerformanceOnce)
{
    // Two items of different tier percentages on one bill of 400 (tier 1): one row, not one per
    // profile, so that the footer adds the room's performance once.
    food(QStringLiteral("F2"), QStringLiteral("红酒"), 1, 0, QStringLiteral("8,20"));
    bill(QStringLiteral("His_Master"), {QStringLiteral("H1"), QStringLiteral("C1"), QStringLiteral("订房甲"), 400});
    share(QStringLiteral("H1"), QStringLiteral("C1"), QStringLiteral("订房甲"), 100);
    line(QStringLiteral("His_Folio"), {QStringLiteral("H1"), QStringLiteral("F1"), 1000});
    line(QStringLiteral("His_Folio"), {QStringLiteral("H1"), QStringLiteral("F2"), 500});

    TfrmDingFangFenJiTiCheng window;
    window.openSteps();
    ASSERT_TRUE(window.runQuery());
    ASSERT_EQ(rows(window).recordCount(), 1);
    EXPECT_DOUBLE_EQ(number(rows(window), 0, QStringLiteral("房台总业绩")), 400);
    EXPECT_DOUBLE_EQ(number(rows(window), 0, QStringLiteral("查询条件业绩")), 1500);
    EXPECT_DOUBLE_EQ(number(rows(window), 0, QStringLiteral("提成业绩")), 90); // 1000 × 5 % + 500 × 8 %
    const QList<double> footer = window.section(TfrmDingFangFenJiTiCheng::gridSection())->groupedGrid()->groups().grandSums();
    EXPECT_EQ(footer, (QList<double>{400, 1500, 90}));
}

TEST_F(TieredItemCommissionTest, TwoClerksOfOneNameAreGroupedApart)
{
    // The demo's two 王经理 (D002, R206), a bill each.
    for (const char *id : {"D002", "R206"}) {
        const QString clerk = QString::fromLatin1(id), bill = QStringLiteral("H") + clerk;
        staff({clerk, QStringLiteral("王经理"), 3, {}, 1});
        this->bill(QStringLiteral("His_Master"), {bill, clerk, QStringLiteral("王经理"), 400});
        share(bill, clerk, QStringLiteral("王经理"), 100);
        line(QStringLiteral("His_Folio"), {bill, QStringLiteral("F1"), 1000});
    }
    TfrmDingFangFenJiTiCheng window;
    window.openSteps();
    ASSERT_TRUE(window.runQuery());
    QStringList groups;
    for (const controls::RowGroup &group : window.section(TfrmDingFangFenJiTiCheng::gridSection())->groupedGrid()->groups().groups())
        groups << group.value + u'=' + QString::number(group.rows.size());
    EXPECT_EQ(groups, (QStringList{QStringLiteral("王经理(D002)=1"), QStringLiteral("王经理(R206)=1")}));
}

} // namespace
