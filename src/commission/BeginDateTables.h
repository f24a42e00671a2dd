#pragma once

#include "controls/BillTables.h"
#include "controls/QueryFilterValues.h"

#include <QString>

namespace controls {
struct QueryContext;
}

// The bill tables of the reports that choose them by the begin date alone (cash draws, flower
// summary, diamonds): the current tables, without any date condition, when the begin date is the
// business date (the end date is then not read); else the history tables between the two dates.
struct BeginDateTables
{
    controls::BillTables tables;
    QString dateCondition; // " And (MT.MT_Date>='…') And (MT.MT_Date<='…')" for the history tables

    static BeginDateTables of(const controls::QueryFilterValues &values, const QString &dateFilter,
                              const controls::QueryContext &context, const QString &billAlias = QStringLiteral("MT"));
};
