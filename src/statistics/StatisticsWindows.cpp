#include "statistics/StatisticsWindows.h"

#include "core/WindowRegistry.h"
#include "statistics/frmJinKeFenXi.h"
#include "statistics/frmShiDuanFenXi.h"

void RegisterStatisticsWindows()
{
    // Analyses of the night by hour slot and of the guests by day part.
    WindowRegistry::registerClass<TfrmShiDuanFenXi>(QStringLiteral("TfrmShiDuanFenXi"));
    WindowRegistry::registerClass<TfrmJinKeFenXi>(QStringLiteral("TfrmJinKeFenXi"));
}
