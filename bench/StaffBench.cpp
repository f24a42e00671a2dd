// The staff windows against a year of schedules, punches and stage records (BillQueryData with
// StaffBenchData): each window from its default filters, on the data's business date, to the
// filled grid, and the roster and the ranking over the whole year as well.
#include "BillQueryData.h"

#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "staff/RSKaoQinTongJi.h"
#include "staff/frmGongGuanDangAnList.h"
#include "staff/frmGongGuanMoTeList.h"
#include "staff/frmGongGuanShangTaiFenXi.h"
#include "staff/frmGongGuanShangTaiTongJi.h"
#include "staff/frmQueryRenShiDangAnList.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

BillQueryVenue &staffVenue()
{
    static BillQueryVenue instance; // the bill-query year, built once and cached
    return instance;
}

struct StaffCase
{
    const char *name;
    // Makes the window with its filters set; answers the rows its query shows.
    std::function<std::unique_ptr<controls::QueryWindow>()> make;
    std::function<int(controls::QueryWindow &window)> rows;
};

int staffGridRows(controls::QueryWindow &window)
{
    return window.dataset().recordCount();
}

void staffWholeYear(controls::QueryWindow &window)
{
    window.filterBar()->setDates(QStringLiteral("dates"), BillQueryVenue::lastDay().addDays(-364), BillQueryVenue::lastDay());
}

template <typename Window>
std::unique_ptr<controls::QueryWindow> make(const std::function<void(controls::QueryWindow &)> &prepare = {})
{
    auto window = std::make_unique<Window>();
    if (prepare)
        prepare(*window);
    return window;
}

const std::vector<StaffCase> &staffCases()
{
    static const std::vector<StaffCase> all{
        {"staff list", [] { return make<TfrmQueryRenShiDangAnList>(); }, staffGridRows},
        {"hostesses today", [] { return make<TfrmGongGuanDangAnList>(); }, staffGridRows},
        {"roster, month", [] { return make<TfrmGongGuanMoTeList>(); }, staffGridRows},
        {"roster, year", [] { return make<TfrmGongGuanMoTeList>(staffWholeYear); }, staffGridRows},
        {"ranking, month", [] { return make<TfrmGongGuanShangTaiFenXi>(); },
         [](controls::QueryWindow &w) { return w.section(QStringLiteral("ranking"))->dataset().recordCount(); }},
        {"ranking, year", [] { return make<TfrmGongGuanShangTaiFenXi>(staffWholeYear); },
         [](controls::QueryWindow &w) { return w.section(QStringLiteral("ranking"))->dataset().recordCount(); }},
        {"hostess month sheet", [] { return make<TfrmGongGuanShangTaiTongJi>(); }, staffGridRows},
        {"attendance sheet", [] { return make<TFrmRSKaoQinTongJi>(); }, staffGridRows},
    };
    return all;
}

void BM_StaffWindows(benchmark::State &state)
{
    staffVenue();
    // The windows' default months and the sheets' days still to come are those of the data.
    const BillQueryVenue::OnBusinessDate onBusinessDate;
    const StaffCase &c = staffCases()[size_t(state.range(0))];
    state.SetLabel(c.name);
    std::unique_ptr<controls::QueryWindow> window = c.make();
    for (auto _ : state) {
        if (!window->runQuery()) {
            state.SkipWithError("the query did not open");
            return;
        }
    }
    state.counters["rows"] = c.rows(*window);
}

} // namespace

BENCHMARK(BM_StaffWindows)->DenseRange(0, int(staffCases().size()) - 1)->Unit(benchmark::kMillisecond);
