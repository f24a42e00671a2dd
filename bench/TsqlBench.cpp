// Cost of adapting T-SQL for the embedded engine: the room board's query, sent every two
// seconds, taken from the adapter's cache and adapted afresh.
#include "db/TsqlAdapter.h"
#include "board/BoardFilter.h"

#include <benchmark/benchmark.h>

namespace {

// The board query exactly as the room board sends it, with no filter ticked.
QString boardQuery()
{
    return TBoardFilter().boardQuery();
}

void BM_TsqlRewriteCached(benchmark::State &state)
{
    db::TsqlAdapter adapter;
    adapter.adapt(boardQuery());
    // The board builds its text anew for each refresh: look up copies in buffers of their own,
    // so that the cache compares the whole text rather than finding the same buffer.
    const QString source = boardQuery();
    std::vector<QString> texts;
    for (int i = 0; i < 64; ++i)
        texts.push_back(QString(source.constData(), source.size()));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(adapter.adapt(texts[next]).size());
        next = (next + 1) % texts.size();
    }
}
BENCHMARK(BM_TsqlRewriteCached);

void BM_TsqlRewriteUncached(benchmark::State &state)
{
    const QString text = boardQuery();
    for (auto _ : state)
        benchmark::DoNotOptimize(db::TsqlAdapter::adaptUncached(text));
}
BENCHMARK(BM_TsqlRewriteUncached);

} // namespace
