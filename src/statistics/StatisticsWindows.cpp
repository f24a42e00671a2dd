#include "statistics/StatisticsWindows.h"

#include "core/WindowRegistry.h"
#include "statistics/frmQueryDailySalesTrend.h"
#include "statistics/frmQueryProfitsAnalyze.h"

void RegisterStatisticsWindows()
{
    // The sales trend and the profit analysis of closed days.
    WindowRegistry::registerClass<TfrmQueryDailySalesTrend>(QStringLiteral("TfrmQueryDailySalesTrend"));
    WindowRegistry::registerClass<TfrmQueryProfitsAnalyze>(QStringLiteral("TfrmQueryProfitsAnalyze"));
}
