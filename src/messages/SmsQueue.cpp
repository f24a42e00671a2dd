#include "messages/SmsQueue.h"

#include "db/Command.h"

#include <QDateTime>

void QueueSms(db::Connection &connection, const QString &text, const QString &mobileNo, const QString &sendBeginTime,
              const QString &staffNo, const QString &sendEndTime)
{
    const bool sendWindow = !sendBeginTime.isEmpty() && !sendEndTime.isEmpty();
    const bool staff = !staffNo.trimmed().isEmpty();
    QString columns = QStringLiteral("MM_Msg,MM_MobileNo,MM_ReceiveOrSendFlag,MM_DateTime,MM_IfSended,MM_IfSuccess");
    QString values = QStringLiteral(":MM_Msg,:MM_MobileNo,:MM_ReceiveOrSendFlag,:MM_DateTime,:MM_IfSended,:MM_IfSuccess");
    if (sendWindow) {
        columns += QStringLiteral(",MM_SendBeginTime,MM_SendEndTime");
        values += QStringLiteral(",:MM_SendBeginTime,:MM_SendEndTime");
    }
    if (staff) {
        columns += QStringLiteral(",MM_DA_ID");
        values += QStringLiteral(",:MM_DA_ID");
    }
    db::Command command(&connection);
    command.setCommandText(QStringLiteral("Insert Into MobileMsgs (") + columns + QStringLiteral(") Values (") + values + u')');
    command.setParameter(QStringLiteral("MM_Msg"), text);
    command.setParameter(QStringLiteral("MM_MobileNo"), mobileNo);
    command.setParameter(QStringLiteral("MM_ReceiveOrSendFlag"), QStringLiteral("S"));
    const QDateTime now = QDateTime::currentDateTime();
    command.setParameter(QStringLiteral("MM_DateTime"), now.addMSecs(-now.time().msec())); // whole seconds
    command.setParameter(QStringLiteral("MM_IfSended"), 0);
    command.setParameter(QStringLiteral("MM_IfSuccess"), 0);
    if (sendWindow) {
        command.setParameter(QStringLiteral("MM_SendBeginTime"), sendBeginTime);
        command.setParameter(QStringLiteral("MM_SendEndTime"), sendEndTime);
    }
    if (staff)
        command.setParameter(QStringLiteral("MM_DA_ID"), staffNo);
    command.execute();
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
