// The reservation ranking by clerk and the performance by department category against a year of
// history (BillQueryData, half of its bills reserved by 30 clerks in three departments): each
// window from its default filters to the filled grids and chart, and a whole month for the
// windows whose default is one day.
#include "BillQueryData.h"

#include "controls/BandedResultGrid.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "statistics/frmQueryCurReserveAndFree.h"
#include "statistics/frmQueryHisReserve.h"
#include "statistics/frmYingXiaoDingFang.h"

#include <QAbstractItemModel>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace {

BillQueryVenue &venue()
{
    static BillQueryVenue instance; // built once, then read from the cache file
    return instance;
}

// Reads every row of a grid as it is painted (every row up to 200, evenly beyond).
int readRows(QAbstractItemModel *model)
{
    const int rows = model->rowCount();
    for (int row = 0; row < rows; row += std::max(1, rows / 200))
        benchmark::DoNotOptimize(model->data(model->index(row, 0)));
    return rows;
}

// The ranking as the window opens on it or "Q.查询" runs it: the ranking, its chart and the bill
// list of the first clerk with the ways that took money.
void ranking(benchmark::State &state, bool history, int days)
{
    int clerks = 0, bills = 0;
    for (auto _ : state) {
        if (!history) {
            TfrmQueryCurReserveAndFree window; // the ranking runs at open
            clerks = readRows(window.grid()->model());
            bills = readRows(window.section(QStringLiteral("bills"))->grid()->model());
            continue;
        }
        state.PauseTiming();
        TfrmQueryHisReserve window;
        window.filterBar()->setDates(QStringLiteral("dates"), BillQueryVenue::lastDay().addDays(1 - days), BillQueryVenue::lastDay());
        state.ResumeTiming();
        if (!window.runQuery()) {
            state.SkipWithError("the ranking did not open");
            return;
        }
        clerks = readRows(window.grid()->model());
        bills = readRows(window.section(QStringLiteral("bills"))->grid()->model());
    }
    state.counters["clerks"] = clerks;
    state.counters["bills"] = bills;
}

// "&Q.查询" of the category performance: the total, the category grid and its pie, the person
// grid in category order.
void categories(benchmark::State &state, int days)
{
    TfrmYingXiaoDingFang window;
    window.filterBar()->setDates(QStringLiteral("dates"), BillQueryVenue::lastDay().addDays(1 - days), BillQueryVenue::lastDay());
    int persons = 0;
    for (auto _ : state) {
        if (!window.runQuery()) {
            state.SkipWithError("the query did not open");
            return;
        }
        readRows(window.section(QStringLiteral("categories"))->grid()->model());
        persons = readRows(window.section(QStringLiteral("persons"))->grid()->model());
    }
    state.counters["persons"] = persons;
}

struct Case
{
    const char *name;
    std::function<void(benchmark::State &)> run;
};

const std::vector<Case> &cases()
{
    static const std::vector<Case> all = {
        {"订房排行 (today, at open)", [](benchmark::State &s) { ranking(s, false, 1); }},
        {"订房业绩查询 (one day)", [](benchmark::State &s) { ranking(s, true, 1); }},
        {"订房业绩查询 (a month)", [](benchmark::State &s) { ranking(s, true, 30); }},
        {"营销订房 (one day)", [](benchmark::State &s) { categories(s, 1); }},
        {"营销订房 (a month)", [](benchmark::State &s) { categories(s, 30); }},
    };
    return all;
}

void BM_ReservationQueries(benchmark::State &state)
{
    const Case &c = cases().at(size_t(state.range(0)));
    state.SetLabel(c.name);
    venue();
    c.run(state);
}

} // namespace

BENCHMARK(BM_ReservationQueries)->DenseRange(0, int(cases().size()) - 1)->Unit(benchmark::kMillisecond);
