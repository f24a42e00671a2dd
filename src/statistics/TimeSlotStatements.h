#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The statement of the time-slot analysis ("时段分析"): one row per hour slot of the night with
// reservations, openings and departures, the open rate, consumption by kind of drink, gifts,
// gross margin, rooms by kind of drink and by way of payment, and member-card top-ups.
namespace TimeSlotStatements {

// The hours h with begin <= h < end (0-24).
struct Slot
{
    int begin = 0;
    int end = 0;
    // "20-21", "00-01": the row's first column and the key the subqueries join on.
    QString label() const;
};

// The eight whole-hour slots of a night, "20-21" to "03-04".
QList<Slot> wholeHourSlots();

struct Filter
{
    QDate beginDate;
    QDate endDate;
    QList<Slot> hourSlots;
    QString regionId; // RR_ID; empty: all regions
};

// Closed bills of the range (history, left) and the current bills of the range (reserved ones
// too), each slot's row read from six one-row subqueries joined on the slot label; the open rate
// divides by every opening of the range. Top-ups are never limited by region.
QString analysis(const Filter &filter);

} // namespace TimeSlotStatements
