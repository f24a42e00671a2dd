#pragma once

#include <QString>

// What the filter bar of the business summary holds when "&Q.查询" is pressed, as plain values.
struct SummaryFilterValues
{
    QString businessDate; // "yyyy-MM-dd"
    QString beginDate;    // "yyyy-MM-dd"; empty when the box is empty
    QString endDate;
    bool cancelledRooms = false; // "取消的房台" instead of "消费房台"
    QString regionName;          // empty for "<全部区域>"
    QString departmentNo;        // BM_NO of the chosen department; empty for "<全部部门>"
    QString salesman;            // the text of the salesman box (a name)
    QString checkInBegin;        // the four time boxes as typed, "hh:mm:ss"
    QString checkInEnd;
    QString orderBegin;
    QString orderEnd;
};

// The tables a query reads and the condition text it appends after " Where 1=1 ".
struct SummaryFilter
{
    QString masterTable; // "Master" or "His_Master"
    QString folioTable;  // "Folio" or "His_Folio"
    QString fragment;    // " And (...)" conditions on MT, RR, DA and F
    QString lineFragment; // the tail of `fragment` that tests the folio lines F (empty when none)
    QString error;       // set when a box cannot be read; nothing may be queried then

    // The conditions on the bill alone, for a statement that reads the lines apart.
    QString billFragment() const { return fragment.left(fragment.size() - lineFragment.size()); }
    bool ok() const { return error.isEmpty(); }
};

// Builds the filter of one query from the boxes: the current tables when both dates are the
// business date, else the history tables between the dates; "取消的房台" lists states X and C and
// ignores every other box; otherwise region, department (with its sub-departments), salesman and
// the two time-of-day windows, each of which runs across midnight when its end is not later than
// its start. A line without an input time passes the order-time window. A time box that is empty
// or not a time gives `error` (its caption in the message) and no fragment.
SummaryFilter BuildSummaryFilter(const SummaryFilterValues &values);
