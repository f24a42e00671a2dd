#pragma once

#include "statistics/ClosedDayRange.h"

#include <QDate>
#include <QString>

// The profit analysis of closed business days: money received against the cost of the goods
// that left the warehouses.
//  - Income: payment lines (F_Flag 'P') of His_Folio whose FD_No is a pay way counted as revenue
//    (PW_NotSum=0), amount F_Price, of bills whose room exists.
//  - Gifts: MT_FreeMoney of those bills.
//  - Cost: the lines of stock-out (category 2) and transfer (3) documents, by document date:
//    −DJMX_JinE × DJ_FangXiang for a stock-out (issued goods add, returned ones subtract),
//    +DJMX_JinE × DJ_FangXiang for a transfer (goods sent to an outlet add, sent back subtract).
//    Carry-forward and review flags are not looked at.
namespace statistics::ProfitStatements {

// One row per date of the range with income, gifts or cost: MT_Date, SumOfFreeMoney,
// SumOfPayedMoney, SumOfCost and MaoLi (income less cost; gifts are not subtracted), by date.
// Cost is counted only on closed days (before `businessDate`), as income is.
QString days(const ClosedDayRange &range, const QDate &businessDate);
// The cost of one day per goods category: HPLB_Name (trimmed; "(空)" for goods without a
// category) and SumOfCost, by name.
QString costByCategory(const QDate &day);

} // namespace statistics::ProfitStatements
