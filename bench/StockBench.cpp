// The stock queries over a busy venue's year (StockQueryData.h): from "&Q.查询" to the filled
// grid. Each run is one query of a window as the manager runs it; the label names the case.
#include "StockQueryData.h"

#include "controls/QueryFilterBar.h"
#include "stock/BalanceWindows.h"
#include "stock/DocumentWindows.h"
#include "stock/StockOverview.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>

namespace {

StockQueryVenue &stockVenue()
{
    static StockQueryVenue v;
    return v;
}

// The places of the 40-place overview: the venue's 8 and 32 more without any stock.
QList<stock::OverviewPlace> fortyPlaces()
{
    QList<stock::OverviewPlace> places = TfrmKuCunYiLanChaXun::readPlaces();
    for (int i = 3; places.size() < 40; ++i) {
        places << stock::OverviewPlace{stock::StockLocation::warehouse(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))),
                                       QStringLiteral("仓%1").arg(i)};
        places << stock::OverviewPlace{stock::StockLocation::outlet(QStringLiteral("X%1").arg(i)), QStringLiteral("吧%1").arg(i)};
    }
    return places;
}

void choose(controls::QueryWindow &w, const QString &filter, const QString &code)
{
    const QList<controls::FilterChoice> choices = w.filterBar()->choices(filter);
    for (int i = 0; i < choices.size(); ++i) {
        if (choices[i].code == code)
            w.filterBar()->setIndex(filter, i);
    }
}

struct StockQueryCase
{
    const char *label;
    bool withClose;
    std::function<std::unique_ptr<controls::QueryWindow>()> make;
};

QList<StockQueryCase> stockCases()
{
    const QDate end = StockQueryVenue::lastDay();
    const auto balance = [end](const QString &place) {
        return [end, place] {
            auto w = std::make_unique<TfrmFenCangChaXun>();
            w->filterBar()->setDates(QStringLiteral("endDate"), end, end);
            choose(*w, QStringLiteral("place"), place);
            return std::unique_ptr<controls::QueryWindow>(std::move(w));
        };
    };
    const auto overview = [] { return std::unique_ptr<controls::QueryWindow>(std::make_unique<TfrmKuCunYiLanChaXun>()); };
    const auto overview40 = [] {
        return std::make_unique<controls::QueryWindow>(TfrmKuCunYiLanChaXun::describe(fortyPlaces()));
    };
    const auto transferMonth = [end] {
        auto w = std::make_unique<TfrmDiaoBoMingXiChaXun>();
        w->filterBar()->setDates(QStringLiteral("dates"), end.addDays(-30), end);
        return std::unique_ptr<controls::QueryWindow>(std::move(w));
    };
    const auto stockInYear = [end] {
        auto w = std::make_unique<TfrmRuKuHuiZongChaXun>();
        w->filterBar()->setDates(QStringLiteral("dates"), end.addDays(-364), end);
        choose(*w, QStringLiteral("warehouse"), QStringLiteral("02"));
        return std::unique_ptr<controls::QueryWindow>(std::move(w));
    };
    return {
        {"分仓查询 (全部总仓)", true, balance(QStringLiteral("0:"))},
        {"分仓查询 主仓库", true, balance(QStringLiteral("1:01"))},
        {"分仓查询 (全部出品点)", true, balance(QStringLiteral("2:"))},
        {"分仓查询 吧台1", true, balance(QStringLiteral("3:B1"))},
        {"分仓查询 (全部出品点) no close", false, balance(QStringLiteral("2:"))},
        {"分仓查询 主仓库 no close", false, balance(QStringLiteral("1:01"))},
        {"存货一览 8 places", true, overview},
        {"存货一览 8 places no close", false, overview},
        {"存货一览 40 places", true, overview40},
        {"调拨明细 a month", true, transferMonth},
        {"入库汇总 a year", true, stockInYear},
    };
}

void BM_StockQueries(benchmark::State &state)
{
    StockQueryVenue &v = stockVenue();
    const StockQueryCase c = stockCases().at(int(state.range(0)));
    v.sysset().StockCloseDate = c.withClose ? StockQueryVenue::closeDate().toString(Qt::ISODate) : QString();
    const std::unique_ptr<controls::QueryWindow> window = c.make();
    int rows = 0;
    for (auto _ : state) {
        if (!window->runQuery()) {
            state.SkipWithError("the query did not open");
            return;
        }
        rows = window->dataset().recordCount();
    }
    state.SetLabel(c.label);
    state.counters["rows"] = rows;
    state.counters["documents"] = v.documents();
    state.counters["lines"] = v.lines();
}

} // namespace

BENCHMARK(BM_StockQueries)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);
