// The invoice register of a bill: an invoice added or cancelled lands together with the bill's
// invoice totals, or neither does.
#include "support/BillsFixture.h"
#include "summary/InvoiceRegister.h"
#include "db/DbError.h"

namespace {

class InvoiceRegisterTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        addBill(QStringLiteral("His_Master"), QStringLiteral("H1"));
        exec(QStringLiteral("update His_Master set MT_WithTaxTicket=1, MT_TaxTicketMoney=300, MT_FaPiaoShuiE=10 where MT_ID='H1'"));
        exec(QStringLiteral("insert into TaxTicket (TT_MasterID, TT_No, TT_Money, TT_ShuiFei, TT_InputClerk, TT_InputTime, TT_CancelFlag) "
                            "values ('H1', 'FP001', 300, 10, '收银员', '2026-12-11 22:00:00', 0)"));
    }

    NewInvoice invoice() const { return {QStringLiteral("H1"), 500, QStringLiteral("FP002"), 30, QStringLiteral("收银员")}; }

    QStringList totals()
    {
        return rowOf(QStringLiteral("select MT_WithTaxTicket, MT_TaxTicketMoney, MT_FaPiaoShuiE from His_Master where MT_ID='H1'"));
    }
    QStringList touchedTables()
    {
        return rowOf(QStringLiteral("select * from TaxTicket order by TT_ID")) + rowOf(QStringLiteral("select * from His_Master"))
               + rowOf(QStringLiteral("select * from Master"));
    }

    InvoiceRegister invoices() { return InvoiceRegister(*sysset); }

    // Fails each statement of `action`, then its commit, and finds the invoices and the bills as
    // they were each time; answers how many statements it ran.
    int expectUnchangedOnEveryFailureAndTheCommit(const std::function<void()> &reset, const std::function<void()> &action)
    {
        const int statements = expectUnchangedOnEveryFailure(reset, action, [this] { return touchedTables(); });
        reset();
        const QStringList before = touchedTables();
        sysset->acOkSys.injectCommitFailure();
        EXPECT_THROW(action(), db::DbError);
        sysset->acOkSys.injectCommitFailure(false);
        EXPECT_FALSE(sysset->acOkSys.inTransaction());
        EXPECT_EQ(touchedTables(), before) << "after a failed commit";
        return statements;
    }

    qint64 firstTicket() { return scalar(QStringLiteral("select min(TT_ID) from TaxTicket")).toLongLong(); }
};

TEST_F(InvoiceRegisterTest, ARegisteredInvoiceAddsToTheBillsTotals)
{
    invoices().registerInvoice(invoice());

    EXPECT_EQ(rowOf(QStringLiteral("select TT_MasterID, TT_No, TT_Money, TT_ShuiFei, TT_InputClerk, TT_CancelFlag, TT_InputTime is not null "
                                   "from TaxTicket where TT_No='FP002'")),
              (QStringList{"H1", "FP002", "500", "30", "收银员", "0", "1"}));
    EXPECT_EQ(totals(), (QStringList{"1", "800", "40"}));
}

TEST_F(InvoiceRegisterTest, CancellingTheOnlyValidInvoiceZeroesTheTotalsAndAgainChangesNothing)
{
    invoices().cancelInvoice(QStringLiteral("H1"), firstTicket());
    EXPECT_EQ(totals(), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(scalar(QStringLiteral("select TT_CancelFlag from TaxTicket")), QStringLiteral("1"));

    const QStringList before = touchedTables();
    invoices().cancelInvoice(QStringLiteral("H1"), firstTicket());
    EXPECT_EQ(touchedTables(), before);
}

TEST_F(InvoiceRegisterTest, ARegistrationThatFailsAnywhereLeavesNoInvoiceAndTheTotalsAsTheyWere)
{
    const auto reset = [this] {
        exec(QStringLiteral("delete from TaxTicket where TT_No='FP002'"));
        exec(QStringLiteral("update His_Master set MT_WithTaxTicket=1, MT_TaxTicketMoney=300, MT_FaPiaoShuiE=10 where MT_ID='H1'"));
    };
    const int statements = expectUnchangedOnEveryFailureAndTheCommit(reset, [this] { invoices().registerInvoice(invoice()); });
    // The server time, the insert, the sums and the totals' update.
    EXPECT_GE(statements, 4);
}

TEST_F(InvoiceRegisterTest, ACancellationThatFailsAnywhereLeavesTheInvoiceValidAndTheTotalsAsTheyWere)
{
    const auto reset = [this] {
        exec(QStringLiteral("update TaxTicket set TT_CancelFlag=0"));
        exec(QStringLiteral("update His_Master set MT_WithTaxTicket=1, MT_TaxTicketMoney=300, MT_FaPiaoShuiE=10 where MT_ID='H1'"));
    };
    const qint64 ticket = firstTicket();
    const int statements = expectUnchangedOnEveryFailureAndTheCommit(reset, [this, ticket] { invoices().cancelInvoice(QStringLiteral("H1"), ticket); });
    // The cancel, the sums and the totals' update.
    EXPECT_GE(statements, 3);
}

} // namespace
