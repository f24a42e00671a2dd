// The cash commission detail ("现抽明细查询"): the lines with draws, the reservation clerks' split,
// the time window across midnight and the choice of the tables by the begin date.
#include "CommissionFixture.h"

#include "commission/frmXianChouDetail.h"
#include "controls/QueryFilterBar.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

class CashCommissionDetailTest : public CommissionFixture
{
protected:
    void SetUp() override
    {
        CommissionFixture::SetUp();
        food(QStringLiteral("F1"), QStringLiteral("芝华士"), 1);
        food(QStringLiteral("F2"), QStringLiteral("果盘"), 0);
    }

    static void lastMonth(TfrmXianChouDetail &window)
    {
        window.filterBar()->setDates(TfrmXianChouDetail::dateFilter(), QDate(2026, 12, 1), QDate(2026, 12, 11));
    }
};

TEST_F(CashCommissionDetailTest, ListsEachDrawLineOnceWithTheClerksSplitAndDrawsWithoutClerks)
{
    bill(QStringLiteral("His_Master"), {QStringLiteral("H1"), QStringLiteral("A"), QStringLiteral("甲"), 0});
    bill(QStringLiteral("His_Master"), {QStringLiteral("H2"), {}, {}, 0, QStringLiteral("2026-12-11"), 0});
    share(QStringLiteral("H1"), QStringLiteral("A"), QStringLiteral("甲"), 60);
    share(QStringLiteral("H1"), QStringLiteral("B"), QStringLiteral("乙"), 40);
    Line drawn{QStringLiteral("H1"), QStringLiteral("F1"), 500};
    drawn.reservationDraw = 100;
    drawn.singleDraw = 20;
    line(QStringLiteral("His_Folio"), drawn);
    Line noDraw{QStringLiteral("H1"), QStringLiteral("F1"), 500};
    line(QStringLiteral("His_Folio"), noDraw);
    Line pushed{QStringLiteral("H2"), QStringLiteral("F2"), 80};
    pushed.pushDraw = 8;
    pushed.pusher = QStringLiteral("推单员");
    line(QStringLiteral("His_Folio"), pushed); // a bill without reservation clerks
    Line gift = drawn;
    gift.flag = QStringLiteral("F");
    line(QStringLiteral("His_Folio"), gift);

    TfrmXianChouDetail window;
    window.openSteps();
    lastMonth(window);
    ASSERT_TRUE(window.runQuery()) << window.lastStatement().toStdString();
    db::Dataset &rows = window.dataset();
    EXPECT_EQ(column(rows, QStringLiteral("N_主单_N")), (QStringList{QStringLiteral("H1"), QStringLiteral("H2")}));
    EXPECT_EQ(column(rows, QStringLiteral("N_订位现抽_N")), (QStringList{QStringLiteral("甲:60,乙:40"), QString()}));
    EXPECT_EQ(column(rows, QStringLiteral("N_计业绩_N")), (QStringList{QStringLiteral("√"), QString()}));
    EXPECT_EQ(column(rows, QStringLiteral("N_推单现抽_Y")), (QStringList{QStringLiteral("0"), QStringLiteral("8")}));

    window.filterBar()->radioGroup(TfrmXianChouDetail::rewardFilter())->buttons().at(2)->click(); // 不计业绩
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(column(window.dataset(), QStringLiteral("N_主单_N")), QStringList{QStringLiteral("H2")});
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(CashCommissionDetailTest, TimeWindowRunsAcrossMidnightAndEqualTimesTakeTheWholeDay)
{
    bill(QStringLiteral("His_Master"), {QStringLiteral("H1"), {}, {}, 0});
    const char *times[] = {"2026-12-11 21:59:59", "2026-12-11 23:30:00", "2026-12-12 01:00:00", "2026-12-12 03:00:00"};
    for (const char *time : times) {
        Line l{QStringLiteral("H1"), QStringLiteral("F1"), 100, 1, QString::fromLatin1(time)};
        l.singleDraw = 10;
        line(QStringLiteral("His_Folio"), l);
    }
    const struct
    {
        const char *begin, *end;
        QStringList listed;
    } cases[] = {
        {"22:00:00", "02:00:00", {QStringLiteral("2026-12-11 23:30:00"), QStringLiteral("2026-12-12 01:00:00")}},
        {"22:00:00", "22:00:00",
         {QStringLiteral("2026-12-11 21:59:59"), QStringLiteral("2026-12-11 23:30:00"), QStringLiteral("2026-12-12 01:00:00"),
          QStringLiteral("2026-12-12 03:00:00")}},
        {"01:00:00", "03:00:00", {QStringLiteral("2026-12-12 01:00:00"), QStringLiteral("2026-12-12 03:00:00")}},
    };
    TfrmXianChouDetail window;
    window.openSteps();
    lastMonth(window);
    for (const auto &c : cases) {
        window.filterBar()->setTimes(TfrmXianChouDetail::timeFilter(), QString::fromLatin1(c.begin), QString::fromLatin1(c.end));
        ASSERT_TRUE(window.runQuery());
        EXPECT_EQ(column(window.dataset(), QStringLiteral("N_时间_N")), c.listed) << c.begin << "-" << c.end;
    }
}

TEST_F(CashCommissionDetailTest, BeginDateChoosesTheTables)
{
    bill(QStringLiteral("Master"), {QStringLiteral("K1"), {}, {}, 0, QStringLiteral("2026-12-12")});
    bill(QStringLiteral("His_Master"), {QStringLiteral("H1"), {}, {}, 0});
    Line today{QStringLiteral("K1"), QStringLiteral("F1"), 100, 1, QStringLiteral("2026-12-12 21:00:00")};
    today.singleDraw = 10;
    line(QStringLiteral("Folio"), today);
    Line closed{QStringLiteral("H1"), QStringLiteral("F1"), 100};
    closed.singleDraw = 10;
    line(QStringLiteral("His_Folio"), closed);

    TfrmXianChouDetail window;
    window.openSteps();
    const struct
    {
        QDate begin, end;
        QStringList bills;
    } cases[] = {
        {QDate(2026, 12, 12), QDate(2026, 12, 1), {QStringLiteral("K1")}}, // today whatever the end
        {QDate(2026, 12, 1), QDate(2026, 12, 12), {QStringLiteral("H1")}}, // closed days only
        {QDate(2026, 12, 11), QDate(2026, 12, 10), {}},                    // a begin after the end
    };
    for (const auto &c : cases) {
        window.filterBar()->setDates(TfrmXianChouDetail::dateFilter(), c.begin, c.end);
        ASSERT_TRUE(window.runQuery());
        EXPECT_EQ(column(window.dataset(), QStringLiteral("N_主单_N")), c.bills) << c.begin.toString().toStdString();
    }
}

} // namespace
