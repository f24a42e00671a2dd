// "营业额分析" driven as the manager uses it: a date, "&Q.查询", the grid, the labels, the line
// chart and the pies.
#include "WeekFixture.h"

#include "controls/BandedResultGrid.h"
#include "controls/MaskDate.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "statistics/frmYingYeEFenXi.h"

#include <QChart>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

class RevenueAnalysisTest : public WeekFixture
{
protected:
    void SetUp() override
    {
        WeekFixture::SetUp();
        // This week (2017-03-06 … 12) and last week (2017-02-27 … 03-05).
        addLine(QStringLiteral("A1"), QStringLiteral("2017-03-06"), QStringLiteral("P"), QStringLiteral("01"), 600, 1);
        addLine(QStringLiteral("A1"), QStringLiteral("2017-03-06"), QStringLiteral("P"), QStringLiteral("02"), 400, 1);
        addLine(QStringLiteral("A1"), QStringLiteral("2017-03-06"), QStringLiteral("N"), QStringLiteral("000001"), 999, 1); // no payment
        addLine(QStringLiteral("B1"), QStringLiteral("2017-02-27"), QStringLiteral("P"), QStringLiteral("01"), 800, 1);
        addLine(QStringLiteral("B2"), QStringLiteral("2017-02-28"), QStringLiteral("P"), QStringLiteral("01"), 250, 2);
        addLine(QStringLiteral("A6"), QStringLiteral("2017-03-11"), QStringLiteral("P"), QStringLiteral("01"), 300, 1);
        addLine(QStringLiteral("A7"), QStringLiteral("2017-03-12"), QStringLiteral("P"), QStringLiteral("01"), 200, 1);
        addLine(QStringLiteral("A3"), QStringLiteral("2017-03-08"), QStringLiteral("P"), QStringLiteral("05"), 150, 1); // 挂账 only
        // The current tables never count, even inside the week.
        insert(QStringLiteral("Master"), {{"MT_ID", "K1"}, {"R_No", "V01"}, {"MT_Date", "2017-03-07"}, {"MT_State", "O"}});
        insert(QStringLiteral("Folio"), {{"MT_ID", "K1"}, {"F_Flag", "P"}, {"FD_No", "01"}, {"F_Price", 5000}, {"F_Quantity", 1}});
    }

    static bool query(TfrmYingYeEFenXi &window, const QDate &date)
    {
        window.filterBar()->setDates(QStringLiteral("date"), date, date);
        return window.runQuery();
    }
};

TEST_F(RevenueAnalysisTest, ComparesEachWeekdayWithTheWeekBeforeRevenueFirstThenTheOtherWays)
{
    TfrmYingYeEFenXi window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("营业额分析"));
    EXPECT_EQ(window.filterBar()->beginDateBox(QStringLiteral("date"))->date(), QDate(2026, 12, 11)) << "the business date minus one";
    EXPECT_NE(window.button(QStringLiteral("&Q.查询")), nullptr);
    EXPECT_NE(window.button(QStringLiteral("返回")), nullptr);
    EXPECT_EQ(window.button(QStringLiteral("&O.导出")), nullptr);

    ASSERT_TRUE(query(window, QDate(2017, 3, 12)));
    EXPECT_EQ(window.section(QStringLiteral("weeks"))->label(QStringLiteral("lblBenZhou"))->text(),
              QStringLiteral("本周：2017-03-06 - 2017-03-12"));
    EXPECT_EQ(window.section(QStringLiteral("weeks"))->label(QStringLiteral("lblShangZhou"))->text(),
              QStringLiteral("上周：2017-02-27 - 2017-03-05"));
    EXPECT_EQ(gridCaptions(window), (QStringList{QStringLiteral("/星期"), QStringLiteral("本周/营业额"), QStringLiteral("本周/挂账"),
                                                 QStringLiteral("上周/营业额"), QStringLiteral("上周/挂账")}));
    EXPECT_EQ(gridRows(window), (QStringList{QStringLiteral("星期一|1000|0|800|0"), QStringLiteral("星期二|0|0|500|0"),
                                             QStringLiteral("星期三|0|150|0|0"), QStringLiteral("星期六|300|0|0|0"),
                                             QStringLiteral("星期日|200|0|0|0")}));
    for (const controls::BandedColumn &column : window.grid()->layout().columns)
        EXPECT_EQ(column.footerSum, column.caption != QStringLiteral("星期")) << column.caption.toStdString();

    controls::QueryChartView *lines = window.section(QStringLiteral("chartYingYeE"))->chart();
    EXPECT_EQ(lines->chart()->title(), QStringLiteral("营业额"));
    EXPECT_EQ(lines->seriesTitles(), (QStringList{QStringLiteral("本周_营业额"), QStringLiteral("本周_挂账"),
                                                  QStringLiteral("上周_营业额"), QStringLiteral("上周_挂账")}));
    EXPECT_EQ(lines->categories(), (QStringList{QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                                                QStringLiteral("星期六"), QStringLiteral("星期日")}));
    EXPECT_EQ(lines->values(2), (QList<double>{800, 500, 0, 0, 0}));
    EXPECT_EQ(lines->pages().pointsPerPage(), 10);

    controls::QuerySectionView *pies = window.section(QStringLiteral("pies"));
    QStringList titles;
    for (controls::QueryChartView *pie : pies->charts())
        titles << pie->chart()->title();
    EXPECT_EQ(titles, lines->seriesTitles());
    EXPECT_EQ(pies->charts().at(0)->pointLabels().first(), QStringLiteral("星期一 66.7%"));
    EXPECT_EQ(pies->charts().at(0)->minimumSize(), QSize(400, 235));
    EXPECT_EQ(pies->charts().at(0)->parentWidget(), pies->charts().at(3)->parentWidget()) << "side by side in one row";
    const QLayout *row = pies->charts().at(0)->parentWidget()->layout();
    ASSERT_TRUE(row);
    EXPECT_LT(row->indexOf(pies->charts().at(0)), row->indexOf(pies->charts().at(3))) << "in column order, wrapped within the box";

    // Another week: no way but revenue has takings there; the charts are made anew.
    ASSERT_TRUE(query(window, QDate(2017, 2, 27)));
    EXPECT_EQ(gridRows(window), (QStringList{QStringLiteral("星期一|800|0|0|0"), QStringLiteral("星期二|500|0|0|0")}));
    EXPECT_EQ(pies->charts().size(), 4);
    EXPECT_EQ(pies->chartBox()->widget()->findChildren<controls::QueryChartView *>().size(), 4) << "nothing of the old pies stays";
}

TEST_F(RevenueAnalysisTest, WayNamesWithUnderscoresQuotesOrBracketsKeepTheirCaptions)
{
    exec(QStringLiteral("insert into PayWay (PW_No, PW_Name, PW_NotSum) values ('0''6', N'现 金_1', 1);"
                        "insert into PayWay (PW_No, PW_Name, PW_NotSum) values ('07', N'O''Neil]卡', 1);"
                        "insert into PayWay (PW_No, PW_Name, PW_NotSum) values ('08', N'营业额', 1)"));
    addLine(QStringLiteral("A8"), QStringLiteral("2017-03-09"), QStringLiteral("P"), QStringLiteral("0'6"), 40, 1);
    addLine(QStringLiteral("A8"), QStringLiteral("2017-03-09"), QStringLiteral("P"), QStringLiteral("07"), 30, 1);
    addLine(QStringLiteral("A8"), QStringLiteral("2017-03-09"), QStringLiteral("P"), QStringLiteral("08"), 20, 1);
    TfrmYingYeEFenXi window;
    ASSERT_TRUE(query(window, QDate(2017, 3, 9)));
    EXPECT_EQ(gridCaptions(window).mid(0, 6),
              (QStringList{QStringLiteral("/星期"), QStringLiteral("本周/营业额"), QStringLiteral("本周/挂账"),
                           QStringLiteral("本周/现 金_1"), QStringLiteral("本周/O'Neil]卡"), QStringLiteral("本周/营业额(08)")}));
    EXPECT_TRUE(gridRows(window).contains(QStringLiteral("星期四|0|0|40|30|20|0|0|0|0|0")));
    for (const controls::BandedColumn &column : window.grid()->layout().columns)
        EXPECT_EQ(column.footerSum, column.caption != QStringLiteral("星期")) << column.caption.toStdString();
}

} // namespace
