/*
 * Fills the test database with a small stock whose balances can be worked out by hand, and offers
 * helpers that each write one kind of row. SetUp lays down the master data first, then the
 * carry-forward and close date, then documents with their lines, and last the confiscations and
 * bills. Document ids are given by hand, and line() refers to its document by that number.
 */
#include "StockBalanceFixture.h"

void StockBalanceFixture::SetUp()
{
    StaffFixture::SetUp();
    exec("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', '2026-12-02')");
    exec("Insert Into CK_CangKu (CK_No, CK_Name) Values ('01', N'A总仓')");
    exec("Insert Into PrintFoodSet (PFS_No, PFS_Name, PFS_WithStore) Values ('B1', N'B吧台', 1), ('B2', N'二楼吧台', 1), "
         "('K1', N'厨房', 0)");
    exec("Insert Into CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) Values ('01', N'酒水', '', 1)");
    // Each H1 line below is priced at this 50, so its amounts can be checked as quantity × 50.
    exec("Insert Into CK_HuoPin (HP_No, HP_Name, HPLB_ID, HP_DanWei, HP_LastOutPrice) Values (1, N'H1', '01', N'瓶', 50), "
         "(2, N'H2', '01', N'瓶', 30)");
    exec("Insert Into Food (FD_No, FD_Name, FD_WaveInterFaceMode, FD_WaveInterFaceCode) Values ('F1', N'F1酒', 0, '00001'), "
         "('F2', N'F2酒', 0, '')");
    // The 09-30 row carries 999, far from the other figures, so a balance that picks up the wrong
    // carry-forward date stands out.
    exec("Insert Into CK_KuCunJieZhuan (HP_No, CK_No, KCJZ_ChangKuLeiBie, KCJZ_JieZhuanRiQi, KCJZ_KuCunShuLiang, KCJZ_JinE) "
         "Values (1, '01', 0, '2026-10-31', 100, 5000), (1, 'B1', 1, '2026-10-31', 12, 600), (1, '01', 0, '2026-09-30', 999, 9990)");
    setCloseDate(CloseDate);

    // Dated before the close date and marked as carried forward: its 50 must not be added on top
    // of the 100 carried forward.
    document({1, "2026-10-30", 1, 1, "01", "", 1});
    line(1, 1, "50", "2500");
    document({2, "2026-11-20", 1, 1, "01", ""});
    line(2, 1, "40", "2000");
    line(2, 2, "4", "120");
    document({3, "2026-11-30", 1, -1, "01", ""});
    line(3, 1, "4", "200");
    // H2 comes in as 4/120 and goes back as 4/100, so its quantity nets to 0 while an amount of 20
    // remains.
    line(3, 2, "4", "100");
    document({4, "2026-11-30", 2, -1, "01", ""});
    line(4, 1, "6", "300");
    document({5, "2026-12-01", 2, 1, "01", ""});
    line(5, 1, "1", "50");
    // A transfer names both places, and +1 means out of the warehouse into the outlet, so it
    // lowers A and raises B.
    document({6, "2026-12-01", 3, 1, "01", "B1"});
    line(6, 1, "20", "1000");
    document({7, "2026-12-02", 3, -1, "01", "B1", 0, 0});
    line(7, 1, "2", "100");
    document({8, "2026-11-29", 5, 1, "01", ""});
    line(8, 1, "3", "150");
    document({9, "2026-12-01", 5, -1, "01", ""});
    line(9, 1, "5", "250");
    document({10, "2026-12-02", 5, -1, "", "B1"});
    line(10, 1, "1", "50");
    document({11, "2026-11-25", 6, 1, "", "B1"});
    line(11, 1, "5", "250");
    document({12, "2026-12-02", 4, -1, "", "B1"});
    // The five kinds add up to the line's quantity: 6 + 0 + 0 + 1 + 1 = 8.
    line(12, 1, "8", "400", "6, 0, 0, 1, 1");
    document({13, "2026-12-03", 1, 1, "01", ""});
    line(13, 1, "10", "500");

    exec("Insert Into StoredWineChongGong (SWC_FoodNo, SWC_Quantity, SWC_PrintSetNo, SWC_TheDate, SWC_JieZhuanBiaoZhi) "
         "Values ('F1', 2, 'B1', '2026-11-30', 0), ('F2', 3, 'B1', '2026-11-30', 0), ('F1', 1, 'B1', '2026-11-10', 1)");

    exec("Insert Into Master (MT_ID, R_No, MT_Date, MT_State) Values ('M1', '101', '2026-12-02', 'I'), "
         "('M2', '102', '2026-12-02', 'O')");
    billLine("M1", "F1", "N", 2, "B1");
    billLine("M1", "F1", "N", 1, "B1", 1);
    billLine("M1", "F1", "F", 1, "B1", 0, 1);
    // Differs from the line above in the last argument alone, which separates the manager's gift
    // from the automatic one.
    billLine("M1", "F1", "F", 1, "B1", 0, 0);
    billLine("M1", "F1", "S", 1, "B1");
    billLine("M2", "F1", "N", 3, "B2");
}

void StockBalanceFixture::document(const Document &d)
{
    // %1 stands twice, so id 3 also gives the number D3. The other arguments fill the markers in
    // ascending order, so the chain must keep the order of the columns.
    exec(QStringLiteral("Insert Into CK_DanJu (DJ_ID, DJ_No, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_FangXiang, DJ_JieZhuanBiaoZhi, "
                        "DJ_CangKuNo, DJ_ChuPinDianNo, DJ_ShenHeBiaoZhi) Values (%1, 'D%1', '%2', %3, %4, %5, '%6', '%7', %8)")
             .arg(d.id)
             .arg(QString::fromLatin1(d.date))
             .arg(d.category)
             .arg(d.direction)
             .arg(d.carried)
             .arg(QString::fromLatin1(d.warehouse), QString::fromLatin1(d.outlet))
             .arg(d.reviewed));
}

void StockBalanceFixture::line(int document, int goods, const QString &quantity, const QString &amount, const QString &salesKinds)
{
    // salesKinds: XS, DH, TCP, LS, ZS of a bar-sales line.
    const QString kinds = salesKinds.isEmpty() ? QStringLiteral("Null, Null, Null, Null, Null") : salesKinds;
    // The last marker takes all five kinds as one piece of SQL, so salesKinds needs exactly five
    // comma-separated values.
    exec(QStringLiteral("Insert Into CK_DanJuMingXi (DJ_ID, HP_No, DJMX_ShuLiang, DJMX_JinE, DJMX_XS, DJMX_DH, DJMX_TCP, "
                        "DJMX_LS, DJMX_ZS) Values (%1, %2, %3, %4, %5)")
             .arg(document)
             .arg(goods)
             .arg(quantity, amount, kinds));
}

void StockBalanceFixture::setCloseDate(const QString &date)
{
    // Removes the earlier row first, so a test may call this again with another date, or with an
    // empty one to leave none.
    exec("Delete From CK_CanShu");
    if (!date.isEmpty())
        exec(QStringLiteral("Insert Into CK_CanShu (CKCS_Name, CKCS_Value) Values (N'结转日期', '%1')").arg(date));
    // The session keeps its own copy of the date, so it is changed together with the table.
    sysset->StockCloseDate = date;
}

void StockBalanceFixture::billLine(const QString &bill, const QString &food, const QString &flag, int quantity,
                                   const QString &outlet, int packChild, int autoFreed)
{
    exec(QStringLiteral("Insert Into Folio (MT_ID, FD_No, F_Flag, F_Quantity, F_OutPrintSetNo, F_IfPackChild, F_AutoFreed) "
                        "Values ('%1', '%2', '%3', %4, '%5', %6, %7)")
             .arg(bill, food, flag)
             .arg(quantity)
             .arg(outlet)
             .arg(packChild)
             .arg(autoFreed));
}
