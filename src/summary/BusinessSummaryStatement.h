#pragma once

#include "summary/BusinessSummaryColumns.h"
#include "summary/BusinessSummaryFilter.h"

#include <QString>

// The alias of a data-driven column as it appears in the statement: controls::bandedAlias of
// the trimmed caption with a footer sum, an empty caption reading "(空)".
QString SummaryColumnAlias(const QString &band, const QString &caption);

// The business summary's SELECT: one row per bill of the filter's tables and conditions, the
// bill's facts and its money broken down into the probed columns, in the order the grid shows
// them; the bill's header amounts are read once whatever its number of lines; its lines,
// cash-outs and recharges are summed per bill before they are joined (the lines in one grouped
// pass that classifies each line once, as the column probe does). `roomText` (trimmed, may be empty)
// restricts the rooms by a part of their name; the recharge totals count the card rows between
// `beginDate` and `endDate` ("yyyy-MM-dd").
QString BuildSummarySelect(const SummaryFilter &filter, const SummaryColumnLists &columns, const QString &roomText,
                           const QString &beginDate, const QString &endDate);
