// The sales trend: settled bills of closed days per day, SQL Server week and month, as bars or
// a line, queried by every radio button and "Q.查询".
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "controls/MaskDate.h"
#include "statistics/frmQueryDailySalesTrend.h"
#include "support/BillsFixture.h"

#include <QAbstractButton>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QLineSeries>

namespace {

// Seeds bills whose sums differ for each period and room kind tested, so a wrong grouping or a
// missing filter changes a number. Each bill meant to be left out pays 1000 against a true total
// of 1200, so even one that slips in is plain to see.
class SalesTrendWindowTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        // V01 is of type 0 and B01 of type 1, while the room kind filter counts from 0 for both:
        // index 1 gives V01's bills and index 2 gives B01's.
        exec(QStringLiteral("insert into OK_Room (R_No, R_RoomType, R_CountSales) values ('V01', 0, 1), ('B01', 1, 1)"));
        // Wednesday 1 March to Sunday 12 March 2017: 400 in the week of 27 February, 700 in the
        // week of 6 March (Sunday the 5th to Saturday the 11th), 100 on Sunday the 12th.
        bill(QStringLiteral("T1"), QStringLiteral("V01"), QStringLiteral("2017-03-01"), 100);
        // Saturday the 4th and Sunday the 5th pin the week boundary. With weeks starting on Monday
        // the sums would be 600 and 600 instead of 400, 700 and 100.
        bill(QStringLiteral("T2"), QStringLiteral("V01"), QStringLiteral("2017-03-04"), 300);
        bill(QStringLiteral("T3"), QStringLiteral("V01"), QStringLiteral("2017-03-05"), 200);
        bill(QStringLiteral("T4"), QStringLiteral("B01"), QStringLiteral("2017-03-11"), 500);
        // A week is labelled with its Monday even when that day lies past the end of the range:
        // this Sunday opens the week shown as 2017-03-13.
        bill(QStringLiteral("T5"), QStringLiteral("V01"), QStringLiteral("2017-03-12"), 100);
        // Left out: outside the range, not settled, a room that no longer exists.
        bill(QStringLiteral("X1"), QStringLiteral("V01"), QStringLiteral("2017-02-28"), 1000);
        // This bill has a known room and a date in range, so its state alone keeps it out. No
        // counted bill falls on 2 March, so letting it in would also add a point to the daily
        // chart.
        bill(QStringLiteral("X2"), QStringLiteral("V01"), QStringLiteral("2017-03-02"), 1000, QStringLiteral("C"));
        bill(QStringLiteral("X3"), QStringLiteral("Z99"), QStringLiteral("2017-03-02"), 1000);
        // The running day's bills are in Master and never part of the trend.
        exec(QStringLiteral("insert into Master (MT_ID, R_No, MT_Date, MT_State, MT_PayedMoney) "
                            "values ('C1', 'V01', '2017-03-03', 'O', 1000)"));
    }

    // Stores a bill of a closed day, settled unless another state is given. The fixed two decimals
    // keep large sums out of exponent notation: 1234567.5 is written as 1234567.50.
    void bill(const QString &id, const QString &room, const QString &date, double payed, const QString &state = QStringLiteral("O"))
    {
        exec(QStringLiteral("insert into His_Master (MT_ID, R_No, MT_Date, MT_State, MT_PayedMoney) values ('%1', '%2', '%3', '%4', %5)")
                 .arg(id, room, date, state, QString::number(payed, 'f', 2)));
    }

    // "category=value" per point of the chart.
    static QStringList points(const controls::QueryChartView &chart)
    {
        // Reads the first series only. A category without a value would show as "=0" and fail the
        // comparison rather than stop the test.
        QStringList out;
        for (int i = 0; i < chart.categories().size(); ++i)
            out << chart.categories().at(i) + u'=' + QString::number(chart.values(0).value(i));
        return out;
    }

    // Presses the real button, so whatever is connected to it runs as it does for a user. The
    // index is the button's id in its group and must exist, since the group returns null for an
    // unknown id.
    static void click(TfrmQueryDailySalesTrend &window, const QString &radio, int index)
    {
        window.filterBar()->radioGroup(radio)->button(index)->click();
    }
};

TEST_F(SalesTrendWindowTest, SumsSettledClosedDaysPerDayWeekAndMonthByRoomKind)
{
    struct Case
    {
        int period;
        int roomKind;
        QStringList points;
    };
    // Periods 0, 1 and 2 are day, week and month. In the week of 6 March V01 has 200 and B01 has
    // 500, together 700. Days and weeks without a counted bill get no point at all, which is why
    // B01 alone yields a single week.
    const QList<Case> cases = {
        {0, 0, {"2017-03-01=100", "2017-03-04=300", "2017-03-05=200", "2017-03-11=500", "2017-03-12=100"}},
        {1, 0, {"2017-02-27=400", "2017-03-06=700", "2017-03-13=100"}},
        {2, 0, {"2017-03=1200"}},
        {1, 1, {"2017-02-27=400", "2017-03-06=200", "2017-03-13=100"}},
        {1, 2, {"2017-03-06=500"}},
    };
    TfrmQueryDailySalesTrend window;
    window.filterBar()->setDates(TfrmQueryDailySalesTrend::Dates, QDate(2017, 3, 1), QDate(2017, 3, 12));
    // The window and its dates are shared by the cases, so both indexes are set each time and none
    // carries over from the case before.
    for (const Case &c : cases) {
        window.filterBar()->setIndex(TfrmQueryDailySalesTrend::Period, c.period);
        window.filterBar()->setIndex(TfrmQueryDailySalesTrend::RoomKind, c.roomKind);
        // A refused query could leave the previous case's chart in place, so the test stops here
        // instead of comparing old points.
        ASSERT_TRUE(window.runQuery());
        EXPECT_EQ(points(*window.section(TfrmQueryDailySalesTrend::Trend)->chart()), c.points)
            << "period " << c.period << ", room kind " << c.roomKind;
    }
}

TEST_F(SalesTrendWindowTest, NothingAtOpeningThenEveryRadioQueriesAtOnceAsBarsOrALine)
{
    TfrmQueryDailySalesTrend window;
    controls::QueryChartView *chart = window.section(TfrmQueryDailySalesTrend::Trend)->chart();
    // The opening range has to be read before setDates replaces it below.
    EXPECT_EQ(window.filterValues().begin(TfrmQueryDailySalesTrend::Dates), QDate(2026, 12, 1));
    EXPECT_EQ(window.filterValues().end(TfrmQueryDailySalesTrend::Dates), QDate(2026, 12, 12));
    EXPECT_TRUE(chart->categories().isEmpty());
    // An empty chart could also come from a query that found nothing; the inactive dataset shows
    // that none has run.
    EXPECT_FALSE(window.section(TfrmQueryDailySalesTrend::Trend)->dataset().isActive()) << "nothing runs at opening";

    window.filterBar()->setDates(TfrmQueryDailySalesTrend::Dates, QDate(2017, 3, 1), QDate(2017, 3, 12));
    EXPECT_TRUE(chart->categories().isEmpty()) << "a date changes nothing by itself";

    // There is no runQuery call in this test, so the points can only come from the clicks. They
    // also show that the dates set earlier are picked up now.
    click(window, TfrmQueryDailySalesTrend::Period, 1);
    EXPECT_EQ(points(*chart), (QStringList{"2017-02-27=400", "2017-03-06=700", "2017-03-13=100"}));
    ASSERT_EQ(chart->chart()->series().size(), 1);
    EXPECT_TRUE(qobject_cast<QBarSeries *>(chart->chart()->series().first()));
    EXPECT_EQ(chart->chart()->title(), QStringLiteral("营业走势分析"));
    EXPECT_EQ(chart->seriesTitles(), QStringList{QStringLiteral("总营业额")});
    EXPECT_EQ(chart->pointLabels(), (QStringList{"400", "700", "100"})) << "each bar labelled with its value";

    // Changing the kind must replace the bars, not add a line beside them, hence the check for
    // exactly one series.
    click(window, TfrmQueryDailySalesTrend::ChartKind, 1);
    ASSERT_EQ(chart->chart()->series().size(), 1);
    auto *line = qobject_cast<QLineSeries *>(chart->chart()->series().first());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name(), QStringLiteral("总营业额"));
    EXPECT_EQ(line->count(), 3);
    EXPECT_EQ(chart->pointLabels(), (QStringList{"400", "700", "100"})) << "each point labelled with its value";

    click(window, TfrmQueryDailySalesTrend::Period, 2);
    EXPECT_EQ(points(*chart), QStringList{"2017-03=1200"});
    EXPECT_TRUE(qobject_cast<QLineSeries *>(chart->chart()->series().first())) << "the line stays";

    // The earlier choices still hold: period month and a line, now narrowed to B01, whose only
    // bill in March is the 500 of the 11th.
    click(window, TfrmQueryDailySalesTrend::RoomKind, 2);
    EXPECT_EQ(points(*chart), QStringList{"2017-03=500"});
    click(window, TfrmQueryDailySalesTrend::ChartKind, 0);
    EXPECT_TRUE(qobject_cast<QBarSeries *>(chart->chart()->series().first()));
}

TEST_F(SalesTrendWindowTest, BarAndLineLabelsShowAMonthOfMillionsInFull)
{
    // The two April bills add up to 3234567.5, which needs eight significant digits to be shown in
    // full.
    bill(QStringLiteral("M1"), QStringLiteral("V01"), QStringLiteral("2017-04-03"), 1234567.5);
    bill(QStringLiteral("M2"), QStringLiteral("B01"), QStringLiteral("2017-04-28"), 2000000);
    TfrmQueryDailySalesTrend window;
    window.filterBar()->setDates(TfrmQueryDailySalesTrend::Dates, QDate(2017, 4, 1), QDate(2017, 4, 30));
    window.filterBar()->setIndex(TfrmQueryDailySalesTrend::Period, 2);
    controls::QueryChartView *chart = window.section(TfrmQueryDailySalesTrend::Trend)->chart();
    // Bars come first and the line last; the checks after the loop rely on this order.
    for (int kind : {0, 1}) {
        window.filterBar()->setIndex(TfrmQueryDailySalesTrend::ChartKind, kind);
        ASSERT_TRUE(window.runQuery());
        EXPECT_EQ(chart->pointLabels(), QStringList{"3234567.5"}) << "chart kind " << kind;
    }
    const auto *series = qobject_cast<QBarSeries *>(chart->chart()->series().value(0));
    // With no bar series present here, the one found after the next query must be newly drawn.
    ASSERT_FALSE(series) << "the line was drawn last";
    window.filterBar()->setIndex(TfrmQueryDailySalesTrend::ChartKind, 0);
    ASSERT_TRUE(window.runQuery());
    series = qobject_cast<QBarSeries *>(chart->chart()->series().value(0));
    ASSERT_TRUE(series);
    EXPECT_GE(series->labelsPrecision(), 8) << "Qt would write 3.23457e+06";
    EXPECT_EQ(series->barSets().at(0)->labelColor(), QColor(Qt::black)) << "above the bar, on white";
}

TEST_F(SalesTrendWindowTest, AnEmptyDateBoxNamesItselfAndAReversedRangeFindsNothing)
{
    TfrmQueryDailySalesTrend window;
    window.filterBar()->setDates(TfrmQueryDailySalesTrend::Dates, QDate(2017, 3, 1), QDate(2017, 3, 12));
    ASSERT_TRUE(window.runQuery());
    // Only the start is cleared and the end keeps its date, so the message can be about the start
    // alone. Comparing the whole list also shows that the good query before it raised no message.
    window.filterBar()->beginDateBox(TfrmQueryDailySalesTrend::Dates)->setDate(QDate());
    EXPECT_FALSE(window.runQuery());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("请输入开始日期!")});

    window.filterBar()->setDates(TfrmQueryDailySalesTrend::Dates, QDate(2017, 3, 1), QDate());
    EXPECT_FALSE(window.runQuery());
    // The recorder keeps earlier messages, so the newest is the last one.
    EXPECT_EQ(messages->texts().last(), QStringLiteral("请输入结束日期!"));

    window.filterBar()->setDates(TfrmQueryDailySalesTrend::Dates, QDate(2017, 3, 12), QDate(2017, 3, 1));
    // A reversed range counts as a valid query with an empty result: it returns true, clears the
    // chart of the earlier points and adds no third message.
    EXPECT_TRUE(window.runQuery());
    EXPECT_TRUE(window.section(TfrmQueryDailySalesTrend::Trend)->chart()->categories().isEmpty());
    EXPECT_EQ(messages->texts().size(), 2) << "no SQL error";
}

} // namespace
