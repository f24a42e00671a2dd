// Undoing member cloud movements against the member-cloud peer on loopback: on their own through
// the journal, and inside the payment dialog's save when a later cloud call, a statement or the
// commit fails.
#include "PayMoneyFixture.h"
#include "support/VipCloudDeduction.h"
#include "payment/MemberCloudJournal.h"
#include "payment/PaymentChangeSteps.h"
#include "membercards/VipCloud.h"
#include "membercards/VipStoreInfo.h"
#include "support/VipCloudDeduction.h"
#include "payment/VipCardPayBox.h"
#include "core/MessageBox.h"
#include "member-cloud/MemberCloudThread.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <functional>

namespace {

const char StoreJson[] = R"({
  "CSID": 8,
  "cards": [
    {"VIPMasterID": "1001", "CardNo": "88001001", "GuestName": "王五", "PassWord": "",
     "BalanceOfPayed": 500, "BalanceOfKaZeng": 100},
    {"VIPMasterID": "1002", "CardNo": "88001002", "GuestName": "赵六", "PassWord": "", "BalanceOfPayed": 300}
  ]
})";

class MemberCloudJournalTest : public PayMoneyFixture
{
protected:
    void SetUp() override
    {
        PayMoneyFixture::SetUp();
        exec(QStringLiteral("insert into Sys_SysInfo (SI_VIPWithCenter, SI_CS_ID, SI_CS_Name) values (1, 8, '一号店')"));
        QString error;
        ASSERT_TRUE(peer.server()->store().loadJson(StoreJson, &error)) << error.toStdString();
        ASSERT_TRUE(peer.start()) << peer.server()->errorString().toStdString();
        sysset->Settings.member.cloudHost = peer.server()->hostAndPort();
        sysset->Settings.member.timeoutSeconds = 1;
        answers.memberPassword = QString();
    }
    void TearDown() override
    {
        peer.stop();
        PayMoneyFixture::TearDown();
    }

    void fault(const QString &text)
    {
        QString error;
        ASSERT_TRUE(peer.server()->faults().setFromText(text, &error)) << error.toStdString();
    }

    // Paid and gift balance of a card at the peer.
    QString balances(const char *vipId) const
    {
        const auto card = peer.server()->store().cardByVipId(QLatin1String(vipId));
        return QStringLiteral("%1/%2").arg(card->paid).arg(card->gift);
    }

    // The deductions and refunds the peer received, as "member pay gift settle oldSettle", once
    // it has logged `count` requests in all.
    QStringList movementsLogged(qsizetype count)
    {
        QElapsedTimer waited;
        waited.start();
        while (peer.server()->log().entries().size() < count && waited.elapsed() < 5000)
            QThread::msleep(5);
        QStringList movements;
        for (const QJsonObject &entry : peer.server()->log().entries()) {
            if (entry.value(QLatin1String("command")).toVariant().toString() != QStringLiteral("61106"))
                continue;
            const QJsonObject rec = entry.value(QLatin1String("request")).toObject();
            movements << QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(rec.value(QLatin1String("VipID")).toString())
                             .arg(rec.value(QLatin1String("PayMoney")).toDouble())
                             .arg(rec.value(QLatin1String("PayOfFreeMoney")).toDouble())
                             .arg(rec.value(QLatin1String("SettleID")).toInt())
                             .arg(rec.value(QLatin1String("OldReturnSettleID")).toInt());
        }
        return movements;
    }

    MemberCloudThread peer;
};

TEST_F(MemberCloudJournalTest, UndoesNewestFirstByTheOppositeMovement)
{
    LoadStoreInfo(sysset->acOkSys);
    MemberCloudJournal journal;
    TVipConsumeRec deduction = VipCloudDeduction(30, 20);
    deduction.SettleID = 7001;
    QString errMsg;
    ASSERT_TRUE(VipDeductAtCloud(errMsg, deduction)) << errMsg.toStdString();
    journal.remember(deduction, QStringLiteral("88001001"));
    TVipConsumeRec refund = VipCloudDeduction(-40, -10);
    refund.VipID = QStringLiteral("1002");
    refund.SettleID = 7002;
    refund.OldReturnSettleID = 6001;
    ASSERT_TRUE(VipDeductAtCloud(errMsg, refund)) << errMsg.toStdString();
    journal.remember(refund);
    EXPECT_EQ(balances("1001"), QStringLiteral("470/80"));
    EXPECT_EQ(balances("1002"), QStringLiteral("340/10"));

    EXPECT_EQ(journal.undoAll(), QString());
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(balances("1001"), QStringLiteral("500/100"));
    EXPECT_EQ(balances("1002"), QStringLiteral("300/0"));
    // The refund is taken again into the group it gave back to, then the deduction refunded.
    EXPECT_EQ(movementsLogged(8), (QStringList{"1001 30 20 7001 0", "1002 -40 -10 7002 6001", "1002 40 10 6001 0",
                                               "1001 -30 -20 7001 7001"}));
    EXPECT_TRUE(errorLines().isEmpty());
}

TEST_F(MemberCloudJournalTest, AnUndoThePeerRefusesIsNamedAndWrittenDown)
{
    LoadStoreInfo(sysset->acOkSys);
    MemberCloudJournal journal;
    TVipConsumeRec deduction = VipCloudDeduction(100, 0);
    deduction.SettleID = 7001;
    QString errMsg;
    ASSERT_TRUE(VipDeductAtCloud(errMsg, deduction));
    journal.remember(deduction, QStringLiteral("88001001"));
    fault(QStringLiteral("61106=error:会员卡已冻结"));
    EXPECT_EQ(journal.undoAll(), QStringLiteral("会员中心撤销失败,请到会员中心人工调整:卡号88001001 金额100"));
    EXPECT_EQ(balances("1001"), QStringLiteral("400/100"));
    const QStringList lines = errorLines();
    ASSERT_EQ(lines.size(), 1);
    for (const char *part : {"MemberCloudJournal Undo Error:", "88001001", "paid 100", "gift 0", "settlement 7001",
                             "bill B20261212001"})
        EXPECT_TRUE(lines.first().contains(QString::fromUtf8(part))) << part << " in " << lines.first().toStdString();
}

TEST_F(MemberCloudJournalTest, TheUndoOfARefundCannotBeRefusedForLackOfBalance)
{
    LoadStoreInfo(sysset->acOkSys);
    MemberCloudJournal journal;
    TVipConsumeRec refund = VipCloudDeduction(-40, 0);
    refund.VipID = QStringLiteral("1002");
    refund.SettleID = 7002;
    refund.OldReturnSettleID = 6001;
    QString errMsg;
    ASSERT_TRUE(VipDeductAtCloud(errMsg, refund)) << errMsg.toStdString();
    journal.remember(refund, QStringLiteral("88001002"));
    // Meanwhile the card was spent elsewhere: taking the 40 back overdraws it, which the undo
    // must do all the same.
    auto card = *peer.server()->store().cardByVipId(QStringLiteral("1002"));
    card.paid = 10;
    peer.server()->store().putCard(card);

    EXPECT_EQ(journal.undoAll(), QString());
    EXPECT_EQ(balances("1002"), QStringLiteral("-30/0"));
    EXPECT_TRUE(errorLines().isEmpty());
}

TEST_F(MemberCloudJournalTest, AFailedUndoOfARefundNamesItsBillAndRoom)
{
    LoadStoreInfo(sysset->acOkSys);
    MemberCloudJournal journal;
    // A pay-way change's refund carries neither bill nor room.
    TVipConsumeRec refund = VipCloudDeduction(-40, -10);
    refund.VipID = QStringLiteral("1002");
    refund.MasterID.clear();
    refund.SettleID = 7002;
    refund.OldReturnSettleID = 6001;
    QString errMsg;
    ASSERT_TRUE(VipDeductAtCloud(errMsg, refund)) << errMsg.toStdString();
    journal.remember(refund, QStringLiteral("88001002"), QStringLiteral("H1"), QStringLiteral("V01"));
    fault(QStringLiteral("61106=error:停机维护"));

    EXPECT_EQ(journal.undoAll(), QStringLiteral("会员中心撤销失败,请到会员中心人工调整:卡号88001002 金额-50"));
    const QStringList lines = errorLines();
    ASSERT_EQ(lines.size(), 1);
    for (const char *part : {"MemberCloudJournal Undo Error:", "88001002", "refund", "paid -40", "gift -10", "bill H1 room V01"})
        EXPECT_TRUE(lines.first().contains(QString::fromUtf8(part))) << part << " in " << lines.first().toStdString();
}

// The payment dialog's card boxes against the peer.
using PayMoneyCloudCardTest = MemberCloudJournalTest;

TEST_F(PayMoneyCloudCardTest, ALookUpThatFailsEmptiesTheBoxAndSaysWhy)
{
    struct Case
    {
        const char *fault;
        QString message;
    };
    const QList<Case> cases = {
        {"no-answer", VipCloudText::NoConnection},
        {"garbage", VipCloudText::NoConnection},
        {"no-ec", VipCloudText::InvalidReply},
        {"error:无此会员卡", QStringLiteral("无此会员卡")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        peer.server()->faults().clearAll();
        auto dialog = openDialog(300);
        dialog->ShowVipCard1(QStringLiteral("1001"));
        ASSERT_EQ(dialog->edtVipPayMoney1->value(), 300);
        ASSERT_EQ(dialog->VipID1, QStringLiteral("1001"));

        // The second card's look-up fails: the first card must not stay to be charged.
        fault(QLatin1String("61110=") + QString::fromUtf8(c.fault));
        messages->messages.clear();
        dialog->ShowVipCard1(QStringLiteral("1002"));
        EXPECT_EQ(messages->texts(), QStringList{c.message});
        EXPECT_TRUE(dialog->gbVIPPay->card.VIPMasterID.isEmpty());
        EXPECT_TRUE(dialog->VipID1.isEmpty());
        EXPECT_TRUE(dialog->gbVIPPay->edtCardNo->text().isEmpty());
        EXPECT_EQ(dialog->gbVIPPay->edtBalance->text(), QStringLiteral("0"));
        EXPECT_FALSE(dialog->btnSendPassWord1->isEnabled());

        peer.server()->faults().clearAll();
        messages->messages.clear();
        const QStringList before = savedTables();
        EXPECT_FALSE(pressOk(*dialog));
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("请先刷会员卡!")});
        EXPECT_EQ(balances("1001"), QStringLiteral("500/100"));
        EXPECT_EQ(savedTables(), before);
    }
}

TEST_F(PayMoneyCloudCardTest, AFailedBalanceReadAfterTheDeductionIsShownAfterTheCommit)
{
    auto dialog = openDialog(300);
    dialog->ShowVipCard1(QStringLiteral("1001"));
    // The save reads the balances before and after its deduction; the read after fails.
    fault(QStringLiteral("61102=error,after=1,times=1:余额查询失败"));
    QStringList shownInsideTheSave;
    QStringList shown;
    {
        MessageHandlerScope watch([&](const QString &text, int) {
            (sysset->acOkSys.inTransaction() ? shownInsideTheSave : shown) << text;
            return int(IDOK);
        });
        EXPECT_TRUE(pressOk(*dialog));
    }
    EXPECT_TRUE(shownInsideTheSave.isEmpty()) << shownInsideTheSave.join(u'|').toStdString();
    EXPECT_EQ(shown, QStringList{QStringLiteral("余额查询失败")});
    EXPECT_EQ(balances("1001"), QStringLiteral("200/100"));
    // The line was written with the balances the service did not give: 0.
    EXPECT_EQ(rowOf(QStringLiteral("select F_Price, F_VIPBalance from His_Folio where FD_No='02'")), (QStringList{"300", "0"}));
}

using MemberCloudDoubleTest = PayMoneyFixture;

// The pay-way change's refund of the old card line at the peer, after the new payment.
class CloudRefundSteps : public PaymentChangeSteps
{
public:
    CloudRefundSteps(std::function<void()> beforeRefund, std::function<void()> afterRefund)
        : m_beforeRefund(std::move(beforeRefund)), m_afterRefund(std::move(afterRefund))
    {
    }
    void claimLines(db::Connection &) override {}
    void afterNewPayment(db::Connection &, const NewPaymentGroup &group, MemberCloudJournal &journal) override
    {
        TVipConsumeRec refund = VipCloudDeduction(-60, 0);
        refund.VipID = QStringLiteral("1002");
        refund.SettleID = qint32(group.settleId);
        refund.OldReturnSettleID = 6001;
        m_beforeRefund();
        QString errMsg;
        const bool refunded = VipDeductAtCloud(errMsg, refund);
        m_afterRefund();
        if (!refunded)
            throw PaymentChangeRefused(errMsg);
        journal.remember(refund, QStringLiteral("88001002"));
    }

private:
    std::function<void()> m_beforeRefund;
    std::function<void()> m_afterRefund;
};

TEST_F(MemberCloudJournalTest, EveryFailureAfterACloudCallLeavesThePeerAsAtTheStart)
{
    struct Case
    {
        const char *name;
        const char *refundFault; // nullptr: the refund succeeds
        bool failCommit;
        QString message;
        int undos; // 61106 requests after the save's own
    };
    const QList<Case> cases = {
        {"refund refused", "61106=error", false, QStringLiteral("会员卡扣款失败！会员中心拒绝请求"), 1},
        {"refund unanswered", "61106=no-answer", false, VipCloudText::NoConnection, 1},
        {"refund connection closed", "61106=close", false, VipCloudText::NoConnection, 1},
        {"commit fails after both", nullptr, true, QString(), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        peer.server()->log().clear();
        messages->messages.clear();
        const QStringList before = savedTables();
        auto dialog = openDialog(300);
        dialog->ShowVipCard1(QStringLiteral("1001"));
        ASSERT_EQ(dialog->edtVipPayMoney1->value(), 300);
        CloudRefundSteps steps(
            [&] { if (c.refundFault) fault(QLatin1String(c.refundFault)); },
            [&] { peer.server()->faults().clearAll(); });
        dialog->setChangeSteps(&steps);
        if (c.failCommit)
            sysset->acOkSys.injectCommitFailure();

        EXPECT_FALSE(pressOk(*dialog));
        EXPECT_EQ(balances("1001"), QStringLiteral("500/100"));
        EXPECT_EQ(balances("1002"), QStringLiteral("300/0"));
        EXPECT_EQ(savedTables(), before);
        ASSERT_EQ(messages->texts().size(), 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages->texts().first(), c.message);
        }
        EXPECT_TRUE(dialog->btnOk->isEnabled());
        // The deduction of 300, the refund (made or not), then each undo, newest first.
        const QStringList movements = movementsLogged(0);
        ASSERT_EQ(movements.size(), 2 + c.undos);
        EXPECT_EQ(movements.first(), QStringLiteral("1001 300 0 7001 0"));
        if (c.undos == 2) {
            EXPECT_EQ(movements.at(2), QStringLiteral("1002 60 0 6001 0"));
        }
        EXPECT_EQ(movements.last(), QStringLiteral("1001 -300 0 7001 7001"));
    }
    EXPECT_TRUE(errorLines().isEmpty());
}

TEST_F(MemberCloudJournalTest, AnUndoRefusedInTheSaveIsInTheMessage)
{
    auto dialog = openDialog(300);
    dialog->ShowVipCard1(QStringLiteral("1001"));
    // The refund is refused and so, from then on, is every movement of the peer.
    CloudRefundSteps steps([&] { fault(QStringLiteral("61106=error:停机维护")); }, [] {});
    dialog->setChangeSteps(&steps);
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("会员卡扣款失败！停机维护\n"
                                                            "会员中心撤销失败,请到会员中心人工调整:卡号88001001 金额300")});
    EXPECT_EQ(balances("1001"), QStringLiteral("200/100"));
    EXPECT_EQ(errorLines().size(), 1);
    EXPECT_EQ(rowOf(QStringLiteral("select count(*) from His_Folio")), QStringList{"0"});
}

TEST_F(MemberCloudJournalTest, ASecondCardRefusedByThePeerUndoesTheFirst)
{
    auto dialog = openDialog(300);
    dialog->ShowVipCard1(QStringLiteral("1001"));
    dialog->edtVipPayMoney1->setValue(100);
    dialog->ShowVipCard2(QStringLiteral("1002"));
    ASSERT_EQ(dialog->edtVipPayMoney2->value(), 200);
    // Meanwhile the second card was spent elsewhere.
    auto card = *peer.server()->store().cardByVipId(QStringLiteral("1002"));
    card.paid = 50;
    peer.server()->store().putCard(card);
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("会员卡扣款失败！余额不足")});
    EXPECT_EQ(balances("1001"), QStringLiteral("500/100"));
    EXPECT_EQ(balances("1002"), QStringLiteral("50/0"));
    EXPECT_EQ(rowOf(QStringLiteral("select count(*) from His_Folio")), QStringList{"0"});
}

// The cloud as a double: the store keeps its cards at the cloud, the n-th deduction fails as told.
class ScriptedCloud : public VipCloudLedger
{
public:
    bool loadStoreInfo(QString &, bool &cloud) override
    {
        cloud = true;
        return true;
    }
    bool cardDeduct(QString &errMsg, TVipConsumeRec &rec) override
    {
        calls << QStringLiteral("%1 %2 %3").arg(rec.VipID).arg(double(rec.PayMoney)).arg(rec.OldReturnSettleID);
        if (calls.size() == failingCall) {
            errMsg = failure;
            return false;
        }
        return true;
    }
    std::optional<VipBalanceSums> queryBalances(const QString &) override { return std::nullopt; }

    QStringList calls;
    qsizetype failingCall = 0;
    QString failure;
};

TEST_F(MemberCloudDoubleTest, AnUnknownOutcomeCountsAsFailedAndIsNamed)
{
    ScriptedCloud cloud;
    cloud.failingCall = 2;
    cloud.failure = VipCloudText::DeductOutcomeUnknown;
    SetVipServices(VipServices{&cloud, &notices});
    answers.memberPassword = QString();
    exec(QStringLiteral("update VIPCardMaster set VCM_PassWord='' where VCM_ID=1001"));
    auto dialog = openDialog(300);
    dialog->ShowVipCard1(QStringLiteral("1001"));
    dialog->edtVipPayMoney1->setValue(100);
    dialog->ShowVipCard2(QStringLiteral("1002"));
    messages->messages.clear();
    const QStringList before = savedTables();
    EXPECT_FALSE(pressOk(*dialog));
    EXPECT_EQ(messages->texts(), QStringList{VipCloudText::DeductOutcomeUnknown}) << messages->texts().join(u'\n').toStdString();
    // Card 1's deduction is refunded; card 2's unknown one is not guessed at.
    EXPECT_EQ(cloud.calls, (QStringList{"1001 100 0", "1002 200 0", "1001 -100 7001"}));
    EXPECT_EQ(savedTables(), before);
}

} // namespace
