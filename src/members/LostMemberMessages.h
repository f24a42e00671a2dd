#pragma once

#include "messages/MobileMsgRow.h"

#include <QDate>
#include <QString>

namespace controls {
class QueryWindow;
}

namespace members {

// What the compose dialog gave back for the lost members' messages.
struct LostMemberMessage
{
    QString text;            // as typed, no placeholders
    bool atTime = false;     // "指定时间发送": send day and hours; else at once, both left empty
    QDate sendDate;
    int beginHour = 17;
    int endHour = 18;
};

// The queue row of the message to one member: MM_DateTime the server's time, the send day and
// hours only when the message waits, the card and the operator.
MobileMsgRow lostMemberMessageRow(const LostMemberMessage &message, const QString &mobileNo, const QString &card);

// "&S.发送短信": refuses a member without a mobile number, else asks the compose dialog, queues
// the row and says so.
void sendToCurrentMember(controls::QueryWindow &window);
// "&P.批量发送短信": asks the compose dialog once, then queues a row for every member of the
// list that has a mobile number (each row committed by itself; a failure stops the batch with
// the error, the rows before it stay queued), then the count of rows queued and of members left
// out. Answers the rows queued.
int sendToWholeList(controls::QueryWindow &window);

} // namespace members
