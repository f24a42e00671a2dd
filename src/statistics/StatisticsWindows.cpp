#include "statistics/StatisticsWindows.h"

#include "core/WindowRegistry.h"

// Drinks statistics (it opens the special item lists itself).
#include "statistics/frmJiuShuiTongJi.h"

void RegisterStatisticsWindows()
{
    // Drinks statistics over the special item lists.
    WindowRegistry::registerClass<TfrmJiuShuiTongJi>(QStringLiteral("TfrmJiuShuiTongJi"));
}
