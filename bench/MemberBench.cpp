// The member lists over 20 000 cards (BillQueryData's member fill step): the member query, the
// lost-member query and each measure of the totals by card type, from the default filters to a
// filled grid.
#include "BillQueryData.h"
#include "StatementAlone.h"
#include "ThroughOdbc.h"

#include "controls/BandedResultGrid.h"
#include "controls/QueryFilterBar.h"
#include "members/frmQueryVip.h"
#include "members/frmQueryVipTotal.h"
#include "members/frmQueryVipWillLost.h"

#include <QAbstractItemModel>
#include <benchmark/benchmark.h>

namespace {

BillQueryVenue &memberVenue()
{
    static BillQueryVenue instance; // built once, then read from the cache file
    return instance;
}

int memberShownRows(controls::QueryWindow &window)
{
    return window.grid() && window.grid()->model() ? window.grid()->model()->rowCount() : 0;
}

template <typename Window>
void runDefaultQuery(benchmark::State &state, int measure = -1)
{
    state.counters["cache_build_s"] = memberVenue().buildSeconds();
    // Birthdays and the card gifts still valid are counted from the data's business date.
    const BillQueryVenue::OnBusinessDate onBusinessDate;
    int rows = 0;
    for (auto _ : state) {
        Window window;
        if (measure >= 0)
            window.filterBar()->setIndex(QStringLiteral("measure"), measure);
        if (!window.runQuery()) {
            state.SkipWithError("the list did not open");
            return;
        }
        rows = memberShownRows(window);
    }
    state.counters["rows"] = rows;
}

void BM_MemberQuery(benchmark::State &state)
{
    runDefaultQuery<TfrmQueryVip>(state);
}
BENCHMARK(BM_MemberQuery)->Unit(benchmark::kMillisecond);

// The member query on the production data path.
void BM_MemberQueryOdbc(benchmark::State &state)
{
    const ThroughOdbc odbc(memberVenue().connection());
    if (!odbc.opened()) {
        state.SkipWithError(qPrintable(odbc.error()));
        return;
    }
    runDefaultQuery<TfrmQueryVip>(state);
}
BENCHMARK(BM_MemberQueryOdbc)->Unit(benchmark::kMillisecond);

// The member query's statement straight through the engine, on the same business date.
void BM_MemberQueryStatementAlone(benchmark::State &state)
{
    db::Connection &connection = memberVenue().connection(); // opened before the window asks for it
    const BillQueryVenue::OnBusinessDate onBusinessDate;
    QString statement;
    {
        TfrmQueryVip window;
        if (!window.runQuery()) {
            state.SkipWithError("the list did not open");
            return;
        }
        statement = window.lastStatement();
    }
    runStatementAlone(state, connection, statement);
}
BENCHMARK(BM_MemberQueryStatementAlone)->Unit(benchmark::kMillisecond);

void BM_LostMemberQuery(benchmark::State &state)
{
    runDefaultQuery<TfrmQueryVipWillLost>(state);
}
BENCHMARK(BM_LostMemberQuery)->Unit(benchmark::kMillisecond);

// Each measure of the list "统计类别", by its index (0 the card count … 9 the card uses).
void BM_MemberTotals(benchmark::State &state)
{
    runDefaultQuery<TfrmQueryVipTotal>(state, int(state.range(0)));
}
BENCHMARK(BM_MemberTotals)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

} // namespace
