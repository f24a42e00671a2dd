#include "statistics/StatisticsWindows.h"

#include "core/WindowRegistry.h"
#include "statistics/frmQueryCurFoodSales.h"
#include "statistics/frmQueryHisFoodSales.h"

void RegisterStatisticsWindows()
{
    // Drinks sales: the main window's preparation is RefreshCharts then QuerySales.
    WindowRegistry::registerClass<TfrmQueryCurFoodSales>(
        QStringLiteral("TfrmQueryCurFoodSales"), [](TfrmQueryCurFoodSales *window, const QString &) { window->openSteps(); });
    WindowRegistry::registerClass<TfrmQueryHisFoodSales>(
        QStringLiteral("TfrmQueryHisFoodSales"), [](TfrmQueryHisFoodSales *window, const QString &) { window->openSteps(); });
}
