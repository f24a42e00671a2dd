// The save of the payment dialog: the rows one OK writes, in one transaction that a failure at any
// statement, at the commit or in the pay-way change's own steps leaves without a trace, and a
// second OK that then starts clean.
#include "PayMoneyFixture.h"
#include "payment/PaymentChangeSteps.h"
#include "controls/TouchDialog.h"
#include "membercards/VipBalances.h"
#include "payment/VipCardPayBox.h"
#include "db/Dataset.h"
#include "db/TransactionScope.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The pay-way change's steps as the dialog calls them, noted as "claim <lines>",
// "new <lines> <kind> <settle> <immediate> <order>" and "committed"; the first `failures`
// afterNewPayment calls refuse.
class RecordingSteps : public PaymentChangeSteps
{
public:
    explicit RecordingSteps(int failures = 0) : m_failures(failures) {}

    void claimLines(db::Connection &connection) override
    {
        calls << QStringLiteral("claim %1").arg(lineCount(connection));
        if (refuseClaim)
            throw PaymentChangeRefused(QStringLiteral("该付款已被其他电脑修改,请重新打开!"));
    }
    void afterNewPayment(db::Connection &connection, const NewPaymentGroup &group, MemberCloudJournal &) override
    {
        calls << QStringLiteral("new %1 %2 %3 %4 %5")
                     .arg(lineCount(connection))
                     .arg(group.groupKind)
                     .arg(group.settleId)
                     .arg(group.immediaPayId)
                     .arg(group.billOrderNo);
        serverTimeValid = group.serverTime.isValid();
        if (m_failures > 0) {
            --m_failures;
            throw PaymentChangeRefused(QStringLiteral("冲销失败"));
        }
    }
    void afterCommit() override { calls << QStringLiteral("committed"); }

    QStringList calls;
    bool refuseClaim = false;
    bool serverTimeValid = false;

private:
    static int lineCount(db::Connection &connection)
    {
        return connection.query(QStringLiteral("select count(*) from His_Folio where MT_ID='H1'")).at(0, 0).toInt();
    }
    int m_failures;
};

class PaymentSaveTest : public PayMoneyFixture
{
protected:
    void SetUp() override
    {
        PayMoneyFixture::SetUp();
        // Recharge 100 and a gift of 400: a card payment of 250 takes 100 + 150.
        setLedger(100, {400});
        setSecondCardRecharge(500);
        exec(QStringLiteral("update VipCardType set VCT_YeWuTiChengMode=0, VCT_YeWuTiChengBiLi=0.5, VCT_YingYeShouRuBiLi=0.8 "
                            "where VCT_No='T1'"));
        exec(QStringLiteral("update His_Master set MT_MianDanFlag=1 where MT_ID='H1'"));
    }

    // 700 = free bill 100 + card 1 250 + cash 100 + bank card 50 + 美团 200.
    std::unique_ptr<TfrmPayMoney> fullPayment()
    {
        auto dialog = openDialog(700);
        dialog->edtPayMoney6->setValue(100);
        dialog->edtPayMoney1->setValue(100);
        dialog->edtPayMoney3->setValue(50);
        dialog->cbPayWay->setCurrentIndex(0);
        dialog->edtPayMoneyOther->setValue(200);
        dialog->btnAddPayClick();
        dialog->ShowVipCard1(QStringLiteral("1001"));
        EXPECT_EQ(dialog->edtVipPayMoney1->value(), 250);
        EXPECT_EQ(dialog->edtSheLing->value(), 0);
        messages->messages.clear();
        answers.shown.clear();
        notices.sent.clear();
        return dialog;
    }

    const QStringList expectedLines = {QStringLiteral("02|250"), QStringLiteral("01|100"), QStringLiteral("03|50"),
                                       QStringLiteral("06|100"), QStringLiteral("08|200")};
};

TEST_F(PaymentSaveTest, OneSaveWritesEveryRowOnce)
{
    auto dialog = fullPayment();
    ASSERT_TRUE(pressOk(*dialog)) << messages->texts().join(u'\n').toStdString();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(answers.shown, (QStringList{QStringLiteral("auth 3  editable"), QStringLiteral("请输入第一张会员卡的密码")}));

    EXPECT_EQ(paymentLines(), expectedLines);
    // One server time for every line; the group and order number of the caller.
    EXPECT_EQ(rowOf(QStringLiteral("select count(distinct F_InputTime), count(distinct F_SettleDateTime), min(F_SettleID), "
                                    "max(F_SettleID), count(F_ImmediaPayID), min(F_BillOrderNo), max(F_BillOrderNo) from His_Folio")),
              (QStringList{"1", "1", "7001", "7001", "0", "3", "3"}));
    EXPECT_EQ(rowOf(QStringLiteral("select FD_No, F_PayWayNo, F_FoodName, F_PayWayName, F_Flag, F_Quantity, F_DisRate, F_SettleFlag, "
                                    "F_IfLowLimitRoomPrice, F_InputLocate, F_InputClerkNo, F_SettleClerk, F_ModifyPayWaySysDate, "
                                    "F_Note, F_ReturnedQuantity from His_Folio where FD_No='08'")),
              (QStringList{"08", "08", "美团", "美团", "P", "1", "1", "1", "1", "收银", "001", "收银员", "2026-12-12", "", "0"}));
    EXPECT_EQ(rowOf(QStringLiteral("select F_FoodName, F_VipPayedOfZengSong, F_Note, F_VIPID, F_VIPBalance, F_VIPBalanceOfPayed, "
                                    "F_VIPBalanceOfFree, F_VipCardNo, F_VipName, F_VipTypeName, F_VIP_YeWuTiChengE, "
                                    "F_VIP_YingYeShouRuE, F_CancelCheckOutTimes, F_PayWayNo, F_ModifyPayWaySysDate from His_Folio "
                                    "where FD_No='02'")),
              (QStringList{"会员卡", "150", "卡号:[A1001]", "1001", "250", "0", "250", "A1001", "王五", "金卡", "125", "200", "2",
                           "NULL", "NULL"}));
    // The ledger took the same split in the same group.
    EXPECT_EQ(rowOf(QStringLiteral("select VCD_DRMoney, VCD_DRMoneyOfFree, VCD_SettleID, VCD_FolioMasterID from VIPCardDetail "
                                    "where VCD_Flag='D'")),
              (QStringList{"100", "150", "7001", "H1"}));
    EXPECT_EQ(rowOf(QStringLiteral("select MT_MianDanFlag, MT_MianDanClerkNo, MT_MianDanClerk, MT_IFVIP, MT_VIPID, MT_VipCardNo, "
                                    "MT_VipName from His_Master where MT_ID='H1'")),
              (QStringList{"1", "M1", "经理乙", "1", "1001", "A1001", "王五"}));
    EXPECT_EQ(rowOf(QStringLiteral("select C_DayEntertainedMoney, C_MonthEntertainedMoney from Clerk where C_No='M1'")),
              (QStringList{"150", "500"}));
    EXPECT_EQ(rowOf(QStringLiteral("select AL_SysDate, AL_OperateType, AL_OperaterClerkNo, AL_AuthorizeClerkNo, "
                                    "AL_AuthorizeClerkName, AL_MasterID, AL_RoomNo, AL_Description from AuthorizeLog")),
              (QStringList{"2026-12-12", "免单", "001", "M1", "经理乙", "H1", "V01", "免单:经理乙 金额:100"}));
    // The caller's group stands: no group number was drawn.
    EXPECT_EQ(rowOf(QStringLiteral("select count(*) from AutoSerialNo where ASN_Type in ('SETTLEID','IMMEDIAPAYID')")),
              QStringList{"0"});
    // The member's notices follow the commit.
    EXPECT_FALSE(notices.sent.isEmpty());
}

TEST_F(PaymentSaveTest, AFailureAtAnyStatementLeavesEverythingAsItWas)
{
    // Statement k of the save fails, for k = 1, 2, ... until the save gets through (a failure in
    // the work that follows the commit no longer undoes it). The statements of a clean save,
    // rolled back, bound the search: a save that never gets through fails here instead of
    // running into the test's time-out.
    db::Connection &shared = sysset->acOkSys;
    // At most `cleanRun` statements: a clean save, rolled back, that never reaches a failure
    // injected after that many.
    int cleanRun = 16;
    for (;; cleanRun *= 2) {
        ASSERT_LT(cleanRun, 1 << 16) << "a clean save never ends";
        auto dialog = fullPayment();
        db::TransactionScope undone(shared);
        shared.injectGeneralFailure(1, cleanRun);
        const bool saved = pressOk(*dialog);
        const bool reached = !shared.injectedFailurePending();
        shared.injectGeneralFailure(0);
        if (saved && !reached)
            break;
    }
    int statements = 0;
    for (; statements <= cleanRun; ++statements) {
        auto dialog = fullPayment();
        const QStringList before = savedTables();
        shared.injectGeneralFailure(1, statements);
        const bool saved = pressOk(*dialog);
        shared.injectGeneralFailure(0);
        if (saved)
            break;
        SCOPED_TRACE(statements + 1);
        EXPECT_FALSE(shared.inTransaction());
        EXPECT_EQ(savedTables(), before);
        EXPECT_TRUE(dialog->btnOk->isEnabled());
        // A check's look-up that fails refuses quietly or with its own message; the save names its failure.
        EXPECT_LE(messages->texts().size(), 1);
        EXPECT_TRUE(notices.sent.isEmpty());
        if (!shared.isConnected()) {
            ASSERT_TRUE(shared.open(connectionString()));
        }
    }
    ASSERT_LE(statements, cleanRun) << "the save never got through";
    EXPECT_GT(statements, 10);
    EXPECT_EQ(paymentLines(), expectedLines);
    EXPECT_EQ(rowOf(QStringLiteral("select count(*) from VIPCardDetail where VCD_Flag='D'")), QStringList{"1"});
    EXPECT_EQ(rowOf(QStringLiteral("select count(*) from AuthorizeLog")), QStringList{"1"});
    EXPECT_EQ(rowOf(QStringLiteral("select C_DayEntertainedMoney from Clerk where C_No='M1'")), QStringList{"150"});
}

TEST_F(PaymentSaveTest, AFailedCommitLeavesEverythingAsItWas)
{
    auto dialog = fullPayment();
    const QStringList before = savedTables();
    sysset->acOkSys.injectCommitFailure();
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(savedTables(), before);
    EXPECT_FALSE(sysset->acOkSys.inTransaction());
    EXPECT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(notices.sent.isEmpty());
    EXPECT_TRUE(dialog->btnOk->isEnabled());
}

TEST_F(PaymentSaveTest, TheChangeStepsRunInsideAndASecondOkStartsClean)
{
    RecordingSteps steps(1);
    auto dialog = fullPayment();
    dialog->setChangeSteps(&steps);
    const QStringList before = savedTables();
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("冲销失败")});
    EXPECT_EQ(savedTables(), before);
    EXPECT_TRUE(dialog->btnOk->isEnabled());

    messages->messages.clear();
    ASSERT_TRUE(pressOk(*dialog)) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(steps.calls, (QStringList{"claim 0", "new 5 1 7001 0 3", "claim 0", "new 5 1 7001 0 3", "committed"}));
    EXPECT_TRUE(steps.serverTimeValid);
    EXPECT_EQ(paymentLines(), expectedLines);
    EXPECT_EQ(rowOf(QStringLiteral("select count(*) from VIPCardDetail where VCD_Flag='D'")), QStringList{"1"});
    EXPECT_EQ(rowOf(QStringLiteral("select C_DayEntertainedMoney from Clerk where C_No='M1'")), QStringList{"150"});
    // Both attempts asked again: nothing of the first one is taken for granted.
    EXPECT_EQ(answers.shown.count(QStringLiteral("auth 3  editable")), 2);
}

TEST_F(PaymentSaveTest, AClaimRefusedWritesNothing)
{
    RecordingSteps steps;
    steps.refuseClaim = true;
    auto dialog = fullPayment();
    dialog->setChangeSteps(&steps);
    const QStringList before = savedTables();
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("该付款已被其他电脑修改,请重新打开!")});
    EXPECT_EQ(steps.calls, QStringList{"claim 0"});
    EXPECT_EQ(savedTables(), before);
}

TEST_F(PaymentSaveTest, ACancelledApprovalOrPasswordWritesNothing)
{
    struct Case
    {
        const char *name;
        bool managerAnswers;
        bool memberAnswers;
        int authorizeMode;
        QStringList shown;
    };
    const QList<Case> cases = {
        {"free bill refused", false, true, 0, {"auth 3  editable"}},
        {"card mode: password box read-only", false, true, 1, {"auth 3  read-only"}},
        {"card mode 2 as well", false, true, 2, {"auth 3  read-only"}},
        {"member password cancelled", true, false, 0, {"auth 3  editable", "请输入第一张会员卡的密码"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sysset->AuthorizeMode = c.authorizeMode;
        auto dialog = fullPayment();
        answers.managerPassword = c.managerAnswers ? std::optional<QString>(QStringLiteral("888")) : std::nullopt;
        answers.memberPassword = c.memberAnswers ? std::optional<QString>(QStringLiteral("123")) : std::nullopt;
        const QStringList before = savedTables();
        EXPECT_FALSE(pressOk(*dialog));
        EXPECT_EQ(answers.shown, c.shown);
        EXPECT_TRUE(messages->texts().isEmpty());
        EXPECT_EQ(savedTables(), before);
        EXPECT_TRUE(dialog->btnOk->isEnabled());
    }
}

TEST_F(PaymentSaveTest, MemberPasswords)
{
    exec(QStringLiteral("update His_Master set MT_MianDanFlag=0 where MT_ID='H1'"));
    struct Case
    {
        const char *name;
        const char *card; // the card in box 2 when it is 1002
        const char *setup;
        QString typed;
        QString message; // empty: saved
    };
    const QList<Case> cases = {
        {"permanent password", "1001", "", QStringLiteral("123"), {}},
        {"wrong password", "1001", "", QStringLiteral("124"), QStringLiteral("输入密码无效!")},
        {"no password stored, none typed", "1002", "", QString(), {}},
        {"no password stored, one typed", "1002", "", QStringLiteral("1"), QStringLiteral("输入密码无效!")},
        {"one-time password too old", "1001",
         "update VIPCardMaster set VCM_PassWordMode=1, VCM_PassWordDateTime='2020-01-01 00:00:00' where VCM_ID=1001", {},
         QStringLiteral("密码已失效!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.setup)
            exec(QLatin1String(c.setup));
        const bool second = QLatin1String(c.card) == QLatin1String("1002");
        auto dialog = openDialog(100);
        if (second)
            dialog->ShowVipCard2(QLatin1String(c.card));
        else
            dialog->ShowVipCard1(QLatin1String(c.card));
        answers.shown.clear();
        answers.memberPassword = c.typed;
        messages->messages.clear();
        const QStringList before = savedTables();
        EXPECT_EQ(pressOk(*dialog), c.message.isEmpty());
        EXPECT_EQ(messages->texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.message != QStringLiteral("密码已失效!")) {
            EXPECT_EQ(answers.shown, QStringList{second ? QStringLiteral("请输入第二张会员卡的密码")
                                                        : QStringLiteral("请输入第一张会员卡的密码")});
        }
        if (!c.message.isEmpty())
            EXPECT_EQ(savedTables(), before);
        else
            exec(QStringLiteral("delete from His_Folio"));
    }
}

TEST_F(PaymentSaveTest, TwoCardsAndTheBillTakesTheRicherOne)
{
    exec(QStringLiteral("update His_Master set MT_MianDanFlag=0 where MT_ID='H1'"));
    struct Case
    {
        double card2Recharge;
        QString member;
    };
    // Card 1 holds 500 (100 + 400): a richer card 2 takes the bill, a tie leaves it to card 1.
    for (const Case &c : {Case{600, QStringLiteral("1002")}, Case{500, QStringLiteral("1001")}}) {
        SCOPED_TRACE(c.card2Recharge);
        setLedger(100, {400});
        setSecondCardRecharge(c.card2Recharge);
        exec(QStringLiteral("update His_Master set MT_VIPID=NULL where MT_ID='H1'"));
        auto dialog = openDialog(300);
        dialog->ShowVipCard1(QStringLiteral("1001"));
        dialog->edtVipPayMoney1->setValue(100);
        dialog->ShowVipCard2(QStringLiteral("1002"));
        EXPECT_EQ(dialog->edtVipPayMoney2->value(), 200);
        answers.shown.clear();
        answers.memberPassword = QStringLiteral("123");
        // Card 2 has no password: the member there confirms with an empty box.
        bool first = true;
        ModalRunnerScope runner([&](QDialog *window) {
            answers.shown << window->windowTitle();
            auto *password = window->findChild<QLineEdit *>(QStringLiteral("edtPassWord"));
            if (password)
                password->setText(first ? QStringLiteral("123") : QString());
            first = false;
            return int(mrOk);
        });
        ASSERT_TRUE(pressOk(*dialog)) << messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(answers.shown, (QStringList{QStringLiteral("请输入第一张会员卡的密码"), QStringLiteral("请输入第二张会员卡的密码")}));
        EXPECT_EQ(paymentLines(), (QStringList{"02|100", "02|200"}));
        EXPECT_EQ(rowOf(QStringLiteral("select MT_VIPID from His_Master where MT_ID='H1'")), QStringList{c.member});
        exec(QStringLiteral("delete from His_Folio"));
    }
}

TEST_F(PaymentSaveTest, TheGroupIsDrawnOnlyWhenTheCallerHasNone)
{
    exec(QStringLiteral("update His_Master set MT_MianDanFlag=0 where MT_ID='H1'"));
    struct Case
    {
        const char *name;
        int groupKind;
        qint64 group;
        QString orderNo;
        int payable;
        bool card;
        QStringList lines;    // FD_No|F_Price
        QStringList columns;  // F_SettleID, F_ImmediaPayID, F_BillOrderNo of the first line
        QString orderKind;    // BON_Type drawn, empty: none
    };
    const QList<Case> cases = {
        {"nothing entered, order number known", 1, 7001, QStringLiteral("3"), 0, false, {}, {}, {}},
        {"nothing entered, no order number", 1, 7001, QString(), 0, false, {"01|0"}, {"7001", "NULL", ""}, {}},
        {"settlement group drawn", 1, 0, QString(), 100, false, {"01|100"}, {"1", "NULL", "1"}, QStringLiteral("0")},
        {"immediate group drawn", 0, 0, QString(), 100, false, {"01|100"}, {"NULL", "1", "1"}, QStringLiteral("1")},
        {"card in an immediate group counts as settlement", 0, 0, QString(), 100, true, {"02|100"}, {"NULL", "1", "1"},
         QStringLiteral("0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from His_Folio"));
        exec(QStringLiteral("delete from AutoSerialNo"));
        exec(QStringLiteral("delete from BillOrderNo"));
        auto dialog = openDialog(c.payable, 0, c.orderNo);
        dialog->GroupKind = quint8(c.groupKind);
        dialog->SettleID = c.groupKind == 1 ? c.group : 0;
        dialog->ImmediaPayID = c.groupKind == 0 ? c.group : 0;
        if (c.card)
            dialog->ShowVipCard1(QStringLiteral("1001"));
        else
            dialog->edtPayMoney1->setValue(c.payable);
        ASSERT_TRUE(pressOk(*dialog)) << messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(paymentLines(), c.lines);
        if (!c.columns.isEmpty()) {
            EXPECT_EQ(rowOf(QStringLiteral("select F_SettleID, F_ImmediaPayID, IsNull(F_BillOrderNo,'') from His_Folio")), c.columns);
        }
        EXPECT_EQ(rowOf(QStringLiteral("select BON_Type from BillOrderNo")),
                  c.orderKind.isEmpty() ? QStringList() : QStringList{c.orderKind});
        if (!c.orderKind.isEmpty()) {
            // The caller reads the numbers drawn.
            EXPECT_EQ(c.groupKind == 1 ? dialog->SettleID : dialog->ImmediaPayID, 1);
            EXPECT_EQ(dialog->BillOrderNo, QStringLiteral("1"));
        }
    }
}

TEST_F(PaymentSaveTest, ACardRefundNeedsTheManager)
{
    exec(QStringLiteral("update His_Master set MT_MianDanFlag=0 where MT_ID='H1'"));
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        sysset->AuthorizeMode = mode;
        auto dialog = openDialog(300);
        dialog->ShowVipCard1(QStringLiteral("1001"));
        // A form that lets a refund be typed.
        dialog->edtVipPayMoney1->setMinimum(-1000);
        dialog->edtVipPayMoney1->setValue(-50);
        dialog->edtPayMoney1->setValue(350);
        answers.shown.clear();
        answers.managerPassword = std::nullopt;
        const QStringList before = savedTables();
        EXPECT_FALSE(pressOk(*dialog));
        EXPECT_EQ(answers.shown,
                  (QStringList{QStringLiteral("请输入第一张会员卡的密码"),
                               QStringLiteral("auth 5 会员卡退款,金额:50 %1").arg(mode == 1 ? QStringLiteral("read-only")
                                                                                              : QStringLiteral("editable"))}));
        EXPECT_EQ(savedTables(), before);
    }
}

} // namespace
