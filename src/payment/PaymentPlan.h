#pragma once

#include "payment/CardPaymentChecks.h"
#include "membercards/VipCardInfoRec.h"

#include <QList>
#include <QString>

// One member card's part of a re-entered payment, checked and confirmed by the member.
struct CardBooking
{
    TVipCardInfoRec card;
    int amount = 0; // negative: a refund to the card
    CardPaymentChecks::Split split;
    bool becomesBillMember = false; // the bill's member fields take this card
};

// One row of the other pay ways.
struct OtherPayment
{
    QString payWayNo;
    int amount = 0;
};

// Everything the save of the payment dialog writes, gathered by its checks and dialogs before
// the first write.
struct PaymentPlan
{
    QString masterId;
    QString roomNo;     // the room the caller names
    QString billRoomNo; // R_No of the bill's header row, for the authorisation log
    int cash = 0;       // "01"
    int bankCard = 0;   // "03"
    int alipay = 0;     // "04"
    int weChat = 0;     // "05"
    int freeBill = 0;   // "06"
    QString freeClerkNo;   // the manager who authorised the free bill
    QString freeClerkName;
    QList<CardBooking> cards; // card 1 before card 2
    QList<OtherPayment> others;
};
