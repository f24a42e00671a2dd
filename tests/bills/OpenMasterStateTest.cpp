#include "support/BillsFixture.h"
#include "bills/BillCodes.h"
#include "bills/OpenMasterState.h"

class OpenMasterStateTest : public BillsFixture
{
};

TEST_F(OpenMasterStateTest, AnswersTheStateOfAnOpenBillOfTheDay)
{
    struct Case
    {
        const char *table;
        QString billId;
        const char *state;
        int lockFlag;
        const char *expected;
    };
    const Case cases[] = {
        {"Master", QStringLiteral("R1"), "R", 0, "R"},
        {"Master", QStringLiteral("I1"), "I", 0, "I"},
        {"Master", QStringLiteral("S1"), "S", 0, "S"},
        {"Master", QStringLiteral("L1"), "L", 0, "L"},
        // A lock held by another station outranks the state.
        {"Master", QStringLiteral("I2"), "I", 1, "B"},
        {"Master", QStringLiteral("S2"), "S", 2, "B"},
        // Closed states are no open bill, locked or not.
        {"Master", QStringLiteral("O1"), "O", 0, "N"},
        {"Master", QStringLiteral("O2"), "O", 1, "N"},
        {"Master", QStringLiteral("C1"), "C", 0, "N"},
        {"Master", QStringLiteral("X1"), "X", 0, "N"},
        {"Master", QStringLiteral("M1"), "M", 0, "N"},
        // A history bill is never an open bill of the day.
        {"His_Master", QStringLiteral("H1"), "I", 0, "N"},
        // The id is data: a quote in it neither breaks the statement nor matches another bill.
        {"Master", QStringLiteral("Q'1"), "I", 0, "I"},
    };
    for (const Case &c : cases)
        addBill(QLatin1String(c.table), c.billId, QLatin1String(c.state), c.lockFlag);
    // A NULL lock flag is no lock.
    exec(QStringLiteral("insert into Master (MT_ID, MT_State, MT_LockFlag) values ('I3', 'I', NULL)"));

    for (const Case &c : cases)
        EXPECT_EQ(GetOpenMasterState(sysset->acOkSys, c.billId), QLatin1String(c.expected)) << c.billId.toStdString();
    EXPECT_EQ(GetOpenMasterState(sysset->acOkSys, QStringLiteral("I3")), QStringLiteral("I"));
    EXPECT_EQ(GetOpenMasterState(sysset->acOkSys, QStringLiteral("NOSUCH")), QStringLiteral("N"));
    EXPECT_EQ(GetOpenMasterState(sysset->acOkSys, QStringLiteral("' or '1'='1")), QStringLiteral("N"));
    EXPECT_EQ(GetOpenMasterState(sysset->acOkSys, QString()), QStringLiteral("N"));
    // Through the shared module as the windows call it.
    EXPECT_EQ(GetOpenMasterState(QStringLiteral("I2")), QStringLiteral("B"));
    EXPECT_TRUE(messages->messages.isEmpty());
}

TEST_F(OpenMasterStateTest, AnswersMinusOneWhenTheQueryCannotBeOpened)
{
    addBill(QStringLiteral("Master"), QStringLiteral("I1"), QStringLiteral("I"));
    // A lost link: the failed open closes the shared connection and the caller decides.
    sysset->acOkSys.injectGeneralFailure();
    EXPECT_EQ(GetOpenMasterState(QStringLiteral("I1")), QStringLiteral("-1"));
    EXPECT_FALSE(sysset->acOkSys.isConnected());
    EXPECT_EQ(GetOpenMasterState(QStringLiteral("I1")), QStringLiteral("-1"));

    // A database error (the table is gone) is no answer either, and shows nothing.
    ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
    connection.executeNative(QStringLiteral("DROP TABLE Master"));
    EXPECT_EQ(GetOpenMasterState(QStringLiteral("I1")), QStringLiteral("-1"));
    EXPECT_TRUE(messages->messages.isEmpty());
}

TEST(BillStateTest, OpenStatesAndLabels)
{
    for (const char *state : {"R", "I", "S", "L"})
        EXPECT_TRUE(BillState::isOpen(QLatin1String(state))) << state;
    for (const char *state : {"O", "C", "X", "M", ""})
        EXPECT_FALSE(BillState::isOpen(QLatin1String(state))) << state;
    EXPECT_EQ(BillState::label(QStringLiteral("I")), QStringLiteral("消费中"));
    EXPECT_EQ(BillState::label(QStringLiteral("S")), QStringLiteral("结账中"));
    EXPECT_EQ(BillState::label(QStringLiteral("L")), QStringLiteral("清洁中"));
    EXPECT_EQ(BillState::label(QStringLiteral("O")), QStringLiteral("已离台"));
    EXPECT_EQ(BillState::label(QStringLiteral("C")), QStringLiteral("取消预订"));
    EXPECT_EQ(BillState::label(QStringLiteral("X")), QStringLiteral("取消开台"));
    EXPECT_EQ(BillState::label(QStringLiteral("M")), QStringLiteral("并台"));
    EXPECT_EQ(BillState::label(QStringLiteral("R")), QString());
}
