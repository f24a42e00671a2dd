#include "PayWayChangeFixture.h"

#include "payment/PayWayGroupNames.h"
#include "billviewer/BillLinesPage.h"
#include "pickers/PickerWindows.h"
#include "personnel/PersonnelWindows.h"
#include "authorisation/AuthorisationWindows.h"
#include "membercards/MemberCardWindows.h"
#include "payment/PaymentWindows.h"
#include "payment/MemberCloudJournal.h"
#include "payment/ModifyPayWayfrm.h"
#include "payment/PayMoneyfrm.h"
#include "controls/TouchDialog.h"
#include "membercards/VipStoreInfo.h"
#include "member-cloud/MemberCloudThread.h"
#include "authorisation/frmSelectAuthorizeClerk.h"
#include "billviewer/frmViewMasterAndFolio.h"
#include "controls/GridEmptyText.h"
#include "core/ModalRunner.h"
#include "db/Dataset.h"
#include "support/MessageRecorder.h"
#include "db/Connection.h"
#include "db/TransactionScope.h"

#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QSpinBox>
#include <QThread>

#include <memory>
#include <optional>

namespace {

using Lines = QList<std::tuple<QString, QString, double>>;

class PayWayChangeTest : public PayWayChangeFixture
{
};

} // namespace

TEST_F(PayWayChangeTest, CashAndCardReenteredAsCashReverseBothAndRefundTheCard)
{
    exec(QStringLiteral("delete from His_Folio where F_ID in (%1,%2)").arg(freeLine).arg(onAccountLine));
    PayWayReversal steps = reversalOf({cashLine, cardLine});
    ASSERT_EQ(runChange(sysset->acOkSys, steps, {{"01", "现金", 550}}), QString());

    // The old lines are returned; each has its negated copy in the group of the new payment.
    EXPECT_EQ(rowOf(QStringLiteral("select F_ReturnedQuantity from His_Folio where F_ID in (%1,%2)").arg(cashLine).arg(cardLine)),
              (QStringList{"1", "1"}));
    const QString reversals = QStringLiteral(
        "select FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_Note, F_InputLocate, F_InputClerkNo, F_SettleClerk, "
        "F_ImmediaPayID, IsNull(F_SettleID, -1), F_BillOrderNo, F_BanCi, F_PointNo, F_CancelCheckOutTimes, F_SaleClerkNo, "
        "F_PrinterNo, F_DisRate, F_SettleFlag, F_ReceivedFlag, F_CanDiscount, "
        "IsNull(F_VIPID, -1), IsNull(F_VipCardNo, '-'), IsNull(F_VIPBalance, -1), IsNull(F_VipPayedOfZengSong, -1), "
        "IsNull(F_VIP_YeWuTiChengE, -1), IsNull(F_VIP_YingYeShouRuE, -1), IsNull(F_PayWayName, '-'), F_InputTime "
        "from His_Folio where F_Price < 0 order by F_ID");
    EXPECT_EQ(rowOf(reversals),
              (QStringList{"01", "现金", "P", "-300", "1", "--取消付款", "收银", "001", "收银员", "7", "-1", "O-2", "2", "PC1",
                           "2", "S01", "P1", "1", "1", "1", "0", "-1", "-", "-1", "-1", "-1", "-1", "现金",
                           "2026-12-12 21:30:00",
                           "02", "会员卡", "P", "-250", "1", "卡号:[A1001]--取消付款", "收银", "001", "收银员", "7", "-1", "O-2",
                           "2", "PC1", "2", "S01", "P1", "1", "1", "1", "0", "1001", "A1001", "500", "-150", "-100", "-90",
                           "现金", "2026-12-12 21:30:00"}));

    // The card got its 100 recharged and 150 gift money back, against the group's deduction.
    EXPECT_EQ(scalar(QStringLiteral("select VCM_Balance from VIPCardMaster where VCM_ID=1001")), QStringLiteral("500"));
    EXPECT_EQ(rowOf(QStringLiteral("select VCD_Descript, VCD_Note, VCD_DRMoney, VCD_DRMoneyOfFree from VIPCardDetail "
                                   "where VCD_DRMoney < 0 or VCD_DRMoneyOfFree < 0")),
              (QStringList{"取消扣款", "取消付款--充值扣:(-100)卡赠扣:(-150)--房台:V01 单号:H1", "-100", "-150"}));

    // Re-summed: only the cash is left.
    EXPECT_EQ(rowOf(QStringLiteral("select MT_PayMoney01, MT_PayMoney02, MT_PayedMoney from His_Master where MT_ID='H1'")),
              (QStringList{"550", "0", "550"}));
    EXPECT_EQ(recomputed, 1);
}

TEST_F(PayWayChangeTest, EveryStatementThatFailsLeavesTheBillTheCardAndTheManagersAsTheyWere)
{
    const int statements = failEachStatement([this] {
        PayWayReversal steps = reversalOf({cashLine, cardLine, freeLine, onAccountLine});
        return runChange(sysset->acOkSys, steps, {{"01", "现金", 200}, {"08", "微信", 500}}).isEmpty();
    });
    EXPECT_GT(statements, 10);
    RecordProperty("statements", statements);

    // The run that went through wrote the change once, the bill re-summed and named.
    expectChangeWrittenOnce();
    EXPECT_EQ(rowOf(QStringLiteral("select MT_PayMoney01, MT_PayMoney02, MT_PayMoney06, MT_PayMoney07, MT_PayMoney08, MT_PayedMoney "
                                   "from His_Master where MT_ID='H1'")),
              (QStringList{"200", "0", "0", "0", "500", "700"}));
    EXPECT_EQ(rowOf(QStringLiteral("select distinct F_PayWayNo, F_PayWayName from His_Folio where F_ImmediaPayID=7")),
              (QStringList{"01", "现金;微信"}));
}

TEST_F(PayWayChangeTest, ALineReversedElsewhereStopsTheChangeAndADeletedLineIsSkipped)
{
    // Another station changed the same group first, from the same list.
    std::unique_ptr<db::Connection> other = sysset->acOkSys.openPrivate();
    ASSERT_TRUE(other->isConnected());
    PayWayReversal first = reversalOf({cashLine, cardLine});
    PayWayReversal second = reversalOf({cashLine, cardLine});
    ASSERT_EQ(runChange(sysset->acOkSys, first, {{"01", "现金", 550}}), QString());
    const QStringList afterFirst = changedTables();
    EXPECT_EQ(runChange(*other, second, {{"01", "现金", 550}}), QStringLiteral("该付款已被其他电脑修改,请重新打开!"));
    EXPECT_TRUE(second.wasRefused());
    EXPECT_FALSE(other->inTransaction());
    EXPECT_EQ(changedTables(), afterFirst);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from His_Folio where F_Price < 0")), QStringLiteral("2"));

    // A ticked line deleted meanwhile is left out; the rest of the change goes on.
    exec(QStringLiteral("delete from His_Folio where F_ID=%1").arg(freeLine));
    PayWayReversal third = reversalOf({freeLine, onAccountLine});
    ASSERT_EQ(runChange(sysset->acOkSys, third, {{"01", "现金", 50}}), QString());
    EXPECT_EQ(third.claimedCount(), 1);
    EXPECT_FALSE(third.wasRefused());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from His_Folio where F_Price < 0")), QStringLiteral("3"));
}

TEST_F(PayWayChangeTest, NothingTickedStillReSumsAndRecomputesTheBill)
{
    exec(QStringLiteral("update His_Master set MT_PayMoney01=0, MT_PayedMoney=0 where MT_ID='H1'"));
    PayWayReversal steps = reversalOf({});
    ASSERT_EQ(runChange(sysset->acOkSys, steps, {}), QString());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from His_Folio where F_Price < 0")), QStringLiteral("0"));
    EXPECT_EQ(rowOf(QStringLiteral("select MT_PayMoney01, MT_PayedMoney from His_Master where MT_ID='H1'")),
              (QStringList{"300", "700"}));
    EXPECT_EQ(recomputed, 1);
}

TEST_F(PayWayChangeTest, AReversalKeepsTheWithdrawalFlagOfTheLineItCancels)
{
    // The cash was taken out as a withdrawal; the card payment was not.
    exec(QStringLiteral("update His_Folio set F_CXMT_TiXianFlag=1 where F_ID=%1").arg(cashLine));
    exec(QStringLiteral("update His_Folio set F_CXMT_TiXianFlag=0 where F_ID=%1").arg(cardLine));
    PayWayReversal steps = reversalOf({cashLine, cardLine});
    ASSERT_EQ(runChange(sysset->acOkSys, steps, {{"01", "现金", 550}}), QString());

    EXPECT_EQ(rowOf(QStringLiteral("select F_Price, F_CXMT_TiXianFlag from His_Folio where F_Price < 0 order by F_ID")),
              (QStringList{"-300", "1", "-250", "0"}));
}

TEST_F(PayWayChangeTest, ManagerSumsAreReducedOnlyForABillOfTheRunningMonth)
{
    struct Case
    {
        const char *name;
        const char *billDate;
        int onTickFlag;
        QStringList clerks; // A01 day, month entertained; K01 day, month arrear
    };
    const Case cases[] = {
        {"yesterday", "2026-12-11", 1, {"0", "300", "0", "250"}},
        {"the same month of last year", "2025-12-11", 1, {"100", "400", "50", "300"}},
        {"last month", "2026-11-30", 1, {"100", "400", "50", "300"}},
        {"on account without the flag", "2026-12-11", 0, {"0", "300", "50", "300"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("update Clerk set C_DayEntertainedMoney=100, C_MonthEntertainedMoney=400 where C_No='A01'"));
        exec(QStringLiteral("update Clerk set C_DayArrearAuthorizedMoney=50, C_MonthArrearAuthorizedMoney=300 where C_No='K01'"));
        exec(QStringLiteral("update His_Master set MT_Date='%1', MT_OnTickFlag=%2").arg(QLatin1String(c.billDate)).arg(c.onTickFlag));
        exec(QStringLiteral("update His_Folio set F_ReturnedQuantity=0"));
        exec(QStringLiteral("delete from His_Folio where F_Price < 0 or F_ID > %1").arg(onAccountLine));
        PayWayReversal steps = reversalOf({freeLine, onAccountLine});
        ASSERT_EQ(runChange(sysset->acOkSys, steps, {{"01", "现金", 150}}), QString());
        EXPECT_EQ(rowOf(QStringLiteral("select C_DayEntertainedMoney, C_MonthEntertainedMoney from Clerk where C_No='A01' union all "
                                       "select C_DayArrearAuthorizedMoney, C_MonthArrearAuthorizedMoney from Clerk where C_No='K01'")),
                  c.clerks);
    }
}

TEST_F(PayWayChangeTest, TheFreeBillManagerIsTheOneOfTheOldLineNotOfTheNewPayment)
{
    exec(QStringLiteral("insert into Clerk (C_No, C_Name, C_DayEntertainedMoney, C_MonthEntertainedMoney) values ('B01', '王经理', 0, 0)"));
    PayWayReversal steps = reversalOf({freeLine});
    MemberCloudJournal journal;
    {
        db::TransactionScope scope(sysset->acOkSys);
        steps.claimLines(sysset->acOkSys);
        // The new payment is a free bill again, given by manager B01.
        sysset->acOkSys.execute(QStringLiteral("update His_Master set MT_MianDanClerkNo='B01' where MT_ID='H1'"));
        NewPaymentGroup group;
        group.immediaPayId = Group;
        steps.afterNewPayment(sysset->acOkSys, group, journal);
        scope.commit();
    }
    EXPECT_EQ(rowOf(QStringLiteral("select C_No, C_DayEntertainedMoney, C_MonthEntertainedMoney from Clerk "
                                   "where C_No in ('A01','B01') order by C_No")),
              (QStringList{"A01", "0", "300", "B01", "0", "0"}));
}

TEST(GroupPayWayTest, NamesJoinAndTheLastWayWithoutCommissionGivesTheNumber)
{
    struct Case
    {
        const char *name;
        QList<GroupPayWaySum> sums;
        bool immediate;
        QString payWayNo;
        QString payWayName;
    };
    const Case cases[] = {
        {"cash and card paid from gifts", {{"01", "现金", 1, 0}, {"02", "会员卡", 1, 150}}, true, "01", "现金;会员卡(卡赠)"},
        {"a card without gift money", {{"01", "现金", 1, 0}, {"02", "会员卡", 1, 0}}, true, "01", "现金;会员卡"},
        {"no gift mark in a settlement group", {{"01", "现金", 1, 0}, {"02", "会员卡", 1, 150}}, false, "01", "现金;会员卡"},
        {"a later way without commission", {{"01", "现金", 1, 0}, {"06", "免单", 0, 0}}, true, "06", "现金;免单"},
        {"the last of them wins", {{"01", "现金", 1, 0}, {"06", "免单", 0, 0}, {"08", "微信", 1, 0}, {"07", "挂账", 0, 0}},
         true, "07", "现金;免单;微信;挂账"},
        {"the first stays unless a later one has none", {{"06", "免单", 0, 0}, {"01", "现金", 1, 0}}, true, "06", "免单;现金"},
        {"no payments", {}, true, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GroupPayWay payWay = ComposeGroupPayWay(c.sums, c.immediate);
        EXPECT_EQ(payWay.payWayNo, c.payWayNo);
        EXPECT_EQ(payWay.payWayName, c.payWayName);
    }
}

TEST_F(PayWayChangeTest, GroupPayWayIsWrittenOnEveryLineOfTheGroup)
{
    exec(QStringLiteral("delete from His_Folio where F_ID in (%1,%2)").arg(freeLine).arg(onAccountLine));
    // A way whose lines cancel out drops out of the name; a rate of 0.4 reads as none.
    addPayment(QLatin1String(Bill), Group, QStringLiteral("08"), QStringLiteral("微信"), 80);
    addPayment(QLatin1String(Bill), Group, QStringLiteral("08"), QStringLiteral("微信"), -80);
    exec(QStringLiteral("insert into PayWay (PW_No, PW_Name, PW_TiChengLv, PW_JiTiCheng) values ('12', '美团', 0.4, 1)"));
    addPayment(QLatin1String(Bill), Group, QStringLiteral("12"), QStringLiteral("美团"), 30);
    // Another group of the bill keeps its own.
    addPayment(QLatin1String(Bill), 9, QStringLiteral("01"), QStringLiteral("现金"), 10, {{"F_PayWayName", "'现金'"}});

    const GroupPayWay payWay = UpdateGroupPayWay(sysset->acOkSys, QLatin1String(Bill), 0, Group);
    EXPECT_EQ(payWay.payWayName, QStringLiteral("现金;会员卡(卡赠);美团"));
    EXPECT_EQ(payWay.payWayNo, QStringLiteral("12"));
    EXPECT_EQ(rowOf(QStringLiteral("select distinct F_PayWayNo, F_PayWayName from His_Folio where F_ImmediaPayID=7")),
              (QStringList{"12", "现金;会员卡(卡赠);美团"}));
    EXPECT_EQ(rowOf(QStringLiteral("select F_PayWayName from His_Folio where F_ImmediaPayID=9")), QStringList{"现金"});
}

TEST_F(PayWayChangeTest, ViewerOpensTheChangeOnTheGroupOfTheCurrentLineAndReloadsTheLinesAfterOk)
{
    RegisterPickerWindows();
    RegisterPersonnelWindows();
    RegisterAuthorisationWindows();
    RegisterMemberCardWindows();
    RegisterPaymentWindows();
    sysset->Rights[88] = true;
    exec(QStringLiteral("insert into RoomType (RT_ID, RT_Name) values (1, '小包')"));
    exec(QStringLiteral("update OK_Room set RT_ID=1 where R_No='V01'"));
    // Neither a reversal nor a reversed line is offered again.
    addPayment(QLatin1String(Bill), Group, QStringLiteral("08"), QStringLiteral("微信"), 40, {{"F_ReturnedQuantity", "1"}});
    addPayment(QLatin1String(Bill), Group, QStringLiteral("08"), QStringLiteral("微信"), -40);
    // In both groups: the immediate-pay group wins. A group number 0 is none.
    const qint64 both = addPayment(QLatin1String(Bill), 8, QStringLiteral("01"), QStringLiteral("现金"), 20, {{"F_SettleID", "3"}});
    const qint64 settled = addPayment(QLatin1String(Bill), 0, QStringLiteral("08"), QStringLiteral("微信"), 30, {{"F_SettleID", "5"}});

    struct Case
    {
        const char *name;
        qint64 line;
        int answer;
        QString question;
        int groupKind;
        qint64 groupId;
        QStringList rows; // F_PayNo, F_PayMoney, Checked, F_VIPID per row
    };
    const Case cases[] = {
        {"card line of group 7", cardLine, IDYES, "是否确认更换:V01付款方式:会员卡", 0, 7,
         {"01", "300", "1", "", "02", "250", "1", "1001", "06", "100", "1", "", "07", "50", "1", ""}},
        {"both groups set", both, IDYES, "是否确认更换:V01付款方式:现金", 0, 8, {"01", "20", "1", ""}},
        {"settlement group", settled, IDYES, "是否确认更换:V01付款方式:微信", 1, 5, {"08", "30", "1", ""}},
        {"answered no", cashLine, IDNO, "是否确认更换:V01付款方式:现金", -1, -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmViewMasterAndFolio viewer;
        viewer.ShowMaster(QLatin1String(Bill), true);
        viewer.tsFolio->rbDetail->setChecked(true);
        ASSERT_TRUE(viewer.tsFolio->qryFolio->locate(QStringLiteral("F_ID"), c.line));
        ASSERT_TRUE(viewer.btnModifyPayWay->isEnabled());
        const int linesBefore = viewer.tsFolio->qryFolio->recordCount();

        MessageRecorder asked(c.answer);
        int groupKind = -1;
        qint64 groupId = -1;
        QStringList rows;
        {
            ModalRunnerScope runner([&](QDialog *dialog) {
                auto *change = qobject_cast<TfrmModifyPayWay *>(dialog);
                if (!change)
                    return int(mrCancel);
                EXPECT_EQ(change->MasterID, QLatin1String(Bill));
                EXPECT_EQ(change->RoomNo, QStringLiteral("V01"));
                EXPECT_EQ(change->BillOrderNo, QStringLiteral("O-1"));
                EXPECT_EQ(change->emptyText->text(), QStringLiteral("无发票记录"));
                groupKind = change->GroupKind;
                groupId = change->PayGroupID;
                db::Dataset &list = *change->cdsPayWay;
                for (list.first(); !list.eof(); list.next()) {
                    for (const char *field : {"F_PayNo", "F_PayMoney", "Checked", "F_VIPID"})
                        rows << list.fieldByName(QLatin1String(field)).asString();
                }
                // The change landed meanwhile: a new line for the viewer to show.
                addPayment(QLatin1String(Bill), Group, QStringLiteral("01"), QStringLiteral("现金"), 1);
                return int(mrOk);
            });
            viewer.btnModifyPayWayClick();
        }
        EXPECT_EQ(asked.texts(), QStringList{c.question});
        EXPECT_EQ(groupKind, c.groupKind);
        EXPECT_EQ(groupId, c.groupId);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(viewer.tsFolio->qryFolio->recordCount(), linesBefore + (c.answer == IDYES ? 1 : 0));
    }
}

TEST_F(PayWayChangeTest, ApprovalFollowsTheModeThenThePaymentAsksForTheTickedTotal)
{
    struct Case
    {
        int mode;
        int approval;          // the approval dialog's answer
        bool approvalAsked;
        bool pickEnabled;      // "选择" when asked
        bool paymentAsked;
    };
    const Case cases[] = {
        {0, mrOk, false, false, true},
        {-1, mrOk, false, false, true},
        {1, mrOk, true, false, true},
        {2, mrOk, true, true, true},
        {3, mrOk, true, true, true}, // as the dialog sets it
        {1, mrCancel, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " answer " << c.approval);
        sysset->PayWayChangeAuthMode = c.mode;
        TfrmModifyPayWay window;
        window.MasterID = QLatin1String(Bill);
        window.RoomNo = QStringLiteral("V01");
        window.BillOrderNo = QStringLiteral("O-1");
        window.GroupKind = 0;
        window.PayGroupID = Group;
        window.LoadPayGroup();
        // The on-account line is kept.
        ASSERT_TRUE(window.cdsPayWay->locate(QStringLiteral("F_ID"), onAccountLine));
        window.cdsPayWay->edit();
        window.cdsPayWay->fieldByName(QStringLiteral("Checked")).setValue(0);
        window.cdsPayWay->post();

        bool approvalAsked = false;
        bool pickEnabled = false;
        bool paymentAsked = false;
        ModalRunnerScope runner([&](QDialog *dialog) {
            if (auto *approval = qobject_cast<TfrmSelectAuthorizeClerk *>(dialog)) {
                approvalAsked = true;
                pickEnabled = approval->btnSelect->isEnabled();
                EXPECT_EQ(approval->OperateType, 11);
                EXPECT_EQ(approval->Description, QStringLiteral("修改支付方式,房台:V01主单:H1"));
                EXPECT_EQ(approval->MasterID, QLatin1String(Bill));
                return c.approval;
            }
            if (auto *payment = qobject_cast<TfrmPayMoney *>(dialog)) {
                paymentAsked = true;
                EXPECT_EQ(payment->PayableMoney, 650);
                EXPECT_EQ(payment->GroupKind, 0);
                EXPECT_EQ(payment->ImmediaPayID, Group);
                EXPECT_EQ(payment->BillOrderNo, QStringLiteral("O-1"));
                EXPECT_TRUE(payment->VipID1.isEmpty());
                return int(mrCancel);
            }
            ADD_FAILURE() << "unexpected dialog " << dialog->windowTitle().toStdString();
            return int(mrCancel);
        });
        window.btnChangeClick();
        EXPECT_EQ(approvalAsked, c.approvalAsked);
        if (c.approvalAsked) {
            EXPECT_EQ(pickEnabled, c.pickEnabled);
        }
        EXPECT_EQ(paymentAsked, c.paymentAsked);
        // Nothing written by a cancelled approval or payment; the window stays open.
        EXPECT_EQ(window.result(), 0);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from His_Folio where F_ReturnedQuantity=1")), QStringLiteral("0"));
    }
}

namespace {

// The member cloud as the refund meets it: every card movement is recorded; `refuse` answers
// the next one with the service's refusal.
class RecordingCloudLedger : public VipCloudLedger
{
public:
    bool loadStoreInfo(QString &, bool &cloud) override
    {
        cloud = true;
        return true;
    }
    bool cardDeduct(QString &errMsg, TVipConsumeRec &rec) override
    {
        sent.append(rec);
        if (!refuse.isEmpty()) {
            errMsg = refuse;
            return false;
        }
        return true;
    }
    std::optional<VipBalanceSums> queryBalances(const QString &) override { return std::nullopt; }

    QList<TVipConsumeRec> sent;
    QString refuse;
};

} // namespace

TEST_F(PayWayChangeTest, AtTheMemberCloudTheRefundIsRememberedForUndoAndARefusalStopsTheChange)
{
    RecordingCloudLedger cloud;
    const auto reversal = [&] {
        return PayWayReversal(changeOf({cashLine, cardLine}), VipServices{&cloud, noticesInUse},
                              [](db::Connection &, const QString &) {});
    };
    const QStringList start = changedTables();

    // Refused by the service: nothing stays, the service's text is the message.
    cloud.refuse = QStringLiteral("会员卡不存在!");
    PayWayReversal refused = reversal();
    EXPECT_EQ(runChange(sysset->acOkSys, refused, {{"01", "现金", 550}}), QStringLiteral("会员卡不存在!"));
    EXPECT_EQ(changedTables(), start);

    // Confirmed: the refund went to the service only, and the journal holds it until the commit.
    cloud.refuse.clear();
    cloud.sent.clear();
    PayWayReversal steps = reversal();
    MemberCloudJournal journal;
    {
        db::TransactionScope scope(sysset->acOkSys);
        steps.claimLines(sysset->acOkSys);
        NewPaymentGroup group;
        group.immediaPayId = 12;
        steps.afterNewPayment(sysset->acOkSys, group, journal);
        EXPECT_FALSE(journal.isEmpty());
    }
    ASSERT_EQ(cloud.sent.size(), 1);
    const TVipConsumeRec &rec = cloud.sent.first();
    EXPECT_EQ(rec.VipID, QStringLiteral("1001"));
    EXPECT_EQ(rec.PayMoney, -100.0);
    EXPECT_EQ(rec.PayOfFreeMoney, -150.0);
    EXPECT_EQ(rec.OldReturnImmediaPayID, Group);
    EXPECT_EQ(rec.ImmediaPayID, 12);
    EXPECT_EQ(rec.SettleID, 0);
    EXPECT_TRUE(rec.MasterID.isEmpty());
    EXPECT_TRUE(rec.RoomNo.isEmpty());
    EXPECT_EQ(rec.Location, QStringLiteral("前台收银"));
    EXPECT_EQ(rec.SysDate, QLatin1String(BusinessDate));
    EXPECT_EQ(changedTables(), start); // rolled back; the local card tables were never touched
}

TEST_F(PayWayChangeTest, TheWholeChangeThroughThePaymentDialogLandsWholeOrNotAtAll)
{
    sysset->PayWayChangeAuthMode = 0;
    exec(QStringLiteral("insert into PayWay (PW_No, PW_Name, PW_IfSysSet, PW_TiChengLv, PW_JiTiCheng) values "
                        "('03', '银行卡', 1, 1, 1), ('04', '支付宝', 1, 1, 1), ('05', '微信支付', 1, 1, 1)"));
    bool accepted = false;
    const auto change = [&] {
        TfrmModifyPayWay window;
        window.MasterID = QLatin1String(Bill);
        window.RoomNo = QStringLiteral("V01");
        window.BillOrderNo = QStringLiteral("O-1");
        window.PayGroupID = Group;
        window.LoadPayGroup();
        ModalRunnerScope runner([&](QDialog *dialog) {
            auto *payment = qobject_cast<TfrmPayMoney *>(dialog);
            if (!payment)
                return int(mrCancel);
            EXPECT_EQ(payment->PayableMoney, 700);
            // The bill had a free bill: its field is offered the whole amount again; not taken.
            payment->edtPayMoney6->setValue(0);
            payment->edtPayMoney1->setValue(200);
            payment->edtPayMoney5->setValue(500);
            payment->btnOkClick();
            // A failed save leaves the dialog open with OK enabled; the manager then cancels.
            EXPECT_TRUE(payment->btnOk->isEnabled());
            return payment->result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
        });
        window.btnChangeClick();
        accepted = window.result() == QDialog::Accepted;
    };
    const int statements = failEachStatement([&] {
        change();
        return accepted;
    });
    EXPECT_GT(statements, 15);
    RecordProperty("statements", statements);
    ASSERT_TRUE(accepted) << messages->texts().join(u'|').toStdString();

    expectChangeWrittenOnce();
    EXPECT_EQ(rowOf(QStringLiteral("select MT_PayMoney01, MT_PayMoney02, MT_PayMoney05, MT_PayMoney06, MT_PayMoney07, MT_PayedMoney "
                                   "from His_Master where MT_ID='H1'")),
              (QStringList{"200", "0", "500", "0", "0", "700"}));
    EXPECT_EQ(rowOf(QStringLiteral("select distinct F_PayWayName from His_Folio where F_ImmediaPayID=7")),
              QStringList{"现金;微信支付"});
}

TEST_F(PayWayChangeTest, TheFullChangeWithCardsFreeBillAndOnAccountLandsWholeOrNotAtAll)
{
    prepareFullChange();
    bool accepted = false;
    const int statements = failEachStatement([&] {
        accepted = runFullChange();
        return accepted;
    }, [this] { expectFullChangeWrittenOnce(); });
    EXPECT_GT(statements, 20);
    RecordProperty("statements", statements);
    ASSERT_TRUE(accepted) << messages->texts().join(u'|').toStdString();
    expectFullChangeWrittenOnce();
}

TEST_F(PayWayChangeTest, TwoStationsChangingTheGroupAtOnceGiveOneSetOfReversals)
{
    std::unique_ptr<db::Connection> other = sysset->acOkSys.openPrivate();
    ASSERT_TRUE(other->isConnected());
    const QStringList start = changedTables();
    PayWayReversal first = reversalOf({cashLine, cardLine});
    PayWayReversal second = reversalOf({cashLine, cardLine});
    MemberCloudJournal journal;
    {
        // The first station has claimed the lines; its transaction is still open when the second
        // station's change starts: the engine's write lock keeps it out until its busy time-out.
        db::TransactionScope scope(sysset->acOkSys);
        first.claimLines(sysset->acOkSys);
        const QString busy = runChange(*other, second, {{"01", "现金", 550}});
        EXPECT_TRUE(busy.contains(QStringLiteral("locked by another connection"))) << busy.toStdString();
        EXPECT_FALSE(other->inTransaction());
        sysset->acOkSys.execute(QStringLiteral("Insert Into His_Folio (MT_ID,FD_No,F_FoodName,F_Flag,F_Price,F_Quantity,"
                                               "F_ReturnedQuantity,F_FlowerFlag,F_CXMT_TiXianFlag,F_ImmediaPayID,F_BillOrderNo) "
                                               "Values ('H1','01','现金','P',550,1,0,0,0,7,'O-2')"));
        NewPaymentGroup group;
        group.immediaPayId = Group;
        group.billOrderNo = QStringLiteral("O-2");
        first.afterNewPayment(sysset->acOkSys, group, journal);
        scope.commit();
    }
    EXPECT_NE(changedTables(), start);
    const QStringList afterFirst = changedTables();

    // Tried again from the list it had open, the second station is told the lines changed.
    PayWayReversal again = reversalOf({cashLine, cardLine});
    EXPECT_EQ(runChange(*other, again, {{"01", "现金", 550}}), QStringLiteral("该付款已被其他电脑修改,请重新打开!"));
    EXPECT_EQ(changedTables(), afterFirst);
    EXPECT_EQ(rowOf(QStringLiteral("select FD_No, F_Price from His_Folio where F_Price < 0 order by FD_No")),
              (QStringList{"01", "-300", "02", "-250"}));
    EXPECT_EQ(scalar(QStringLiteral("select VCM_Balance from VIPCardMaster where VCM_ID=1001")), QStringLiteral("500"));
}

namespace {

// The full change in the cloud form: cards 1001 (A1001, 200 paid and 50 gift left after the old
// payment) and 1002 (B1002, 500 paid) live at the member-cloud peer on loopback.
class PayWayChangeCloudTest : public PayWayChangeFixture
{
protected:
    void SetUp() override
    {
        PayWayChangeFixture::SetUp();
        prepareFullChange();
        exec(QStringLiteral("insert into Sys_SysInfo (SI_VIPWithCenter, SI_CS_ID, SI_CS_Name) values (1, 8, '一号店')"));
        ForgetStoreInfo();
        takeSnapshot();
        QString error;
        ASSERT_TRUE(peer.server()->store().loadJson(R"({"CSID": 8, "cards": [
            {"VIPMasterID": "1001", "CardNo": "A1001", "GuestName": "王五", "PassWord": "", "BalanceOfPayed": 200, "BalanceOfKaZeng": 50},
            {"VIPMasterID": "1002", "CardNo": "B1002", "GuestName": "赵六", "PassWord": "", "BalanceOfPayed": 500}]})",
                                                    &error))
            << error.toStdString();
        ASSERT_TRUE(peer.start()) << peer.server()->errorString().toStdString();
        sysset->Settings.member.cloudHost = peer.server()->hostAndPort();
        sysset->Settings.member.timeoutSeconds = 1;
    }
    void TearDown() override
    {
        peer.stop();
        PayWayChangeFixture::TearDown();
    }

    void fault(const QString &text)
    {
        QString error;
        ASSERT_TRUE(peer.server()->faults().setFromText(text, &error)) << error.toStdString();
    }

    // "<paid>/<gift>" of both cards at the peer.
    QStringList balances() const
    {
        QStringList both;
        for (const char *vipId : {"1001", "1002"}) {
            const auto card = peer.server()->store().cardByVipId(QLatin1String(vipId));
            both << QStringLiteral("%1/%2").arg(card->paid).arg(card->gift);
        }
        return both;
    }

    // The card movements the peer received as "member pay gift", once it logged `count` requests.
    QStringList movements(qsizetype count = 0)
    {
        QElapsedTimer waited;
        waited.start();
        while (peer.server()->log().entries().size() < count && waited.elapsed() < 5000)
            QThread::msleep(5);
        QStringList moves;
        for (const QJsonObject &entry : peer.server()->log().entries()) {
            if (entry.value(QLatin1String("command")).toVariant().toString() != QStringLiteral("61106"))
                continue;
            const QJsonObject rec = entry.value(QLatin1String("request")).toObject();
            moves << QStringLiteral("%1 %2 %3")
                         .arg(rec.value(QLatin1String("VipID")).toString())
                         .arg(rec.value(QLatin1String("PayMoney")).toDouble())
                         .arg(rec.value(QLatin1String("PayOfFreeMoney")).toDouble());
        }
        return moves;
    }

    MemberCloudThread peer;
};

} // namespace

TEST_F(PayWayChangeCloudTest, EachFailedCloudCallOrCommitUndoesTheCallsMadeAndLeavesTheBill)
{
    const QStringList start = changedTables();
    const QStringList startBalances = {QStringLiteral("200/50"), QStringLiteral("500/0")};
    ASSERT_EQ(balances(), startBalances);
    // The re-entry deducts card D first, then the reversal refunds card C.
    const QString deduction = QStringLiteral("1002 300 0");
    const QString refund = QStringLiteral("1001 -100 -150");
    struct Case
    {
        const char *name;
        const char *fault; // nullptr: the commit fails
        QStringList movements;
    };
    const Case cases[] = {
        {"deduction refused", "61106=error,times=1", {deduction}},
        {"deduction unanswered", "61106=no-answer,times=1", {deduction}},
        {"deduction connection closed", "61106=close,times=1", {deduction}},
        {"refund refused", "61106=error,after=1,times=1", {deduction, refund, "1002 -300 0"}},
        {"refund unanswered", "61106=no-answer,after=1,times=1", {deduction, refund, "1002 -300 0"}},
        {"refund connection closed", "61106=close,after=1,times=1", {deduction, refund, "1002 -300 0"}},
        {"commit fails", nullptr, {deduction, refund, "1001 100 150", "1002 -300 0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        peer.server()->faults().clearAll();
        peer.server()->log().clear();
        messages->messages.clear();
        if (c.fault)
            fault(QLatin1String(c.fault));
        else
            sysset->acOkSys.injectCommitFailure();
        EXPECT_FALSE(runFullChange());
        EXPECT_EQ(messages->texts().size(), 1) << messages->texts().join(u'|').toStdString();
        EXPECT_EQ(changedTables(), start);
        EXPECT_EQ(movements(), c.movements);
        EXPECT_EQ(balances(), startBalances);
    }
    EXPECT_TRUE(errorLines().isEmpty());

    // Without a fault the change lands: card C refunded, card D charged at the peer.
    peer.server()->faults().clearAll();
    peer.server()->log().clear();
    ASSERT_TRUE(runFullChange()) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(movements(), (QStringList{deduction, refund}));
    EXPECT_EQ(balances(), (QStringList{"300/200", "200/0"}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from His_Folio where F_Note like '%--取消付款'")), QStringLiteral("4"));
    EXPECT_EQ(rowOf(QStringLiteral("select MT_PayMoney01, MT_PayMoney02, MT_PayMoney06, MT_PayMoney08, MT_PayedMoney "
                                   "from His_Master where MT_ID='H1'")),
              (QStringList{"200", "300", "100", "100", "700"}));
}

TEST_F(PayWayChangeCloudTest, AnUndoThePeerRefusesIsWrittenDownAndNamedInTheMessage)
{
    const QStringList start = changedTables();
    // The refund of card C is refused and so, from then on, is every movement of the peer.
    fault(QStringLiteral("61106=error,after=1:停机维护"));
    EXPECT_FALSE(runFullChange());
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().contains(QStringLiteral("会员中心撤销失败,请到会员中心人工调整:卡号B1002 金额300")))
        << messages->texts().first().toStdString();
    const QStringList lines = errorLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("B1002"))) << lines.first().toStdString();
    EXPECT_EQ(changedTables(), start);
    EXPECT_EQ(balances(), (QStringList{"200/50", "200/0"})); // the deduction stands until adjusted by hand
}

TEST_F(PayWayChangeCloudTest, AFailedUndoOfTheRefundIsWrittenDownWithItsBillAndRoom)
{
    const QStringList start = changedTables();
    // Both movements are made, the commit fails, and the peer refuses to take the refund back.
    fault(QStringLiteral("61106=error,after=2,times=1:停机维护"));
    sysset->acOkSys.injectCommitFailure();
    EXPECT_FALSE(runFullChange());
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().contains(QStringLiteral("会员中心撤销失败,请到会员中心人工调整:卡号A1001 金额-250")))
        << messages->texts().first().toStdString();
    const QStringList lines = errorLines();
    ASSERT_EQ(lines.size(), 1);
    for (const char *part : {"A1001", "refund", "bill H1 room V01"})
        EXPECT_TRUE(lines.first().contains(QString::fromUtf8(part))) << part << " in " << lines.first().toStdString();
    EXPECT_EQ(changedTables(), start);
    EXPECT_EQ(balances(), (QStringList{"300/200", "500/0"})); // the refund stands until adjusted by hand
}
