// The bill viewer benchmark's history generator, at a small size: the rows it promises, a
// 40-line bill with every kind of line, and headers that agree with their lines.
#include "BillHistoryData.h"

#include "db/Connection.h"
#include "db/Schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class BillHistoryDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString file = m_dir.filePath(QStringLiteral("history.db"));
        QString error;
        ASSERT_TRUE(db::Schema::createDatabaseFile(file, &error)) << error.toStdString();
        ASSERT_TRUE(connection.open(db::Schema::connectionStringFor(file))) << connection.lastError().toStdString();
        data = FillBillHistory(connection, kBills, QDate(2026, 12, 11));
    }

    int count(const QString &tsql) { return connection.query(tsql).at(0, 0).toInt(); }

    static constexpr int kBills = 3000;
    QTemporaryDir m_dir;
    db::Connection connection;
    BillHistoryData data;
};

TEST_F(BillHistoryDataTest, FillsAYearOfBillsLinesAndTrials)
{
    int lines = 40;
    for (int i = 1; i <= kBills; ++i)
        lines += 10 + i % 10; // 9 + i % 10 items and gifts, one payment
    EXPECT_EQ(data.bills, kBills + 1);
    EXPECT_EQ(data.lines, lines);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From His_Master")), data.bills);
    EXPECT_EQ(count(QStringLiteral("Select Count(Distinct MT_Date) From His_Master")), 365);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From His_Master Where MT_Date<'2025-12-12' Or MT_Date>'2026-12-11'")), 0);
    EXPECT_EQ(count(QStringLiteral("Select Count(Distinct GGST_Date) From GongGuanShiTai")), 365);
    EXPECT_EQ(data.trials, count(QStringLiteral("Select Count(*) From GongGuanShiTai")));
    EXPECT_GT(data.hostessRecords, kBills / 3);
    // Every bill's room and its type are there for the viewer's header.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From His_Master MT, OK_Room R, RoomType RT Where R.R_No=MT.R_No And RT.RT_ID=R.RT_ID")),
              data.bills);
}

TEST_F(BillHistoryDataTest, FortyLineBillHasEveryKindOfLine)
{
    const QString bill = QStringLiteral(" From His_Folio Where MT_ID='%1'").arg(data.fortyLineBillId);
    EXPECT_EQ(count(QStringLiteral("Select Count(*)") + bill), 40);
    const struct
    {
        const char *condition;
        int lines;
    } kinds[] = {
        {"F_IfPack=1", 1},
        {"F_IfPackChild=1", 4},
        {"F_OpenRoomFoodFlag=1", 1},
        {"F_Flag='F' And F_AutoFreed=1", 1},
        {"F_Flag='F' And F_AutoFreed=0 And F_FreeType=0", 5},
        {"F_Flag='F' And F_FreeType=1", 1},
        {"F_Flag='N' And F_Quantity<0", 1},
        {"F_DisRate<1", 1},
        {"F_FlowerFlag=1", 1},
        {"F_Flag='P' And F_VIPID Is Not Null", 1},
        {"F_Flag='P' And F_ReturnedQuantity<>0", 1},
        {"F_Flag='P' And F_Price<0", 1},
        {"F_Flag='P'", 4},
    };
    for (const auto &kind : kinds)
        EXPECT_EQ(count(QStringLiteral("Select Count(*)") + bill + QStringLiteral(" And ") + QLatin1String(kind.condition)), kind.lines)
            << kind.condition;
    const QString masterId = QStringLiteral(" Where GGD_MasterID='%1'").arg(data.fortyLineBillId);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GongGuanDetail") + masterId), 4);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GongGuanPingFen Where GGPF_MasterID='%1'").arg(data.fortyLineBillId)), 4);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From FK_XunFang Where FXF_MasterID='%1'").arg(data.fortyLineBillId)), 3);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From YinHangTiXian Where YHTX_MasterID='%1'").arg(data.fortyLineBillId)), 2);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From GongGuanTiXianDetail Where GGTX_MasterID='%1'").arg(data.fortyLineBillId)), 3);
    // Its gift manager gave gifts in other rooms that day too (the viewer's day totals).
    EXPECT_GT(count(QStringLiteral("Select Count(Distinct MT.MT_ID) From His_Master MT, His_Folio F Where MT.MT_ID=F.MT_ID "
                                   "And F.F_Flag='F' And F.F_AutoFreed=0 And F.F_FreeClerkNo='%1' And MT.MT_Date='%2'")
                        .arg(data.giftManagerNo, data.fortyLineBillDate)),
              2);
}

TEST_F(BillHistoryDataTest, HeadersAgreeWithTheirLines)
{
    // Amounts compare to the cent: the discounted sum is a product with a fraction.
    const QString mismatches = QStringLiteral(
        "Select Count(*) From His_Master M Where "
        "Abs(M.MT_FoodMoney-(Select Sum(F_Price*F_Quantity) From His_Folio F Where F.MT_ID=M.MT_ID And F_Flag='N' And F_IfPackChild=0 And F_FlowerFlag=0))>0.005"
        " Or Abs(M.MT_FreeMoney-(Select IsNull(Sum(F_Price*F_Quantity), 0) From His_Folio F Where F.MT_ID=M.MT_ID And F_Flag='F' And F_AutoFreed=0 And F_FreeType=0))>0.005"
        " Or Abs(M.MT_PayedMoney-(Select Sum(F_Price) From His_Folio F Where F.MT_ID=M.MT_ID And F_Flag='P'))>0.005"
        " Or Abs(M.MT_WillPayAfterRound-(Select Sum(F_Price*F_Quantity*F_DisRate) From His_Folio F Where F.MT_ID=M.MT_ID And F_Flag='N' And F_IfPackChild=0 And F_FlowerFlag=0))>0.005");
    EXPECT_EQ(count(mismatches), 0);
}

} // namespace
