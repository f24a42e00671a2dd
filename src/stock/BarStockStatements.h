#pragma once

#include "stock/StockLocation.h"

#include <QString>

namespace stock {

// The days the bar report covers: the business day (its sales from the day's bill lines) or a
// range of closed days (its sales from the stored bar-sales documents). Dates "yyyy-MM-dd".
struct BarReportPeriod
{
    bool currentDay = true;
    QString begin; // the business date in current-day mode
    QString end;   // the business date in current-day mode
};

// "吧台进销存": per stock item the opening stock, transfers, direct deliveries and confiscations
// in, the outgoing quantities by kind, gains, losses and the closing stock of `outlets` (one
// outlet, or the listed output points for all of them) over `period`. `closeDate` is the stock
// carry-forward date (empty: none); `goodsConditions` is appended to the outer Where (" And ...").
// Every item of CK_HuoPin has a row, with or without a category.
QString barPurchaseSalesStockSql(const StockLocation &outlets, const BarReportPeriod &period, const QString &closeDate,
                                 const QString &goodsConditions);

// "吧台即时库存查询": per stock item the stock of the outlet `outletCode` before `businessDate`,
// what came in and went out on it, its gains and losses and the stock now, quantities and amounts
// at the item's cost price. Reviewed documents only, no confiscations; the outgoing quantities
// are every line of the current bills served at the outlet whose drink is linked to one stock item.
QString barRealTimeStockSql(const QString &outletCode, const QString &businessDate, const QString &closeDate,
                            const QString &goodsConditions);

} // namespace stock
