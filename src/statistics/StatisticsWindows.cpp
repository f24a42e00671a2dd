#include "statistics/StatisticsWindows.h"

#include "core/WindowRegistry.h"
#include "statistics/frmQueryCurBuMenReserveSum.h"
#include "statistics/frmQueryCurReserveSum.h"
#include "statistics/frmQueryHisBuMenReserveSum.h"
#include "statistics/frmQueryHisReserveOrder.h"
#include "statistics/frmQueryHisReserveSum.h"

void RegisterStatisticsWindows()
{
    // Reservation performance by department and by staff group, ranking by role.
    WindowRegistry::registerClass<TfrmQueryCurReserveSum>(QStringLiteral("TfrmQueryCurReserveSum"));
    WindowRegistry::registerClass<TfrmQueryHisReserveSum>(QStringLiteral("TfrmQueryHisReserveSum"));
    WindowRegistry::registerClass<TfrmQueryHisReserveOrder>(QStringLiteral("TfrmQueryHisReserveOrder"));
    WindowRegistry::registerClass<TfrmQueryCurBuMenReserveSum>(QStringLiteral("TfrmQueryCurBuMenReserveSum"));
    WindowRegistry::registerClass<TfrmQueryHisBuMenReserveSum>(QStringLiteral("TfrmQueryHisBuMenReserveSum"));
}
