#include "statistics/StatisticsWindows.h"

#include "core/WindowRegistry.h"
#include "statistics/frmQueryCurDayDiscount.h"
#include "statistics/frmQueryCurDayFree.h"
#include "statistics/frmQueryHisReserveAndFree.h"

void RegisterStatisticsWindows()
{
    // Managers' gifts and discounts.
    WindowRegistry::registerClass<TfrmQueryCurDayFree>(QStringLiteral("TfrmQueryCurDayFree"));
    WindowRegistry::registerClass<TfrmQueryCurDayDiscount>(QStringLiteral("TfrmQueryCurDayDiscount"));
    WindowRegistry::registerClass<TfrmQueryHisReserveAndFree>(QStringLiteral("TfrmQueryHisReserveAndFree"));
}
