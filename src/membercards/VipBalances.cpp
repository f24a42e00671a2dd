#include "membercards/VipBalances.h"

#include "membercards/VipGiftMoney.h"
#include "membercards/VipRowNumbers.h"
#include "core/Base64.h"
#include "core/TSysset.h"
#include "db/Command.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QDate>
#include <cmath>

namespace {

double firstNumber(const db::ResultSet &rs, int column = 0)
{
    return rs.rowCount() ? rs.at(0, column).toDouble() : 0.0;
}

// A sum read "as a whole number", as the stations read it: halves to the even neighbour.
double wholeNumber(double value)
{
    return std::nearbyint(value);
}

} // namespace

VipBalanceSums ReadVipBalances(db::Connection &connection, qint64 vipId, const QString &businessDate)
{
    const QString card = QString::number(vipId);
    const QString day = db::sqlQuote(businessDate);
    VipBalanceSums sums;
    const db::ResultSet paid = connection.query(
        QStringLiteral("Select IsNull(Sum((Case When VCD_Flag='C' Then IsNull(VCD_CRMoney,0) Else 0 End)-IsNull(VCD_DRMoney,0)),0) as Balance_Payed, "
                       "IsNull(Sum(Case When VCD_Flag='F' Then IsNull(VCD_KaZengBalance,0) Else 0 End),0) as Balance_KaZengBuGuoQi "
                       "From VipCardDetail Where VCM_ID=%1 And VCD_IfWriteOff=0 And VCD_Flag in ('C','F','D')")
            .arg(card));
    sums.paid = RoundToCent(firstNumber(paid, 0));
    sums.giftAllDates = RoundToCent(firstNumber(paid, 1));
    sums.gift = wholeNumber(firstNumber(connection.query(
        QStringLiteral("Select IsNull(Sum(VCD_KaZengBalance),0) as Balance_PayFreeed From VipCardDetail Where VCM_ID=%1 "
                       "And VCD_IfWriteOff=0 And VCD_Flag='F' And VCD_KaZengBeginDate<=%2 And VCD_KaZengEndDate>=%2")
            .arg(card, day))));
    sums.limited = wholeNumber(firstNumber(connection.query(
        QStringLiteral("Select IsNull(Sum(VKZXGD_KaZengBalance),0) as Balance_XianGou From VIP_KaZengXianGouDetail Where VCM_ID=%1 "
                       "And VKZXGD_IfWriteOff=0 And VKZXGD_Flag='F' And VKZXGD_KaZengBeginDate<=%2 And VKZXGD_KaZengEndDate>=%2")
            .arg(card, day))));
    return sums;
}

QString VipBalanceCheckValue(double balance)
{
    return Base64Encode(VipMoneyText(balance).toLatin1());
}

bool VipBalanceCheckMatches(const QString &checkValue, double balance)
{
    return Base64Decode(checkValue) == VipMoneyText(balance).toLatin1();
}

void WriteVipCardBalance(db::Connection &connection, qint64 vipId, double balance)
{
    db::Command update(&connection);
    update.setCommandText(QStringLiteral("Update VIPCardMaster  Set VCM_Balance=:VCM_Balance, VCM_BalanceE=:VCM_BalanceE Where VCM_ID=")
                          + QString::number(vipId));
    update.clearParameters();
    update.setParameter(QStringLiteral("VCM_Balance"), balance);
    update.setParameter(QStringLiteral("VCM_BalanceE"), VipBalanceCheckValue(balance));
    update.execute();
}

void AppendVipLog(db::Connection &connection, const QString &vipId, const QString &logType, const QString &descript,
                  const QString &operaterClerk, const QString &authorizeClerk, const QString &dateTime,
                  const QString &location)
{
    db::Dataset log(&connection);
    log.open(QStringLiteral("select top 0 * from VIP_Log"));
    log.append();
    AssignNextColumnValue(QStringLiteral("VIP_Log"), QStringLiteral("VL_ID"), log);
    log.fieldByName(QStringLiteral("VCM_ID")).setValue(vipId.toLongLong());
    log.fieldByName(QStringLiteral("VL_Type")).setValue(logType);
    log.fieldByName(QStringLiteral("VL_Descript")).setValue(descript.left(255));
    log.fieldByName(QStringLiteral("VL_DateTime")).setValue(dateTime);
    log.fieldByName(QStringLiteral("VL_OperaterClerk")).setValue(operaterClerk);
    if (!authorizeClerk.isEmpty())
        log.fieldByName(QStringLiteral("VL_AuthorizeClerk")).setValue(authorizeClerk);
    log.fieldByName(QStringLiteral("VL_Location")).setValue(location);
    log.post();
}

bool AddVipLog(const QString &vipId, const QString &logType, const QString &descript, const QString &operaterClerk,
               const QString &authorizeClerk, const QString &dateTime, const QString &location)
{
    try {
        AppendVipLog(Sysset->acOkSys, vipId, logType, descript, operaterClerk, authorizeClerk, dateTime, location);
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

QString VipWholeText(double amount)
{
    const double rounded = std::round(amount);
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 0);
}

QString VipBusinessDate(db::Connection &connection)
{
    const db::ResultSet rs = connection.query(QStringLiteral("Select SP_Value from Ok_SysPara Where SP_Name='系统日期'"));
    const QString date = rs.rowCount() ? rs.at(0, 0).toString() : QString();
    return date.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) : date;
}

QDateTime VipServerTime(db::Connection &connection)
{
    db::Dataset query(&connection);
    query.open(QStringLiteral("SELECT GetDate() as DataServerDate"));
    if (query.isEmpty())
        throw db::DbError(db::DbErrorKind::Database, QStringLiteral("The server gave no date"));
    return query.fieldByName(QStringLiteral("DataServerDate")).asDateTime();
}
