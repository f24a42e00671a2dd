#pragma once

#include "stock/StockLocation.h"


#include <QString>

namespace stock {

// "存货汇总": per stock item with a category the opening stock at `begin`, what the location
// received and returned, issued and got back, its gains and losses from `begin` to `end`
// (inclusive, "yyyy-MM-dd") and its closing stock, quantities and amounts. With a carry-forward
// date `closeDate` the opening is the carried balance plus the documents from that date on; an
// outlet also counts the confiscated stored wine it received. `goodsConditions` is appended to the
// outer Where (" And ..."); rows come by category name and goods name.
QString periodSummarySql(const StockLocation &location, const QString &begin, const QString &end, const QString &closeDate,
                         const QString &goodsConditions);

} // namespace stock
