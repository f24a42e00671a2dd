#pragma once

#include "controls/QueryFilterValues.h"

#include <QDate>
#include <QString>

namespace statistics {

// The begin and end dates of a date-range filter over closed business days, both included. A
// box left empty names itself in a QueryInputError, so that nothing is queried.
struct ClosedDayRange
{
    QDate begin;
    QDate end;

    static ClosedDayRange of(const controls::QueryFilterValues &values, const QString &filter);
    // The quoted 'yyyy-MM-dd' texts, for "Between <begin> And <end>".
    QString sqlBetween() const;
};

} // namespace statistics
