#include "payment/MemberCloudJournal.h"

#include "membercards/VipServices.h"
#include "core/ErrorFiles.h"

#include <QStringList>
#include <cmath>

namespace {

// An amount as the manager reads it: at most two decimals, no trailing zeros.
QString cloudAmountText(double amount)
{
    QString text = QString::number(std::round(amount * 100) / 100, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

bool isRefund(const TVipConsumeRec &rec)
{
    return rec.PayMoney < 0 || rec.PayOfFreeMoney < 0;
}

} // namespace

void MemberCloudJournal::remember(const TVipConsumeRec &rec)
{
    remember(rec, QString());
}

void MemberCloudJournal::remember(const TVipConsumeRec &rec, const QString &cardNo, const QString &masterId,
                                  const QString &roomNo)
{
    m_done.append({rec, cardNo, masterId.isEmpty() ? rec.MasterID : masterId, roomNo.isEmpty() ? rec.RoomNo : roomNo});
}

TVipConsumeRec MemberCloudJournal::undoOf(const TVipConsumeRec &done)
{
    TVipConsumeRec undo = done;
    undo.PayMoney = -done.PayMoney;
    undo.PayOfFreeMoney = -done.PayOfFreeMoney;
    undo.Balance = undo.BalanceOfPayed = undo.BalanceOfFree = 0;
    if (isRefund(done)) {
        // The bill still shows the old card payment: take the money again into its group.
        undo.Descript = QStringLiteral("撤销会员退款");
        undo.SettleID = done.OldReturnSettleID;
        undo.ImmediaPayID = done.OldReturnImmediaPayID;
        undo.OldReturnSettleID = 0;
        undo.OldReturnImmediaPayID = 0;
        // The card was just given this money back; it must take it again whatever its balance.
        undo.KeTouZi = true;
    } else {
        undo.Descript = QStringLiteral("撤销会员消费");
        undo.OldReturnSettleID = done.SettleID;
        undo.OldReturnImmediaPayID = done.ImmediaPayID;
    }
    undo.Note = QStringLiteral("撤销:") + done.Note;
    return undo;
}

QString MemberCloudJournal::undoAll()
{
    VipCloudLedger *cloud = m_cloud ? m_cloud : CurrentVipServices().cloud;
    QStringList failures;
    for (auto movement = m_done.crbegin(); movement != m_done.crend(); ++movement) {
        TVipConsumeRec undo = undoOf(movement->rec);
        QString errMsg;
        if (cloud && cloud->cardDeduct(errMsg, undo))
            continue;
        const TVipConsumeRec &done = movement->rec;
        const QString card = movement->cardNo.isEmpty() ? done.VipID : movement->cardNo;
        const double amount = done.PayMoney + done.PayOfFreeMoney;
        AppendDailyErrorLine(
            QStringLiteral("MemberCloudJournal Undo Error:"),
            QStringLiteral("card %1 (member %2) %3 paid %4 gift %5, settlement %6 immediate %7, bill %8 room %9: ")
                .arg(card, done.VipID, isRefund(done) ? QStringLiteral("refund") : QStringLiteral("deduction"),
                     cloudAmountText(done.PayMoney), cloudAmountText(done.PayOfFreeMoney), QString::number(done.SettleID),
                     QString::number(done.ImmediaPayID), movement->masterId, movement->roomNo)
                + (errMsg.isEmpty() ? QStringLiteral("no member cloud service") : errMsg));
        failures << QStringLiteral("会员中心撤销失败,请到会员中心人工调整:卡号%1 金额%2").arg(card, cloudAmountText(amount));
    }
    m_done.clear();
    return failures.join(u'\n');
}
