#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

// A year of closed days for the bill viewer's benchmark: settled bills in His_Master/His_Folio
// (about 14.5 lines a bill), the hostesses at a third of the tables, a year of hostess trials,
// and one 40-line bill with every kind of line, its hostesses, patrols, ratings and withdrawals,
// on a day when its gift manager also gave gifts in other rooms.
struct BillHistoryData
{
    QString fortyLineBillId;
    QString fortyLineBillDate;  // "yyyy-MM-dd"
    QString giftManagerNo;      // the manager who gave gifts on the 40-line bill and across its day
    int bills = 0;              // His_Master rows, the 40-line bill included
    int lines = 0;              // His_Folio rows
    int trials = 0;             // GongGuanShiTai rows
    int hostessRecords = 0;     // GongGuanDetail rows
};

// Fills a fresh embedded venue database (created from the schema, no rows yet) with `bills`
// settled bills spread evenly over the 365 days that end on `lastDay`, plus the 40-line bill, in
// one write transaction. Each table is filled by a few statements that the engine prepares once
// and runs over generated rows, so 110 000 bills with 1.6 million lines take seconds.
// Raises db::DbError.
BillHistoryData FillBillHistory(db::Connection &connection, int bills, QDate lastDay = QDate(2026, 12, 11));
