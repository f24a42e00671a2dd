// The diamond reports: a column and a series per department of the promoters, and the paged
// ranking of the promoters.
#include "CommissionFixture.h"

#include "commission/frmZuanShiHuiZong.h"
#include "commission/frmZuanShiPaiHang.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDoubleSpinBox>

namespace {

class DiamondReportsTest : public CommissionFixture
{
protected:
    void SetUp() override
    {
        CommissionFixture::SetUp();
        food(QStringLiteral("Z1"), QStringLiteral("钻石"), 1, 1);
        food(QStringLiteral("Z2"), QStringLiteral("蓝钻"), 1, 1);
        bill(QStringLiteral("His_Master"), {QStringLiteral("B1"), {}, {}, 0, QStringLiteral("2026-12-10")});
        bill(QStringLiteral("His_Master"), {QStringLiteral("B2"), {}, {}, 0, QStringLiteral("2026-12-11")});
    }

    void diamonds(const QString &bill, const QString &promoter, double quantity, const QString &item = QStringLiteral("Z1"))
    {
        Line l{bill, item, 100, quantity};
        l.promoterNo = promoter;
        line(QStringLiteral("His_Folio"), l);
    }
    static QStringList aliases(const db::Dataset &rows)
    {
        QStringList names;
        for (const db::FieldDef &def : rows.fieldDefs())
            names << def.name;
        return names;
    }
};

TEST_F(DiamondReportsTest, DepartmentColumnsTakeAnyNameAndCode)
{
    exec(QStringLiteral("insert into RS_BuMen (BM_No, BM_Name, BM_DengJi) values ('01', N'营销 二部', 1), ('02', N'A_B', 1), "
                        "('0''3', N'引号部', 1), ('04', N'零部', 1), ('05', N'A_B', 1)"));
    const struct
    {
        const char *id, *department;
    } promoters[] = {{"P1", "01"}, {"P2", "02"}, {"P3", "0'3"}, {"P4", "04"}, {"P5", "05"}};
    for (const auto &p : promoters)
        staff({QString::fromUtf8(p.id), QString::fromUtf8(p.id), 2, {}, 0, QString::fromUtf8(p.department)});
    diamonds(QStringLiteral("B1"), QStringLiteral("P1"), 3);
    diamonds(QStringLiteral("B2"), QStringLiteral("P1"), 1);
    diamonds(QStringLiteral("B2"), QStringLiteral("P2"), 2);
    diamonds(QStringLiteral("B2"), QStringLiteral("P3"), 5, QStringLiteral("Z2"));
    diamonds(QStringLiteral("B1"), QStringLiteral("P4"), 2);
    diamonds(QStringLiteral("B2"), QStringLiteral("P4"), -2); // nets to zero: no column
    diamonds(QStringLiteral("B2"), QStringLiteral("P5"), 4);

    TfrmZuanShiHuiZong window;
    window.filterBar()->setDates(TfrmZuanShiHuiZong::dateFilter(), QDate(2026, 12, 1), QDate(2026, 12, 11));
    ASSERT_TRUE(window.runQuery()) << window.lastStatement().toStdString();
    db::Dataset &rows = window.dataset();
    const QString underscore = QString(QChar(0xFF3F));
    // Departments by code ("0'3" before "01"); the second "A_B" shows its code.
    EXPECT_EQ(aliases(rows), (QStringList{QStringLiteral("N_日期_N"), QStringLiteral("N_引号部_Y"), QStringLiteral("N_营销 二部_Y"),
                                          QStringLiteral("N_A") + underscore + QStringLiteral("B_Y"),
                                          QStringLiteral("N_A") + underscore + QStringLiteral("B(05)_Y")}));
    ASSERT_EQ(rows.recordCount(), 2) << "the day of the net-zero department keeps its row";
    EXPECT_DOUBLE_EQ(number(rows, 0, QStringLiteral("N_营销 二部_Y")), 3);
    EXPECT_DOUBLE_EQ(number(rows, 1, QStringLiteral("N_营销 二部_Y")), 1);
    EXPECT_DOUBLE_EQ(number(rows, 1, QStringLiteral("N_引号部_Y")), 5);
    EXPECT_DOUBLE_EQ(number(rows, 1, QStringLiteral("N_A") + underscore + QStringLiteral("B(05)_Y")), 4);
    controls::QueryChartView *chart = window.section(TfrmZuanShiHuiZong::chartSection())->chart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->seriesTitles(),
              (QStringList{QStringLiteral("引号部"), QStringLiteral("营销 二部"), QStringLiteral("A_B"), QStringLiteral("A_B(05)")}));

    window.filterBar()->setIndex(TfrmZuanShiHuiZong::itemFilter(), 2); // 蓝钻 only
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(aliases(window.dataset()), (QStringList{QStringLiteral("N_日期_N"), QStringLiteral("N_引号部_Y")}));
}

TEST_F(DiamondReportsTest, RankingPagesByTheCountAndTurnsOnTheOrderChoice)
{
    exec(QStringLiteral("insert into RS_BuMen (BM_No, BM_Name, BM_DengJi) values ('01', N'营销部', 1), ('0101', N'一组', 2), ('02', N'二部', 1)"));
    for (int i = 1; i <= 12; ++i) {
        const QString id = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        staff({id, id, 2, {}, 0, i <= 6 ? QStringLiteral("0101") : QStringLiteral("02")});
        diamonds(QStringLiteral("B2"), id, i);
    }
    TfrmZuanShiPaiHang window;
    window.filterBar()->setDates(TfrmZuanShiPaiHang::dateFilter(), QDate(2026, 12, 1), QDate(2026, 12, 11));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(column(window.dataset(), QStringLiteral("N_促销人_N")).first(), QStringLiteral("P12"));
    controls::QueryChartView *chart = window.section(TfrmZuanShiPaiHang::chartSection())->chart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->pages().pageCount(), 2) << "10 a page at first";
    window.filterBar()->lowBox(TfrmZuanShiPaiHang::countFilter())->setValue(5);
    EXPECT_EQ(chart->pages().pageCount(), 3);

    window.filterBar()->radioGroup(TfrmZuanShiPaiHang::orderFilter())->buttons().at(1)->click(); // runs the query
    EXPECT_EQ(column(window.dataset(), QStringLiteral("N_促销人_N")).first(), QStringLiteral("P01"));

    window.filterBar()->setIndex(TfrmZuanShiPaiHang::departmentFilter(), 1); // 营销部 and its 一组
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(window.dataset().recordCount(), 6);
}

TEST_F(DiamondReportsTest, TheRankingAndItsChartTellTwoPromotersOfOneNameApart)
{
    exec(QStringLiteral("insert into RS_BuMen (BM_No, BM_Name, BM_DengJi) values ('01', N'营销部', 1)"));
    staff({QStringLiteral("D002"), QStringLiteral("王经理"), 2, {}, 0, QStringLiteral("01")});
    staff({QStringLiteral("R206"), QStringLiteral("王经理"), 2, {}, 0, QStringLiteral("01")});
    staff({QStringLiteral("D003"), QStringLiteral("李经理"), 2, {}, 0, QStringLiteral("01")});
    diamonds(QStringLiteral("B2"), QStringLiteral("D002"), 5);
    diamonds(QStringLiteral("B2"), QStringLiteral("R206"), 3);
    diamonds(QStringLiteral("B2"), QStringLiteral("D003"), 4);
    TfrmZuanShiPaiHang window;
    window.filterBar()->setDates(TfrmZuanShiPaiHang::dateFilter(), QDate(2026, 12, 1), QDate(2026, 12, 11));
    ASSERT_TRUE(window.runQuery());
    const QStringList expected{QStringLiteral("王经理(D002)"), QStringLiteral("李经理"), QStringLiteral("王经理(R206)")};
    EXPECT_EQ(column(window.dataset(), QStringLiteral("N_促销人_N")), expected);
    EXPECT_EQ(window.section(TfrmZuanShiPaiHang::chartSection())->chart()->categories(), expected);
}

} // namespace
