#include "statistics/StatisticsWindows.h"

#include "core/WindowRegistry.h"
#include "statistics/frmQueryCurReserveAndFree.h"
#include "statistics/frmQueryHisReserve.h"
#include "statistics/frmYingXiaoDingFang.h"

void RegisterStatisticsWindows()
{
    // Reservation ranking by clerk, current day and closed days.
    WindowRegistry::registerClass<TfrmQueryCurReserveAndFree>(QStringLiteral("TfrmQueryCurReserveAndFree"));
    WindowRegistry::registerClass<TfrmQueryHisReserve>(QStringLiteral("TfrmQueryHisReserve"));
    // Reservation performance by department category.
    WindowRegistry::registerClass<TfrmYingXiaoDingFang>(QStringLiteral("TfrmYingXiaoDingFang"));
}
