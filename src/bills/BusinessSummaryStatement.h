#pragma once

#include "bills/BusinessSummaryColumns.h"
#include "bills/BusinessSummaryFilter.h"

#include <QString>

// The substitute for "_" in a caption that comes from data (a category, item or pay-way name):
// the alias splits at "_" into band, caption and flag, so a name must not add a split.
inline constexpr char16_t kCaptionUnderscoreSubstitute = u'＿';

// A caption from data made safe for a "band_caption_flag" alias: "_" becomes the substitute,
// an empty text reads "(空)".
QString SummaryCaptionFromData(const QString &text);

// The alias of a data-driven column as it appears in the statement: [band_caption_Y] with the
// caption made safe and "]" doubled.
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
