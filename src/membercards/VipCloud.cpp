#include "membercards/VipCloud.h"

#include "membercards/VipStoreInfo.h"
#include "core/ErrorFiles.h"
#include "core/MessageBox.h"
#include "core/Money.h"
#include "core/TSysset.h"
#include "platform/HttpPost.h"

#include <chrono>

namespace {

const QStringList BalanceKeys = {QStringLiteral("YE"), QStringLiteral("BJ"), QStringLiteral("ZS"), QStringLiteral("KZXG"),
                                 QStringLiteral("KZBGQ")};

// A success that lacks a key its caller reads is no success.
void requireKeys(VipCloudReply &reply, const QStringList &keys)
{
    if (reply.succeeded() && !reply.hasKeys(keys)) {
        reply.kind = VipCloudReply::Kind::Invalid;
        reply.transportError = QStringLiteral("reply without ") + keys.join(u'/');
    }
}

// A success whose amounts are not numbers a card can hold is no success either.
void requireNumbers(VipCloudReply &reply, const QStringList &keys)
{
    requireKeys(reply, keys);
    if (reply.succeeded() && !reply.hasNumbers(keys)) {
        reply.kind = VipCloudReply::Kind::Invalid;
        reply.transportError = QStringLiteral("reply with a balance that is no amount: ") + keys.join(u'/');
    }
}

void putBalances(TVipConsumeRec &rec, const VipCloudBalances &balances)
{
    rec.Balance = balances.Total;
    rec.BalanceOfPayed = balances.Paid;
    rec.BalanceOfFree = balances.Gift;
}

enum class DeductOutcome { Taken, NotTaken, Unresolved };

// What became of a deduction whose answer was lost, from the balances before and after it,
// compared in whole cents.
DeductOutcome resolveDeduction(const TVipConsumeRec &rec, const VipCloudBalances &before, const VipCloudBalances &after)
{
    const bool moved = MoneyCents(after.Paid) == MoneyCents(before.Paid) - MoneyCents(rec.PayMoney)
                       && MoneyCents(after.Gift) == MoneyCents(before.Gift) - MoneyCents(rec.PayOfFreeMoney);
    if (moved)
        return DeductOutcome::Taken; // also for two amounts of 0: nothing was to move
    if (SameMoney(after.Paid, before.Paid) && SameMoney(after.Gift, before.Gift))
        return DeductOutcome::NotTaken;
    return DeductOutcome::Unresolved;
}

QString moneyText(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

QUrl VipCloudUrl(const QString &host, int command)
{
    return QUrl(QStringLiteral("http://") + host + QStringLiteral("/?cmd=%1").arg(command));
}

VipCloudReply VipCloudExchange(int command, const QByteArray &request)
{
    const MemberServiceSettings &settings = Sysset->Settings.member;
    if (settings.cloudHost.isEmpty()) {
        VipCloudReply reply;
        reply.transportError = QStringLiteral("no CloudHost in section Member of sysconf.ini");
        return reply;
    }
    const HttpReply http = HttpPost(VipCloudUrl(settings.cloudHost, command), request,
                                    QByteArrayLiteral("application/json; charset=GBK"),
                                    std::chrono::seconds(settings.timeoutSeconds));
    return ReadVipCloudReply(http);
}

QString VipCloudFailureText(const VipCloudReply &reply)
{
    switch (reply.kind) {
    case VipCloudReply::Kind::NoReply:
        return VipCloudText::NoConnection;
    case VipCloudReply::Kind::Invalid:
        return VipCloudText::InvalidReply;
    case VipCloudReply::Kind::Refused:
        return reply.message.isEmpty() ? VipCloudText::ServiceError + reply.code : reply.message;
    case VipCloudReply::Kind::Success:
        break;
    }
    return QString();
}

VipCloudReply QueryVipBalancesAtCloud(const QString &vipId, const QString &sysDate, VipCloudBalances &balances)
{
    balances = VipCloudBalances{};
    VipCloudReply reply = VipCloudExchange(cmdQueryBalances, VipBalancesRequest(vipId, StoreInfo().StoreID, sysDate));
    requireNumbers(reply, BalanceKeys);
    if (reply.succeeded()) {
        balances.Total = RoundToCent(reply.number(QStringLiteral("YE")));
        balances.Paid = RoundToCent(reply.number(QStringLiteral("BJ")));
        balances.Gift = RoundToCent(reply.number(QStringLiteral("ZS")));
        balances.Limited = RoundToCent(reply.number(QStringLiteral("KZXG")));
        balances.GiftAllDates = RoundToCent(reply.number(QStringLiteral("KZBGQ")));
    }
    return reply;
}

bool GetVipBalancesAtCloud(const QString &vipId, VipCloudBalances &balances)
{
    const VipCloudReply reply = QueryVipBalancesAtCloud(vipId, Sysset->GetBusinessDate(), balances);
    if (!reply.succeeded())
        ShowMsg(VipCloudFailureText(reply));
    return reply.succeeded();
}

bool VipDeductAtCloud(QString &errMsg, TVipConsumeRec &rec)
{
    if (rec.SysDate.isEmpty())
        rec.SysDate = Sysset->GetBusinessDate();
    // The balances just before, to tell afterwards whether a deduction whose answer was lost
    // was taken. A service that does not answer this read is not sent money.
    VipCloudBalances before;
    const VipCloudReply beforeReply = QueryVipBalancesAtCloud(rec.VipID, rec.SysDate, before);
    if (beforeReply.kind == VipCloudReply::Kind::NoReply) {
        errMsg = VipCloudText::NoConnection;
        return false;
    }
    const bool knowBefore = beforeReply.succeeded();

    VipCloudReply reply = VipCloudExchange(cmdCardDeduct, VipDeductRequest(rec, StoreInfo().StoreID));
    if (reply.succeeded()) {
        VipCloudBalances after;
        GetVipBalancesAtCloud(rec.VipID, after);
        putBalances(rec, after);
        return true;
    }
    if (reply.kind == VipCloudReply::Kind::Refused) {
        errMsg = VipCloudText::DeductFailed + reply.message;
        return false;
    }
    if (!reply.requestSent) {
        errMsg = VipCloudText::NoConnection;
        return false;
    }

    VipCloudBalances after;
    const bool knowAfter = knowBefore && QueryVipBalancesAtCloud(rec.VipID, rec.SysDate, after).succeeded();
    const DeductOutcome outcome = knowAfter ? resolveDeduction(rec, before, after) : DeductOutcome::Unresolved;
    if (outcome == DeductOutcome::Taken) {
        putBalances(rec, after);
        return true;
    }
    if (outcome == DeductOutcome::NotTaken) {
        errMsg = VipCloudFailureText(reply);
        return false;
    }
    const double amount = RoundToCent(rec.PayMoney + rec.PayOfFreeMoney);
    errMsg = VipCloudText::DeductOutcomeUnknown + QStringLiteral("\n会员:%1 金额:%2").arg(rec.VipID, moneyText(amount));
    AppendDailyErrorLine(QStringLiteral("VipDeduct Error:"),
                         QStringLiteral("%1 VipID=%2 MasterID=%3 PayMoney=%4 PayOfFreeMoney=%5 (%6)")
                             .arg(VipCloudText::DeductOutcomeUnknown, rec.VipID, rec.MasterID, moneyText(rec.PayMoney),
                                  moneyText(rec.PayOfFreeMoney), reply.transportError));
    return false;
}

bool GetVipPasswordAtCloud(const QString &vipId, QString &password)
{
    VipCloudReply reply = VipCloudExchange(cmdQueryPassword, VipPasswordRequest(vipId, StoreInfo().StoreID));
    requireKeys(reply, {QStringLiteral("PW")});
    if (!reply.succeeded()) {
        ShowMsg(VipCloudFailureText(reply));
        return false;
    }
    password = reply.text(QStringLiteral("PW"));
    return true;
}

VipCloudReply QueryVipCardInfoAtCloud(const QString &cardNo, const QString &cardId, const QString &vipId,
                                      const QString &sysDate)
{
    const VipCloudReply reply =
        VipCloudExchange(cmdQueryCardInfo, VipCardInfoRequest(cardNo, cardId, vipId, StoreInfo().StoreID, sysDate));
    if (reply.kind == VipCloudReply::Kind::NoReply || reply.kind == VipCloudReply::Kind::Invalid)
        ShowMsg(VipCloudFailureText(reply));
    return reply;
}
