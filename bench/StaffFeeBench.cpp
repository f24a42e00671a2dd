// The internal-fee refund, the staff fines and the device repair list against a year of their
// rows, in a database of their own (built once per run): 400 staff, 50 000 fee lines, 5 000
// fines and 175 000 device checks, one in seven passed on for repair.
//   refund-card: a card swiped to both lists of a staff member filled;
//   refund:      a refund of 20 listed lines, from "Yes" to both lists read again (no voucher);
//   fines:       the fines list from its query to the filled grid;
//   repairs:     the repair list without date bounds (the list at opening).
#include "SyssetScope.h"

#include "core/MessageBox.h"
#include "core/TSysset.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "staff/frmRenShiJiangFaList.h"
#include "staff/frmRepairList.h"
#include "staff/frmYuanGongFeiYongTuiKuan.h"
#include "controls/QuerySectionView.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kStaff = 400;
constexpr int kFeeLines = 50000;
constexpr int kFines = 5000;
constexpr int kDeviceChecks = 175000;
constexpr int kRefundLines = 20;
const QString kRefundCard = QStringLiteral("CARD0001");

void fill(db::Connection &connection)
{
    const auto run = [&connection](QString sql) {
        sql.replace(QStringLiteral("{staff}"), QString::number(kStaff))
            .replace(QStringLiteral("{fees}"), QString::number(kFeeLines))
            .replace(QStringLiteral("{fines}"), QString::number(kFines))
            .replace(QStringLiteral("{checks}"), QString::number(kDeviceChecks))
            .replace(QStringLiteral("{refund}"), QString::number(kRefundLines));
        connection.executeNative(sql);
    };
    connection.beginTransaction(true);
    run(QStringLiteral("INSERT INTO Ok_SysPara (SP_Name, SP_Value) VALUES ('系统日期', '2026-12-12')"));
    run(QStringLiteral("INSERT INTO RS_BuMen (BM_No, BM_Name, BM_DengJi) VALUES ('01', '营业部', 1), ('02', '公关部', 1), "
                       "('03', '行政部', 1), ('04', '财务部', 1), ('05', '工程部', 1)"));
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {staff}) "
                       "INSERT INTO RS_DangAn (DA_ID, DA_XingMing, DA_YiMing, DA_BuMenBianHao, DA_RenShiZhuangTai, DA_CardID, DA_CardID2) "
                       "SELECT printf('S%04d', i), '员工' || i, '艺名' || i, printf('%02d', 1 + i % 5), 0, printf('CARD%04d', i), "
                       "printf('SECOND%04d', i) FROM n"));
    run(QStringLiteral("INSERT INTO Clerk (C_No, C_Name) SELECT DA_ID, DA_XingMing FROM RS_DangAn"));
    run(QStringLiteral("INSERT INTO RS_FeiYongXingMu (RFYXM_ID, RFYXM_Name) VALUES (1, '工服押金'), (2, '工牌押金'), (3, '宿舍押金'), "
                       "(4, '员工餐费'), (5, '培训费'), (6, '体检费'), (7, '水电费'), (8, '储物柜押金')"));
    // Over the staff but the first: charges, amounts owed back, half of those refunded.
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {fees} - 2 * {refund}) "
                       "INSERT INTO RS_FeiYongMingXi (RFYXM_ID, RFYMX_DA_ID, RFYMX_Price, RFYMX_Quantity, RFYMX_InputClerk, "
                       "RFYMX_InputDateTime, RFYMX_ShouKuanFlag, RFYMX_BillID, RFYMX_BillNo) "
                       "SELECT 1 + i % 8, printf('S%04d', 2 + i % ({staff} - 1)), 10 + i % 90, CASE WHEN i % 3 = 0 THEN 1 ELSE -1 END, "
                       "'录入员', datetime('2026-12-12', '-' || (i % 365) || ' days'), CASE WHEN i % 3 = 1 THEN 1 ELSE 0 END, "
                       "CASE WHEN i % 3 = 1 THEN i END, CASE WHEN i % 3 = 1 THEN 1 END FROM n"));
    // The refunded staff member: 20 lines owed back and 20 refunded before.
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2 * {refund}) "
                       "INSERT INTO RS_FeiYongMingXi (RFYXM_ID, RFYMX_DA_ID, RFYMX_Price, RFYMX_Quantity, RFYMX_InputClerk, "
                       "RFYMX_InputDateTime, RFYMX_ShouKuanFlag, RFYMX_BillID, RFYMX_BillNo) "
                       "SELECT 1 + i % 8, 'S0001', 10 + i, -1, '录入员', datetime('2026-12-12', '-' || i || ' days'), i % 2, "
                       "CASE WHEN i % 2 = 1 THEN 900000 END, CASE WHEN i % 2 = 1 THEN 1 END FROM n"));
    run(QStringLiteral("INSERT INTO RS_FaKuanYuanYin (FKYY_ID, FKYY_Name) VALUES (1, '迟到'), (2, '早退'), (3, '仪容不整'), (4, '服务投诉')"));
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {fines}) "
                       "INSERT INTO RS_JiangFa (JF_DangAnID, JF_TheDate, JF_JiangFaLeiXing, FKYY_ID, JF_JiangFaJinE, JF_KaiDanDangAnID, "
                       "JF_LuRuRen, JF_LuRuRiQi, JF_LingFaBiaoZhi, JF_LingFaRenYuan, JF_LingFaRiQi, JF_JiaoKuanDanJuHao) "
                       "SELECT printf('S%04d', 1 + i % {staff}), date('2026-12-12', '-' || (i % 365) || ' days'), "
                       "CASE WHEN i % 20 = 0 THEN 1 ELSE -1 END, 1 + i % 5, 50, printf('S%04d', 1 + (i * 7) % {staff}), '录入员', "
                       "datetime('2026-12-12', '-' || (i % 365) || ' days'), i % 2, CASE WHEN i % 2 = 1 THEN '财务' END, "
                       "CASE WHEN i % 2 = 1 THEN date('2026-12-12', '-' || (i % 365) || ' days') END, "
                       "CASE WHEN i % 2 = 1 THEN printf('FK%05d', i) END FROM n"));
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {checks}) "
                       "INSERT INTO RoomDeviceCheckReport (RDCR_SysDate, RDCR_RoomNo, RDCR_DeviceName, RDCR_DeviceEffect, RDCR_CheckResult, "
                       "RDCR_CheckClerkName, RDCR_CheckTime, RDCR_ReportToRepair, RDCR_RepairFlag, RDCR_RepairClerkName) "
                       "SELECT date('2026-12-12', '-' || (i % 365) || ' days'), printf('R%02d', 1 + i % 60), "
                       "substr('功放点歌屏空调', 1 + 2 * (i % 3), 2), CASE WHEN i % 7 = 0 THEN '故障' ELSE '正常' END, i % 7 <> 0, '检查员', "
                       "datetime('2026-12-12', '-' || (i % 365) || ' days', '+17 hours'), i % 7 = 0, CASE WHEN i % 7 = 0 THEN i % 3 END, "
                       "CASE WHEN i % 7 = 0 THEN '维修部' END FROM n"));
    connection.commit();
    connection.executeNative(QStringLiteral("ANALYZE"));
}

// The windows' own database and shared module. The module is made the program's `Sysset` only
// while one of these benchmarks runs, so the other benchmarks keep theirs.
class FeeVenue
{
public:
    FeeVenue()
    {
        const QString file = m_dir.filePath(QStringLiteral("staff-fees.db"));
        QString error;
        if (!db::Schema::createDatabaseFile(file, &error))
            qFatal("cannot create the staff-fee database: %s", qPrintable(error));
        TSysset *previous = Sysset;
        m_sysset = std::make_unique<TSysset>();
        Sysset = previous;
        if (!m_sysset->acOkSys.open(db::Schema::connectionStringFor(file)))
            qFatal("cannot open the staff-fee database: %s", qPrintable(m_sysset->acOkSys.lastError()));
        fill(m_sysset->acOkSys);
        m_sysset->OperatorName = QStringLiteral("财务");
        m_sysset->FeeRefundPrintCopies = 0; // printing is not measured
    }

    TSysset &sysset() { return *m_sysset; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TSysset> m_sysset;
};

FeeVenue &staffFeeVenue()
{
    static FeeVenue instance;
    return instance;
}

int listRows(TfrmYuanGongFeiYongTuiKuan &window, const QString &list)
{
    return window.section(list)->dataset().recordCount();
}

void refundCard(benchmark::State &state)
{
    SyssetScope scope(staffFeeVenue().sysset());
    TfrmYuanGongFeiYongTuiKuan window;
    for (auto _ : state)
        window.FindStaffByCard(kRefundCard);
    state.counters["open"] = listRows(window, TfrmYuanGongFeiYongTuiKuan::OpenLines);
    state.counters["refunded"] = listRows(window, TfrmYuanGongFeiYongTuiKuan::RefundedLines);
}

void refund(benchmark::State &state)
{
    SyssetScope scope(staffFeeVenue().sysset());
    db::Connection &connection = staffFeeVenue().sysset().acOkSys;
    MessageHandlerScope yes([](const QString &, int) { return int(IDYES); });
    TfrmYuanGongFeiYongTuiKuan window;
    window.FindStaffByCard(kRefundCard);
    for (auto _ : state) {
        state.PauseTiming();
        connection.execute(QStringLiteral("Update RS_FeiYongMingXi Set RFYMX_ShouKuanFlag=0, RFYMX_BillID=Null, RFYMX_BillNo=Null "
                                          "Where RFYMX_DA_ID='S0001' And (RFYMX_BillID Is Null Or RFYMX_BillID<>900000)"));
        window.reloadLists();
        if (listRows(window, TfrmYuanGongFeiYongTuiKuan::OpenLines) != kRefundLines) {
            state.SkipWithError("the staff member has not 20 open lines");
            return;
        }
        state.ResumeTiming();
        window.refund();
    }
    state.counters["open"] = listRows(window, TfrmYuanGongFeiYongTuiKuan::OpenLines);
    state.counters["refunded"] = listRows(window, TfrmYuanGongFeiYongTuiKuan::RefundedLines);
}

template <typename Window>
void queryWindow(benchmark::State &state)
{
    SyssetScope scope(staffFeeVenue().sysset());
    Window window;
    for (auto _ : state) {
        if (!window.runQuery()) {
            state.SkipWithError("the query did not open");
            return;
        }
    }
    state.counters["rows"] = window.dataset().recordCount();
}

[[maybe_unused]] const bool feeCasesRegistered = [] {
    benchmark::RegisterBenchmark("BM_StaffQualityWindows/refund-card", refundCard)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StaffQualityWindows/refund", refund)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StaffQualityWindows/fines", queryWindow<TfrmRenShiJiangFaList>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StaffQualityWindows/repairs", queryWindow<TfrmRepairList>)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
