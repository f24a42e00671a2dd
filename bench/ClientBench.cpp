// "客户资料查询" over 50 000 regular clients with 300 000 visits: the client list from the query
// button to a filled grid, with no filter (every client) and with both visit dates ticked (the
// clients with a visit inside a month), which asks the visits table for each query.
#include "BenchVenue.h"

#include "clients/ClientConditions.h"
#include "clients/frmQueryClientMaster.h"
#include "controls/BandedResultGrid.h"
#include "controls/QueryFilterBar.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <benchmark/benchmark.h>

namespace {

constexpr int kClients = 50000;
constexpr int kVisits = 300000;

// Clients with three numbers, a birthday and totals; six visits each on average over a year.
void fillClients(db::Connection &connection)
{
    connection.beginTransaction(true);
    connection.executeNative(QStringLiteral("INSERT INTO Ok_SysPara (SP_Name, SP_Value) VALUES ('系统日期', '2024-05-31')"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO ClientMaster (CM_ID, CM_GuestName, CM_Appellation, CM_PhoneNo, CM_PhoneNo2, CM_PhoneNo3, CM_Birthday, "
        "CM_TotalTimes, CM_TotalConsume, CM_FirstDate, CM_LastDate, CM_LastConsume, CM_LastReserveClerk, CM_LastRoomNo, CM_VipFlag, "
        "CM_NotAutoDel, CM_CreateFlag, CM_CreateDate, CM_InputClerk, CM_InputDateTime, CM_Note) "
        "SELECT i, '客人' || i, '先生', '139' || substr('00000000' || i, -8), CASE WHEN i % 3 = 0 THEN '137' || substr('00000000' || i, -8) "
        "ELSE '' END, '', date('1970-01-01', '+' || (i % 12000) || ' days'), 6, 6 * (i % 900), '2023-06-01', "
        "date('2024-05-31', '-' || (i % 365) || ' days'), i % 900, '王经理', 'A' || (i % 40), i % 5 = 0, 0, i % 4 = 0, '2023-06-01', "
        "CASE WHEN i % 4 = 0 THEN '张伟' END, CASE WHEN i % 4 = 0 THEN '2023-06-01 21:00:00' END, '' FROM n")
                                 .arg(kClients));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO ClientDetail (CM_ID, CD_ConsumeDate, CD_ReserveClerk, CD_ConsumeMoney, CD_MasterID, CD_RoomNo) "
        "SELECT 1 + (i * 7919) % %2, date('2024-05-31', '-' || (i % 365) || ' days'), '王经理', i % 900, "
        "'B' || substr('0000000000' || i, -10), 'A' || (i % 40) FROM n")
                                 .arg(kVisits)
                                 .arg(kClients));
    connection.commit();
    connection.executeNative(QStringLiteral("ANALYZE"));
}

// state.range(0): 0 no filter, 1 both visit dates (a visit in May 2024).
void BM_ClientQuery(benchmark::State &state)
{
    BenchVenue venue(QStringLiteral("clients.db"));
    fillClients(venue.connection());
    TfrmQueryClientMaster window;
    if (state.range(0) == 1) {
        namespace F = clients::ClientFilter;
        window.filterBar()->checkBox(F::AfterOn)->setChecked(true);
        window.filterBar()->setDates(F::After, QDate(2024, 4, 30), QDate(2024, 4, 30));
        window.filterBar()->checkBox(F::BeforeOn)->setChecked(true);
        window.filterBar()->setDates(F::Before, QDate(2024, 6, 1), QDate(2024, 6, 1));
    }
    int rows = 0;
    for (auto _ : state) {
        if (!window.runQuery()) {
            state.SkipWithError("the list did not open");
            return;
        }
        rows = window.grid()->model()->rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ClientQuery)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
