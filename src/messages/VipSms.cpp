#include "messages/VipSms.h"

#include "messages/MobileMsgRow.h"
#include "core/TextUtils.h"
#include "db/Command.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/DisplayFormat.h"

namespace {

constexpr int kMaxSmsLength = 500;
constexpr int kConsumeTemplate = 19;
constexpr int kPointsTemplate = 9;

QString wholeNumber(double value)
{
    return db::DisplayFormat::formatFloat(value, QStringLiteral("0"));
}

// The text of a template in use; empty when it is missing, not in use or empty.
QString templateInUse(db::Connection &connection, int templateNo)
{
    const db::ResultSet row = connection.query(
        QStringLiteral("Select MMS_UsedFlag,MMS_Msgs From VipMobileMsgSet Where MMS_No=") + QString::number(templateNo));
    if (row.rowCount() == 0 || row.at(0, 0).toInt() != 1)
        return {};
    return row.at(0, 1).toString();
}

void queueFromTemplate(db::Connection &connection, const QString &mobileNo, int templateNo, const QString &dateTime,
                       const QList<VipSmsValue> &values)
{
    if (mobileNo.trimmed().isEmpty())
        return;
    const QString text = templateInUse(connection, templateNo);
    if (text.isEmpty())
        return;
    QueueVipSms(connection, mobileNo.trimmed(), FillVipSmsTemplate(text, values), dateTime);
}

} // namespace

bool QueueVipSms(db::Connection &connection, const QString &mobileNo, const QString &msg, const QString & /*dateTime*/,
                 const QString &sendBeginTime, const QString &sendEndTime)
{
    // Stamped with the database server's time (GetDate()), like the other stations' member
    // messages, not with this workstation's clock.
    MobileMsgRow row;
    row.msg = msg;
    row.mobileNo = mobileNo;
    row.stamp = MobileMsgRow::Stamp::ServerNow;
    row.writesUnsentFlags = true;
    if (!sendBeginTime.isEmpty() && !sendEndTime.isEmpty()) {
        row.sendBeginTime = sendBeginTime;
        row.sendEndTime = sendEndTime;
    }
    try {
        InsertMobileMsg(connection, row);
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

QString FillVipSmsTemplate(const QString &templateText, const QList<VipSmsValue> &values)
{
    QString text = templateText;
    for (const auto &[placeholder, value] : values)
        text = ReplaceFirst(text, placeholder, value);
    return text.left(kMaxSmsLength);
}

void SendVipConsumeSms(db::Connection &connection, const QString &storeName, const VipConsumeSms &sms)
{
    queueFromTemplate(connection, sms.mobileNo, kConsumeTemplate, sms.dateTime,
                      {{QStringLiteral("CS"), storeName},
                       {QStringLiteral("SJ"), sms.dateTime},
                       {QStringLiteral("RM"), sms.roomNo},
                       {QStringLiteral("JE"), wholeNumber(sms.amount)},
                       {QStringLiteral("YE"), wholeNumber(sms.balance)}});
}

void SendVipPointsSms(db::Connection &connection, const QString &storeName, const VipPointsSms &sms)
{
    queueFromTemplate(connection, sms.mobileNo, kPointsTemplate, sms.dateTime,
                      {{QStringLiteral("CS"), storeName},
                       {QStringLiteral("SJ"), sms.dateTime},
                       {QStringLiteral("JF"), QStringLiteral("增加") + wholeNumber(sms.points)},
                       {QStringLiteral("JY"), wholeNumber(sms.pointsBalance)}});
}
