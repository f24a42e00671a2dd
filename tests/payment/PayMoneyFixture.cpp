#include "PayMoneyFixture.h"

#include "membercards/VIPInputPassfrm.h"
#include "membercards/VipBalances.h"
#include "membercards/VipStoreInfo.h"
#include "authorisation/frmSelectAuthorizeClerk.h"
#include "core/TextScrambler.h"
#include "db/SqlQuote.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

void PayMoneyFixture::SetUp()
{
    VipLedgerFixture::SetUp();
    ForgetStoreInfo();
    SetVipServices(VipServices{nullptr, &notices});
    sysset->OperatorNo = QStringLiteral("001");
    sysset->OperatorName = QStringLiteral("收银员");
    sysset->CashPcNo = QStringLiteral("01");
    sysset->CashierCanSelectVip = 1;
    exec(QStringLiteral("insert into PayWay (PW_No, PW_Name, PW_IfSysSet) values ('01','现金',1),('02','会员卡',1),('03','银行卡',1),"
                        "('04','支付宝',1),('05','微信',1),('06','免单',1),('07','挂账',1),('08','美团',0),('12','抖音',0)"));
    addBill(QStringLiteral("His_Master"), QStringLiteral("H1"), QStringLiteral("P"));
    exec(QStringLiteral("update His_Master set MT_MianDanFlag=0, MT_CancelCheckOutTimes=2 where MT_ID='H1'"));
    exec(QStringLiteral("insert into Clerk (C_No, C_Name, C_PassWord, C_HasRights_CompanyPay, C_HasRights_ImmediaReturnMoney, "
                        "C_DayEntertainedMoney, C_MonthEntertainedMoney) values ('M1', '经理乙', '888', 1, 1, 50, 400)"));
    exec(QStringLiteral("update VIPCardMaster set VCM_PassWordMode=0, VCM_PassWord=%1 where VCM_ID=1001")
             .arg(db::sqlQuote(ScrambleText(QStringLiteral("123")))));
    exec(QStringLiteral("insert into VIPCardMaster (VCM_ID, VCT_No, VCM_CardNo, VCM_GuestName, VCM_PassWordMode, VCM_PassWord) "
                        "values (1002, 'T1', 'B1002', '赵六', 0, '')"));
    setSecondCardRecharge(500);

    modal = std::make_unique<ModalRunnerScope>([this](QDialog *window) {
        if (auto *authorize = qobject_cast<TfrmSelectAuthorizeClerk *>(window)) {
            answers.shown << QStringLiteral("auth %1 %2 %3")
                                 .arg(authorize->OperateType)
                                 .arg(authorize->Description, authorize->edtPassWord->isReadOnly() ? QStringLiteral("read-only")
                                                                                                   : QStringLiteral("editable"));
            if (!answers.managerPassword)
                return int(mrCancel);
            authorize->edtPassWord->setText(*answers.managerPassword);
            authorize->btnOkClick();
            return authorize->result() == mrOk ? int(mrOk) : int(mrCancel);
        }
        answers.shown << window->windowTitle();
        if (auto *password = qobject_cast<TfrmVIPInputPass *>(window)) {
            if (!answers.memberPassword)
                return int(mrCancel);
            password->edtPassWord->setText(*answers.memberPassword);
            return int(mrOk);
        }
        return int(mrCancel);
    });
}

void PayMoneyFixture::TearDown()
{
    modal.reset();
    SetVipServices(VipServices{});
    ForgetStoreInfo();
    VipLedgerFixture::TearDown();
}

void PayMoneyFixture::setSecondCardRecharge(double recharge)
{
    exec(QStringLiteral("delete from VIPCardDetail where VCM_ID=1002"));
    exec(QStringLiteral("insert into VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_SysDate, VCD_CRMoney, VCD_DRMoney, VCD_IfWriteOff) "
                        "values (100, 1002, 'C', '2026-01-01', %1, 0, 0)")
             .arg(recharge));
    exec(QStringLiteral("update VIPCardMaster set VCM_Balance=%1, VCM_BalanceE='%2' where VCM_ID=1002")
             .arg(recharge)
             .arg(VipBalanceCheckValue(recharge)));
}

std::unique_ptr<TfrmPayMoney> PayMoneyFixture::openDialog(int payable, qint64 settleId, const QString &billOrderNo)
{
    auto dialog = std::make_unique<TfrmPayMoney>();
    dialog->MasterID = QStringLiteral("H1");
    dialog->RoomNo = QStringLiteral("V01");
    dialog->GroupKind = 1;
    dialog->SettleID = settleId;
    dialog->BillOrderNo = billOrderNo;
    dialog->PayableMoney = payable;
    dialog->InitPayment();
    return dialog;
}

bool PayMoneyFixture::pressOk(TfrmPayMoney &dialog)
{
    dialog.setResult(QDialog::Rejected);
    dialog.btnOkClick();
    return dialog.result() == QDialog::Accepted;
}

void PayMoneyFixture::enter(QWidget *edit)
{
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &focusIn);
}

void PayMoneyFixture::leave(QWidget *edit)
{
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &focusOut);
}

QStringList PayMoneyFixture::savedTables()
{
    QStringList rows = cardTables();
    for (const char *table : {"His_Master", "His_Folio", "Clerk", "AuthorizeLog", "BillOrderNo"})
        rows << QLatin1String(table) << rowOf(QStringLiteral("select * from ") + QLatin1String(table));
    return rows;
}

QStringList PayMoneyFixture::paymentLines()
{
    const db::ResultSet rs = connection.query(QStringLiteral("select FD_No, F_Price from His_Folio where MT_ID='H1' order by F_ID"));
    QStringList lines;
    for (int row = 0; row < rs.rowCount(); ++row)
        lines << rs.at(row, 0).toString() + u'|' + QString::number(rs.at(row, 1).toDouble());
    return lines;
}
