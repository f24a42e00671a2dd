#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// The drinks sales queries over sold item lines: item lines (F_Flag 'N') that are no part of a
// package, on counted bills (states I, S, L, O); a line's money is price times quantity. The
// current day reads Master/Folio, a range of closed days His_Master/His_Folio.
namespace DrinksSalesStatements {

enum class RoomKind { All, Ktv, Bar };
enum class Ranking { ByCount, ByMoney };

struct Filter
{
    bool history = false;
    QDate begin; // history: the MT_Date range, both days included
    QDate end;
    RoomKind roomKind = RoomKind::All;
    QString foodType;      // FT_No; empty: every category (the list only)
    QString inputClerkNo;  // history: the order taker's staff number; empty: everybody
    QString departmentNo;  // history: the order taker's department and those below it
};

// One row per item and price, most money first: FD_No, F_FoodName, F_Monad, F_Price, SaleCount,
// SaleMoney.
QString sales(const Filter &filter);
// The lines behind one row of the list: of the item at every price (current day), or of the item
// at `price` only (history, with MT_Date). Columns 订房人, R_No, F_FoodName, F_Monad, F_Price,
// SaleCount, SaleMoney.
QString lines(const Filter &filter, const QString &foodNo, const QVariant &price);
// The money per report group of the item categories: FT_ReportSumName, SumOfMoney. Reads the
// room kind and dates only.
QString reportGroups(const Filter &filter);
// The items by quantity or money: F_FoodName, SumOfCount, SumOfMoney and the measure ranked once
// more under the ranking series' title (rankingSeries). Reads the room kind and dates only.
QString ranking(const Filter &filter, Ranking by);
// "酒水销售排行--销售数量" or "酒水销售排行--销售金额".
QString rankingSeries(Ranking by);

} // namespace DrinksSalesStatements
