#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The order-line queries: the item lines of bills with who ordered them, who ran them to the
// room, the item's order and running commissions and the bill's times. The current day reads
// Master/Folio and computes the commissions inline in the way the commission mode chooses; closed
// days read His_Master/His_Folio and compute them through the six history functions
// (InputFoodHistoryInstall). Every value reaches the text through the quoting routine.
namespace InputFoodStatements {

enum class RoomKind { All, Bar, Ktv, LiangFan };
enum class Sort { ByRoom, ByReserveClerk, ByFood, ByInputClerk };

struct Filter
{
    RoomKind roomKind = RoomKind::All;
    QDate businessDate;         // the current day's date
    QDate beginDate, endDate;   // history: an invalid date sets no bound
    QString foodTypeNo;         // empty: every type
    QString foodNo;             // empty: every item
    QString inputClerkNo;       // the order-taker's staff number; empty: everyone
    QString transClerkNo;       // the runner's staff number; empty: everyone
    QString reserveClerkName;   // the bill keeps the reservation clerk's name; empty: everyone
    QString roomNo;             // empty: every room
    QString departmentNo;       // the order-taker's department and those below it; empty: all
    QTime beginTime{0, 0, 0}, endTime{23, 59, 59};               // order time of day
    QTime checkInBeginTime{0, 0, 0}, checkInEndTime{23, 59, 59}; // check-in time of day
    Sort sort = Sort::ByFood;
};

// The current day's statement; `commissionMode` is WaiterOrderCommissionMode (0, 1 or 2; any
// other value leaves the four commission amounts empty).
QString current(const Filter &filter, int commissionMode);
// The statement over closed days.
QString history(const Filter &filter);

// The part of both statements that the filters add to the inner select, in order.
QString conditions(const Filter &filter, bool history);
// A time-of-day window on `column` ("hh:mm:ss" text); an end not later than the begin makes a
// window across midnight.
QString timeWindow(const QString &column, const QTime &begin, const QTime &end);

} // namespace InputFoodStatements
