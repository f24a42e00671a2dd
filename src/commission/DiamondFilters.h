#pragma once

#include "controls/QueryFilter.h"
#include "controls/QueryWindowDescription.h"

// The filters and the chart the two diamond reports share.
namespace DiamondFilters {

// "钻石分类:": "<全部>" and the diamond items in use.
controls::QueryFilter items(const QString &name);
// Begin and end: the first day of the business date's month and the business date.
controls::QueryFilter dates(const QString &name);
// "显示数量": the bars per page of the chart (10 at first, 0 every bar).
controls::QueryFilter count(const QString &name);
// A bar chart section drawing the window's grid, `countFilter` setting its points per page.
controls::QuerySection chart(const QString &name, controls::QueryChart chart, const QString &countFilter);

} // namespace DiamondFilters
