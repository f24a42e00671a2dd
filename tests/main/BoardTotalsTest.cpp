#include "BoardFixture.h"

#include "main/Mainfrm.h"
#include "board/RoomBoard.h"
#include "board/RoomFilterPanel.h"
#include "board/TotalsPanel.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

class BoardTotalsTest : public BoardFixture
{
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        addStaff(QStringLiteral("ZJ"), QStringLiteral("总监甲"), 4);
        addStaff(QStringLiteral("JL"), QStringLiteral("经理乙"), 3);
        addStaff(QStringLiteral("GS"), QStringLiteral("公司丙"), 0);
        addStaff(QStringLiteral("DJ"), QStringLiteral("DJ丁"), 1);
        addStaff(QStringLiteral("MT"), QStringLiteral("模特戊"), 2, QStringLiteral("模特"));
        addStaff(QStringLiteral("GG"), QStringLiteral("公关己"), 2, QStringLiteral("公关"));
        for (int i = 1; i <= 10; ++i) {
            const int flag = i == 2 ? 1 : i == 6 ? 4 : i == 7 ? 6 : 0;
            addRoom({QStringLiteral("K%1").arg(i), i, 1, 1, 0, flag, i == 8});
        }
        addRoom({QStringLiteral("B1"), 11, 1, 1, 1});
        addRoom({QStringLiteral("B2"), 12, 1, 1, 1});
        addRoom({QStringLiteral("X1"), 13, 1, 1, 0, 0, false, false});

        reserved(QStringLiteral("M1"), QStringLiteral("K1"), QStringLiteral("R"), QStringLiteral("ZJ"));
        reserved(QStringLiteral("M2"), QStringLiteral("K2"), QStringLiteral("R"), QStringLiteral("JL"));
        reserved(QStringLiteral("M3"), QStringLiteral("K3"), QStringLiteral("I"), QStringLiteral("JL"), QStringLiteral("MT"),
                 {{QStringLiteral("MT_FoodMoney"), QStringLiteral("1000")}, {QStringLiteral("MT_FreeMoney"), QStringLiteral("50")},
                  {QStringLiteral("MT_WillPayRoomMoney"), QStringLiteral("88")}});
        addBill(QStringLiteral("M4"), QStringLiteral("K4"), QStringLiteral("S"), {{QStringLiteral("MT_FoodMoney"), QStringLiteral("20")}});
        reserved(QStringLiteral("M5"), QStringLiteral("B1"), QStringLiteral("I"), QStringLiteral("GS"), QString(),
                 {{QStringLiteral("MT_FoodMoney"), QStringLiteral("500")}});
        addBill(QStringLiteral("M6"), QStringLiteral("B2"), QStringLiteral("L"));
        reserved(QStringLiteral("M7"), QStringLiteral("K5"), QStringLiteral("O"), QStringLiteral("DJ"), QString(),
                 {{QStringLiteral("MT_FoodMoney"), QStringLiteral("280.5")}, {QStringLiteral("MT_PayedMoney"), QStringLiteral("300")},
                  {QStringLiteral("MT_PayMoney07"), QStringLiteral("100")}});
        reserved(QStringLiteral("M8"), QStringLiteral("K10"), QStringLiteral("R"), QStringLiteral("ZJ"), QStringLiteral("GG"));
        addBill(QStringLiteral("M9"), QStringLiteral("K9"), QStringLiteral("I"),
                {{QStringLiteral("MT_ContinueConsume"), QStringLiteral("1")}, {QStringLiteral("MT_FoodMoney"), QStringLiteral("200")}});
        addBill(QStringLiteral("MX"), QStringLiteral("X1"), QStringLiteral("I"), {{QStringLiteral("MT_FoodMoney"), QStringLiteral("9999")}});
    }

    void reserved(const QString &id, const QString &room, const QString &state, const QString &salesman,
                  const QString &promoter = QString(), Columns extra = {})
    {
        extra << qMakePair(QStringLiteral("MT_ReserveFlag"), QStringLiteral("1"))
              << qMakePair(QStringLiteral("MT_ReserveClerkNo"), QLatin1Char('\'') + salesman + QLatin1Char('\''));
        if (!promoter.isEmpty())
            extra << qMakePair(QStringLiteral("MT_RewardClerkNo"), QLatin1Char('\'') + promoter + QLatin1Char('\''));
        addBill(id, room, state, extra);
    }

    QStringList counters() const
    {
        QStringList texts;
        for (const QLabel *label : mainWindow->cxGroupBox4->counterLabels())
            texts << label->text();
        return texts;
    }
    QStringList boxes() const
    {
        QStringList texts;
        for (const QCheckBox *box : mainWindow->cxGroupBox4->stateBoxes())
            texts << box->text();
        return texts;
    }
};

} // namespace

TEST_F(BoardTotalsTest, CountersCaptionsAndDayTotalsOfTheWholeVenue)
{
    refresh();
    EXPECT_EQ(counters(), (QStringList{QStringLiteral("总监订房:1"), QStringLiteral("业务订房:1"), QStringLiteral("公关订房:1"),
                                       QStringLiteral("营销订房:1"), QStringLiteral("DJ订房:1"), QStringLiteral("公司订房:1"),
                                       QStringLiteral("其他订房:0"), QStringLiteral("散客房:2"), QStringLiteral("总开房:5"),
                                       QStringLiteral(" 未走:4"), QStringLiteral(" 已走:1"), QStringLiteral("开房率:42%")}));
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("空房 (3)"), QStringLiteral("带位房 (1)"), QStringLiteral("已预订 (2)"),
                                    QStringLiteral("已开房 (2)"), QStringLiteral("结账中 (1)"), QStringLiteral("清洁房 (1)"),
                                    QStringLiteral("并台房 (1)"), QStringLiteral("维修房 (1)")}));
    const TTotalsPanel *totals = mainWindow->gbTotal;
    EXPECT_EQ(totals->lblZongXiaoFei->text(), QStringLiteral("2000.50"));
    EXPECT_EQ(totals->lblZongZengSong->text(), QStringLiteral("50.00"));
    EXPECT_EQ(totals->lblYiShouZongE->text(), QStringLiteral("200.00"));
    EXPECT_EQ(totals->lblRoomMoney->text(), QStringLiteral("88.00"));
}

TEST_F(BoardTotalsTest, ScopeNarrowsTheCountsButNotTheDayTotals)
{
    mainWindow->cxGroupBox4->rbKTV->setChecked(true);
    sysset->OpenRoomShowMode = 1;
    refresh();
    const QStringList texts = counters();
    EXPECT_EQ(texts[5], QStringLiteral("公司订房:0"));
    EXPECT_EQ(texts[7], QStringLiteral("散客房:1"));
    EXPECT_EQ(texts[8], QStringLiteral("总开房:5"));
    EXPECT_EQ(texts[11], QStringLiteral("开房率:42%"));
    // Mode 1 counts bills in use, settling, cleaning and left.
    EXPECT_EQ(boxes()[3], QStringLiteral("已开房 (3)"));
    EXPECT_EQ(boxes()[4], QStringLiteral("结账中 (1)"));
    mainWindow->cxGroupBox4->rbBar->setChecked(true);
    refresh();
    EXPECT_EQ(boxes()[3], QStringLiteral("已开房 (2)"));
    EXPECT_EQ(boxes()[0], QStringLiteral("空房 (0)"));
    EXPECT_EQ(counters()[5], QStringLiteral("公司订房:1"));
}

TEST_F(BoardTotalsTest, WithoutCountedRoomsTheOpeningRateKeepsItsText)
{
    refresh();
    exec(QStringLiteral("Update OK_Room Set R_CountSales=0"));
    refresh();
    EXPECT_EQ(counters()[0], QStringLiteral("总监订房:"));
    EXPECT_EQ(counters()[8], QStringLiteral("总开房:0"));
    EXPECT_EQ(counters()[11], QStringLiteral("开房率:42%"));
    EXPECT_EQ(mainWindow->gbTotal->lblZongXiaoFei->text(), QString());
}

TEST_F(BoardTotalsTest, ActiveChartIsReadEveryThirdRefreshWhileTheTotalsBoxIsShown)
{
    TTotalsPanel *totals = mainWindow->gbTotal;
    TRankingChart &high = board->highChart();
    TRankingChart &low = board->lowChart();
    refresh();
    refresh();
    refresh();
    EXPECT_TRUE(high.labels().isEmpty()); // hidden box: no chart
    EXPECT_EQ(mainWindow->RefreshCount, 0);

    totals->show();
    refresh();
    refresh();
    EXPECT_TRUE(high.labels().isEmpty());
    refresh();
    // X1 consumes most but is not a counted room.
    EXPECT_EQ(high.labels(), (QStringList{QStringLiteral("K3"), QStringLiteral("B1"), QStringLiteral("K9"), QStringLiteral("K4")}));
    EXPECT_EQ(high.values(), (QList<double>{1000, 500, 200, 20}));
    EXPECT_TRUE(low.labels().isEmpty());
    QChart *chart = totals->dbcHighList->chart();
    EXPECT_EQ(chart->title(), QStringLiteral("房台消费排行"));
    ASSERT_EQ(chart->series().size(), 1);
    auto *series = qobject_cast<QBarSeries *>(chart->series().first());
    ASSERT_TRUE(series);
    EXPECT_TRUE(series->isLabelsVisible());
    EXPECT_EQ(series->barSets().first()->label(), QStringLiteral("消费金额"));

    totals->pcXiaoFeiPaiHang->setCurrentIndex(1);
    mainWindow->cxGroupBox4->rbBar->setChecked(true);
    refresh();
    refresh();
    refresh();
    EXPECT_EQ(low.labels(), (QStringList{QStringLiteral("B1")}));
    EXPECT_EQ(totals->dbcLowList->chart()->title(), QStringLiteral("房台消费最低排行"));
    EXPECT_EQ(high.values().size(), 4);
}

TEST_F(BoardTotalsTest, ChartPagesOnlyWithAPointsPerPageLimit)
{
    mainWindow->gbTotal->show();
    refresh();
    refresh();
    refresh();
    TRankingChart &high = board->highChart();
    mainWindow->gbTotal->btnHighPageDown->click();
    EXPECT_EQ(high.currentPage(), 0);
    EXPECT_EQ(high.shownLabels().size(), 4);
    high.setPointsPerPage(3);
    EXPECT_EQ(high.pageCount(), 2);
    mainWindow->gbTotal->btnHighPageDown->click();
    EXPECT_EQ(high.shownLabels(), QStringList{QStringLiteral("K4")});
    mainWindow->gbTotal->btnHighPageUp->click();
    EXPECT_EQ(high.shownLabels().size(), 3);
}
