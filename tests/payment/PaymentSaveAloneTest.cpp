// The payment save without its dialog: a plan gathered beforehand lands whole, once, or not at all
// whatever statement fails, and the lines of a changed flower-order payment stay the flower order's.
#include "PayMoneyFixture.h"
#include "payment/CardPaymentChecks.h"
#include "payment/PaymentSave.h"
#include "membercards/VipCardInfo.h"

#include <QDate>

namespace {

// A pay-way change's steps that claim nothing and hand the new lines the flag of the lines claimed.
class FlowerClaim : public PaymentChangeSteps
{
public:
    explicit FlowerClaim(int flowerFlag) : m_flowerFlag(flowerFlag) {}
    void claimLines(db::Connection &) override {}
    int claimedFlowerFlag() const override { return m_flowerFlag; }
    void afterNewPayment(db::Connection &, const NewPaymentGroup &, MemberCloudJournal &) override {}

private:
    int m_flowerFlag;
};

class PaymentSaveAloneTest : public PayMoneyFixture
{
protected:
    void SetUp() override
    {
        PayMoneyFixture::SetUp();
        setLedger(100, {400});
        exec(QStringLiteral("update His_Master set MT_MianDanFlag=1 where MT_ID='H1'"));
    }

    // 700 = card 1001 250 + cash 100 + bank card 50 + free bill 100 (manager M1) + 美团 200.
    PaymentPlan fullPlan()
    {
        PaymentPlan plan;
        plan.masterId = QStringLiteral("H1");
        plan.roomNo = QStringLiteral("V01");
        plan.billRoomNo = QStringLiteral("V01");
        plan.cash = 100;
        plan.bankCard = 50;
        plan.freeBill = 100;
        plan.freeClerkNo = QStringLiteral("M1");
        plan.freeClerkName = QStringLiteral("经理乙");
        plan.others.append({QStringLiteral("08"), 200});
        CardBooking booking;
        EXPECT_TRUE(GetVipCardInfo(QString(), QString(), QStringLiteral("1001"), QLatin1String(BusinessDate), booking.card));
        booking.amount = 250;
        booking.split = CardPaymentChecks::split(booking.card, booking.amount);
        booking.becomesBillMember = true;
        plan.cards.append(booking);
        return plan;
    }

    static NewPaymentGroup callersGroup()
    {
        NewPaymentGroup group;
        group.groupKind = 1;
        group.settleId = 7001;
        group.billOrderNo = QStringLiteral("3");
        return group;
    }

    PaymentSaveOutcome save(const PaymentPlan &plan, PaymentChangeSteps *steps = nullptr)
    {
        return PaymentSave(*sysset, VipServices{nullptr, &notices}).save(plan, callersGroup(), steps);
    }

    const QStringList expectedLines = {QStringLiteral("02|250"), QStringLiteral("01|100"), QStringLiteral("03|50"),
                                       QStringLiteral("06|100"), QStringLiteral("08|200")};
};

TEST_F(PaymentSaveAloneTest, AFailureAtEachStatementOrAtTheCommitLeavesEverythingAsItWas)
{
    db::Connection &shared = sysset->acOkSys;
    const PaymentPlan plan = fullPlan();
    int statement = 0;
    for (;; ++statement) {
        ASSERT_LT(statement, 1000) << "the save never got through";
        const QStringList before = savedTables();
        shared.injectGeneralFailure(1, statement);
        const PaymentSaveOutcome outcome = save(plan);
        shared.injectGeneralFailure(0);
        // Through: no statement failed, or only one of the notices that follow the commit.
        if (outcome.saved)
            break;
        SCOPED_TRACE(statement + 1);
        EXPECT_FALSE(outcome.saved);
        EXPECT_FALSE(outcome.message.isEmpty());
        EXPECT_FALSE(shared.inTransaction());
        EXPECT_EQ(savedTables(), before);
        EXPECT_TRUE(notices.sent.isEmpty());
        if (!shared.isConnected()) {
            ASSERT_TRUE(shared.open(connectionString()));
        }
    }
    EXPECT_GT(statement, 10);
    EXPECT_EQ(paymentLines(), expectedLines);
    EXPECT_EQ(rowOf(QStringLiteral("select count(*) from VIPCardDetail where VCD_Flag='D'")), QStringList{"1"});
    EXPECT_EQ(rowOf(QStringLiteral("select count(*) from AuthorizeLog")), QStringList{"1"});
    EXPECT_EQ(rowOf(QStringLiteral("select C_DayEntertainedMoney, C_MonthEntertainedMoney from Clerk where C_No='M1'")),
              (QStringList{"150", "500"}));

    exec(QStringLiteral("delete from His_Folio"));
    const QStringList before = savedTables();
    shared.injectCommitFailure();
    const PaymentSaveOutcome failed = save(plan);
    EXPECT_FALSE(failed.saved);
    EXPECT_FALSE(shared.inTransaction());
    EXPECT_EQ(savedTables(), before);
    // The caller's numbers come back as they were.
    EXPECT_EQ(failed.group.settleId, 7001);
    EXPECT_EQ(failed.group.billOrderNo, QStringLiteral("3"));
}

TEST_F(PaymentSaveAloneTest, NewLinesTakeTheFlowerFlagOfTheLinesTheyReplace)
{
    for (const int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        exec(QStringLiteral("delete from His_Folio"));
        FlowerClaim steps(flag);
        const PaymentSaveOutcome outcome = save(fullPlan(), &steps);
        ASSERT_TRUE(outcome.saved) << outcome.message.toStdString();
        EXPECT_EQ(paymentLines(), expectedLines);
        EXPECT_EQ(rowOf(QStringLiteral("select distinct F_FlowerFlag from His_Folio")), QStringList{QString::number(flag)});
    }
}

} // namespace
