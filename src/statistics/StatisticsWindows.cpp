#include "statistics/StatisticsWindows.h"

#include "core/WindowRegistry.h"
#include "statistics/frmHisRoomConsume.h"
#include "statistics/frmJinKeFenXi.h"
#include "statistics/frmJiuShuiTongJi.h"
#include "statistics/frmQueryCurBuMenReserveSum.h"
#include "statistics/frmQueryCurDayDiscount.h"
#include "statistics/frmQueryCurDayFree.h"
#include "statistics/frmQueryCurFoodSales.h"
#include "statistics/frmQueryCurReserveAndFree.h"
#include "statistics/frmQueryCurReserveSum.h"
#include "statistics/frmQueryDailySalesTrend.h"
#include "statistics/frmQueryHisBuMenReserveSum.h"
#include "statistics/frmQueryHisFoodSales.h"
#include "statistics/frmQueryHisReserve.h"
#include "statistics/frmQueryHisReserveAndFree.h"
#include "statistics/frmQueryHisReserveOrder.h"
#include "statistics/frmQueryHisReserveSum.h"
#include "statistics/frmQueryProfitsAnalyze.h"
#include "statistics/frmRoomConsume.h"
#include "statistics/frmShiDuanFenXi.h"
#include "statistics/frmSpecialCKHuoPinSet.h"
#include "statistics/frmYingXiaoDingFang.h"
#include "statistics/frmYingYeEFenXi.h"
#include "statistics/frmZongTiFenXi.h"

void RegisterStatisticsWindows()
{
    // The weekly comparisons.
    WindowRegistry::registerClass<TfrmYingYeEFenXi>(QStringLiteral("TfrmYingYeEFenXi"));
    WindowRegistry::registerClass<TfrmZongTiFenXi>(QStringLiteral("TfrmZongTiFenXi"));
    // The goods list of the overall analysis's activity costs; the argument is the list type.
    WindowRegistry::registerClass<TfrmSpecialCKHuoPinSet>(
        QStringLiteral("TfrmSpecialCKHuoPinSet"), [](TfrmSpecialCKHuoPinSet *window, const QString &type) { window->LoadSpecialGoods(type.toInt()); });
    // Drinks statistics over the special item lists.
    WindowRegistry::registerClass<TfrmJiuShuiTongJi>(QStringLiteral("TfrmJiuShuiTongJi"));
    // Analyses of the night by hour slot and of the guests by day part.
    WindowRegistry::registerClass<TfrmShiDuanFenXi>(QStringLiteral("TfrmShiDuanFenXi"));
    WindowRegistry::registerClass<TfrmJinKeFenXi>(QStringLiteral("TfrmJinKeFenXi"));
    // The sales trend and the profit analysis of closed days.
    WindowRegistry::registerClass<TfrmQueryDailySalesTrend>(QStringLiteral("TfrmQueryDailySalesTrend"));
    WindowRegistry::registerClass<TfrmQueryProfitsAnalyze>(QStringLiteral("TfrmQueryProfitsAnalyze"));
    // Managers' gifts and discounts.
    WindowRegistry::registerClass<TfrmQueryCurDayFree>(QStringLiteral("TfrmQueryCurDayFree"));
    WindowRegistry::registerClass<TfrmQueryCurDayDiscount>(QStringLiteral("TfrmQueryCurDayDiscount"));
    WindowRegistry::registerClass<TfrmQueryHisReserveAndFree>(QStringLiteral("TfrmQueryHisReserveAndFree"));
    // Business summaries: the running day and a past day.
    WindowRegistry::registerClass<TfrmRoomConsume>(QStringLiteral("TfrmRoomConsume"));
    WindowRegistry::registerClass<TfrmHisRoomConsume>(QStringLiteral("TfrmHisRoomConsume"));
    // Reservation performance by department and by staff group, ranking by role.
    WindowRegistry::registerClass<TfrmQueryCurReserveSum>(QStringLiteral("TfrmQueryCurReserveSum"));
    WindowRegistry::registerClass<TfrmQueryHisReserveSum>(QStringLiteral("TfrmQueryHisReserveSum"));
    WindowRegistry::registerClass<TfrmQueryHisReserveOrder>(QStringLiteral("TfrmQueryHisReserveOrder"));
    WindowRegistry::registerClass<TfrmQueryCurBuMenReserveSum>(QStringLiteral("TfrmQueryCurBuMenReserveSum"));
    WindowRegistry::registerClass<TfrmQueryHisBuMenReserveSum>(QStringLiteral("TfrmQueryHisBuMenReserveSum"));
    // Reservation ranking by clerk, current day and closed days.
    WindowRegistry::registerClass<TfrmQueryCurReserveAndFree>(QStringLiteral("TfrmQueryCurReserveAndFree"));
    WindowRegistry::registerClass<TfrmQueryHisReserve>(QStringLiteral("TfrmQueryHisReserve"));
    // Reservation performance by department category.
    WindowRegistry::registerClass<TfrmYingXiaoDingFang>(QStringLiteral("TfrmYingXiaoDingFang"));
    // Drinks sales: the main window's preparation is RefreshCharts then QuerySales.
    WindowRegistry::registerClass<TfrmQueryCurFoodSales>(
        QStringLiteral("TfrmQueryCurFoodSales"), [](TfrmQueryCurFoodSales *window, const QString &) { window->openSteps(); });
    WindowRegistry::registerClass<TfrmQueryHisFoodSales>(
        QStringLiteral("TfrmQueryHisFoodSales"), [](TfrmQueryHisFoodSales *window, const QString &) { window->openSteps(); });
}
