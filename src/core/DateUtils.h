#pragma once

#include <QDate>
#include <QDateTime>

// Date routines shared by the windows' default periods.

// The first day of the month of `date`; an invalid date stays invalid.
QDate FirstDayOfMonth(const QDate &date);

// The first day of the month of `dateTime`, at midnight, in the same time zone.
QDateTime FirstDayOfMonth(const QDateTime &dateTime);
