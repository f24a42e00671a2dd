#include "BarStockFixture.h"

void BarStockFixture::SetUp()
{
    StockFixture::SetUp();
    exec("Insert Into PrintFoodSet (PFS_No, PFS_Name, PFS_WithStore) Values ('B2', N'二楼吧台', 1), ('K1', N'厨房', 0)");
    exec("Insert Into Master (MT_ID, R_No, MT_Date, MT_State) Values ('M1', '101', '2026-12-02', 'I'), "
         "('M2', '102', '2026-12-02', 'O')");
    billLine("M1", "000001", "N", 2, "B1");
    billLine("M1", "000001", "N", 1, "B1", 1);
    billLine("M1", "000001", "F", 1, "B1", 0, 1);
    billLine("M1", "000001", "F", 1, "B1", 0, 0);
    billLine("M1", "000001", "S", 1, "B1");
    billLine("M2", "000001", "N", 3, "B2");
}

void BarStockFixture::billLine(const QString &bill, const QString &food, const QString &flag, int quantity, const QString &outlet,
                               int packChild, int autoFreed)
{
    exec(QStringLiteral("Insert Into Folio (MT_ID, FD_No, F_Flag, F_Quantity, F_OutPrintSetNo, F_IfPackChild, F_AutoFreed) "
                        "Values ('%1', '%2', '%3', %4, '%5', %6, %7)")
             .arg(bill, food, flag)
             .arg(quantity)
             .arg(outlet)
             .arg(packChild)
             .arg(autoFreed));
}
