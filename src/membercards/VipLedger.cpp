#include "membercards/VipLedger.h"

#include "membercards/VipBalances.h"
#include "membercards/VipBillFields.h"
#include "messages/HttpCardMessageService.h"
#include "membercards/VipCloudClientLedger.h"
#include "membercards/VipNoticeSender.h"
#include "membercards/VipGiftMoney.h"
#include "membercards/VipPoints.h"
#include "membercards/VipRowNumbers.h"
#include "core/ErrorFiles.h"
#include "core/MessageBox.h"
#include "core/Money.h"
#include "core/TSysset.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "db/TransactionScope.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString kShortOfMoney = QStringLiteral("余额不足!");
const QString kCheckValueWrong = QStringLiteral("会员余额校验错误,会员充值或消费记录有可能被非法修改");
const QString kNoCard = QStringLiteral("会员卡不存在!");
const QString kRefundWithoutPayment = QStringLiteral("退款没有指明原会员卡付款记录,不能退回会员卡!");
const QString kNothingLeftToRefund = QStringLiteral("原会员卡付款已经全部退回,没有可以再退的金额!");
const QString kMixedSigns = QStringLiteral("会员卡充值金额与卡赠金额须同为扣款或同为退款,不能一扣一退!");
// Gift money without an end date is kept as valid through this day.
const QString kNoEndDate = QStringLiteral("9999-12-31");

// The card row as read under the lock.
struct LockedCard
{
    QString checkValue;
    QString mobileNo;
    bool consumeSms = false;
};

// Reads the card, holding it until the transaction ends: SQL Server takes an update lock that
// it keeps; the embedded engine's transaction already holds the database's write lock.
std::optional<LockedCard> lockCard(db::Connection &connection, qint64 vipId)
{
    const QString hint = connection.engine() == db::Engine::SqlServer ? QStringLiteral(" with(UPDLOCK, HOLDLOCK)") : QString();
    const db::ResultSet rs = connection.query(
        QStringLiteral("Select VCM_Balance,VCM_MobileNo,VCM_DX_XiaoFeiTongZhi,VCM_BalanceE From VIPCardMaster%1 Where VCM_ID=%2")
            .arg(hint, QString::number(vipId)));
    if (rs.rowCount() == 0)
        return std::nullopt;
    return LockedCard{rs.at(0, 3).toString(), rs.at(0, 1).toString().left(20), rs.at(0, 2).toBool()};
}

// The deduction row a refund gives back, and where that deduction took its gift money.
struct CancelledDeduction
{
    qint64 rowId = 0;
    VipGiftMoney::Source source;
};

// What of each deduction of the card the refunds linked to it have given back, by its VCD_ID
// (amounts negative, as the refund rows hold them).
QHash<qint64, std::pair<double, double>> givenBackByDeduction(db::Connection &connection, qint64 vipId)
{
    const db::ResultSet rows = connection.query(
        QStringLiteral("Select VCD_Cancelled_VCD_ID,Sum(IsNull(VCD_DRMoney,0)) as Paid,Sum(IsNull(VCD_DRMoneyOfFree,0)) as Free "
                       "From VIPCardDetail Where VCM_ID=%1 And VCD_Flag='D' And VCD_Cancelled_VCD_ID Is Not Null "
                       "Group By VCD_Cancelled_VCD_ID")
            .arg(QString::number(vipId)));
    QHash<qint64, std::pair<double, double>> given;
    for (int row = 0; row < rows.rowCount(); ++row)
        given.insert(rows.at(row, 0).toLongLong(), {rows.at(row, 1).toDouble(), rows.at(row, 2).toDouble()});
    return given;
}

// The deduction row a refund cancels: among the card's deductions of the refunded payment that
// earlier refunds have not given back in full, the oldest whose open amounts are the ones given
// back now, else the oldest with money still open. The payment of `OldReturnSettleID` wins over
// that of `OldReturnImmediaPayID`. Nothing when the payment has no deduction on the card;
// `allGivenBack` tells when it has some but every one was given back already.
std::optional<CancelledDeduction> cancelledDeduction(db::Connection &connection, qint64 vipId, const TVipConsumeRec &rec,
                                                     bool &allGivenBack)
{
    allGivenBack = false;
    const QString payment = rec.OldReturnSettleID > 0 ? QStringLiteral("VCD_SettleID=%1").arg(rec.OldReturnSettleID)
                                                       : QStringLiteral("VCD_ImmediaPayID=%1").arg(rec.OldReturnImmediaPayID);
    const db::ResultSet rows = connection.query(
        QStringLiteral("Select VCD_ID,VCD_DRMoney,VCD_DRMoneyOfFree,VCD_KouKaZeng_VCD_ID,VCD_KouKaZeng_MultID From VIPCardDetail "
                       "Where VCM_ID=%1 And VCD_Flag='D' And %2 And IsNull(VCD_DRMoney,0)+IsNull(VCD_DRMoneyOfFree,0)>0 Order By VCD_ID")
            .arg(QString::number(vipId), payment));
    if (rows.rowCount() == 0)
        return std::nullopt;
    const QHash<qint64, std::pair<double, double>> given = givenBackByDeduction(connection, vipId);
    struct Open
    {
        int row;
        double paid;
        double free;
    };
    std::vector<Open> open;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const std::pair<double, double> back = given.value(rows.at(row, 0).toLongLong(), {0.0, 0.0});
        const double paid = rows.at(row, 1).toDouble() + back.first;
        const double free = rows.at(row, 2).toDouble() + back.second;
        if (MoneyCents(paid + free) > 0)
            open.push_back({row, paid, free});
    }
    if (open.empty()) {
        allGivenBack = true;
        return std::nullopt;
    }
    auto chosen = std::find_if(open.begin(), open.end(), [&rec](const Open &o) {
        return SameMoney(o.paid, -rec.PayMoney) && SameMoney(o.free, -rec.PayOfFreeMoney);
    });
    if (chosen == open.end())
        chosen = open.begin();
    const QVariant single = rows.at(chosen->row, 3);
    return CancelledDeduction{rows.at(chosen->row, 0).toLongLong(),
                              VipGiftMoney::Source{single.isNull() ? QString() : single.toString(), rows.at(chosen->row, 4).toString()}};
}

// The validity of gift money a refund credits when no gift row of the cancelled deduction took
// it back: from the business date to the card's gift end date when that is still to come, else
// for as many months as the card type keeps its gifts, else without end.
std::pair<QString, QString> newGiftValidity(db::Connection &connection, qint64 vipId, const QString &sysDate)
{
    const QString dateFormat = QStringLiteral("yyyy-MM-dd");
    const QDate begin = QDate::fromString(sysDate.left(10), dateFormat);
    const db::ResultSet card = connection.query(
        QStringLiteral("Select VCM.VCM_KaZengEndDate,VCT.VCT_KaZengLimitMonths From VIPCardMaster VCM "
                       "Left Join VipCardType VCT On VCM.VCT_No=VCT.VCT_No Where VCM.VCM_ID=%1")
            .arg(QString::number(vipId)));
    QString end = kNoEndDate;
    if (card.rowCount()) {
        const QDate cardEnd = QDate::fromString(card.at(0, 0).toString().left(10), dateFormat);
        const int months = card.at(0, 1).toInt();
        if (cardEnd.isValid() && cardEnd >= begin)
            end = cardEnd.toString(dateFormat);
        else if (months > 0 && begin.isValid())
            end = begin.addMonths(months).toString(dateFormat);
    }
    return {sysDate.left(10), end};
}

void setIfNotZero(db::Dataset &row, const QString &field, int value)
{
    if (value != 0)
        row.fieldByName(field).setValue(value);
}

// Work that follows a committed deduction: a failure is written to the day's error file, the
// deduction stands.
void followUp(const QString &what, const std::function<void()> &work)
{
    try {
        work();
    } catch (const db::DbError &e) {
        AppendDailyErrorLine(what, e.message());
    }
}

// A refund that gives back more gift money than the cancelled deduction's rows took: the rest
// becomes a new gift row, valid as the last row given back (or as a new gift of the card).
void appendRemainderGift(db::Connection &connection, const TVipConsumeRec &rec, qint64 vipId, const VipGiftMoney::Refund &given)
{
    QVariant beginDate;
    QVariant endDate;
    if (!given.lastRowId.isEmpty()) {
        const db::ResultSet last = connection.query(
            QStringLiteral("Select VCD_KaZengBeginDate,VCD_KaZengEndDate From VIPCardDetail Where VCD_ID=%1").arg(given.lastRowId.toLongLong()));
        if (last.rowCount()) {
            beginDate = last.at(0, 0);
            endDate = last.at(0, 1);
        }
    } else {
        // No gift row to copy from: without dates the money would count in the balance and
        // never be spendable.
        const std::pair<QString, QString> validity = newGiftValidity(connection, vipId, rec.SysDate);
        beginDate = validity.first;
        endDate = validity.second;
    }
    const VipBalanceSums now = ReadVipBalances(connection, vipId, rec.SysDate);
    db::Dataset ledger(&connection);
    ledger.open(QStringLiteral("select top 0 * from VIPCardDetail"));
    ledger.append();
    AssignNextColumnValue(QStringLiteral("VIPCardDetail"), QStringLiteral("VCD_ID"), ledger);
    auto set = [&ledger](const char *field, const QVariant &value) { ledger.fieldByName(QLatin1String(field)).setValue(value); };
    set("VCM_ID", vipId);
    set("VCD_Flag", QStringLiteral("F"));
    set("VCD_SysDate", rec.SysDate);
    set("VCD_DateTime", rec.DateTime);
    set("VCD_FolioMasterID", rec.MasterID);
    set("VCD_Descript", QStringLiteral("退单反充"));
    set("VCD_CRMoney", given.remainder);
    set("VCD_DRMoney", 0);
    set("VCD_DRMoneyOfFree", 0);
    set("VCD_Balance", now.total() + given.remainder);
    set("VCD_IfWriteOff", 0);
    set("VCD_HuaDanFlag", 0);
    set("VCD_ClerkName", rec.ClerkName);
    set("VCD_Note", QStringLiteral("多张会员卡结算后退单,从另一张卡的卡赠反充"));
    set("VCD_BanCi", rec.BanCi);
    set("VCD_CashPcNo", rec.CashPcNo);
    setIfNotZero(ledger, QStringLiteral("VCD_SettleID"), rec.SettleID);
    setIfNotZero(ledger, QStringLiteral("VCD_ImmediaPayID"), rec.ImmediaPayID);
    setIfNotZero(ledger, QStringLiteral("VCD_ShopPayID"), rec.ShopPayID);
    set("VCD_KaZengBeginDate", beginDate);
    set("VCD_KaZengEndDate", endDate);
    set("VCD_KaZengBalance", given.remainder);
    ledger.post();
}

VipServices g_services;

} // namespace

void SetVipServices(const VipServices &services)
{
    g_services = services;
}

VipServices CurrentVipServices()
{
    static VipCloudClientLedger cloudClient;
    static HttpCardMessageService cardMessages;
    VipServices services = g_services;
    if (!services.cloud)
        services.cloud = &cloudClient;
    static VipNoticeSender sharedNotices(nullptr, cardMessages);
    if (!services.notices)
        services.notices = &sharedNotices;
    return services;
}

VipLedger::VipLedger(db::Connection &connection, const VipServices &services, const QString &operatorName)
    : m_connection(connection)
    , m_services(services)
    , m_operatorName(operatorName)
{
}

bool VipLedger::VipDeduct(QString &errMsg, TVipConsumeRec &rec)
{
    if ((rec.PayMoney > 0 && rec.PayOfFreeMoney < 0) || (rec.PayMoney < 0 && rec.PayOfFreeMoney > 0)) {
        errMsg = kMixedSigns;
        return false;
    }
    if (m_services.cloud) {
        bool cloud = false;
        if (!m_services.cloud->loadStoreInfo(errMsg, cloud))
            return false;
        if (cloud)
            return deductAtCloud(errMsg, rec);
    }
    return deductLocally(errMsg, rec);
}

bool VipLedger::deductAtCloud(QString &errMsg, TVipConsumeRec &rec)
{
    return m_services.cloud->cardDeduct(errMsg, rec);
}

bool VipLedger::deductLocally(QString &errMsg, TVipConsumeRec &rec)
{
    bool numeric = false;
    const qint64 vipId = rec.VipID.trimmed().toLongLong(&numeric);
    if (!numeric) {
        errMsg = kNoCard;
        return false;
    }
    const bool refund = rec.PayMoney < 0 || rec.PayOfFreeMoney < 0;
    if (refund && rec.OldReturnSettleID <= 0 && rec.OldReturnImmediaPayID <= 0) {
        errMsg = kRefundWithoutPayment;
        return false;
    }
    try {
        db::TransactionScope scope(m_connection);
        if (!writeMovement(scope, errMsg, rec, vipId))
            return false;
        scope.commit();
        return true;
    } catch (const db::DbError &e) {
        errMsg = e.message();
        return false;
    }
}

bool VipLedger::writeMovement(db::TransactionScope &scope, QString &errMsg, TVipConsumeRec &rec, qint64 vipId)
{
    const std::optional<LockedCard> card = lockCard(m_connection, vipId);
    if (!card) {
        errMsg = kNoCard;
        return false;
    }
    if (rec.SysDate.isEmpty())
        rec.SysDate = VipBusinessDate(m_connection);
    const double pay = RoundToCent(rec.PayMoney);
    const double free = RoundToCent(rec.PayOfFreeMoney);

    // Both parts count: a card that may not be overdrawn never goes below zero, whichever
    // balance the money comes from.
    const VipBalanceSums before = ReadVipBalances(m_connection, vipId, rec.SysDate);
    if (!rec.KeTouZi && MoneyCents(pay + free) > MoneyCents(before.total())) {
        errMsg = kShortOfMoney;
        return false;
    }
    if (!VipBalanceCheckMatches(card->checkValue, before.stored())) {
        // The balance was changed outside the ledger: refuse, keeping only the log of it. The
        // log is written once the transaction has ended, so that a caller's rollback of its
        // own transaction does not take it along.
        db::Connection *connection = &m_connection;
        const QString vipIdText = rec.VipID;
        const QString dateTime = rec.DateTime;
        scope.afterTransaction([connection, vipIdText, dateTime] {
            followUp(QStringLiteral("VipDeduct Log Error:"), [&] {
                AppendVipLog(*connection, vipIdText, QStringLiteral("余额错误"), kCheckValueWrong, QString(), QString(), dateTime,
                             QString());
            });
        });
        errMsg = kCheckValueWrong;
        return false;
    }

    VipGiftMoney gifts(m_connection, vipId);
    VipGiftMoney::Source source;
    VipGiftMoney::Refund given;
    std::optional<CancelledDeduction> cancelled;
    if (pay < 0 || free < 0) {
        bool allGivenBack = false;
        cancelled = cancelledDeduction(m_connection, vipId, rec, allGivenBack);
        if (allGivenBack) {
            errMsg = kNothingLeftToRefund;
            return false;
        }
    }
    if (free > 0) {
        const std::optional<VipGiftMoney::Source> taken = gifts.spend(free, rec.SysDate);
        if (!taken) {
            errMsg = kShortOfMoney;
            return false;
        }
        source = *taken;
    } else if (free < 0 && cancelled) {
        source = cancelled->source;
        given = gifts.giveBack(-free, source);
    }

    const bool moves = pay != 0 || free != 0;
    if (moves) {
        db::Dataset ledger(&m_connection);
        ledger.open(QStringLiteral("select top 0 * from VIPCardDetail"));
        ledger.append();
        AssignNextColumnValue(QStringLiteral("VIPCardDetail"), QStringLiteral("VCD_ID"), ledger);
        auto set = [&ledger](const char *field, const QVariant &value) { ledger.fieldByName(QLatin1String(field)).setValue(value); };
        set("VCM_ID", vipId);
        set("VCD_Flag", QStringLiteral("D"));
        set("VCD_SysDate", rec.SysDate);
        set("VCD_DateTime", rec.DateTime);
        set("VCD_FolioMasterID", rec.MasterID);
        set("VCD_Descript", rec.Descript);
        set("VCD_CRMoney", 0);
        set("VCD_DRMoney", pay);
        // What the remainder gift row below credits is not given back through this row.
        set("VCD_DRMoneyOfFree", RoundToCent(free + given.remainder));
        set("VCD_Balance", RoundToCent(before.total() - pay - free));
        if (!rec.CRPayID.isEmpty())
            set("VCD_CRPayID", rec.CRPayID);
        set("VCD_IfWriteOff", 0);
        set("VCD_HuaDanFlag", rec.HuaDanFlag);
        set("VCD_ClerkName", rec.ClerkName);
        set("VCD_Note", rec.Note);
        set("VCD_BanCi", rec.BanCi);
        set("VCD_CashPcNo", rec.CashPcNo);
        setIfNotZero(ledger, QStringLiteral("VCD_SettleID"), rec.SettleID);
        setIfNotZero(ledger, QStringLiteral("VCD_ImmediaPayID"), rec.ImmediaPayID);
        setIfNotZero(ledger, QStringLiteral("VCD_ShopPayID"), rec.ShopPayID);
        if (!source.singleId.isEmpty())
            set("VCD_KouKaZeng_VCD_ID", source.singleId.toLongLong());
        if (!source.multId.isEmpty())
            set("VCD_KouKaZeng_MultID", source.multId);
        set("VCD_RoomNo", rec.RoomNo);
        if (cancelled)
            set("VCD_Cancelled_VCD_ID", cancelled->rowId);
        ledger.post();

        if (given.remainder > 0)
            appendRemainderGift(m_connection, rec, vipId, given);

        AppendVipLog(m_connection, rec.VipID, QStringLiteral("加减消费"),
                     QStringLiteral("扣充值金额:%1,扣卡赠:%2,合计减扣:%3").arg(VipWholeText(pay), VipWholeText(free), VipWholeText(pay + free)),
                     rec.ClerkName, QString(), rec.DateTime, rec.Location);
    }
    const VipBalanceSums after = moves ? ReadVipBalances(m_connection, vipId, rec.SysDate) : before;
    rec.Balance = RoundToCent(after.total());
    rec.BalanceOfPayed = RoundToCent(after.paid);
    rec.BalanceOfFree = RoundToCent(after.gift);
    if (moves)
        WriteVipCardBalance(m_connection, vipId, after.stored());
    queueFollowUps(scope, rec, moves && card->consumeSms && !card->mobileNo.isEmpty(), card->mobileNo);
    return true;
}

void VipLedger::queueFollowUps(db::TransactionScope &scope, const TVipConsumeRec &rec, bool sendSms, const QString &mobileNo)
{
    db::Connection *connection = &m_connection;
    const VipServices services = m_services;
    const QString operatorName = m_operatorName;
    const double amount = RoundToCent(rec.PayMoney + rec.PayOfFreeMoney);
    if (VipNotices *notices = services.notices) {
        if (sendSms) {
            scope.afterCommit([notices, rec, mobileNo, amount] {
                followUp(QStringLiteral("VipDeduct SMS Error:"),
                         [&] { notices->consumeSms(mobileNo, rec.DateTime, rec.RoomNo, amount, rec.Balance); });
            });
        }
        scope.afterCommit([notices, rec, amount] {
            followUp(QStringLiteral("VipDeduct WeChat Error:"), [&] {
                notices->wxConsume(rec.VipID, QString::asprintf("%0.0f", amount), QString::asprintf("%0.0f", rec.Balance),
                                   rec.Descript);
            });
        });
    }
    scope.afterCommit([connection, services, operatorName, rec] {
        followUp(QStringLiteral("RefreshVipOnOpenBills Error:"), [&] { VipBillFields(*connection).RefreshVipOnOpenBills(rec.VipID); });
        followUp(QStringLiteral("VipDeduct Bill Card Error:"), [&] {
            connection->execute(QStringLiteral("update master set MT_VIPCardNo=(select vcm_cardno from vipcardmaster where vcm_id=%1) "
                                               "where mt_id=%2 and MT_VIPCardNo is null")
                                    .arg(QString::number(rec.VipID.trimmed().toLongLong()), db::sqlQuote(rec.MasterID)));
        });
        followUp(QStringLiteral("AccruePointsForBill Error:"), [&] {
            // The paid amount in whole money, halves to the even neighbour.
            VipPoints(*connection, services, operatorName)
                .AccruePointsForBill(rec.MasterID, rec.VipID, int(std::nearbyint(rec.PayMoney)));
        });
    });
}

double VipLedger::GetVipBalances(const QString &vipId, double &paid, double &gift, double &limited, double &giftAllDates)
{
    paid = gift = limited = giftAllDates = 0;
    std::optional<VipBalanceSums> sums;
    try {
        bool cloud = false;
        QString errMsg;
        if (m_services.cloud && !m_services.cloud->loadStoreInfo(errMsg, cloud)) {
            ShowMsg(errMsg);
            return 0;
        }
        if (cloud) {
            sums = m_services.cloud->queryBalances(vipId);
        } else {
            bool numeric = false;
            const qint64 card = vipId.trimmed().toLongLong(&numeric);
            if (numeric)
                sums = ReadVipBalances(m_connection, card, VipBusinessDate(m_connection));
        }
    } catch (const db::DbError &) {
        return 0;
    }
    if (!sums)
        return 0;
    paid = RoundToCent(sums->paid);
    gift = RoundToCent(sums->gift);
    limited = RoundToCent(sums->limited);
    giftAllDates = RoundToCent(sums->giftAllDates);
    return RoundToCent(sums->total());
}

bool VipDeduct(QString &errMsg, TVipConsumeRec &rec)
{
    return VipLedger(Sysset->acOkSys, CurrentVipServices(), Sysset->OperatorName).VipDeduct(errMsg, rec);
}

double GetVipBalances(const QString &vipId, double &paid, double &gift, double &limited, double &giftAllDates)
{
    return VipLedger(Sysset->acOkSys, CurrentVipServices(), Sysset->OperatorName).GetVipBalances(vipId, paid, gift, limited, giftAllDates);
}
