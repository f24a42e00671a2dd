#include "payment/PayWayReversal.h"

#include "bills/BillCodes.h"
#include "bills/BillMoney.h"
#include "payment/MemberCloudJournal.h"
#include "payment/PayWayGroupNames.h"
#include "membercards/VipConsumeRec.h"
#include "membercards/VipLedger.h"
#include "core/Money.h"
#include "core/TSysset.h"
#include "db/Command.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace {

const QString kChangedElsewhere = QStringLiteral("该付款已被其他电脑修改,请重新打开!");
const QString kMixedFlower = QStringLiteral("花单付款与其他付款不能一起修改,请分开修改!");

QVariantMap currentRow(const db::Dataset &dataset)
{
    QVariantMap row;
    for (int column = 0; column < dataset.fieldCount(); ++column)
        row.insert(dataset.field(column).fieldName(), dataset.field(column).value());
    return row;
}

QString text(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toString();
}

double money(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toDouble();
}

// An amount as a whole number, halves away from zero, never "-0".
QString wholeNumber(double value)
{
    const double rounded = std::round(value);
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 0);
}

QDateTime serverNow(db::Connection &connection)
{
    const db::ResultSet rs = connection.query(QStringLiteral("SELECT GetDate() as DataServerDate"));
    return rs.at(0, 0).toDateTime();
}

} // namespace

PayWayReversal::PayWayReversal(PayWayChangeInput input, VipServices services, BillRecompute recompute)
    : m_input(std::move(input))
    , m_services(services)
    , m_recompute(std::move(recompute))
{
}

const QString &PayWayReversal::changedElsewhereMessage()
{
    return kChangedElsewhere;
}

const QString &PayWayReversal::mixedFlowerMessage()
{
    return kMixedFlower;
}

void PayWayReversal::claimLines(db::Connection &connection)
{
    m_claimed.clear();
    m_flowerFlag = 0;
    // Read before the new payment overwrites the bill's free-bill and on-account managers.
    readBill(connection);
    db::Command claim(&connection);
    for (const qint64 lineId : std::as_const(m_input.lineIds)) {
        const QString id = QString::number(lineId);
        claim.setCommandText(QStringLiteral("Update His_Folio Set F_ReturnedQuantity=1 Where F_ID=") + id
                             + QStringLiteral(" And F_ReturnedQuantity=0"));
        if (claim.execute() == 0) {
            // Deleted meanwhile: nothing left to reverse. Still there: another station (or an
            // earlier change) has reversed it already.
            if (connection.query(QStringLiteral("Select F_ID From His_Folio Where F_ID=") + id).rowCount() > 0) {
                m_refused = true;
                throw PaymentChangeRefused(kChangedElsewhere);
            }
            continue;
        }
        db::Dataset line(&connection);
        line.open(QStringLiteral("Select * from His_Folio Where F_ID=") + id);
        line.first();
        m_claimed.append(currentRow(line));
    }
    for (qsizetype i = 0; i < m_claimed.size(); ++i) {
        const int flag = m_claimed.at(i).value(QStringLiteral("F_FlowerFlag")).toInt();
        if (i > 0 && flag != m_flowerFlag)
            throw PaymentChangeRefused(kMixedFlower);
        m_flowerFlag = flag;
    }
}

void PayWayReversal::readBill(db::Connection &connection)
{
    m_bill = BillBefore();
    db::Dataset bill(&connection);
    bill.open(QStringLiteral("Select MT_Date,MT_CancelCheckOutTimes,MT_MianDanClerkNo,MT_OnTickFlag,MT_OnTickClerkNo "
                             "From His_Master  Where MT_ID=")
              + db::sqlQuote(m_input.masterId));
    if (bill.isEmpty())
        return;
    bill.first();
    const db::Field date = bill.fieldByName(QStringLiteral("MT_Date"));
    m_bill.billDate = date.isNull() ? QString() : date.asDate().toString(QStringLiteral("yyyy-MM-dd"));
    m_bill.cancelCheckOutTimes = bill.fieldByName(QStringLiteral("MT_CancelCheckOutTimes")).asInteger();
    m_bill.freeBillClerkNo = bill.fieldByName(QStringLiteral("MT_MianDanClerkNo")).asString().trimmed();
    m_bill.onTick = bill.fieldByName(QStringLiteral("MT_OnTickFlag")).asInteger() != 0;
    m_bill.onTickClerkNo = bill.fieldByName(QStringLiteral("MT_OnTickClerkNo")).asString().trimmed();
}

void PayWayReversal::afterNewPayment(db::Connection &connection, const NewPaymentGroup &group, MemberCloudJournal &journal)
{
    const QDateTime now = group.serverTime.isValid() ? group.serverTime : serverNow(connection);
    for (const QVariantMap &old : std::as_const(m_claimed)) {
        if (!text(old, "F_VIPID").trimmed().isEmpty())
            refundCard(connection, old, group, now, journal);
        reduceManagerSums(connection, old);
        insertReversalLine(connection, old, group, now);
    }

    UpdateGroupPayWay(connection, m_input.masterId, m_input.groupKind, m_input.groupId);
    const qint64 newGroupId = group.groupKind == 0 ? group.immediaPayId : group.settleId;
    if (newGroupId != 0 && (group.groupKind != m_input.groupKind || newGroupId != m_input.groupId))
        UpdateGroupPayWay(connection, m_input.masterId, group.groupKind, newGroupId);

    BillMoney(*Sysset).RecalcHisMasterPayments(m_input.masterId);
    if (m_recompute)
        m_recompute(connection, m_input.masterId);
}

void PayWayReversal::insertReversalLine(db::Connection &connection, const QVariantMap &old, const NewPaymentGroup &group,
                                        const QDateTime &now)
{
    const bool card = !text(old, "F_VIPID").trimmed().isEmpty();
    const QString groupColumn = m_input.groupKind == 0 ? QStringLiteral("F_ImmediaPayID") : QStringLiteral("F_SettleID");
    QString columns = QStringLiteral(
        "MT_ID,FD_No,F_FoodName,F_Quantity,F_SaleClerkNo,F_SaleClerk,F_PrinterNo,F_FlowerFlag,F_Flag,F_Price,F_AddsName1,"
        "F_AddsName2,F_CanDiscount,F_IfPack,F_IfPackChild,F_IfPrinted,F_IfTransed,F_AutoFreed,F_AutoFreeCount,F_DisRate,"
        "F_IfLowLimitRoomPrice,F_ReceivedFlag,F_SettleFlag,F_InputTime,F_InputClerkNo,F_SettleClerkNo,F_InputClerk,"
        "F_SettleClerk,F_InputLocate,F_Note,F_BillOrderNo,F_BanCi,F_PointNo,F_CancelCheckOutTimes,F_CXMT_TiXianFlag,")
        + groupColumn;
    if (card)
        columns += QStringLiteral(",F_VIPID,F_VipCardNo,F_VipName,F_VipTypeName,F_VIPBalance,F_VIP_YeWuTiChengE,"
                                  "F_VIP_YingYeShouRuE,F_VipPayedOfZengSong");
    QString values;
    for (const QString &column : columns.split(u',')) {
        if (!values.isEmpty())
            values += u',';
        values += u':' + column;
    }
    db::Command insert(&connection);
    insert.setCommandText(QStringLiteral("Insert Into His_Folio (") + columns + QStringLiteral(") Values (") + values + u')');
    const auto set = [&insert](const char *name, const QVariant &value) { insert.setParameter(QLatin1String(name), value); };
    const auto copy = [&](const char *name) { set(name, old.value(QLatin1String(name))); };
    set("MT_ID", m_input.masterId);
    for (const char *name : {"FD_No", "F_FoodName", "F_Quantity", "F_SaleClerkNo", "F_SaleClerk", "F_PrinterNo", "F_FlowerFlag"})
        copy(name);
    set("F_Flag", text(old, "F_Flag").trimmed());
    set("F_Price", -money(old, "F_Price"));
    set("F_AddsName1", QString());
    set("F_AddsName2", QString());
    for (const char *name : {"F_CanDiscount", "F_IfPack", "F_IfPackChild", "F_IfPrinted", "F_IfTransed", "F_AutoFreed", "F_AutoFreeCount"})
        set(name, 0);
    set("F_DisRate", 1.0);
    for (const char *name : {"F_IfLowLimitRoomPrice", "F_ReceivedFlag", "F_SettleFlag"})
        set(name, 1);
    set("F_InputTime", now);
    set("F_InputClerkNo", m_input.operatorNo);
    set("F_SettleClerkNo", m_input.operatorNo);
    set("F_InputClerk", m_input.operatorName);
    set("F_SettleClerk", m_input.operatorName);
    set("F_InputLocate", QStringLiteral("收银"));
    set("F_Note", text(old, "F_Note") + BillMoneyRule::ReversalNote.toString());
    set("F_BillOrderNo", group.billOrderNo);
    set("F_BanCi", m_input.shiftNo);
    set("F_PointNo", m_input.cashPcNo);
    set("F_CancelCheckOutTimes", m_bill.cancelCheckOutTimes);
    // The bill's payment sums leave out lines with this flag: the reversal is in them exactly
    // when the line it cancels is.
    set("F_CXMT_TiXianFlag", old.value(QStringLiteral("F_CXMT_TiXianFlag")).toInt());
    insert.setParameter(groupColumn, m_input.groupKind == 0 ? group.immediaPayId : group.settleId);
    if (card) {
        for (const char *name : {"F_VIPID", "F_VipCardNo", "F_VipName", "F_VipTypeName"})
            copy(name);
        set("F_VIPBalance", money(old, "F_VIPBalance") + money(old, "F_Price"));
        for (const char *name : {"F_VIP_YeWuTiChengE", "F_VIP_YingYeShouRuE", "F_VipPayedOfZengSong"})
            set(name, -money(old, name));
    }
    insert.execute();
}

void PayWayReversal::refundCard(db::Connection &connection, const QVariantMap &old, const NewPaymentGroup &group,
                                const QDateTime &now, MemberCloudJournal &journal)
{
    const double price = money(old, "F_Price");
    const double fromGift = money(old, "F_VipPayedOfZengSong");
    TVipConsumeRec rec;
    rec.VipID = text(old, "F_VIPID").trimmed();
    rec.SysDate = m_input.businessDate;
    rec.DateTime = now.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    rec.Descript = QStringLiteral("取消扣款");
    rec.ClerkName = m_input.operatorName;
    rec.Location = QStringLiteral("前台收银");
    rec.PayMoney = RoundToCent(-(price - fromGift));
    rec.PayOfFreeMoney = RoundToCent(-fromGift);
    rec.Note = QStringLiteral("取消付款--充值扣:(") + wholeNumber(rec.PayMoney) + QStringLiteral(")卡赠扣:(")
               + wholeNumber(rec.PayOfFreeMoney) + QStringLiteral(")--房台:") + m_input.roomNo + QStringLiteral(" 单号:")
               + m_input.masterId;
    // The refund gives back the deduction of the changed line's own group.
    if (m_input.groupKind == 0)
        rec.OldReturnImmediaPayID = int32_t(m_input.groupId);
    else
        rec.OldReturnSettleID = int32_t(m_input.groupId);
    rec.ImmediaPayID = int32_t(group.immediaPayId);
    rec.SettleID = int32_t(group.settleId);

    // A refund the member cloud confirms cannot be rolled back with the transaction: the journal
    // undoes it when the change fails later.
    QString errMsg;
    bool atCloud = false;
    if (m_services.cloud && !m_services.cloud->loadStoreInfo(errMsg, atCloud))
        throw PaymentChangeRefused(errMsg);
    VipLedger ledger(connection, m_services, m_input.operatorName);
    if (!ledger.VipDeduct(errMsg, rec))
        throw PaymentChangeRefused(errMsg);
    if (atCloud)
        journal.remember(rec, text(old, "F_VipCardNo").trimmed(), m_input.masterId, m_input.roomNo);
}

bool PayWayReversal::sameMonthAsBusinessDate() const
{
    const QDate billDate = QDate::fromString(m_bill.billDate, QStringLiteral("yyyy-MM-dd"));
    const QDate businessDate = QDate::fromString(m_input.businessDate, QStringLiteral("yyyy-MM-dd"));
    // The manager's sums are of the running month: a bill of the same month of another year is
    // not in them.
    return billDate.isValid() && businessDate.isValid() && billDate.year() == businessDate.year()
           && billDate.month() == businessDate.month();
}

void PayWayReversal::reduceManagerSums(db::Connection &connection, const QVariantMap &old)
{
    const QString payNo = text(old, "FD_No").trimmed();
    QString statement;
    QString clerkNo;
    if (payNo == PayWayNo::FreeBill) {
        statement = QStringLiteral("Update Clerk  Set C_DayEntertainedMoney=C_DayEntertainedMoney-%1,"
                                   "C_MonthEntertainedMoney=C_MonthEntertainedMoney-%1 Where C_No=%2");
        clerkNo = m_bill.freeBillClerkNo;
    } else if (payNo == PayWayNo::OnAccount && m_bill.onTick) {
        statement = QStringLiteral("Update Clerk  Set C_DayArrearAuthorizedMoney=C_DayArrearAuthorizedMoney-%1,"
                                   "C_MonthArrearAuthorizedMoney=C_MonthArrearAuthorizedMoney-%1 Where C_No=%2");
        clerkNo = m_bill.onTickClerkNo;
    }
    if (statement.isEmpty() || clerkNo.isEmpty() || !sameMonthAsBusinessDate())
        return;
    db::Command command(&connection);
    command.setCommandText(statement.arg(wholeNumber(money(old, "F_Price")), db::sqlQuote(clerkNo)));
    command.execute();
}
