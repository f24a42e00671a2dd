#pragma once

#include "controls/GridColumn.h"
#include "controls/QueryFilter.h"
#include "controls/QueryFilterValues.h"

#include <QDate>
#include <QList>
#include <QString>

// The month sheets of the attendance windows: one row per person, one column "1" to "31" per
// day of the month.
namespace month_sheet {

// The filter names of the year and month lists.
inline const QString Year = QStringLiteral("year");
inline const QString Month = QStringLiteral("month");

// The year list (the year before the workstation's and its own, the latter chosen) and the month
// list ("1" to "12", the workstation's month chosen).
controls::QueryFilter yearList();
controls::QueryFilter monthList();
// The first day of the month the two lists choose; raises QueryInputError with the window's
// message when either list has no choice ("请选择查询的年!", "请选择查询的月!").
QDate chosenMonth(const controls::QueryFilterValues &values);

// "IsNull(Max(Case When Day(<day>)=1 Then <cell> End),'') [1], …, [31]": each day's greatest
// cell, empty for a day without rows.
QString dayColumns(const QString &day, const QString &cell);
// The grid columns "1" to "31".
QList<controls::GridColumn> dayGridColumns(int width = 34);
// "<day> Between '<first>' And '<last>'" for the month of `first` (an index serves it, unlike
// Year() and Month()).
QString inMonth(const QString &day, const QDate &first);

} // namespace month_sheet
