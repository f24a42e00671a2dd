#pragma once

#include "statistics/ClosedDayRange.h"

#include <QString>

namespace statistics {

// The money received per day, week or month over a range of closed days: settled bills of
// His_Master (the running day is never among them) by the room kind of their room. Rows
// `xValue` (the bucket's label) and `yValue` (the sum of MT_PayedMoney), by label.
struct SalesTrendStatement
{
    enum class RoomKind { All, Ktv, Bar };
    // Days ("yyyy-MM-dd"); SQL Server weeks as DATEDIFF(wk) counts them, Sunday to Saturday,
    // labelled with the Monday among them; months ("yyyy-MM").
    enum class Period { Day, Week, Month };

    ClosedDayRange range;
    RoomKind roomKind = RoomKind::All;
    Period period = Period::Day;

    QString sql() const;
};

} // namespace statistics
