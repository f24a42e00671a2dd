#pragma once

#include "controls/GridColumn.h"

namespace controls {
class GroupedGrid;
class QuerySectionView;
} // namespace controls

namespace statistics {

// An amount column of the performance lists: a row shows its money with the cents ("0.00") in
// every amount mode, its group rows and the footer the whole sums ("0").
controls::GridColumn moneyColumn(const QString &field, const QString &caption, int width);

// Widens every column of `grid` but the first (the group captions, declared wide) whose texts
// its declared width does not hold, so that no amount is cut to another number ("345169…");
// a column is never made narrower than declared.
void widenToAmounts(controls::GroupedGrid &grid);
// The same after each time the grouped section shows new rows.
void keepAmountsWhole(controls::QuerySectionView &section);

} // namespace statistics
