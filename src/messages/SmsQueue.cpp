#include "messages/SmsQueue.h"

#include "messages/MobileMsgRow.h"

#include <QDateTime>

void QueueSms(db::Connection &connection, const QString &text, const QString &mobileNo, const QString &sendBeginTime,
              const QString &staffNo, const QString &sendEndTime)
{
    MobileMsgRow row;
    row.msg = text;
    row.mobileNo = mobileNo;
    const QDateTime now = QDateTime::currentDateTime();
    row.dateTime = now.addMSecs(-now.time().msec()); // whole seconds
    row.writesUnsentFlags = true;
    if (!sendBeginTime.isEmpty() && !sendEndTime.isEmpty()) {
        row.sendBeginTime = sendBeginTime;
        row.sendEndTime = sendEndTime;
    }
    if (!staffNo.trimmed().isEmpty())
        row.staffId = staffNo;
    InsertMobileMsg(connection, row);
}

QStringList MobileNumbersOf(const QString &list)
{
    QStringList numbers;
    for (const QString &piece : list.split(u';', Qt::SkipEmptyParts)) {
        const QString number = piece.trimmed();
        if (!number.isEmpty())
            numbers << number;
    }
    return numbers;
}
