#include "statistics/StatisticsWindows.h"

#include "core/WindowRegistry.h"
#include "statistics/frmYingYeEFenXi.h"
#include "statistics/frmZongTiFenXi.h"

void RegisterStatisticsWindows()
{
    // The weekly comparisons.
    WindowRegistry::registerClass<TfrmYingYeEFenXi>(QStringLiteral("TfrmYingYeEFenXi"));
    WindowRegistry::registerClass<TfrmZongTiFenXi>(QStringLiteral("TfrmZongTiFenXi"));
}
