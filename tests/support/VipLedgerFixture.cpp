#include "support/VipLedgerFixture.h"

#include "membercards/VipBalances.h"

void RecordingVipNotices::consumeSms(const QString &mobileNo, const QString &dateTime, const QString &roomNo, double amount,
                                     double balance)
{
    sent << QStringLiteral("sms|%1|%2|%3|%4|%5").arg(mobileNo, dateTime, roomNo).arg(amount).arg(balance);
}

void RecordingVipNotices::wxConsume(const QString &vipId, const QString &amount, const QString &balance, const QString &descript)
{
    sent << QStringLiteral("wx|%1|%2|%3|%4").arg(vipId, amount, balance, descript);
}

void RecordingVipNotices::pointsSms(const QString &mobileNo, const QString &dateTime, int points, int pointsBalance)
{
    sent << QStringLiteral("pointsSms|%1|%2|%3|%4").arg(mobileNo, dateTime).arg(points).arg(pointsBalance);
}

void RecordingVipNotices::wxPoints(const QString &vipId, const QString &, const QString &points, const QString &balance,
                                   const QString &descript)
{
    sent << QStringLiteral("wxPoints|%1|%2|%3|%4").arg(vipId, points, balance, descript);
}

void VipLedgerFixture::SetUp()
{
    BillsFixture::SetUp();
    exec(QStringLiteral("insert into OK_Room (R_No, R_BirthDayFlag) values ('V01', 0)"));
    exec(QStringLiteral("insert into VipCardType (VCT_No, VCT_Name, VCT_BaoFangPriceID) values ('T1', '金卡', 'P1')"));
    exec(QStringLiteral("insert into VIPCardMaster (VCM_ID, VCT_No, VCM_CardNo, VCM_GuestName, VCM_MobileNo, VCM_DX_XiaoFeiTongZhi) "
                        "values (1001, 'T1', 'A1001', '王五', '13800000001', 1)"));
    addBill(QStringLiteral("Master"), QStringLiteral("B1"), QStringLiteral("I"));
    exec(QStringLiteral("update Master set MT_IfVip=1, MT_VIPID=1001 where MT_ID='B1'"));
    setLedger(200, {20, 40});
}

void VipLedgerFixture::setLedger(double recharge, const std::vector<double> &gifts)
{
    // Every cent written out (QString::arg would keep six digits: 131072.01 as 131072).
    const auto money = [](double amount) { return QString::number(amount, 'f', 2); };
    exec(QStringLiteral("delete from VIPCardDetail"));
    exec(QStringLiteral("insert into VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_SysDate, VCD_CRMoney, VCD_DRMoney, VCD_IfWriteOff) "
                        "values (1, 1001, 'C', '2026-01-01', %1, 0, 0)")
             .arg(money(recharge)));
    double giftTotal = 0;
    for (size_t i = 0; i < gifts.size(); ++i) {
        exec(QStringLiteral("insert into VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_SysDate, VCD_CRMoney, VCD_DRMoney, "
                            "VCD_KaZengBeginDate, VCD_KaZengEndDate, VCD_KaZengBalance, VCD_IfWriteOff) "
                            "values (%1, 1001, 'F', '2026-01-01', %2, 0, '2026-01-01', '2027-12-31', %2, 0)")
                 .arg(int(i) + 2)
                 .arg(money(gifts[i])));
        giftTotal += gifts[i];
    }
    exec(QStringLiteral("update VIPCardMaster set VCM_Balance=%1, VCM_BalanceE='%2' where VCM_ID=1001")
             .arg(money(recharge + giftTotal))
             .arg(VipBalanceCheckValue(recharge + giftTotal)));
}

TVipConsumeRec VipLedgerFixture::consumeRec(double pay, double free, int settleId, int oldSettleId) const
{
    TVipConsumeRec rec;
    rec.VipID = QStringLiteral("1001");
    rec.MasterID = QStringLiteral("B1");
    rec.SysDate = QString::fromLatin1(BusinessDate);
    rec.DateTime = QStringLiteral("2026-12-12 21:30");
    rec.Descript = pay < 0 || free < 0 ? QStringLiteral("取消扣款") : QStringLiteral("会员消费");
    rec.ClerkName = QStringLiteral("收银员");
    rec.Location = QStringLiteral("收银");
    rec.RoomNo = QStringLiteral("V01");
    rec.PayMoney = pay;
    rec.PayOfFreeMoney = free;
    rec.SettleID = settleId;
    rec.OldReturnSettleID = oldSettleId;
    return rec;
}

bool VipLedgerFixture::deduct(TVipConsumeRec &rec, QString &errMsg)
{
    return ledger().VipDeduct(errMsg, rec);
}

bool VipLedgerFixture::deduct(double pay, double free, int settleId, int oldSettleId, QString *errMsg)
{
    TVipConsumeRec rec = consumeRec(pay, free, settleId, oldSettleId);
    QString error;
    const bool ok = deduct(rec, error);
    if (errMsg)
        *errMsg = error;
    return ok;
}

QStringList VipLedgerFixture::cardTables()
{
    QStringList rows;
    const QStringList tables = {QStringLiteral("VIPCardMaster"), QStringLiteral("VIPCardDetail"),
                                QStringLiteral("VIPCardDetail_MultDecKaZeng"), QStringLiteral("VIP_Log"),
                                QStringLiteral("VIP_JiFenDetail"), QStringLiteral("AutoSerialNo"), QStringLiteral("MobileMsgs"),
                                QStringLiteral("WX_Msg"), QStringLiteral("Master")};
    for (const QString &table : tables)
        rows << table << rowOf(QStringLiteral("select * from ") + table);
    return rows;
}

std::vector<double> VipLedgerFixture::giftRemainders()
{
    std::vector<double> remainders;
    const db::ResultSet rs = connection.query(QStringLiteral("select VCD_KaZengBalance from VIPCardDetail where VCD_Flag='F' order by VCD_ID"));
    for (int row = 0; row < rs.rowCount(); ++row)
        remainders.push_back(rs.at(row, 0).toDouble());
    return remainders;
}
