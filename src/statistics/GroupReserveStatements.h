#pragma once

#include "statistics/ReserveSumStatements.h"

#include <QString>

namespace statistics {

// The statements of the reservation performance by staff group (分组订房业绩统计查询): eight fixed
// groups (FenLei 0 DJ部, 1 公司总监, 2 业务经理, 3 each model department, 4 each public-relations
// department, 5 公司, 6 each other staff member with bills, 7 散客) with counted rooms (not
// continued, in a room counted in sales), the amount, and for groups 3 and 4 the hostesses' table
// tickets, first and later tables apart.
namespace GroupReserveStatements {

// The bills read: the current day's in use, settling, cleaning or left (any date), or the left
// bills of a range, of every room kind or one; `planId` (history) limits groups 3 and 4 to the
// hostesses of one ticket plan (empty: every plan).
struct Scope
{
    ReserveScope bills; // its condition: alias MT and R
    QString planId;     // a GGTMP_ID, digits only
    QString condition() const;
};

QString summary(const Scope &scope);

// The bill list behind a summary row: the staff, model, public-relations and walk-in parts.
// `level` 0: the row's whole group; 1: the row's department for groups 3 and 4 (and the chosen
// plan), the whole group for the others.
QString bills(const Scope &scope, int fenLei, const QString &department, int level);
// Every table ticket of the day or the range (history: the record's date in the range too),
// whatever the plan; the window filters it by the clicked row in memory.
QString tickets(const Scope &scope);

} // namespace GroupReserveStatements

} // namespace statistics
