#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace db {
class Connection;
}

// The member SMS of the card operations: the queue row and the texts built from the member
// SMS templates of VipMobileMsgSet (19 card deduction or refund, 9 points credited).

// Queues one member SMS in MobileMsgs, stamped with the database server's time; the send window
// is written only when both ends are given. `dateTime` is the operation's time, which the queue
// row does not carry. Answers
// whether the row was queued; a database error answers false and shows nothing.
bool QueueVipSms(db::Connection &connection, const QString &mobileNo, const QString &msg, const QString &dateTime,
                 const QString &sendBeginTime = {}, const QString &sendEndTime = {});

// A placeholder of a member SMS template and the text that replaces it.
using VipSmsValue = std::pair<QString, QString>;

// The template with each placeholder replaced at its first occurrence, in the order given (so a
// value holding a later placeholder's letters is replaced in its turn), cut to the 500
// characters a queued message holds.
QString FillVipSmsTemplate(const QString &templateText, const QList<VipSmsValue> &values);

// What a card deduction or refund tells the member (template 19).
struct VipConsumeSms
{
    QString mobileNo;  // of a card that asks for consumption notices; empty: no SMS
    QString dateTime;  // the operation's time
    QString roomNo;
    double amount = 0; // paid plus gift money of the operation
    double balance = 0; // the card's total after it
};

// What a points credit tells the member (template 9).
struct VipPointsSms
{
    QString mobileNo; // of the card that paid, when it asks for consumption notices
    QString dateTime;
    double points = 0;
    double pointsBalance = 0;
};

// Queue the member SMS when there is a mobile number and the occasion's template is in use and
// not empty (the caller passes the number only for a card that asks for consumption notices).
// `storeName` stands for "CS". The queueing result is not reported (a notice never fails its
// operation); a database error reading the template goes on to the caller as db::DbError.
void SendVipConsumeSms(db::Connection &connection, const QString &storeName, const VipConsumeSms &sms);
void SendVipPointsSms(db::Connection &connection, const QString &storeName, const VipPointsSms &sms);
