// The period summary and the bar reports against a busy venue's year of stock: "&Q.查询" to the
// filled grid. The venue is built once beside the benchmark program (bench-cache/) and rebuilt
// when this generator or the schema changes:
//   - 2 warehouses, 6 outlets and a kitchen without stock, 1 200 goods in 10 categories of two
//     levels, 400 drinks linked to goods ("00012" style codes) and 20 unlinked;
//   - 3 700 stock documents over the year ending on lastDay with 100 000 lines: daily bar sales
//     of each outlet (their kinds stored), transfers, stock-ins and -outs, direct deliveries and
//     month-end stock-takes of every location, every tenth one not reviewed;
//   - the carry-forward of every good at every location at the close date (mid-year) and 3 000
//     confiscations; a business day of 300 bills with ten lines of linked drinks each.
// Each case runs with and without the carry-forward date.
#include "SqlTemplate.h"

#include "stock/frmBaTaiJinXiaoCun.h"
#include "stock/frmCunHuoHuiZongChaXun.h"
#include "stock/frmJiShiKuCunChaXun.h"
#include "controls/BandedResultGrid.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

// Raise it whenever the fill changes, so that the cached file is built afresh.
constexpr int GeneratorVersion = 1;
constexpr int Goods = 1200;
constexpr int LinkedDrinks = 400;
constexpr int Documents = 3700;
constexpr int Lines = 100000;
constexpr int Confiscations = 3000;
constexpr int Bills = 300;

QDate lastDay()
{
    return QDate(2026, 12, 11);
}
QString businessDate()
{
    return lastDay().addDays(1).toString(Qt::ISODate);
}
QString closeDate()
{
    return QStringLiteral("2026-06-30");
}

void fill(db::Connection &c)
{
    const QString firstDay = lastDay().addDays(-364).toString(Qt::ISODate);
    const std::initializer_list<std::pair<const char *, QString>> values = {
        {"firstDay", firstDay},
        {"businessDate", businessDate()},
        {"closeDate", closeDate()},
        {"goods", QString::number(Goods)},
        {"drinks", QString::number(LinkedDrinks)},
        {"documents", QString::number(Documents)},
        {"lines", QString::number(Lines)},
        {"perDocument", QString::number((Lines + Documents - 1) / Documents)},
        {"confiscations", QString::number(Confiscations)},
        {"bills", QString::number(Bills)}};
    auto run = [&c, &values](const char *sql) { c.executeNative(withValues(QString::fromUtf8(sql), values)); };
    run("INSERT INTO Ok_SysPara (SP_Name, SP_Value) VALUES ('系统日期', '{businessDate}')");
    run("INSERT INTO CK_CanShu (CKCS_Name, CKCS_Value) VALUES ('结转日期', '{closeDate}')");
    run("INSERT INTO CK_CangKu (CK_No, CK_Name) VALUES ('01', '总仓'), ('02', '酒水仓')");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6) "
        "INSERT INTO PrintFoodSet (PFS_No, PFS_Name, PFS_WithStore) SELECT 'B' || i, '吧台' || i, 1 FROM n "
        "UNION ALL SELECT 'K1', '厨房', 0");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
        "INSERT INTO CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) "
        "SELECT printf('%02d', i), '大类' || i, '', 1 FROM n UNION ALL "
        "SELECT printf('%02d%02d', i, k), '小类' || i || '-' || k, printf('%02d', i), 2 FROM n JOIN (SELECT 1 k UNION ALL SELECT 2)");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {goods}) "
        "INSERT INTO CK_HuoPin (HP_No, HP_Name, HP_ZhuJiMa, HPLB_ID, HP_DanWei, HP_LastInPrice, HP_LastOutPrice) "
        "SELECT i, '货品' || i, printf('HP%04d', i), printf('%02d%02d', 1 + i % 10, 1 + i % 2), '瓶', 5 + i % 40, 6 + i % 40 FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {drinks} + 20) "
        "INSERT INTO Food (FD_No, FD_Name, FD_IfUsed, FD_WaveInterFaceMode, FD_WaveInterFaceCode) "
        "SELECT printf('D%05d', i), '酒水' || i, 1, 0, CASE WHEN i <= {drinks} THEN printf('%05d', i) END FROM n");
    // Documents: the first 2 190 are the daily bar sales of the six outlets, the rest cycle through
    // transfers, stock-ins, stock-outs, direct deliveries and stock-takes; dates spread over the year.
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {documents}) "
        "INSERT INTO CK_DanJu (DJ_ID, DJ_No, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_DanJuLeiXing, DJ_FangXiang, DJ_JieZhuanBiaoZhi, "
        "DJ_CangKuNo, DJ_ChuPinDianNo, DJ_ShenHeBiaoZhi) "
        "SELECT i, printf('DJ%06d', i), d, c, 1, CASE WHEN c IN (2, 4) THEN -1 WHEN i % 7 = 0 THEN -1 ELSE 1 END, 0, "
        "CASE WHEN c IN (1, 2, 3) OR (c = 5 AND i % 2 = 0) THEN printf('%02d', 1 + i % 2) END, "
        "CASE WHEN c IN (3, 4, 6) OR (c = 5 AND i % 2 = 1) THEN 'B' || (1 + i % 6) END, i % 10 > 0 "
        "FROM (SELECT i, CASE WHEN i <= 2190 THEN 4 ELSE (CASE (i % 10) WHEN 0 THEN 1 WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 3 THEN 6 "
        "WHEN 4 THEN 5 ELSE 3 END) END c, "
        "date('{firstDay}', '+' || (CASE WHEN i <= 2190 THEN (i - 1) / 6 ELSE (i * 37) % 365 END) || ' days') d FROM n)");
    run("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < {lines}) "
        "INSERT INTO CK_DanJuMingXi (DJMX_ID, DJ_ID, HP_No, DJMX_ShuLiang, DJMX_DanJia, DJMX_JinE, DJMX_XS, DJMX_DH, DJMX_TCP, "
        "DJMX_LS, DJMX_ZS) "
        "SELECT k, dj, hp, q, p, q * p, CASE WHEN dj <= 2190 THEN q - 1 END, CASE WHEN dj <= 2190 THEN 0 END, "
        "CASE WHEN dj <= 2190 THEN 0 END, CASE WHEN dj <= 2190 THEN 1 END, CASE WHEN dj <= 2190 THEN 0 END "
        "FROM (SELECT k, 1 + (k - 1) / {perDocument} dj, 1 + (k * 7) % (CASE WHEN (k - 1) / {perDocument} < 2190 THEN {drinks} "
        "ELSE {goods} END) hp, 1 + k % 5 q, 10 + k % 50 p FROM n)");
    run("INSERT INTO CK_KuCunJieZhuan (HP_No, CK_No, KCJZ_ChangKuLeiBie, KCJZ_JieZhuanRiQi, KCJZ_KuCunShuLiang, KCJZ_JinE) "
        "SELECT HP_No, L.code, L.kind, '{closeDate}', 20 + HP_No % 30, (20 + HP_No % 30) * HP_LastOutPrice FROM CK_HuoPin "
        "JOIN (SELECT CK_No code, 0 kind FROM CK_CangKu UNION ALL SELECT PFS_No, 1 FROM PrintFoodSet WHERE PFS_WithStore = 1) L");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {confiscations}) "
        "INSERT INTO StoredWineChongGong (SWC_FoodNo, SWC_Quantity, SWC_PrintSetNo, SWC_TheDate, SWC_JieZhuanBiaoZhi) "
        "SELECT printf('D%05d', 1 + (i * 11) % ({drinks} + 20)), 1 + i % 3, 'B' || (1 + i % 6), "
        "date('{firstDay}', '+' || (i % 365) || ' days'), 0 FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {bills}) "
        "INSERT INTO Master (MT_ID, R_No, MT_Date, MT_State) SELECT printf('C%07d', i), 'R' || (i % 60), '{businessDate}', "
        "CASE WHEN i % 10 = 0 THEN 'O' ELSE 'I' END FROM n");
    run("WITH RECURSIVE l(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM l WHERE j < 10) "
        "INSERT INTO Folio (MT_ID, FD_No, F_Flag, F_Quantity, F_IfPackChild, F_AutoFreed, F_OutPrintSetNo) "
        "SELECT MT_ID, printf('D%05d', 1 + (CAST(substr(MT_ID, 2) AS INTEGER) * 13 + j * 7) % ({drinks} + 20)), "
        "CASE WHEN j = 9 THEN 'F' WHEN j = 10 THEN 'S' ELSE 'N' END, 1 + j % 3, j = 8, j % 2, "
        "'B' || (1 + (CAST(substr(MT_ID, 2) AS INTEGER) + j) % 6) FROM Master JOIN l");
}

QString cacheFile()
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const QString &script : db::Schema::scripts()) {
        QFile file(script);
        if (file.open(QIODevice::ReadOnly))
            digest.addData(file.readAll());
    }
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/bench-cache"));
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(QStringLiteral("stockbar-v%1-%2.db").arg(GeneratorVersion).arg(QString::fromLatin1(digest.result().toHex().left(12))));
}

// The busy venue, built once and then read from the cache file.
class StockVenue
{
public:
    StockVenue()
    {
        const QString file = cacheFile();
        if (!QFile::exists(file)) {
            QElapsedTimer timer;
            timer.start();
            const QString building = file + QStringLiteral(".building");
            QString error;
            if (!db::Schema::createDatabaseFile(building, &error))
                qFatal("cannot create the stock database: %s", qPrintable(error));
            {
                db::Connection connection;
                if (!connection.open(db::Schema::connectionStringFor(building)))
                    qFatal("cannot open the stock database: %s", qPrintable(connection.lastError()));
                connection.beginTransaction(true);
                fill(connection);
                connection.commit();
                connection.executeNative(QStringLiteral("ANALYZE"));
            }
            QFile::remove(building + QStringLiteral("-wal"));
            QFile::remove(building + QStringLiteral("-shm"));
            if (!QFile::rename(building, file))
                qFatal("cannot keep the stock database as %s", qPrintable(file));
            buildSeconds = timer.elapsed() / 1000.0;
        }
        sysset = std::make_unique<TSysset>();
        if (!sysset->acOkSys.open(db::Schema::connectionStringFor(file)))
            qFatal("cannot open the stock database: %s", qPrintable(sysset->acOkSys.lastError()));
    }

    std::unique_ptr<TSysset> sysset;
    double buildSeconds = 0;
};

StockVenue &venue()
{
    static StockVenue instance;
    return instance;
}

QDate date(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

struct StockCase
{
    const char *label;
    std::function<std::unique_ptr<controls::QueryWindow>()> make;
    std::function<int(controls::QueryWindow &window)> rows;
};

// "存货汇总" for November to the 10th of December (a month end inside) at a location box item.
std::function<std::unique_ptr<controls::QueryWindow>()> periodSummaryAt(int location)
{
    return [location] {
        auto w = std::make_unique<TfrmCunHuoHuiZongChaXun>();
        w->filterBar()->setDates(TfrmCunHuoHuiZongChaXun::beginFilter(), date("2026-11-10"), date("2026-11-10"));
        w->filterBar()->setDates(TfrmCunHuoHuiZongChaXun::endFilter(), date("2026-12-10"), date("2026-12-10"));
        w->filterBar()->setIndex(TfrmCunHuoHuiZongChaXun::locationFilter(), location);
        return std::unique_ptr<controls::QueryWindow>(std::move(w));
    };
}

int summaryRows(controls::QueryWindow &w)
{
    return w.section(TfrmCunHuoHuiZongChaXun::summarySection())->dataset().recordCount();
}

int gridRows(controls::QueryWindow &w)
{
    return w.grid()->dataset() ? w.grid()->dataset()->recordCount() : 0;
}

std::function<std::unique_ptr<controls::QueryWindow>()> barReport(int outlet, bool history)
{
    return [outlet, history] {
        auto w = std::make_unique<TfrmBaTaiJinXiaoCun>();
        w->filterBar()->setIndex(TfrmBaTaiJinXiaoCun::outletFilter(), outlet);
        w->filterBar()->setIndex(TfrmBaTaiJinXiaoCun::modeFilter(), history ? 1 : 0);
        w->filterBar()->setDates(TfrmBaTaiJinXiaoCun::datesFilter(), date("2026-11-10"), date("2026-12-10"));
        return std::unique_ptr<controls::QueryWindow>(std::move(w));
    };
}

const std::vector<StockCase> &cases()
{
    // Location box: 0 (全部总仓), 1-2 the warehouses, 3 (全部出品点), 4-9 the outlets.
    static const std::vector<StockCase> all = {
        {"存货汇总 (全部总仓)", periodSummaryAt(0), summaryRows},
        {"存货汇总 总仓", periodSummaryAt(1), summaryRows},
        {"存货汇总 (全部出品点)", periodSummaryAt(3), summaryRows},
        {"存货汇总 吧台1", periodSummaryAt(4), summaryRows},
        {"吧台进销存 营业当日 (全部出品点)", barReport(0, false), gridRows},
        {"吧台进销存 营业当日 吧台1", barReport(1, false), gridRows},
        {"吧台进销存 历史查询 (全部出品点)", barReport(0, true), gridRows},
        {"吧台进销存 历史查询 吧台1", barReport(1, true), gridRows},
        {"吧台即时库存 吧台1",
         [] {
             auto w = std::make_unique<TfrmJiShiKuCunChaXun>();
             w->filterBar()->setKeyValue(TfrmJiShiKuCunChaXun::outletFilter(), QStringLiteral("B1"));
             return std::unique_ptr<controls::QueryWindow>(std::move(w));
         },
         gridRows},
    };
    return all;
}

// range(0): the case; range(1): 1 with the carry-forward date, 0 without.
void BM_StockBarQueries(benchmark::State &state)
{
    const StockCase &c = cases().at(size_t(state.range(0)));
    const bool carried = state.range(1) != 0;
    state.SetLabel(QStringLiteral("%1 %2").arg(QString::fromUtf8(c.label), carried ? QStringLiteral("结转") : QStringLiteral("无结转")).toStdString());
    // The windows read the shared module: this venue's while the case runs, the one before after it.
    TSysset *const previous = Sysset;
    StockVenue &v = venue();
    Sysset = v.sysset.get();
    struct Restore
    {
        TSysset *sysset;
        ~Restore() { Sysset = sysset; }
    } restore{previous};
    state.counters["cache_build_s"] = v.buildSeconds;
    v.sysset->StockCloseDate = carried ? closeDate() : QString();
    const std::unique_ptr<controls::QueryWindow> window = c.make();
    int rows = 0;
    for (auto _ : state) {
        if (!window->runQuery()) {
            state.SkipWithError("the query did not run");
            return;
        }
        rows = c.rows(*window);
    }
    if (rows == 0)
        state.SkipWithError("the query showed no rows");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StockBarQueries)->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
