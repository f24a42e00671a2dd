#pragma once

#include "controls/TimeWindow.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <stdexcept>

namespace controls {

// Input the statement cannot be built from (an empty or unreadable time box): the query window
// shows the message and runs nothing.
class QueryInputError : public std::runtime_error
{
public:
    explicit QueryInputError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Raised by a statement builder that finds there is nothing to show (a total of 0): the window
// closes its grid and runs nothing, without a message.
class QueryStopped : public std::runtime_error
{
public:
    QueryStopped() : std::runtime_error("query stopped") {}
};

// What one filter holds: the fields its kind fills.
struct FilterValue
{
    QDate begin;      // DateRange
    QDate end;
    QString beginText; // TimeWindow, DateRange, Date: the boxes' texts as typed
    QString endText;
    int index = -1;   // FixedList, DepartmentList, RadioChoice: the chosen item
    QString code;     // its code ("" for an "all" item); Lookup: the key of the kept row while
                      // the box shows that row's text, else ""
    QString text;     // Text, Lookup; the chosen item's caption for lists
    QString condition; // a side tree's chosen node: what it adds to the statement ("" for all)
    double low = 0;    // Number, NumberRange
    double high = 0;   // NumberRange
};

// The filled-in filters of a query window, by filter name: the one value object the
// statement builder reads. Unknown names read as empty values.
class QueryFilterValues
{
public:
    void set(const QString &name, const FilterValue &value) { m_values.insert(name, value); }
    FilterValue value(const QString &name) const { return m_values.value(name); }
    bool contains(const QString &name) const { return m_values.contains(name); }

    QDate begin(const QString &name) const { return value(name).begin; }
    QDate end(const QString &name) const { return value(name).end; }
    int index(const QString &name) const { return value(name).index; }
    QString code(const QString &name) const { return value(name).code; }
    // The text of a text or lookup box, trimmed.
    QString text(const QString &name) const { return value(name).text.trimmed(); }
    // The window of a pair of time boxes; raises QueryInputError with `message` when either box
    // is empty or is not a time.
    TimeWindow timeWindow(const QString &name, const QString &message) const;

private:
    QHash<QString, FilterValue> m_values;
};

} // namespace controls
