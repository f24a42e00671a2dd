// The stock records the statistics read, as the embedded schema declares them.
#include "support/DatabaseFixture.h"

namespace {

using StatisticsSchemaTest = DatabaseFixture;

TEST_F(StatisticsSchemaTest, StockDocumentsJoinTheirLinesGoodsAndCategories)
{
    exec(QStringLiteral("INSERT INTO CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) "
                        "VALUES ('01', N'酒水', '', 1)"));
    exec(QStringLiteral("INSERT INTO CK_HuoPin (HP_No, HP_Name, HPLB_ID, HP_LastOutPrice) VALUES (7, N'啤酒', '01', 4.5)"));
    exec(QStringLiteral("INSERT INTO CK_DanJu (DJ_ID, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_FangXiang, DJ_JieZhuanBiaoZhi) "
                        "VALUES (1, '2017-03-01', 2, -1, 0)"));
    exec(QStringLiteral("INSERT INTO CK_DanJuMingXi (DJ_ID, HP_No, DJMX_ShuLiang, DJMX_DanJia, DJMX_JinE) "
                        "VALUES (1, 7, 2, 4.5, 9)"));
    // A stock-out line's amount signed by its document's direction, per category name.
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT c.HPLB_Name + ':' + CAST(SUM(l.DJMX_JinE * d.DJ_FangXiang) AS varchar(20)) "
                  "FROM CK_DanJu d JOIN CK_DanJuMingXi l ON l.DJ_ID = d.DJ_ID "
                  "JOIN CK_HuoPin g ON g.HP_No = l.HP_No JOIN CK_HuoPinLeiBie c ON c.HPLB_ID = g.HPLB_ID "
                  "WHERE d.DJ_DanJuRiQi = '2017-03-01' GROUP BY c.HPLB_Name")),
              QStringLiteral("酒水:-9"));
}

TEST_F(StatisticsSchemaTest, TopUpsOfOneBusinessDateAreFoundThroughAnIndex)
{
    // An index led by the business date: a date is looked up, not every card's ledger read.
    const db::ResultSet plan = connection.executeNative(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT SUM(VCD_CRMoney) FROM VIPCardDetail WHERE VCD_Flag = 'C' AND VCD_SysDate = '2017-03-01'"));
    ASSERT_GT(plan.rowCount(), 0);
    EXPECT_TRUE(plan.at(0, 3).toString().contains(QStringLiteral("(VCD_SysDate=?)"))) << plan.at(0, 3).toString().toStdString();
}

} // namespace
