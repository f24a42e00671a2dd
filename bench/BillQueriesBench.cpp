// The bill queries against a year of history (BillQueryData): each window's query with its
// default filters, from the statement to the filled grid.
#include "BillQueryData.h"
#include "StatementAlone.h"
#include "ThroughOdbc.h"

#include "billqueries/frmQueryAuthorizeLog.h"
#include "billqueries/frmQueryCurDayReturnFood.h"
#include "billqueries/frmQueryCurInputFood.h"
#include "billqueries/frmQueryHisInputFood.h"
#include "billqueries/frmQueryHisReturnFood.h"
#include "billqueries/frmNPrintReport.h"
#include "billqueries/frmVerifySettleBill.h"
#include "controls/BandedResultGrid.h"
#include "controls/QueryDetailGrid.h"
#include "controls/QueryFilterBar.h"
#include "core/MessageBox.h"

#include <QAbstractItemModel>
#include <QDateEdit>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace {

BillQueryVenue &billQueriesVenue()
{
    static BillQueryVenue instance; // built once, then read from the cache file
    return instance;
}

// Runs the window's query as "&Q.查询" does, and reads every row of the grid as it is painted.
void queryAndFill(benchmark::State &state, controls::QueryWindow &window)
{
    int rows = 0;
    for (auto _ : state) {
        if (!window.runQuery()) {
            state.SkipWithError("the query did not open");
            return;
        }
        QAbstractItemModel *model = window.grid()->model();
        rows = model->rowCount();
        for (int row = 0; row < rows; row += std::max(1, rows / 200))
            benchmark::DoNotOptimize(model->data(model->index(row, 0)));
    }
    state.counters["rows"] = rows;
}

void curDayReturnFood(benchmark::State &state)
{
    TfrmQueryCurDayReturnFood window;
    queryAndFill(state, window);
    state.counters["detail_rows"] = window.detail()->dataset().recordCount();
}

void hisReturnFood(benchmark::State &state)
{
    TfrmQueryHisReturnFood window;
    queryAndFill(state, window);
    state.counters["detail_rows"] = window.detail()->dataset().recordCount();
}

void curInputFood(benchmark::State &state)
{
    TfrmQueryCurInputFood window;
    queryAndFill(state, window);
}

void hisInputFood(benchmark::State &state, const QDate &end)
{
    TfrmQueryHisInputFood window;
    window.filterBar()->setDates(QStringLiteral("dates"), QDate(end.year(), end.month(), 1), end);
    queryAndFill(state, window);
}

// The whole month's statement of the window above, run straight through the engine.
void hisInputFoodStatementAlone(benchmark::State &state)
{
    TfrmQueryHisInputFood window;
    window.filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 11, 1), QDate(2026, 11, 30));
    if (!window.runQuery()) {
        state.SkipWithError("the query did not open");
        return;
    }
    runStatementAlone(state, billQueriesVenue().connection(), window.lastStatement());
}

// The log as the window opens on it: the whole log, newest first.
void authorizeLogAtOpen(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        TfrmQueryAuthorizeLog opened;
        rows = opened.grid()->model()->rowCount();
    }
    state.counters["rows"] = rows;
}

void authorizeLogOneDay(benchmark::State &state)
{
    TfrmQueryAuthorizeLog window;
    window.filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 11, 15), QDate(2026, 11, 15));
    queryAndFill(state, window);
}

// The receipt audit of the last closed day: cashier tree, bill statement built from the pay
// ways, banded grid laid out, number ranges and cancelled numbers.
void verifySettleBill(benchmark::State &state)
{
    TfrmVerifySettleBill window;
    window.filterBar()->setDates(TfrmVerifySettleBill::TheDate, BillQueryVenue::lastDay(), BillQueryVenue::lastDay());
    for (auto _ : state) {
        window.runQuery();
        benchmark::DoNotOptimize(window.grid()->model()->rowCount());
    }
    state.counters["rows"] = window.grid()->model()->rowCount();
}

// The report list of the daily-report module.
void moduleReports(benchmark::State &state)
{
    db::Connection &connection = billQueriesVenue().connection();
    connection.executeNative(QStringLiteral("insert into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) select '06001', '营业日报表', NULL "
                                            "where not exists (select 1 from Sys_ReportDesign where RD_No = '06001')"));
    connection.executeNative(QStringLiteral("insert into Sys_ModuleReports (SM_No, RD_No) select '06', '06001' "
                                            "where not exists (select 1 from Sys_ModuleReports where SM_No = '06')"));
    TfrmNPrintReport window;
    for (auto _ : state) {
        window.LoadModuleReports(QStringLiteral("06"));
        benchmark::DoNotOptimize(window.grdReports->model()->rowCount());
    }
    state.counters["rows"] = window.grdReports->model()->rowCount();
}

// One measurement per window and default filter set; add further windows' cases here.
struct BillQueryCase
{
    const char *name;
    std::function<void(benchmark::State &)> run;
};

const std::vector<BillQueryCase> &billQueriesCases()
{
    static const std::vector<BillQueryCase> all = {
        {"TfrmQueryCurDayReturnFood", curDayReturnFood},
        {"TfrmQueryHisReturnFood", hisReturnFood},
        {"TfrmQueryCurInputFood", curInputFood},
        {"TfrmQueryHisInputFood month so far on the 15th", [](benchmark::State &s) { hisInputFood(s, QDate(2026, 11, 15)); }},
        {"TfrmQueryHisInputFood whole month", [](benchmark::State &s) { hisInputFood(s, QDate(2026, 11, 30)); }},
        {"TfrmQueryAuthorizeLog at open", authorizeLogAtOpen},
        {"TfrmQueryAuthorizeLog one day", authorizeLogOneDay},
        {"TfrmVerifySettleBill one day", verifySettleBill},
        {"TfrmNPrintReport module 06", moduleReports},
        {"TfrmQueryHisInputFood whole month, statement alone", hisInputFoodStatementAlone},
    };
    return all;
}

void BM_BillQueries(benchmark::State &state)
{
    const BillQueryCase &c = billQueriesCases().at(size_t(state.range(0)));
    state.SetLabel(c.name);
    state.counters["cache_build_s"] = billQueriesVenue().buildSeconds();
    c.run(state);
}
BENCHMARK(BM_BillQueries)->DenseRange(0, int(billQueriesCases().size()) - 1)->Unit(benchmark::kMillisecond);

// 历史落单's whole month (BM_BillQueries/4) on the production data path.
void BM_HisInputFoodMonthOdbc(benchmark::State &state)
{
    state.counters["cache_build_s"] = billQueriesVenue().buildSeconds();
    const ThroughOdbc odbc(billQueriesVenue().connection());
    if (!odbc.opened()) {
        state.SkipWithError(qPrintable(odbc.error()));
        return;
    }
    hisInputFood(state, QDate(2026, 11, 30));
}
BENCHMARK(BM_HisInputFoodMonthOdbc)->Unit(benchmark::kMillisecond);

} // namespace
