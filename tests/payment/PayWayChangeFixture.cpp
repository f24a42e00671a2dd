#include "PayWayChangeFixture.h"

#include "payment/MemberCloudJournal.h"
#include "payment/ModifyPayWayfrm.h"
#include "payment/PayMoneyfrm.h"
#include "membercards/VIPInputPassfrm.h"
#include "membercards/VipBalances.h"
#include "membercards/VipServices.h"
#include "membercards/VipStoreInfo.h"
#include "authorisation/frmSelectAuthorizeClerk.h"
#include "core/ModalRunner.h"
#include "db/SqlQuote.h"
#include "db/DbError.h"
#include "db/TransactionScope.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The tables a change may write, and the engine's table of the last keys given.
QStringList changedTableNames()
{
    return {QStringLiteral("His_Master"), QStringLiteral("His_Folio"), QStringLiteral("Clerk"), QStringLiteral("Master"),
            QStringLiteral("VIPCardMaster"), QStringLiteral("VIPCardDetail"), QStringLiteral("VIPCardDetail_MultDecKaZeng"),
            QStringLiteral("VIP_Log"), QStringLiteral("VIP_JiFenDetail"), QStringLiteral("AutoSerialNo"),
            QStringLiteral("MobileMsgs"), QStringLiteral("WX_Msg"), QStringLiteral("AuthorizeLog"),
            QStringLiteral("sqlite_sequence")};
}

} // namespace

void PayWayChangeFixture::SetUp()
{
    VipLedgerFixture::SetUp();
    sysset->OperatorNo = QStringLiteral("001");
    sysset->OperatorName = QStringLiteral("收银员");
    sysset->ShiftNo = 2;
    sysset->CashPcNo = QStringLiteral("PC1");

    exec(QStringLiteral("insert into PayWay (PW_No, PW_Name, PW_TiChengLv, PW_JiTiCheng) values "
                        "('01', '现金', 1, 1), ('02', '会员卡', 1, 1), ('06', '免单', 0, 0), ('07', '挂账', 0, 0), ('08', '微信', 1, 1)"));
    exec(QStringLiteral("insert into Clerk (C_No, C_Name, C_DayEntertainedMoney, C_MonthEntertainedMoney, "
                        "C_DayArrearAuthorizedMoney, C_MonthArrearAuthorizedMoney) values "
                        "('A01', '张经理', 100, 400, 0, 0), ('K01', '李经理', 0, 0, 50, 300)"));
    exec(QStringLiteral("insert into His_Master (MT_ID, R_No, MT_Date, MT_State, MT_CancelCheckOutTimes, MT_MianDanFlag, "
                        "MT_MianDanClerkNo, MT_OnTickFlag, MT_OnTickClerkNo, MT_PayMoney01, MT_PayMoney02, MT_PayMoney06, "
                        "MT_PayMoney07, MT_PayedMoney) values ('H1', 'V01', '%1', 'O', 2, 1, 'A01', 1, 'K01', 300, 250, 100, 50, 700)")
             .arg(QLatin1String(BillDate)));

    // The card paid 100 recharged and 150 gift money in group 7.
    setLedger(300, {200});
    TVipConsumeRec rec = consumeRec(100, 150);
    rec.MasterID = QLatin1String(Bill);
    rec.SysDate = QLatin1String(BillDate);
    rec.ImmediaPayID = Group;
    QString errMsg;
    ASSERT_TRUE(deduct(rec, errMsg)) << errMsg.toStdString();
    notices.sent.clear();

    cashLine = addPayment(QLatin1String(Bill), Group, QStringLiteral("01"), QStringLiteral("现金"), 300);
    cardLine = addPayment(QLatin1String(Bill), Group, QStringLiteral("02"), QStringLiteral("会员卡"), 250,
                          {{"F_VIPID", "1001"}, {"F_VipCardNo", "'A1001'"}, {"F_VipName", "'王五'"}, {"F_VipTypeName", "'金卡'"},
                           {"F_VIPBalance", "250"}, {"F_VipPayedOfZengSong", "150"}, {"F_VIP_YeWuTiChengE", "100"},
                           {"F_VIP_YingYeShouRuE", "90"}, {"F_Note", "'卡号:[A1001]'"}});
    freeLine = addPayment(QLatin1String(Bill), Group, QStringLiteral("06"), QStringLiteral("免单"), 100);
    onAccountLine = addPayment(QLatin1String(Bill), Group, QStringLiteral("07"), QStringLiteral("挂账"), 50);

    takeSnapshot();
}

void PayWayChangeFixture::takeSnapshot()
{
    for (const QString &table : changedTableNames()) {
        connection.executeNative(QStringLiteral("drop table if exists snap_%1").arg(table));
        connection.executeNative(QStringLiteral("create table snap_%1 as select * from %1").arg(table));
    }
}

qint64 PayWayChangeFixture::addPayment(const QString &bill, int group, const QString &way, const QString &name, double price,
                                       const Columns &extra)
{
    Columns columns = {{"MT_ID", db::sqlQuote(bill)},
                       {"FD_No", db::sqlQuote(way)},
                       {"F_FoodName", db::sqlQuote(name)},
                       {"F_Flag", "'P'"},
                       {"F_Price", QString::number(price)},
                       {"F_Quantity", "1"},
                       {"F_ReturnedQuantity", "0"},
                       {"F_FlowerFlag", "0"},
                       {"F_CXMT_TiXianFlag", "0"},
                       {"F_SaleClerkNo", "'S01'"},
                       {"F_SaleClerk", "'小王'"},
                       {"F_PrinterNo", "'P1'"},
                       {"F_Note", "''"},
                       {"F_ImmediaPayID", QString::number(group)},
                       {"F_BillOrderNo", "'O-1'"},
                       {"F_InputTime", QStringLiteral("'%1 23:10:00'").arg(QLatin1String(BillDate))}};
    for (const auto &[column, value] : extra) {
        bool replaced = false;
        for (auto &existing : columns) {
            if (existing.first == column) {
                existing.second = value;
                replaced = true;
            }
        }
        if (!replaced)
            columns.append({column, value});
    }
    QStringList names;
    QStringList values;
    for (const auto &[column, value] : columns) {
        names << column;
        values << value;
    }
    exec(QStringLiteral("insert into His_Folio (%1) values (%2)").arg(names.join(u','), values.join(u',')));
    return scalar(QStringLiteral("select max(F_ID) from His_Folio")).toLongLong();
}

PayWayChangeInput PayWayChangeFixture::changeOf(const QList<qint64> &lineIds) const
{
    PayWayChangeInput input;
    input.masterId = QLatin1String(Bill);
    input.roomNo = QStringLiteral("V01");
    input.groupKind = 0;
    input.groupId = Group;
    input.lineIds = lineIds;
    input.operatorNo = sysset->OperatorNo;
    input.operatorName = sysset->OperatorName;
    input.shiftNo = sysset->ShiftNo;
    input.cashPcNo = sysset->CashPcNo;
    input.businessDate = QLatin1String(BusinessDate);
    return input;
}

PayWayReversal PayWayChangeFixture::reversalOf(const QList<qint64> &lineIds)
{
    return PayWayReversal(changeOf(lineIds), VipServices{nullptr, noticesInUse},
                          [this](db::Connection &, const QString &masterId) {
                              EXPECT_EQ(masterId, QLatin1String(Bill));
                              ++recomputed;
                          });
}

QString PayWayChangeFixture::runChange(db::Connection &on, PayWayReversal &steps,
                                       const QList<std::tuple<QString, QString, double>> &newLines)
{
    MemberCloudJournal journal;
    try {
        db::TransactionScope scope(on);
        steps.claimLines(on);
        NewPaymentGroup group;
        group.groupKind = 0;
        group.immediaPayId = Group;
        group.billOrderNo = QStringLiteral("O-2");
        group.serverTime = QDateTime(QDate(2026, 12, 12), QTime(21, 30));
        for (const auto &[way, name, price] : newLines) {
            on.execute(QStringLiteral("Insert Into His_Folio (MT_ID,FD_No,F_FoodName,F_Flag,F_Price,F_Quantity,F_ReturnedQuantity,"
                                      "F_FlowerFlag,F_CXMT_TiXianFlag,F_ImmediaPayID,F_BillOrderNo) Values ('H1',%1,%2,'P',%3,1,0,0,0,7,'O-2')")
                           .arg(db::sqlQuote(way), db::sqlQuote(name), QString::number(price)));
        }
        steps.afterNewPayment(on, group, journal);
        scope.commit();
        return {};
    } catch (const PaymentChangeRefused &refused) {
        return refused.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

QStringList PayWayChangeFixture::changedTables()
{
    QStringList rows = cardTables();
    for (const char *table : {"His_Master", "His_Folio", "Clerk", "AuthorizeLog"})
        rows << QLatin1String(table) << rowOf(QStringLiteral("select * from ") + QLatin1String(table));
    return rows;
}

void PayWayChangeFixture::restoreChangedTables()
{
    for (const QString &table : changedTableNames()) {
        connection.executeNative(QStringLiteral("delete from %1").arg(table));
        connection.executeNative(QStringLiteral("insert into %1 select * from snap_%1").arg(table));
    }
}

int PayWayChangeFixture::failEachStatement(const std::function<bool()> &change, const std::function<void()> &writtenOnce)
{
    db::Connection &shared = sysset->acOkSys;
    for (int statement = 0;; ++statement) {
        restoreChangedTables();
        const QStringList before = changedTables();
        shared.injectGeneralFailure(1, statement);
        bool committed = false;
        try {
            committed = change();
        } catch (const db::DbError &) {
        }
        if (shared.injectedFailurePending()) {
            shared.injectGeneralFailure(0);
            return statement;
        }
        SCOPED_TRACE(testing::Message() << "after a failure at statement " << statement + 1);
        EXPECT_FALSE(shared.inTransaction());
        if (!shared.isConnected()) {
            EXPECT_TRUE(shared.open(connectionString()));
        }
        if (committed && writtenOnce)
            writtenOnce();
        else if (committed)
            expectChangeWrittenOnce();
        else
            EXPECT_EQ(changedTables(), before);
    }
}

void PayWayChangeFixture::expectChangeWrittenOnce()
{
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from His_Folio where F_Note like '%--取消付款'")), QStringLiteral("4"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from His_Folio where F_ReturnedQuantity=1")), QStringLiteral("4"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VIPCardDetail where VCD_DRMoney < 0")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select VCM_Balance from VIPCardMaster where VCM_ID=1001")), QStringLiteral("500"));
    EXPECT_EQ(rowOf(QStringLiteral("select C_DayEntertainedMoney, C_MonthEntertainedMoney from Clerk where C_No='A01' union all "
                                   "select C_DayArrearAuthorizedMoney, C_MonthArrearAuthorizedMoney from Clerk where C_No='K01'")),
              (QStringList{"0", "300", "0", "250"}));
}

void PayWayChangeFixture::prepareFullChange()
{
    ForgetStoreInfo();
    SetVipServices(VipServices{nullptr, noticesInUse});
    sysset->PayWayChangeAuthMode = 0;
    // The fixed fields of the payment dialog are 01-07; "08" is offered among the other pay ways.
    exec(QStringLiteral("update PayWay set PW_IfSysSet=1 where PW_No<'08'"));
    exec(QStringLiteral("insert into PayWay (PW_No, PW_Name, PW_IfSysSet, PW_TiChengLv, PW_JiTiCheng) values "
                        "('03', '银行卡', 1, 1, 1), ('04', '支付宝', 1, 1, 1), ('05', '微信支付', 1, 1, 1)"));
    exec(QStringLiteral("insert into Clerk (C_No, C_Name, C_PassWord, C_HasRights_CompanyPay, C_HasRights_ImmediaReturnMoney, "
                        "C_DayEntertainedMoney, C_MonthEntertainedMoney) values ('B01', '王经理', '999', 1, 1, 0, 0)"));
    exec(QStringLiteral("insert into VIPCardMaster (VCM_ID, VCT_No, VCM_CardNo, VCM_GuestName, VCM_PassWordMode, VCM_PassWord) "
                        "values (1002, 'T1', 'B1002', '赵六', 0, '')"));
    exec(QStringLiteral("insert into VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_SysDate, VCD_CRMoney, VCD_DRMoney, VCD_IfWriteOff) "
                        "values (100, 1002, 'C', '2026-01-01', 500, 0, 0)"));
    exec(QStringLiteral("update VIPCardMaster set VCM_Balance=500, VCM_BalanceE='%1' where VCM_ID=1002").arg(VipBalanceCheckValue(500)));
    takeSnapshot();
}

bool PayWayChangeFixture::runFullChange()
{
    TfrmModifyPayWay window;
    window.MasterID = QLatin1String(Bill);
    window.RoomNo = QStringLiteral("V01");
    window.BillOrderNo = QStringLiteral("O-1");
    window.PayGroupID = Group;
    window.LoadPayGroup();
    ModalRunnerScope runner([&](QDialog *dialog) {
        if (auto *approval = qobject_cast<TfrmSelectAuthorizeClerk *>(dialog)) {
            approval->edtPassWord->setText(QStringLiteral("999"));
            approval->btnOkClick();
            return approval->result() == mrOk ? int(mrOk) : int(mrCancel);
        }
        if (auto *password = qobject_cast<TfrmVIPInputPass *>(dialog)) {
            password->edtPassWord->clear(); // card 1002 has none
            return int(mrOk);
        }
        auto *payment = qobject_cast<TfrmPayMoney *>(dialog);
        if (!payment) {
            ADD_FAILURE() << "unexpected dialog " << dialog->windowTitle().toStdString();
            return int(mrCancel);
        }
        payment->edtPayMoney6->setValue(100);
        payment->edtPayMoney1->setValue(200);
        payment->cbPayWay->setCurrentIndex(int(payment->payWayNos.indexOf(QStringLiteral("08"))));
        payment->edtPayMoneyOther->setValue(100);
        payment->btnAddPayClick();
        payment->ShowVipCard1(QStringLiteral("1002"));
        payment->edtVipPayMoney1->setValue(300);
        payment->btnOkClick();
        // A failed save leaves the dialog open with OK enabled; the manager then cancels.
        EXPECT_TRUE(payment->btnOk->isEnabled());
        return payment->result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
    });
    window.btnChangeClick();
    return window.result() == QDialog::Accepted;
}

void PayWayChangeFixture::expectFullChangeWrittenOnce()
{
    // Each old line returned once, with its negated copy; the new payment beside them.
    EXPECT_EQ(rowOf(QStringLiteral("select FD_No, F_Price, F_Note from His_Folio where F_Price < 0 order by FD_No")),
              (QStringList{"01", "-300", "--取消付款", "02", "-250", "卡号:[A1001]--取消付款", "06", "-100", "--取消付款", "07", "-50",
                           "--取消付款"}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from His_Folio where F_ReturnedQuantity=1")), QStringLiteral("4"));
    EXPECT_EQ(rowOf(QStringLiteral("select FD_No, F_Price, IsNull(F_VIPID, -1) from His_Folio "
                                   "where F_Price > 0 and F_ReturnedQuantity=0 order by FD_No")),
              (QStringList{"01", "200", "-1", "02", "300", "1002", "06", "100", "-1", "08", "100", "-1"}));
    // Card C got its 100 + 150 back against its own row; card D paid 300 from its recharge.
    EXPECT_EQ(rowOf(QStringLiteral("select VCM_ID, VCM_Balance from VIPCardMaster order by VCM_ID")),
              (QStringList{"1001", "500", "1002", "200"}));
    EXPECT_EQ(rowOf(QStringLiteral("select VCM_ID, VCD_DRMoney, VCD_DRMoneyOfFree from VIPCardDetail "
                                   "where VCD_DRMoney < 0 or VCD_DRMoneyOfFree < 0")),
              (QStringList{"1001", "-100", "-150"}));
    // A gave the old free bill this month, B the new one; K approved the old on-account amount.
    EXPECT_EQ(rowOf(QStringLiteral("select C_No, C_DayEntertainedMoney, C_MonthEntertainedMoney, C_DayArrearAuthorizedMoney, "
                                   "C_MonthArrearAuthorizedMoney from Clerk order by C_No")),
              (QStringList{"A01", "0", "300", "0", "0", "B01", "100", "100", "NULL", "NULL", "K01", "0", "0", "0", "250"}));
    EXPECT_EQ(rowOf(QStringLiteral("select AL_OperateType, AL_AuthorizeClerkNo, AL_Description from AuthorizeLog")),
              (QStringList{"免单", "B01", "免单:王经理 金额:100"}));
    EXPECT_EQ(rowOf(QStringLiteral("select MT_PayMoney01, MT_PayMoney02, MT_PayMoney06, MT_PayMoney07, MT_PayMoney08, MT_PayedMoney, "
                                   "MT_MianDanClerkNo from His_Master where MT_ID='H1'")),
              (QStringList{"200", "300", "100", "0", "100", "700", "B01"}));
}
