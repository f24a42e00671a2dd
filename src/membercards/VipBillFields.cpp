#include "membercards/VipBillFields.h"

#include "core/Money.h"
#include "db/Connection.h"
#include "db/SqlQuote.h"

#include <QDate>
#include <QVariant>

namespace {

// A card value copied as its text: an empty text clears the column.
QVariant copiedValue(const QVariant &value)
{
    if (value.isNull() || value.toString().isEmpty())
        return {};
    return value;
}

} // namespace

void VipBillFields::RefreshVipOnOpenBills(const QString &vipId)
{
    const db::ResultSet bills = m_connection.query(
        QStringLiteral(" Select MT_ID from Master Where MT_IFVIP=1 And MT_VIPID=%1 And MT_State in ('R','I','S')").arg(db::sqlQuote(vipId)));
    for (int row = 0; row < bills.rowCount(); ++row)
        BindVipToBill(bills.at(row, 0).toString());
}

void VipBillFields::BindVipToBill(const QString &masterId)
{
    const QString bill = db::sqlQuote(masterId);
    const db::ResultSet master = m_connection.query(
        QStringLiteral(" Select MT_ID,MT_IFVIP,MT_VIPID,MT_MobileNo,R_No From Master Where MT_ID=%1").arg(bill));
    if (master.rowCount() == 0 || master.at(0, 1).toInt() != 1)
        return;
    const QString vipId = master.at(0, 2).toString();
    if (vipId.isEmpty())
        return;

    const db::ResultSet sums = m_connection.query(
        QStringLiteral("Select IsNull(Sum(F_VIP_YeWuTiChengE),0) as VIPYeWuTiChengE, IsNull(Sum(F_VIP_YingYeShouRuE),0) as VIPYingYeShouRuE "
                       "From Folio Where MT_ID=%1 And F_Flag='P'")
            .arg(bill));
    // The sums keep the four decimals of the lines' figures (a single-precision copy would lose
    // cents from 131072 up).
    const double commission = sums.rowCount() ? RoundToMoneyScale(sums.at(0, 0).toDouble()) : 0.0;
    const double turnover = sums.rowCount() ? RoundToMoneyScale(sums.at(0, 1).toDouble()) : 0.0;

    const db::ResultSet card = m_connection.query(
        QStringLiteral(" Select VCM_ID,VCM_CardNo,VCM_GuestName,VCT.VCT_No,VCM_Balance, VCM_Birthday,VCT_BaoFangPriceID "
                       "From VIPCardMaster VCM,VipCardType VCT Where VCM.VCT_No=VCT.VCT_No And VCM_ID=%1")
            .arg(db::sqlQuote(vipId)));
    if (card.rowCount() == 0)
        return;
    const QVariant birthday = copiedValue(card.at(0, 5));
    m_connection.execute(
        QStringLiteral("Update Master Set MT_IFVIP=1, MT_VIPCardNo=%1, MT_VIPName=%2, MT_VIPTypeNo=%3, MT_VIPBalance=%4, "
                       "MT_VIPBirthday=%5, MT_VIPPriceID=%6, MT_VIP_YeWuTiChengE=%7, MT_VIP_YingYeShouRuE=%8 Where MT_ID=%9")
            .arg(db::sqlLiteral(copiedValue(card.at(0, 1))), db::sqlLiteral(copiedValue(card.at(0, 2))),
                 db::sqlLiteral(copiedValue(card.at(0, 3))), db::sqlLiteral(copiedValue(card.at(0, 4))),
                 db::sqlLiteral(birthday.isNull() ? QVariant() : QVariant(birthday.toString().left(10))),
                 db::sqlLiteral(copiedValue(card.at(0, 6))), db::sqlLiteral(commission),
                 db::sqlLiteral(turnover), bill));

    const QDate born = QDate::fromString(birthday.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate today = m_today();
    if (born.isValid() && born.month() == today.month() && born.day() == today.day())
        m_connection.execute(QStringLiteral("update ok_room set R_BirthDayFlag=1 where r_no=%1")
                                 .arg(db::sqlQuote(master.at(0, 4).toString())));
}
