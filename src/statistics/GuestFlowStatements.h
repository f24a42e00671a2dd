#pragma once

#include "bills/PayWayColumns.h"

#include <QDate>
#include <QList>
#include <QString>

// The statements of the guest-flow analysis ("进客分析"): per part of the day, the rooms opened,
// the consumption, the receipts and each non-revenue way's payments of one day compared with the
// same weekday of the week before, from the history tables.
namespace GuestFlowStatements {

// One part of the day: the check-in or entry hours h with begin <= h < end (end 24: midnight).
struct DayPart
{
    QString name; // "早场", "中场", "晚场"
    int begin = 0;
    int end = 0;
};

// Three rows, 早场, 中场 and 晚场 in that order: "N_场次_N", then this week's columns
// ("本周_开房次_Y", "本周_消费额_Y", "本周_收款额_Y", one per non-revenue way), then last week's.
// A sum over no line is NULL. `day` is this week's day, `dayBefore` the same weekday a week
// earlier; `ways` the non-revenue pay ways (PW_NotSum=1).
QString comparison(const QList<DayPart> &parts, const QDate &day, const QDate &dayBefore, const QList<PayWay> &ways);

// The non-revenue pay ways, as comparison() takes them.
QString nonRevenueWays();

} // namespace GuestFlowStatements
