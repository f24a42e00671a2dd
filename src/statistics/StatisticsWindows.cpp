#include "statistics/StatisticsWindows.h"

#include "core/WindowRegistry.h"
#include "statistics/frmHisRoomConsume.h"
#include "statistics/frmRoomConsume.h"

void RegisterStatisticsWindows()
{
    // Business summaries: the running day and a past day.
    WindowRegistry::registerClass<TfrmRoomConsume>(QStringLiteral("TfrmRoomConsume"));
    WindowRegistry::registerClass<TfrmHisRoomConsume>(QStringLiteral("TfrmHisRoomConsume"));
}
