#include "payment/PaymentLinesWriter.h"

#include "bills/BillNumbers.h"
#include "payment/MemberCloudJournal.h"
#include "membercards/VipLedger.h"
#include "core/Money.h"
#include "core/SerialNumbers.h"
#include "core/TSysset.h"
#include "db/Command.h"
#include "db/Connection.h"
#include "db/ResultSet.h"
#include "db/SqlQuote.h"


namespace {

const QString kCashierLocation = QStringLiteral("收银");

QString freeBillAmountText(int amount)
{
    return QString::number(amount);
}

QString firstText(db::Connection &connection, const QString &sql)
{
    const db::ResultSet rows = connection.query(sql);
    return rows.rowCount() ? rows.at(0, 0).toString() : QString();
}

} // namespace

PaymentLinesWriter::PaymentLinesWriter(TSysset &sysset, const VipServices &services, NewPaymentGroup &group,
                                       MemberCloudJournal &journal)
    : m_sysset(sysset)
    , m_services(services)
    , m_group(group)
    , m_journal(journal)
    , m_businessDate(sysset.GetBusinessDate())
{
}

void PaymentLinesWriter::ensureGroup(int orderKind)
{
    qint64 &number = m_group.groupKind == 0 ? m_group.immediaPayId : m_group.settleId;
    if (number != 0)
        return;
    db::Connection &connection = m_sysset.acOkSys;
    number = NextSerialNo(connection, m_group.groupKind == 0 ? QStringLiteral("IMMEDIAPAYID") : QStringLiteral("SETTLEID"));
    const qint16 orderNo = GetBillOrderNo(connection, m_businessDate, m_sysset.CashPcNo, orderKind);
    // No order number (used up, or its write failed and was shown): the save cannot go on.
    if (orderNo == 0)
        throw PaymentChangeRefused(QStringLiteral("取账单序号失败!"));
    m_group.billOrderNo = QString::number(orderNo);
}

void PaymentLinesWriter::setGroupColumns(db::Command &line) const
{
    const bool immediate = m_group.groupKind == 0;
    line.setParameter(QStringLiteral("F_ImmediaPayID"), immediate ? QVariant(m_group.immediaPayId) : QVariant());
    line.setParameter(QStringLiteral("F_SettleID"), immediate ? QVariant() : QVariant(m_group.settleId));
    line.setParameter(QStringLiteral("F_BillOrderNo"), m_group.billOrderNo);
}

void PaymentLinesWriter::setClerkColumns(db::Command &line) const
{
    line.setParameter(QStringLiteral("F_InputClerkNo"), m_sysset.OperatorNo);
    line.setParameter(QStringLiteral("F_SettleClerkNo"), m_sysset.OperatorNo);
    line.setParameter(QStringLiteral("F_InputClerk"), m_sysset.OperatorName);
    line.setParameter(QStringLiteral("F_SettleClerk"), m_sysset.OperatorName);
    line.setParameter(QStringLiteral("F_InputLocate"), kCashierLocation);
    line.setParameter(QStringLiteral("F_BanCi"), int(m_sysset.ShiftNo));
    line.setParameter(QStringLiteral("F_PointNo"), m_sysset.CashPcNo);
}

void PaymentLinesWriter::markFreeBill(const QString &masterId, const QString &clerkNo, const QString &clerkName)
{
    m_sysset.acOkSys.execute(QStringLiteral("Update His_Master Set  MT_MianDanFlag=1,MT_MianDanClerkNo=") + db::sqlQuote(clerkNo)
                             + QStringLiteral(",MT_MianDanClerk=") + db::sqlQuote(clerkName) + QStringLiteral(" Where MT_ID=")
                             + db::sqlQuote(masterId));
}

void PaymentLinesWriter::writePayLine(const QString &masterId, const QString &payWayNo, int amount)
{
    db::Connection &connection = m_sysset.acOkSys;
    ensureGroup(m_group.groupKind == 0 ? BillOrderKind::ImmediatePay : BillOrderKind::Settlement);
    const QString payWayName =
        firstText(connection, QStringLiteral("Select PW_Name From PayWay  Where PW_No=") + db::sqlQuote(payWayNo));
    db::Command line(&connection);
    // F_ReturnedQuantity 0: the new line is live, so a later change can take it up again.
    line.setCommandText(QStringLiteral(
        "Insert Into His_Folio (MT_ID,FD_No,F_PayWayNo,F_FoodName,F_PayWayName,F_AddsName1,F_AddsName2,F_PrinterNo,F_Note,"
        "F_Flag,F_Price,F_Quantity,F_ReturnedQuantity,F_CanDiscount,F_IfPack,F_IfPackChild,F_IfPrinted,F_IfTransed,F_AutoFreeCount,"
        "F_ReceivedFlag,F_AutoFreed,F_FlowerFlag,F_DisRate,F_IfLowLimitRoomPrice,F_SettleFlag,F_InputTime,F_SettleDateTime,"
        "F_InputClerkNo,F_SettleClerkNo,F_InputClerk,F_SettleClerk,F_InputLocate,F_ImmediaPayID,F_SettleID,F_BanCi,F_PointNo,"
        "F_BillOrderNo,F_ModifyPayWaySysDate,F_CXMT_TiXianFlag) "
        "Values (:MT_ID,:FD_No,:F_PayWayNo,:F_FoodName,:F_PayWayName,'','','','','P',:F_Price,1,0,0,0,0,0,0,0,0,0,:F_FlowerFlag,1.0,1,1,"
        ":F_InputTime,:F_SettleDateTime,:F_InputClerkNo,:F_SettleClerkNo,:F_InputClerk,:F_SettleClerk,:F_InputLocate,"
        ":F_ImmediaPayID,:F_SettleID,:F_BanCi,:F_PointNo,:F_BillOrderNo,:F_ModifyPayWaySysDate,0)"));
    line.setParameter(QStringLiteral("MT_ID"), masterId);
    line.setParameter(QStringLiteral("FD_No"), payWayNo);
    line.setParameter(QStringLiteral("F_PayWayNo"), payWayNo);
    line.setParameter(QStringLiteral("F_FoodName"), payWayName);
    line.setParameter(QStringLiteral("F_PayWayName"), payWayName);
    line.setParameter(QStringLiteral("F_Price"), amount);
    line.setParameter(QStringLiteral("F_FlowerFlag"), m_group.flowerFlag);
    line.setParameter(QStringLiteral("F_InputTime"), m_group.serverTime);
    line.setParameter(QStringLiteral("F_SettleDateTime"), m_group.serverTime);
    line.setParameter(QStringLiteral("F_ModifyPayWaySysDate"), m_businessDate);
    setClerkColumns(line);
    setGroupColumns(line);
    line.execute();
}

void PaymentLinesWriter::writeFreeBill(const PaymentPlan &plan)
{
    db::Connection &connection = m_sysset.acOkSys;
    writePayLine(plan.masterId, QStringLiteral("06"), plan.freeBill);
    // A sum never set yet counts from 0 (NULL plus an amount would stay NULL).
    const QString amount = freeBillAmountText(plan.freeBill);
    connection.execute(QStringLiteral("Update Clerk Set C_DayEntertainedMoney=IsNull(C_DayEntertainedMoney,0) + ") + amount
                       + QStringLiteral(",C_MonthEntertainedMoney=IsNull(C_MonthEntertainedMoney,0)+") + amount
                       + QStringLiteral(" Where C_No=") + db::sqlQuote(plan.freeClerkNo.trimmed()));
    db::Command log(&connection);
    log.setCommandText(QStringLiteral(
        "Insert Into AuthorizeLog (AL_SysDate,AL_DateTime,AL_OperateType,AL_OperaterClerkNo, AL_OperaterClerkName,AL_AuthorizeClerkNo,"
        "AL_AuthorizeClerkName, AL_MasterID,AL_RoomNo,AL_PcName,AL_Description) Values  (:AL_SysDate,:AL_DateTime,:AL_OperateType,"
        ":AL_OperaterClerkNo, :AL_OperaterClerkName,:AL_AuthorizeClerkNo,:AL_AuthorizeClerkName, :AL_MasterID,:AL_RoomNo,:AL_PcName,"
        ":AL_Description)"));
    log.setParameter(QStringLiteral("AL_SysDate"), m_businessDate);
    log.setParameter(QStringLiteral("AL_DateTime"), m_group.serverTime);
    log.setParameter(QStringLiteral("AL_OperateType"), QStringLiteral("免单"));
    log.setParameter(QStringLiteral("AL_OperaterClerkNo"), m_sysset.OperatorNo);
    log.setParameter(QStringLiteral("AL_OperaterClerkName"), m_sysset.OperatorName);
    log.setParameter(QStringLiteral("AL_AuthorizeClerkNo"), plan.freeClerkNo);
    log.setParameter(QStringLiteral("AL_AuthorizeClerkName"), plan.freeClerkName);
    log.setParameter(QStringLiteral("AL_MasterID"), plan.masterId);
    log.setParameter(QStringLiteral("AL_RoomNo"), plan.billRoomNo);
    log.setParameter(QStringLiteral("AL_PcName"), m_sysset.serverLink.localHostName());
    log.setParameter(QStringLiteral("AL_Description"),
                     QStringLiteral("免单:") + plan.freeClerkName + QStringLiteral(" 金额:") + amount);
    log.execute();
}

void PaymentLinesWriter::bookCard(const PaymentPlan &plan, const CardBooking &booking)
{
    db::Connection &connection = m_sysset.acOkSys;
    const TVipCardInfoRec &card = booking.card;
    // Card payments count as settlement groups for the order number, whatever the group kind.
    ensureGroup(BillOrderKind::Settlement);

    TVipConsumeRec rec;
    rec.VipID = card.VIPMasterID;
    rec.MasterID = plan.masterId;
    rec.SysDate = m_businessDate;
    rec.DateTime = m_group.serverTime.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    rec.Descript = QStringLiteral("会员消费");
    rec.ClerkNo = m_sysset.OperatorNo;
    rec.ClerkName = m_sysset.OperatorName;
    rec.Note = QStringLiteral("消费(房台:") + plan.roomNo + QStringLiteral(" 单号:") + plan.masterId + u')';
    rec.Location = kCashierLocation;
    rec.BanCi = m_sysset.ShiftNo;
    rec.CashPcNo = m_sysset.CashPcNo;
    rec.PayMoney = booking.split.fromPaid;
    rec.PayOfFreeMoney = booking.split.fromGift;
    rec.KeTouZi = card.KeTouZi;
    rec.RoomNo = plan.roomNo;
    rec.SettleID = qint32(m_group.settleId);
    rec.ImmediaPayID = qint32(m_group.immediaPayId);
    if (booking.amount < 0) {
        // A refund gives back to this card's payment in the group being changed.
        rec.OldReturnSettleID = rec.SettleID;
        rec.OldReturnImmediaPayID = rec.ImmediaPayID;
    }

    bool cloud = false;
    QString errMsg;
    if (m_services.cloud && !m_services.cloud->loadStoreInfo(errMsg, cloud))
        throw PaymentChangeRefused(errMsg);
    if (!VipLedger(connection, m_services, m_sysset.OperatorName).VipDeduct(errMsg, rec))
        throw PaymentChangeRefused(errMsg);
    if (cloud)
        m_journal.remember(rec, card.CardNo);

    const double price = RoundToCent(booking.split.fromPaid + booking.split.fromGift);
    if (price != 0) {
        const QString cancelled = firstText(
            connection, QStringLiteral("Select MT_CancelCheckOutTimes From His_Master  Where MT_ID=") + db::sqlQuote(plan.masterId));
        const bool byRatio = card.YeWuTiChengMode == 0;
        db::Command line(&connection);
        line.setCommandText(QStringLiteral(
            "Insert Into His_Folio (MT_ID,FD_No,F_FoodName,F_Flag,F_Price,F_VipPayedOfZengSong,F_Quantity,F_ReturnedQuantity,F_DisRate,"
            "F_IfLowLimitRoomPrice,F_SettleFlag,F_CanDiscount,F_IfPack,F_IfPackChild,F_IfPrinted,F_IfTransed,F_AutoFreeCount,"
            "F_ReceivedFlag,F_FlowerFlag,F_AutoFreed,F_AddsName1,F_AddsName2,F_PrinterNo,F_InputTime,F_SettleDateTime,"
            "F_InputClerkNo,F_SettleClerkNo,F_InputClerk,F_SettleClerk,F_InputLocate,F_Note,F_VIPID,F_VIPBalance,"
            "F_VIPBalanceOfPayed,F_VIPBalanceOfFree,F_VipCardNo,F_VipName,F_VipTypeName,F_VIP_YeWuTiChengMode,"
            "F_VIP_YeWuTiChengBiLi,F_VIP_YingYeShouRuBiLi,F_VIP_YeWuTiChengE,F_VIP_YingYeShouRuE,F_ImmediaPayID,F_SettleID,"
            "F_BanCi,F_PointNo,F_BillOrderNo,F_CancelCheckOutTimes,F_CXMT_TiXianFlag) "
            "Values (:MT_ID,'02','会员卡','P',:F_Price,:F_VipPayedOfZengSong,1,0,1.0,1,1,0,0,0,0,0,0,0,:F_FlowerFlag,0,'','','',"
            ":F_InputTime,:F_SettleDateTime,:F_InputClerkNo,:F_SettleClerkNo,:F_InputClerk,:F_SettleClerk,:F_InputLocate,"
            ":F_Note,:F_VIPID,:F_VIPBalance,:F_VIPBalanceOfPayed,:F_VIPBalanceOfFree,:F_VipCardNo,:F_VipName,:F_VipTypeName,"
            ":F_VIP_YeWuTiChengMode,:F_VIP_YeWuTiChengBiLi,:F_VIP_YingYeShouRuBiLi,:F_VIP_YeWuTiChengE,:F_VIP_YingYeShouRuE,"
            ":F_ImmediaPayID,:F_SettleID,:F_BanCi,:F_PointNo,:F_BillOrderNo,:F_CancelCheckOutTimes,0)"));
        const auto set = [&line](const char *name, const QVariant &value) { line.setParameter(QLatin1String(name), value); };
        set("MT_ID", plan.masterId);
        set("F_Price", price);
        set("F_VipPayedOfZengSong", booking.split.fromGift);
        set("F_FlowerFlag", m_group.flowerFlag);
        set("F_InputTime", m_group.serverTime);
        set("F_SettleDateTime", m_group.serverTime);
        set("F_Note", QStringLiteral("卡号:[") + card.CardNo + u']');
        set("F_VIPID", card.VIPMasterID.toLongLong());
        set("F_VIPBalance", rec.Balance);
        set("F_VIPBalanceOfPayed", rec.BalanceOfPayed);
        set("F_VIPBalanceOfFree", rec.BalanceOfFree);
        set("F_VipCardNo", card.CardNo);
        set("F_VipName", card.GuestName);
        set("F_VipTypeName", card.TypeName);
        set("F_VIP_YeWuTiChengMode", int(card.YeWuTiChengMode));
        set("F_VIP_YeWuTiChengBiLi", card.YeWuTiChengBiLi);
        set("F_VIP_YingYeShouRuBiLi", card.YingYeShouRuBiLi);
        // Commission figures keep four decimals, as the money columns hold them.
        set("F_VIP_YeWuTiChengE", RoundToMoneyScale(byRatio ? price * card.YeWuTiChengBiLi : booking.split.fromPaid));
        set("F_VIP_YingYeShouRuE", RoundToMoneyScale(byRatio ? price * card.YingYeShouRuBiLi : booking.split.fromPaid));
        set("F_CancelCheckOutTimes", cancelled.isEmpty() ? 0 : cancelled.toInt());
        setClerkColumns(line);
        setGroupColumns(line);
        line.execute();
    }

    if (booking.becomesBillMember) {
        connection.execute(QStringLiteral("Update His_Master Set MT_IFVIP=1,MT_VIPID=") + QString::number(card.VIPMasterID.toLongLong())
                           + QStringLiteral(" ,MT_VipCardNo=") + db::sqlQuote(card.CardNo) + QStringLiteral(" ,MT_VipName=")
                           + db::sqlQuote(card.GuestName) + QStringLiteral(" Where MT_ID=") + db::sqlQuote(plan.masterId));
    }
}
