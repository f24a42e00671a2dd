// The business summary over a 30-day range in two months of history: 300 bills a day of about
// fifteen lines over ten report categories, three separately counted items, six pay ways (the
// member card and one numbered above 09 among them), every gift kind, flowers, salesman rows,
// cash-outs and recharges; timed from "&Q.查询" to the built view.
#include "BenchVenue.h"
#include "BusinessHistory.h"
#include "SyssetScope.h"
#include "ThroughOdbc.h"

#include "summary/frmYingYeHuiZong.h"
#include "controls/BandedResultGrid.h"
#include "controls/QueryFilterBar.h"
#include "db/Connection.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kBusinessSummaryBillsPerDay = 300;
const QDate kFirstDay(2026, 10, 13);
constexpr int kBusinessSummaryDays = 60;

// Rooms in four regions, ten report categories of items (three separately counted, two flower
// items), the pay ways, two levels of departments, salesmen, hostesses and member cards.
void addCatalogue(db::Connection &connection)
{
    connection.executeNative(QStringLiteral(
        "INSERT INTO RoomRegion (RR_ID, RR_Name) VALUES (1, '一楼'), (2, '二楼'), (3, '三楼'), (4, '酒吧区')"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
        "INSERT INTO OK_Room (R_No, R_Name, RT_ID, RR_ID, R_TeHuiKouYeJiE) "
        "SELECT printf('%c%02d', 65 + i % 4, i), printf('%c%02d', 65 + i % 4, i), 1, 1 + i % 4, 50 FROM n"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 11) "
        "INSERT INTO FoodType (FT_No, FT_Name, FT_ReportSumName) "
        "SELECT printf('%02d', i), '类别' || i, CASE WHEN i = 11 THEN '鲜花' ELSE '报表类' || i END FROM n"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
        "INSERT INTO Food (FD_No, FT_No, FD_Name, FD_Price1, FD_IfUsed, FD_IfPack, FD_DanDuTongJi, FD_CanReward, FD_IfFlowerItem) "
        "SELECT printf('%06d', i), printf('%02d', CASE WHEN i > 38 THEN 11 ELSE 1 + i % 10 END), '商品' || i, "
        "10 * (2 + (i * 7) % 60), 1, 0, i IN (5, 17, 29), i % 3 <> 0, i > 38 FROM n"));
    connection.executeNative(QStringLiteral(
        "INSERT INTO PayWay (PW_No, PW_Name, PW_IfSysSet, PW_TiChengLv) VALUES ('01', '现金', 1, 1), ('02', '会员卡', 1, 1), "
        "('03', '银行卡', 1, 1), ('05', '微信', 1, 1), ('07', '挂账', 1, 1), ('12', '团购券', 0, 1)"));
    connection.executeNative(QStringLiteral(
        "INSERT INTO RS_BuMen (BM_No, BM_Name, BM_DengJi) VALUES ('01', '营销部', 1), ('0101', '营销一组', 2), "
        "('0102', '营销二组', 2), ('02', '公关部', 1)"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8) "
        "INSERT INTO RS_DangAn (DA_ID, DA_XingMing, DA_XingMingPinYin, DA_YuanGongFenLei, DA_BuMenBianHao, DA_RenShiZhuangTai) "
        "SELECT printf('S%02d', i), '经理' || i, 'JL' || i, 3, CASE WHEN i % 2 = 0 THEN '0101' ELSE '0102' END, 0 FROM n"));
    connection.executeNative(QStringLiteral(
        "INSERT INTO Clerk (C_No, C_Name, C_CanReserveRoom) SELECT DA_ID, DA_XingMing, 1 FROM RS_DangAn"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
        "INSERT INTO RS_DangAn (DA_ID, DA_XingMing, DA_YuanGongFenLei, DA_BuMenBianHao, DA_RenShiZhuangTai) "
        "SELECT printf('G%02d', i), '公关' || i, 1, '02', 0 FROM n"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
        "INSERT INTO VIPCardMaster (VCM_ID, VCM_CardNo) SELECT i, printf('V%06d', i) FROM n"));
    connection.executeNative(QStringLiteral("INSERT INTO Ok_SysPara (SP_Name, SP_Value) VALUES ('系统日期', '2026-12-12')"));
}

class SummaryVenue
{
public:
    SummaryVenue()
    {
        addCatalogue(m_venue.connection());
        m_counts = GenerateBusinessHistory(m_venue.connection(), {kFirstDay, kBusinessSummaryDays, kBusinessSummaryBillsPerDay, 7});
    }
    BenchVenue &venue() { return m_venue; }
    const BusinessHistoryCounts &counts() const { return m_counts; }

private:
    BenchVenue m_venue{QStringLiteral("summary.db")};
    BusinessHistoryCounts m_counts;
};

SummaryVenue &summaryVenue()
{
    static SummaryVenue instance;
    return instance;
}

void runBusinessSummaryMonth(benchmark::State &state)
{
    SummaryVenue &history = summaryVenue();
    const SyssetScope scope(history.venue().sysset()); // the window queries the program's module
    TfrmYingYeHuiZong window;
    window.filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 11, 1), QDate(2026, 11, 30));
    for (auto _ : state) {
        if (!window.runQuery())
            state.SkipWithError("the query did not open");
    }
    state.counters["bills_shown"] = window.dataset().recordCount();
    state.counters["fields"] = window.dataset().fieldCount();
    state.counters["bands"] = window.grid()->layout().bands.size();
    state.counters["history_bills"] = history.counts().bills;
    state.counters["history_lines"] = history.counts().lines;
}

void BM_BusinessSummaryMonth(benchmark::State &state)
{
    runBusinessSummaryMonth(state);
}
BENCHMARK(BM_BusinessSummaryMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same month on the production data path.
void BM_BusinessSummaryMonthOdbc(benchmark::State &state)
{
    const ThroughOdbc odbc(summaryVenue().venue().connection());
    if (!odbc.opened()) {
        state.SkipWithError(qPrintable(odbc.error()));
        return;
    }
    runBusinessSummaryMonth(state);
}
BENCHMARK(BM_BusinessSummaryMonthOdbc)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
