#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// Queues one text message in MobileMsgs for the sending station: outgoing ("S"), not sent yet,
// stamped with the workstation's time. The send window (hour texts) is written only when both
// ends are given, the staff number only when it is not blank. Raises db::DbError.
void QueueSms(db::Connection &connection, const QString &text, const QString &mobileNo, const QString &sendBeginTime,
              const QString &staffNo, const QString &sendEndTime);

// The numbers of a ";"-separated list such as the drink-gift monitors' parameter: empty pieces
// (";;", a trailing ";", an empty list) give none.
QStringList MobileNumbersOf(const QString &list);
