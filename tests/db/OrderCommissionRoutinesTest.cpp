// The order-commission functions keep a bill's answers, its items' rates and the payment ways
// while the database is unchanged: a write made through another connection of the same file
// changes it as much as one of their own, also where the calling statement reads no table and so
// begins no read transaction of its own (the data version is brought up to date by one).
#include "db/Connection.h"
#include "db/OrderCommissionRoutines.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace {

class OrderCommissionRoutinesTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        for (const db::TsqlNativeRoutine &routine : db::orderCommissionRoutines())
            connection.addNativeRoutine(routine);
        // A walk-in bill paid 100 by a known way: its line earns the walk-in member rate per unit.
        exec(QStringLiteral("Insert Into Food (FD_No, FD_LuoDanTiCheng, FD_TC_LD_ST_HYF) Values ('F1', 1, 3)"));
        exec(QStringLiteral("Insert Into PayWay (PW_No) Values ('01')"));
        exec(QStringLiteral("Insert Into His_Master (MT_ID, MT_ReserveFlag) Values ('B', 0)"));
        exec(QStringLiteral("Insert Into His_Folio (F_ID, MT_ID, FD_No, F_Flag, F_Quantity) Values (5, 'B', 'F1', 'N', 2)"));
        exec(QStringLiteral("Insert Into His_Folio (F_ID, MT_ID, FD_No, F_Flag, F_Price) Values (6, 'B', '01', 'P', 100)"));
    }
};

} // namespace

TEST_F(OrderCommissionRoutinesTest, AWriteThroughAnotherConnectionIsSeen)
{
    const QString commission = QStringLiteral("Select dbo.GetLDTCE_HYF(5,'B')");
    EXPECT_EQ(scalar(commission), QStringLiteral("6"));
    db::Connection other;
    ASSERT_TRUE(other.open(connectionString())) << other.lastError().toStdString();
    const struct
    {
        const char *write;
        const char *answer;
    } cases[] = {
        {"Update Food Set FD_TC_LD_ST_HYF=4 Where FD_No='F1'", "8"},   // the item's rate
        {"Update His_Folio Set F_Quantity=5 Where F_ID=5", "20"},      // the bill's line
        {"Delete From PayWay Where PW_No='01'", "0"},                  // the payment way: no payment sum
    };
    for (const auto &c : cases) {
        other.execute(QString::fromUtf8(c.write));
        EXPECT_EQ(scalar(commission), QString::fromUtf8(c.answer)) << c.write;
    }
}
