// The demo's stored wine (StoredWineHistory) over the demo venue: the mix of lines the windows
// are shown with, the same rows for the same seed, and totals of last month that add up for
// every bar and for each bar.
#include "support/DemoVenueFixture.h"

#include "StoredWineHistory.h"
#include "controls/QueryFilterBar.h"
#include "db/Dataset.h"
#include "storedwine/QueryStoreWineTotalfrm.h"

namespace {

class DemoStoredWineTest : public DemoVenueFixture
{
protected:
    void SetUp() override
    {
        DemoVenueFixture::SetUp();
        if (HasFatalFailure())
            return;
        if (!s_generated) {
            s_counts = GenerateStoredWineHistory(sysset->acOkSys, businessDate());
            s_generated = true;
        }
    }

    QDate businessDate() { return QDate::fromString(sysset->GetBusinessDate(), Qt::ISODate); }
    int count(const QString &tsql) { return sysset->acOkSys.query(tsql).at(0, 0).toInt(); }

    static inline bool s_generated = false;
    static inline StoredWineHistoryCounts s_counts;
};

TEST_F(DemoStoredWineTest, WritesEveryKindOfLineTheWindowsShow)
{
    EXPECT_GT(s_counts.cards, 200);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From StoredWineMain Where SWM_No Like 'D%'")), s_counts.cards);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From StoredWine Where SWM_No Like 'D%'")), s_counts.lines);
    const QStringList kinds = {
        QStringLiteral("SW_OpenedFlag=1 And SW_SpareQuantity Is Not Null"),
        QStringLiteral("SW_StoreContinueFlag=1"),
        QStringLiteral("SW_Resumed=1 And SW_ResumePrintSetNo<>SW_StorePrintSetNo"),
        QStringLiteral("SW_Resumed=1 And SW_ResumeExchangeQuantity>0"),
        QStringLiteral("SW_Resumed=1 And SW_ResumeContinueQuantity>0"),
        QStringLiteral("SW_TurnedStore=1"),
        QStringLiteral("SW_CanceledFlag=1"),
        QStringLiteral("SW_Resumed=0 And SW_TurnedStore=0 And SW_EndDate<'2026-12-01'"),
    };
    for (const QString &kind : kinds)
        EXPECT_GT(count(QStringLiteral("Select Count(*) From StoredWine Where SWM_No Like 'D%' And ") + kind), 0) << kind.toStdString();
    // Cancelled cards, with their lines cancelled and with their wine taken before.
    EXPECT_GT(count(QStringLiteral("Select Count(*) From StoredWineMain Where SWM_IfWriteOff=1 And SWM_Resumed=1")), 0);
    EXPECT_GT(count(QStringLiteral("Select Count(*) From StoredWineMain Where SWM_IfWriteOff=1 And SWM_Resumed=0")), 0);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From PrintFoodSet Where PFS_CanStoreWine=1")), 3);
    EXPECT_GE(count(QStringLiteral("Select Count(Distinct FT_No) From Food Where FD_CanStore=1")), 3);
}

TEST_F(DemoStoredWineTest, TheSameSeedWritesTheSameRows)
{
    const QString cards = QStringLiteral("Select Count(*), Sum(SW_Quantity), Sum(Convert(int, SW_Resumed)), Sum(Convert(int, SW_TurnedStore)) From StoredWine "
                                         "Where SWM_No Like 'D%'");
    const db::ResultSet first = sysset->acOkSys.query(cards);
    sysset->acOkSys.execute(QStringLiteral("Delete From StoredWine Where SWM_No Like 'D%'"));
    sysset->acOkSys.execute(QStringLiteral("Delete From StoredWineMain Where SWM_No Like 'D%'"));
    const StoredWineHistoryCounts again = GenerateStoredWineHistory(sysset->acOkSys, businessDate());
    EXPECT_EQ(again.cards, s_counts.cards);
    EXPECT_EQ(again.lines, s_counts.lines);
    const db::ResultSet second = sysset->acOkSys.query(cards);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(second.at(0, column).toString(), first.at(0, column).toString()) << column;
}

TEST_F(DemoStoredWineTest, LastMonthsTotalsAddUpForEveryBarAndEachBar)
{
    const QDate first = QDate(businessDate().year(), businessDate().month(), 1).addMonths(-1);
    for (int bar = 0; bar <= 3; ++bar) {
        TfrmQueryStoreWineTotal window;
        window.filterBar()->setDates(TfrmQueryStoreWineTotal::dateFilter(), first, first.addMonths(1).addDays(-1));
        window.filterBar()->setIndex(TfrmQueryStoreWineTotal::barFilter(), bar);
        ASSERT_TRUE(window.runQuery());
        db::Dataset &rows = window.dataset();
        EXPECT_GT(rows.recordCount(), 0) << "bar " << bar;
        for (rows.first(); !rows.eof(); rows.next()) {
            const auto f = [&rows](const char *field) { return rows.fieldByName(QString::fromLatin1(field)).asFloat(); };
            EXPECT_DOUBLE_EQ(f("ZQC_JieCun") + f("ZC_Cun") + f("ZC_XuCun") + f("ZQ_Ex") - f("ZQ_Qu") - f("ZCG_Chong"), f("ZQM_JieCun"))
                << "bar " << bar << " drink " << rows.fieldByName(QStringLiteral("FD_No")).asString().toStdString();
            // Opened bottles taken at another bar leave the bar's stock where they were stored,
            // so only the all-bars figures add up.
            if (bar == 0)
                EXPECT_NEAR(f("KQC_JieCun") + f("KC_Cun") - f("KQ_Qu") - f("KCG_Chong"), f("KQM_JieCun"), 1e-9);
        }
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
