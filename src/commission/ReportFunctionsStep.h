#pragma once

#include <QStringList>
#include <functional>

namespace controls {
class QueryWindow;
}

// The opening step of a report that calls database functions: those of `names` the database
// lacks are put in place (db::installCommissionReportFunctions). A failure is reported with the
// standard error message, and the report's query then fails on the missing function.
std::function<void(controls::QueryWindow &window)> reportFunctionsStep(const QStringList &names);
