// The change of a bill's reservation salesman: the bill row, the main salesman row, equal shares
// in rate mode 0 and the joined names, written whole or not at all.
#include "support/BillsFixture.h"
#include "summary/ReserveClerkChange.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

namespace {

class ReserveClerkChangeTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        addBill(QStringLiteral("His_Master"), QStringLiteral("H1"));
        exec(QStringLiteral("update His_Master set IID=41, MT_MultiReserveRateMode=0, MT_ReserveClerkNo='S1', MT_ReserveClerk='张三', "
                            "MT_ReserveFlag=1 where MT_ID='H1'"));
        addBill(QStringLiteral("Master"), QStringLiteral("B1"), QStringLiteral("I"));
        exec(QStringLiteral("update Master set IID=7, MT_MultiReserveRateMode=0 where MT_ID='B1'"));
    }

    // Salesman rows of a bill: the main one first, then in the order they were added.
    void addSalesman(const QString &bill, const QString &no, const QString &name, bool main, int share, const QString &added)
    {
        exec(QStringLiteral("insert into MasterReserveClerks (MRC_MT_ID, MRC_ReserverClerkNo, MRC_ReserverClerk, MRC_BuMenName, MRC_MasterFlag, "
                            "MRC_TiChengBiLi, MRC_AddClerk, MRC_AddDateTime) values (%1, %2, %3, '营销部', %4, %5, '前台', '%6')")
                 .arg(db::sqlQuote(bill), db::sqlQuote(no), db::sqlQuote(name), main ? QStringLiteral("1") : QStringLiteral("0"))
                 .arg(share)
                 .arg(added));
    }

    ReserveClerkChoice choiceFor(const QString &bill, bool history) const
    {
        ReserveClerkChoice choice;
        choice.billId = bill;
        choice.isHistory = history;
        choice.salesmanNo = QStringLiteral("S2");
        choice.salesmanName = QStringLiteral("李四 ");
        choice.salesmanGroup = QStringLiteral("营销二组");
        choice.leaderNo = QStringLiteral("L1");
        choice.leaderName = QStringLiteral("王带房");
        choice.reserved = true;
        choice.operatorName = QStringLiteral("收银员");
        return choice;
    }

    QStringList shares(const QString &bill)
    {
        return rowOf(QStringLiteral("select MRC_ReserverClerk, MRC_TiChengBiLi from MasterReserveClerks where MRC_MT_ID=%1 "
                                    "order by MRC_MasterFlag desc, MRC_AddDateTime")
                         .arg(db::sqlQuote(bill)));
    }

    QStringList touchedTables()
    {
        return rowOf(QStringLiteral("select * from His_Master")) + rowOf(QStringLiteral("select * from Master"))
               + rowOf(QStringLiteral("select * from MasterReserveClerks order by MRC_AddDateTime"));
    }

    bool save(const ReserveClerkChoice &choice) { return ReserveClerkChange(*sysset).save(choice); }
};

TEST_F(ReserveClerkChangeTest, EqualSharesDivideOneHundredByTheNumberOfSalesmen)
{
    // Whole percents: three salesmen get 33 each and the shares sum to 99.
    for (int count : {1, 2, 3, 4, 6}) {
        exec(QStringLiteral("delete from MasterReserveClerks"));
        addSalesman(QStringLiteral("H1"), QStringLiteral("S1"), QStringLiteral("张三"), true, 100, QStringLiteral("2026-12-11 20:00:00"));
        for (int i = 1; i < count; ++i)
            addSalesman(QStringLiteral("H1"), QStringLiteral("X%1").arg(i), QStringLiteral("副%1").arg(i), false, 0,
                        QStringLiteral("2026-12-11 20:0%1:00").arg(i));
        ASSERT_TRUE(save(choiceFor(QStringLiteral("H1"), true)));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from MasterReserveClerks where MRC_TiChengBiLi=%1").arg(100 / count)), QString::number(count))
            << count << " salesmen";
    }
}

TEST_F(ReserveClerkChangeTest, ThreeSalesmenInRateModeZeroGetThirtyThreeEachAndTheNamesJoined)
{
    addSalesman(QStringLiteral("H1"), QStringLiteral("S1"), QStringLiteral("张三"), true, 50, QStringLiteral("2026-12-11 20:00:00"));
    addSalesman(QStringLiteral("H1"), QStringLiteral("S3"), QStringLiteral("王五"), false, 30, QStringLiteral("2026-12-11 20:01:00"));
    addSalesman(QStringLiteral("H1"), QStringLiteral("S4"), QStringLiteral("赵六"), false, 20, QStringLiteral("2026-12-11 20:02:00"));

    ASSERT_TRUE(save(choiceFor(QStringLiteral("H1"), true)));

    EXPECT_EQ(shares(QStringLiteral("H1")), (QStringList{"李四", "33", "王五", "33", "赵六", "33"}));
    EXPECT_EQ(rowOf(QStringLiteral("select MT_ReserveClerkNo, MT_ReserveClerk, MT_ReserveClerkGroup, MT_GongGuanLeaderNo, MT_GongGuanLeaderName, "
                                   "IsNull(MT_RewardClerkNo, '-'), IsNull(MT_RewardClerk, '-'), MT_ReserveFlag, MT_ReserveClerks from His_Master "
                                   "where MT_ID='H1'")),
              (QStringList{"S2", "李四 ", "营销二组", "L1", "王带房", "-", "-", "1", "李四,王五,赵六"}));
    EXPECT_EQ(rowOf(QStringLiteral("select MRC_ReserverClerkNo, MRC_BuMenName, MRC_ModifyClerk, MRC_ModifyDateTime is not null from MasterReserveClerks "
                                   "where MRC_MasterFlag=1")),
              (QStringList{"S2", "营销二组", "收银员", "1"}));
}

TEST_F(ReserveClerkChangeTest, RateModeOneKeepsTheShares)
{
    exec(QStringLiteral("update His_Master set MT_MultiReserveRateMode=1 where MT_ID='H1'"));
    addSalesman(QStringLiteral("H1"), QStringLiteral("S1"), QStringLiteral("张三"), true, 50, QStringLiteral("2026-12-11 20:00:00"));
    addSalesman(QStringLiteral("H1"), QStringLiteral("S3"), QStringLiteral("王五"), false, 30, QStringLiteral("2026-12-11 20:01:00"));
    addSalesman(QStringLiteral("H1"), QStringLiteral("S4"), QStringLiteral("赵六"), false, 20, QStringLiteral("2026-12-11 20:02:00"));

    ASSERT_TRUE(save(choiceFor(QStringLiteral("H1"), true)));

    EXPECT_EQ(shares(QStringLiteral("H1")), (QStringList{"李四", "50", "王五", "30", "赵六", "20"}));
}

TEST_F(ReserveClerkChangeTest, ABillWithoutSalesmanRowsGetsOneMainRowOfTheWholeShare)
{
    ASSERT_TRUE(save(choiceFor(QStringLiteral("B1"), false)));

    EXPECT_EQ(rowOf(QStringLiteral("select MRC_MT_ID, MRC_ReserverClerkNo, MRC_ReserverClerk, MRC_MasterFlag, MRC_TiChengBiLi, MRC_AddClerk, "
                                   "MRC_MT_IID, MRC_AddDateTime is not null from MasterReserveClerks")),
              (QStringList{"B1", "S2", "李四", "1", "100", "收银员", "7", "1"}));
    EXPECT_EQ(scalar(QStringLiteral("select MT_ReserveClerks from Master where MT_ID='B1'")), QStringLiteral("李四"));
    // The history table holds another bill and was not touched.
    EXPECT_EQ(scalar(QStringLiteral("select MT_ReserveClerk from His_Master where MT_ID='H1'")), QStringLiteral("张三"));
}

TEST_F(ReserveClerkChangeTest, ATypedNameMatchingNobodyIsWrittenWithoutANumber)
{
    ReserveClerkChoice choice = choiceFor(QStringLiteral("H1"), true);
    choice.salesmanNo.clear();
    choice.salesmanName = QStringLiteral("临时客户经理");
    choice.salesmanGroup.clear();
    choice.leaderNo.clear();
    choice.rewardNo = QStringLiteral("G1");
    choice.rewardName = QStringLiteral("小美");
    choice.reserved = false;

    ASSERT_TRUE(save(choice));

    EXPECT_EQ(rowOf(QStringLiteral("select IsNull(MT_ReserveClerkNo, ''), MT_ReserveClerk, IsNull(MT_GongGuanLeaderNo, '-'), IsNull(MT_GongGuanLeaderName, '-'), "
                                   "MT_RewardClerkNo, MT_RewardClerk, MT_ReserveFlag from His_Master where MT_ID='H1'")),
              (QStringList{"", "临时客户经理", "-", "-", "G1", "小美", "0"}));
    EXPECT_EQ(rowOf(QStringLiteral("select IsNull(MRC_ReserverClerkNo, ''), MRC_ReserverClerk from MasterReserveClerks")), (QStringList{"", "临时客户经理"}));
}

TEST_F(ReserveClerkChangeTest, ABillGoneWritesNothing)
{
    const QStringList before = touchedTables();
    EXPECT_FALSE(save(choiceFor(QStringLiteral("GONE"), true)));
    EXPECT_EQ(touchedTables(), before);
    EXPECT_FALSE(sysset->acOkSys.inTransaction());
}

TEST_F(ReserveClerkChangeTest, AFailureAtAnyStatementOrAtTheCommitLeavesTheTablesUnchanged)
{
    const auto reset = [this] {
        exec(QStringLiteral("delete from MasterReserveClerks"));
        exec(QStringLiteral("update His_Master set MT_ReserveClerkNo='S1', MT_ReserveClerk='张三', MT_ReserveClerks=NULL, MT_GongGuanLeaderNo=NULL, "
                            "MT_GongGuanLeaderName=NULL where MT_ID='H1'"));
        addSalesman(QStringLiteral("H1"), QStringLiteral("S1"), QStringLiteral("张三"), true, 50, QStringLiteral("2026-12-11 20:00:00"));
        addSalesman(QStringLiteral("H1"), QStringLiteral("S3"), QStringLiteral("王五"), false, 50, QStringLiteral("2026-12-11 20:01:00"));
    };
    const auto action = [this] { save(choiceFor(QStringLiteral("H1"), true)); };
    const int statements = expectUnchangedOnEveryFailure(reset, action, [this] { return touchedTables(); });
    // The bill read, its update, the main row's count and update, the server time, the count and
    // names, the shares and the joined names.
    EXPECT_GE(statements, 8);

    reset();
    const QStringList before = touchedTables();
    sysset->acOkSys.injectCommitFailure();
    EXPECT_THROW(action(), db::DbError);
    sysset->acOkSys.injectCommitFailure(false);
    EXPECT_FALSE(sysset->acOkSys.inTransaction());
    EXPECT_EQ(touchedTables(), before);
}

} // namespace
