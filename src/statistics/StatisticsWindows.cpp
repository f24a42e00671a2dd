#include "statistics/StatisticsWindows.h"

#include "core/WindowRegistry.h"
#include "statistics/frmQueryCurReserveAndFree.h"
#include "statistics/frmQueryHisReserve.h"

void RegisterStatisticsWindows()
{
    // Reservation ranking by clerk, current day and closed days.
    WindowRegistry::registerClass<TfrmQueryCurReserveAndFree>(QStringLiteral("TfrmQueryCurReserveAndFree"));
    WindowRegistry::registerClass<TfrmQueryHisReserve>(QStringLiteral("TfrmQueryHisReserve"));
}
