// The guest-flow analysis ("进客分析"): day parts of a weekday beside the week before.
#include "controls/BandedResultGrid.h"
#include "controls/GridFooterValues.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "core/TSysset.h"
#include "db/Schema.h"
#include "statistics/GuestFlowStatements.h"
#include "statistics/WeekComparison.h"
#include "statistics/frmJinKeFenXi.h"
#include "support/DatabaseFixture.h"
#include "support/MessageRecorder.h"

#include <QChart>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>

#include <memory>

namespace {

// The layout of one row of charts: a row widget's own layout (or a layout standing in the column).
QLayout *rowLayout(QLayoutItem *item)
{
    return item->widget() ? item->widget()->layout() : item->layout();
}

// The business date is Monday 2017-03-13, so the window opens on Sunday the 12th: this week is
// 03-06 … 03-12, last week 02-27 … 03-05. On Monday the 6th rooms check in at 21:59, 22:00 and
// (after midnight) 00:30; a cancelled bill has a line but is no opening. On Monday 02-27 one room
// checks in at 23:00.
class GuestFlowAnalysisTest : public DatabaseFixture
{
protected:
    QString connectionString() const override
    {
        return db::Schema::connectionStringFor(databaseFile(), QStringLiteral("简体中文"));
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        sysset = std::make_unique<TSysset>();
        ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
        exec(QStringLiteral("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', '2017-03-13')"));
        exec(QStringLiteral("Insert Into PayWay (PW_No, PW_Name, PW_NotSum) Values ('01', N'现金', 0), ('09', N'挂''账]', 1)"));
        bill(QStringLiteral("M1"), QStringLiteral("2017-03-06"), QStringLiteral("O"), QStringLiteral("2017-03-06 21:59"));
        bill(QStringLiteral("M2"), QStringLiteral("2017-03-06"), QStringLiteral("O"), QStringLiteral("2017-03-06 22:00"));
        bill(QStringLiteral("M3"), QStringLiteral("2017-03-06"), QStringLiteral("O"), QStringLiteral("2017-03-07 00:30"));
        bill(QStringLiteral("MC"), QStringLiteral("2017-03-06"), QStringLiteral("C"), QStringLiteral("2017-03-06 21:00"));
        bill(QStringLiteral("P1"), QStringLiteral("2017-02-27"), QStringLiteral("O"), QStringLiteral("2017-02-27 23:00"));
        line(QStringLiteral("M1"), 'N', QStringLiteral("101"), 200, QStringLiteral("2017-03-06 21:30"));
        line(QStringLiteral("MC"), 'N', QStringLiteral("101"), 100, QStringLiteral("2017-03-06 21:10"));
        line(QStringLiteral("M1"), 'P', QStringLiteral("01"), 200, QStringLiteral("2017-03-06 21:40"));
        line(QStringLiteral("M2"), 'P', QStringLiteral("09"), 150, QStringLiteral("2017-03-06 22:30"));
    }

    void bill(const QString &id, const QString &date, const QString &state, const QString &checkIn)
    {
        exec(QStringLiteral("Insert Into His_Master (MT_ID, MT_Date, MT_State, MT_CheckInDateTime) Values ('%1', '%2', '%3', '%4')")
                 .arg(id, date, state, checkIn));
    }

    void line(const QString &bill, char flag, const QString &item, double price, const QString &time)
    {
        exec(QStringLiteral("Insert Into His_Folio (F_ID, MT_ID, F_Flag, FD_No, F_Price, F_Quantity, F_DisRate, F_InputTime) "
                            "Values (%1, '%2', '%3', '%4', %5, 1, 1, '%6')")
                 .arg(++m_lines)
                 .arg(bill)
                 .arg(QLatin1Char(flag))
                 .arg(item)
                 .arg(price)
                 .arg(time));
    }

    // A tab's rows, each as "part:cell,cell,…" with empty cells for NULL sums.
    static QStringList rows(controls::QuerySectionView *grid)
    {
        QStringList out;
        db::Dataset &data = grid->dataset();
        for (int r = 0; r < data.recordCount(); ++r) {
            data.setCurrentIndex(r);
            QStringList cells;
            for (int f = 1; f < data.fieldDefs().size(); ++f) {
                const db::Field value = data.fieldByName(data.fieldDefs()[f].name);
                cells << (value.isNull() ? QString() : QString::number(value.asFloat()));
            }
            out << data.fieldByName(QStringLiteral("N_场次_N")).asString() + u':' + cells.join(u',');
        }
        return out;
    }

    std::unique_ptr<TSysset> sysset;
    int m_lines = 0;
};

TEST_F(GuestFlowAnalysisTest, TheMondayOfADateIsFoundWithoutTheServer)
{
    EXPECT_EQ(ComparedWeeks::containing(QDate(2017, 3, 12)).monday, QDate(2017, 3, 6)) << "a Sunday ends its week";
    EXPECT_EQ(ComparedWeeks::containing(QDate(2017, 3, 6)).monday, QDate(2017, 3, 6));
    EXPECT_EQ(ComparedWeeks::containing(QDate(2017, 3, 1)).monday, QDate(2017, 2, 27));
}

TEST_F(GuestFlowAnalysisTest, EachDayPartCountsItsOpeningsAndSumsItsLinesBesideTheWeekBefore)
{
    TfrmJinKeFenXi window;
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(window.section(QStringLiteral("weeks"))->label(QStringLiteral("lblBenZhou"))->text(),
              QStringLiteral("本周：2017-03-06 - 2017-03-12"));
    EXPECT_EQ(window.section(QStringLiteral("weeks"))->label(QStringLiteral("lblShangZhou"))->text(),
              QStringLiteral("上周：2017-02-27 - 2017-03-05"));

    controls::QuerySectionView *monday = window.section(QStringLiteral("grdDataWeek1"));
    QStringList captions;
    for (const controls::GridColumn &column : monday->grid()->columns())
        captions << column.caption;
    EXPECT_EQ(captions, (QStringList{"场次", "开房次", "消费额", "收款额", "挂'账]", "开房次", "消费额", "收款额", "挂'账]"}));
    ASSERT_EQ(monday->grid()->bands().size(), 3);
    EXPECT_EQ(monday->grid()->bands()[1].caption, QStringLiteral("本周"));
    EXPECT_EQ(monday->grid()->bands()[2].caption, QStringLiteral("上周"));
    // 21:59 early, 22:00 middle, 00:30 late; the cancelled bill's line counts, the bill does not.
    EXPECT_EQ(rows(monday), (QStringList{"早场:1,300,200,,0,0,0,", "中场:1,,,150,1,,,0", "晚场:1,,,,0,,,"}));
    EXPECT_EQ(monday->grid()->footerValues()->text(1), QStringLiteral("3"));

    controls::QuerySectionView *tuesday = window.section(QStringLiteral("grdDataWeek2"));
    EXPECT_EQ(rows(tuesday), (QStringList{"早场:,,,,,,,", "中场:,,,,,,,", "晚场:,,,,,,,"})) << "no data: empty, not 0";
    EXPECT_EQ(tuesday->grid()->footerValues()->value(1), 0);
}

TEST_F(GuestFlowAnalysisTest, PiesOfThisWeekStandInTheFirstRowAndOfLastWeekInTheSecond)
{
    TfrmJinKeFenXi window;
    ASSERT_TRUE(window.runQuery());
    controls::QuerySectionView *pies = window.section(QStringLiteral("boxPieWeek1"));
    QStringList titles;
    for (controls::QueryChartView *chart : pies->charts())
        titles << chart->chart()->title();
    EXPECT_EQ(titles, (QStringList{"本周_开房次", "本周_消费额", "本周_收款额", "本周_挂'账]", "上周_开房次", "上周_消费额",
                                   "上周_收款额", "上周_挂'账]"}));
    EXPECT_EQ(pies->charts().at(0)->categories(), (QStringList{"早场", "中场", "晚场"}));
    EXPECT_EQ(pies->charts().at(0)->values(0), (QList<double>{1, 1, 1}));
    // The row of each chart in the pie box: this week's first, last week's second.
    QLayout *column = pies->chartBox()->widget()->layout();
    QList<int> rowsOfCharts;
    for (controls::QueryChartView *chart : pies->charts()) {
        for (int row = 0; row < column->count(); ++row) {
            if (QLayout *line = rowLayout(column->itemAt(row)); line && line->indexOf(chart) >= 0)
                rowsOfCharts << row;
        }
    }
    EXPECT_EQ(rowsOfCharts, (QList<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(window.section(QStringLiteral("boxPieWeek7"))->charts().size(), 8) << "all seven tabs filled";
}

TEST_F(GuestFlowAnalysisTest, ADayPartEndingAtMidnightTakesHour23AndOneEndingNotAfterItsBeginIsRefused)
{
    TfrmJinKeFenXi window;
    controls::QueryFilterBar *bar = window.filterBar();
    bar->lowBox(QStringLiteral("middle"))->setValue(23);
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(rows(window.section(QStringLiteral("grdDataWeek1"))).at(1), QStringLiteral("中场:0,,,,1,,,")) << "02-27 23:00 only";

    bar->lowBox(QStringLiteral("early"))->setValue(8);
    bar->highBox(QStringLiteral("early"))->setValue(8);
    MessageRecorder messages;
    EXPECT_FALSE(window.runQuery());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("早场:")));
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("至")));
}

} // namespace
