#include "statistics/StatisticsWindows.h"

#include "core/WindowRegistry.h"

void RegisterStatisticsWindows()
{
}
