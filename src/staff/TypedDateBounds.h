#pragma once

#include "controls/QueryFilterValues.h"

#include <QString>

// The date bounds a pair of date boxes sets, as the manager sees them: a box left empty sets no
// bound, a date in full bounds the column, and a date partly typed stops the query with a message
// naming its box (controls::QueryInputError) rather than asking with a text that is no date.
namespace staff_dates {

// The date a box holds as "yyyy-MM-dd"; empty for an empty box. `endBox` reads the end box of a
// range (the one box of a date filter reads the same either way).
QString typedDate(const controls::QueryFilterValues &values, const QString &filter, bool endBox, const QString &boxCaption);

// " And (<column>>='<begin>') And (<column><='<end>')", each part only for a box that holds a date.
QString boundsCondition(const QString &column, const QString &begin, const QString &end);

} // namespace staff_dates
