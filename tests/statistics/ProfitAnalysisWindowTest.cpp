// The profit analysis: income of revenue pay ways, gifts and the signed cost of stock-outs and
// transfers per closed day, the day grid with its footers, the line chart of the range and the
// bars and pie of the current day.
#include "controls/BandedResultGrid.h"
#include "controls/GridFooterValues.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "statistics/frmQueryProfitsAnalyze.h"
#include "support/BillsFixture.h"

#include <QBarSeries>
#include <QBarSet>
#include <QLineSeries>
#include <QMap>
#include <QValueAxis>

namespace {

class ProfitAnalysisWindowTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        exec(QStringLiteral("insert into OK_Room (R_No, R_RoomType, R_CountSales) values ('V01', 0, 1)"));
        exec(QStringLiteral("insert into PayWay (PW_No, PW_Name, PW_NotSum) values ('01', N'现金', 0), ('05', N'挂账', 1)"));
        exec(QStringLiteral("insert into CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) "
                            "values ('01', N' 酒水 ', '', 1), ('02', N'小''吃', '', 1)"));
        exec(QStringLiteral("insert into CK_HuoPin (HP_No, HP_Name, HPLB_ID) values (1, N'啤酒', '01'), (2, N'薯条', '02'), "
                            "(3, N'杂物', NULL)"));

        // 1 March: income 500; a stock-out of 100 issued, 30 given back, a transfer of 50 to an
        // outlet and 20 sent back: cost 100 - 30 + 50 - 20 = 100.
        bill(QStringLiteral("P1"), QStringLiteral("V01"), QStringLiteral("2017-03-01"), 0);
        line(QStringLiteral("P1"), QStringLiteral("01"), QStringLiteral("P"), 500);
        document(1, QStringLiteral("2017-03-01"), 2, -1, 1, 100);
        document(2, QStringLiteral("2017-03-01"), 2, 1, 2, 30);
        document(3, QStringLiteral("2017-03-01"), 3, 1, 1, 50);
        document(4, QStringLiteral("2017-03-01"), 3, -1, 3, 20);
        // 2 March: cash 1000, 300 on a way that is no revenue, an item numbered like the cash way,
        // gifts 150, a stock-out of 400; a stock-in and a bar sale are no cost; a bill whose room
        // is gone counts nowhere.
        bill(QStringLiteral("P2"), QStringLiteral("V01"), QStringLiteral("2017-03-02"), 150);
        line(QStringLiteral("P2"), QStringLiteral("01"), QStringLiteral("P"), 1000);
        line(QStringLiteral("P2"), QStringLiteral("05"), QStringLiteral("P"), 300);
        line(QStringLiteral("P2"), QStringLiteral("01"), QStringLiteral("N"), 88);
        bill(QStringLiteral("P3"), QStringLiteral("Z99"), QStringLiteral("2017-03-02"), 70);
        line(QStringLiteral("P3"), QStringLiteral("01"), QStringLiteral("P"), 999);
        document(5, QStringLiteral("2017-03-02"), 2, -1, 1, 400);
        document(6, QStringLiteral("2017-03-02"), 1, 1, 1, 5000);
        document(7, QStringLiteral("2017-03-02"), 4, -1, 1, 6000);
        // 3 March: cost only.
        document(8, QStringLiteral("2017-03-03"), 2, -1, 2, 70);
    }

    void bill(const QString &id, const QString &room, const QString &date, double free)
    {
        exec(QStringLiteral("insert into His_Master (MT_ID, R_No, MT_Date, MT_State, MT_FreeMoney) values ('%1', '%2', '%3', 'O', %4)")
                 .arg(id, room, date, QString::number(free, 'f', 2)));
    }
    void line(const QString &bill, const QString &code, const QString &flag, double price)
    {
        exec(QStringLiteral("insert into His_Folio (MT_ID, FD_No, F_Flag, F_Price, F_Quantity) values ('%1', '%2', '%3', %4, 1)")
                 .arg(bill, code, flag, QString::number(price, 'f', 2)));
    }
    // One document of one line.
    void document(int id, const QString &date, int category, int direction, int goods, double amount)
    {
        exec(QStringLiteral("insert into CK_DanJu (DJ_ID, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_FangXiang, DJ_JieZhuanBiaoZhi) "
                            "values (%1, '%2', %3, %4, %5)")
                 .arg(id)
                 .arg(date)
                 .arg(category)
                 .arg(direction)
                 .arg(id % 2)); // carry-forward flags are not looked at
        exec(QStringLiteral("insert into CK_DanJuMingXi (DJ_ID, HP_No, DJMX_ShuLiang, DJMX_JinE) values (%1, %2, 1, %3)")
                 .arg(id)
                 .arg(goods)
                 .arg(QString::number(amount, 'f', 2)));
    }

    static QStringList gridRows(TfrmQueryProfitsAnalyze &window)
    {
        db::Dataset &rows = window.dataset();
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r) {
            QStringList values;
            for (const char *field : {"MT_Date", "SumOfFreeMoney", "SumOfPayedMoney", "SumOfCost", "MaoLi"}) {
                const QVariant v = rows.valueAt(r, rows.fieldIndex(QString::fromLatin1(field)));
                values << (values.isEmpty() ? v.toDate().toString(Qt::ISODate) : QString::number(v.toDouble()));
            }
            out << values.join(u'|');
        }
        return out;
    }
    static QStringList footers(TfrmQueryProfitsAnalyze &window)
    {
        QStringList out;
        for (int column = 1; column <= 4; ++column)
            out << window.grid()->footerValues()->text(column);
        return out;
    }
    // "title=value colour" per bar of the day's chart.
    static QStringList bars(TfrmQueryProfitsAnalyze &window)
    {
        QStringList out;
        const QChart *chart = window.section(TfrmQueryProfitsAnalyze::DayBars)->chart()->chart();
        for (QAbstractSeries *series : chart->series()) {
            for (QBarSet *set : static_cast<QBarSeries *>(series)->barSets())
                out << set->label() + u'=' + QString::number(set->at(0)) + u' ' + set->color().name();
        }
        return out;
    }
    static QMap<QString, double> pie(TfrmQueryProfitsAnalyze &window)
    {
        const controls::QueryChartView *chart = window.section(TfrmQueryProfitsAnalyze::CostPie)->chart();
        QMap<QString, double> slices;
        for (int i = 0; i < chart->categories().size(); ++i)
            slices.insert(chart->categories().at(i), chart->values(0).value(i));
        return slices;
    }

    void query(TfrmQueryProfitsAnalyze &window, const QDate &begin, const QDate &end)
    {
        window.filterBar()->setDates(TfrmQueryProfitsAnalyze::Dates, begin, end);
        ASSERT_TRUE(window.runQuery());
    }
};

TEST_F(ProfitAnalysisWindowTest, SignedCostRevenueWaysAndADayOfCostOnlyGiveTheDayGridAndItsFooters)
{
    TfrmQueryProfitsAnalyze window;
    EXPECT_FALSE(window.dataset().isActive()) << "nothing runs at opening";
    query(window, QDate(2017, 3, 1), QDate(2017, 3, 31));
    EXPECT_EQ(gridRows(window), (QStringList{"2017-03-01|0|500|100|400", "2017-03-02|150|1000|400|600", "2017-03-03|0|0|70|-70"}));
    EXPECT_EQ(footers(window), (QStringList{"150", "1500", "570", "930"})) << "the range's whole cost";

    query(window, QDate(2017, 3, 2), QDate(2017, 3, 2));
    EXPECT_EQ(gridRows(window), QStringList{"2017-03-02|150|1000|400|600"});

    query(window, QDate(2017, 3, 31), QDate(2017, 3, 1));
    EXPECT_TRUE(gridRows(window).isEmpty());
    EXPECT_TRUE(window.section(TfrmQueryProfitsAnalyze::DayBars)->chart()->chart()->series().isEmpty()) << "no row, no bars";
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(ProfitAnalysisWindowTest, TheRunningDaysDocumentsWaitForItsClose)
{
    document(20, QStringLiteral("2026-12-11"), 2, -1, 1, 10);
    document(21, QStringLiteral("2026-12-12"), 2, -1, 1, 99);
    TfrmQueryProfitsAnalyze window;
    query(window, QDate(2026, 12, 1), QDate(2026, 12, 12));
    EXPECT_EQ(gridRows(window), QStringList{"2026-12-11|0|0|10|-10"});
}

TEST_F(ProfitAnalysisWindowTest, TheLineChartDrawsTheRangeAndBarsAndPieFollowTheCurrentDay)
{
    TfrmQueryProfitsAnalyze window;
    query(window, QDate(2017, 3, 1), QDate(2017, 3, 31));

    const controls::QueryChartView *profits = window.section(TfrmQueryProfitsAnalyze::Profits)->chart();
    EXPECT_EQ(profits->chart()->title(), QStringLiteral("营业利润"));
    EXPECT_EQ(profits->seriesTitles(), (QStringList{"营业收入", "经营毛利", "赠送金额", "进货成本"}));
    EXPECT_EQ(profits->categories().size(), 3);
    EXPECT_EQ(profits->values(1), (QList<double>{400, 600, -70}));
    for (QAbstractSeries *series : profits->chart()->series())
        EXPECT_TRUE(qobject_cast<QLineSeries *>(series));
    const auto *valueAxis = qobject_cast<QValueAxis *>(profits->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(valueAxis);
    EXPECT_LT(valueAxis->min(), -70) << "the loss of the cost-only day is in view";

    EXPECT_EQ(bars(window), (QStringList{"赠送额=0 #ffff00", "营业收入=500 #ff0000", "毛利=400 #00ff00", "进货成本=100 #0000ff"}));
    EXPECT_EQ(pie(window), (QMap<QString, double>{{"酒水", 150}, {"小'吃", -30}, {"(空)", -20}}));
    EXPECT_EQ(window.section(TfrmQueryProfitsAnalyze::CostPie)->chart()->chart()->title(), QStringLiteral("消费分析"));

    window.dataset().setCurrentIndex(1);
    EXPECT_EQ(bars(window), (QStringList{"赠送额=150 #ffff00", "营业收入=1000 #ff0000", "毛利=600 #00ff00", "进货成本=400 #0000ff"}));
    EXPECT_EQ(pie(window), (QMap<QString, double>{{"酒水", 400}}));

    window.dataset().setCurrentIndex(2);
    EXPECT_EQ(bars(window), (QStringList{"赠送额=0 #ffff00", "营业收入=0 #ff0000", "毛利=-70 #00ff00", "进货成本=70 #0000ff"}));
    const auto *barAxis = qobject_cast<QValueAxis *>(
        window.section(TfrmQueryProfitsAnalyze::DayBars)->chart()->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(barAxis);
    EXPECT_LT(barAxis->min(), -70) << "a loss is drawn below 0";
    EXPECT_EQ(pie(window), (QMap<QString, double>{{"小'吃", 70}}));
}

TEST_F(ProfitAnalysisWindowTest, AnEmptyDateBoxNamesItselfAndRunsNothing)
{
    TfrmQueryProfitsAnalyze window;
    query(window, QDate(2017, 3, 1), QDate(2017, 3, 31));
    window.filterBar()->setDates(TfrmQueryProfitsAnalyze::Dates, QDate(), QDate(2017, 3, 31));
    EXPECT_FALSE(window.runQuery());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("请输入开始日期!")});
    window.filterBar()->setDates(TfrmQueryProfitsAnalyze::Dates, QDate(2017, 3, 1), QDate());
    EXPECT_FALSE(window.runQuery());
    EXPECT_EQ(messages->texts().last(), QStringLiteral("请输入结束日期!"));
}

} // namespace
