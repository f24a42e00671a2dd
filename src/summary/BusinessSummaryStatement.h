#pragma once

#include "summary/BusinessSummaryColumns.h"
#include "summary/BusinessSummaryFilter.h"
#include "summary/BusinessSummaryLines.h"

#include "controls/QueryWindowDescription.h"
#include "db/ResultSet.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The alias of a data-driven column as it appears in the statement: controls::bandedAlias of
// the trimmed caption with a footer sum, an empty caption reading "(空)".
QString SummaryColumnAlias(const QString &band, const QString &caption);

// One column of the business summary as the grid shows it: a column of the bills statement, one
// of the bill's line totals, or a bills column less a line total.
struct SummaryOutputColumn
{
    enum Source { Bill, LineTotal, BillLessLineTotal };
    Source source = Bill;
    int billColumn = -1; // in the bills statement
    int lineTotal = -1;  // in SummaryQuery::lineSums
    QString name;
};

// The business summary as the grid shows it, one row per bill of the filter's tables and
// conditions: the bill's facts and its money broken down into the columns found in its lines, in
// the order the grid shows them. The bills statement reads each bill's header amounts once
// whatever its number of lines, with its cash-outs and recharges summed per bill before they are
// joined; the line totals are added up from the lines read once (SummaryLines).
struct SummaryQuery
{
    QString billStatement;
    QList<SummaryOutputColumn> columns;
    QList<SummaryLineSum> lineSums;
    // With an order-time window: a bill is listed when one of its lines falls in it, or when it
    // has no lines at all (the bills statement ends with whether it has any).
    bool linesInWindowOnly = false;
};

// `roomText` (trimmed, may be empty) restricts the rooms by a part of their name; the recharge
// totals count the card rows between `beginDate` and `endDate` ("yyyy-MM-dd").
SummaryQuery BuildSummaryQuery(const SummaryFilter &filter, const SummaryColumnLists &columns, const QString &roomText,
                               const QString &beginDate, const QString &endDate);

// The rows the grid shows: each bill of `bills` (read by the query's bill statement) with its line
// totals from `lines`, in the bills' order.
db::ResultSet AssembleSummary(const SummaryQuery &query, const db::ResultSet &bills, const SummaryLines &lines);

// Runs the business summary: the lines of the range read once (its columns and every bill's line
// totals), the member-card look, then the bills. The bills statement is the one reported as run.
// Raises db::DbError.
controls::QueryRows QueryBusinessSummary(db::Connection &connection, const SummaryFilter &filter, const QString &roomText,
                                         const QString &beginDate, const QString &endDate);
