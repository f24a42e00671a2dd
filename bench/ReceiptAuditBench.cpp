// The receipt audit and the module report list on the bill-query venue (BillQueryData.h): one
// closed day audited from the statement to the filled banded grid with its number ranges, and
// the report list of a module.
#include "BillQueryData.h"

#include "bills/frmNPrintReport.h"
#include "bills/frmVerifySettleBill.h"
#include "db/Dataset.h"

#include <QDateEdit>
#include <benchmark/benchmark.h>

namespace {

BillQueryVenue &venue()
{
    static BillQueryVenue instance;
    return instance;
}

void BM_BillQueries_ReceiptAudit(benchmark::State &state)
{
    BillQueryVenue &data = venue();
    TfrmVerifySettleBill window;
    window.dtTheDate->setDate(BillQueryVenue::lastDay());
    for (auto _ : state) {
        window.btnRefreshClick();
        benchmark::DoNotOptimize(window.qryMasterList->recordCount());
    }
    state.counters["rows"] = window.qryMasterList->recordCount();
    (void)data;
}
BENCHMARK(BM_BillQueries_ReceiptAudit)->Unit(benchmark::kMillisecond);

void BM_BillQueries_ModuleReports(benchmark::State &state)
{
    BillQueryVenue &data = venue();
    data.connection().executeNative(QStringLiteral(
        "insert into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) select '06001', '营业日报表', NULL "
        "where not exists (select 1 from Sys_ReportDesign where RD_No = '06001')"));
    data.connection().executeNative(QStringLiteral(
        "insert into Sys_ModuleReports (SM_No, RD_No) select '06', '06001' "
        "where not exists (select 1 from Sys_ModuleReports where SM_No = '06')"));
    TfrmNPrintReport window;
    for (auto _ : state) {
        window.LoadModuleReports(QStringLiteral("06"));
        benchmark::DoNotOptimize(window.qryReports->recordCount());
    }
}
BENCHMARK(BM_BillQueries_ModuleReports)->Unit(benchmark::kMillisecond);

} // namespace
