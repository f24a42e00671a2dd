#include "support/StockFixture.h"

#include "core/TSysset.h"

#include <gtest/gtest.h>

void StockFixture::SetUp()
{
    DatabaseFixture::SetUp();
    sysset = std::make_unique<TSysset>();
    ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
    exec(QStringLiteral("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', '2026-12-02')"));
    exec(QStringLiteral("Insert Into CK_CanShu (CKCS_Name, CKCS_Value) Values (N'结转日期', '2026-10-31')"));
    setCloseDate(QStringLiteral("2026-10-31"));

    exec(QStringLiteral("Insert Into CK_CangKu (CK_No, CK_Name) Values ('01', N'A仓')"));
    exec(QStringLiteral("Insert Into PrintFoodSet (PFS_No, PFS_Name, PFS_WithStore) Values ('B1', N'B吧', 1)"));
    exec(QStringLiteral("Insert Into CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) Values ('01', N'酒水', '', 1)"));
    exec(QStringLiteral("Insert Into CK_HuoPin (HP_No, HP_Name, HP_ZhuJiMa, HPLB_ID, HP_PinPai, HP_GuiGe, HP_DanWei, HP_LastInPrice, HP_LastOutPrice)"
                        " Values (1, N'H1', 'HA', '01', N'牌一', '500ml', N'瓶', 48, 50),"
                        " (2, N'H2', 'HB', '01', N'牌二', '330ml', N'瓶', 28, 30)"));
    exec(QStringLiteral("Insert Into Food (FD_No, FD_Name, FD_WaveInterFaceMode, FD_WaveInterFaceCode) Values"
                        " ('000001', N'F1', 0, '1'), ('000002', N'F2', 0, '')"));
    exec(QStringLiteral("Insert Into CK_RuKuDanLeiXing (RKDLX_ID, RKDLX_Name) Values (1, N'采购入库'), (2, N'退货入库')"));
    exec(QStringLiteral("Insert Into CK_ChuKuDanLeiXing (CKDLX_ID, CKDLX_Name) Values (1, N'领用')"));
    exec(QStringLiteral("Insert Into CK_GongYingShang (GYS_ID, GYS_Name, GYS_ZhuJiMa) Values (1, N'供应商甲', 'GYSJ')"));
    exec(QStringLiteral("Insert Into RS_BuMen (BM_No, BM_Name, BM_DengJi) Values ('01', N'营销部', 1), ('0101', N'一组', 2),"
                        " ('02', N'客服部', 1), ('0201', N'二组', 2)"));
    exec(QStringLiteral("Insert Into RS_DangAn (DA_ID, DA_XingMing, DA_XingMingPinYin) Values ('7', N'张三', 'ZS')"));

    exec(QStringLiteral("Insert Into CK_KuCunJieZhuan (HP_No, CK_No, KCJZ_ChangKuLeiBie, KCJZ_JieZhuanRiQi, KCJZ_KuCunShuLiang, KCJZ_JinE)"
                        " Values (1, '01', 0, '2026-10-31', 100, 5000), (1, 'B1', 1, '2026-10-31', 12, 600),"
                        " (1, '01', 0, '2026-09-30', 77, 3850)"));

    // DJ_ID, No, date, category, type, direction, carried, warehouse, outlet, supplier, department, person, reviewed
    exec(QStringLiteral(
        "Insert Into CK_DanJu (DJ_ID, DJ_No, DJ_DanJuHao, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_DanJuLeiXing, DJ_FangXiang, DJ_JieZhuanBiaoZhi,"
        " DJ_CangKuNo, DJ_ChuPinDianNo, DJ_GongYingShangID, DJ_LingYongBuMenBianHao, DJ_LingYongRenDangAnID, DJ_JingShouRen, DJ_BeiZhu,"
        " DJ_ShenHeBiaoZhi) Values"
        " (1, 'RK0001', 'P1', '2026-10-30', 1, 1, 1, 1, '01', '', 1, NULL, NULL, N'李四', NULL, 1),"
        " (2, 'RK0002', 'P2', '2026-11-20', 1, 1, 1, 0, '01', '', 1, NULL, NULL, N'李四', N'月中进货', 1),"
        " (3, 'RK0003', 'P3', '2026-11-30', 1, 2, -1, 0, '01', NULL, 1, NULL, NULL, N'王五', NULL, 1),"
        " (4, 'CK0001', 'O1', '2026-11-30', 2, 1, -1, 0, '01', '', NULL, '0101', '7', N'王五', NULL, 1),"
        " (5, 'CK0002', 'O2', '2026-12-01', 2, 1, 1, 0, '01', '', NULL, '0201', NULL, N'王五', NULL, 1),"
        " (6, 'DB0001', 'T1', '2026-12-01', 3, NULL, 1, 0, '01', 'B1', NULL, NULL, NULL, N'李四', NULL, 1),"
        " (7, 'DB0002', 'T2', '2026-12-02', 3, NULL, -1, 0, '01', 'B1', NULL, NULL, NULL, N'李四', NULL, 0),"
        " (8, 'SY0001', 'S1', '2026-11-29', 5, NULL, 1, 0, '01', '', NULL, NULL, NULL, N'李四', NULL, 1),"
        " (9, 'SY0002', 'S2', '2026-12-01', 5, NULL, -1, 0, '01', NULL, NULL, NULL, NULL, N'李四', NULL, 1),"
        " (10, 'SY0003', 'S3', '2026-12-02', 5, NULL, -1, 0, NULL, 'B1', NULL, NULL, NULL, N'李四', NULL, 1),"
        " (11, 'ZB0001', 'Z1', '2026-11-25', 6, NULL, 1, 0, '', 'B1', 1, NULL, NULL, N'李四', NULL, 1),"
        " (12, 'XS0001', 'X1', '2026-12-02', 4, NULL, -1, 0, NULL, 'B1', NULL, NULL, NULL, N'李四', NULL, 1),"
        " (13, 'RK0004', 'P4', '2026-12-03', 1, 1, 1, 0, '01', '', 1, NULL, NULL, N'李四', NULL, 1)"));
    exec(QStringLiteral(
        "Insert Into CK_DanJuMingXi (DJMX_ID, DJ_ID, HP_No, DJMX_ShuLiang, DJMX_DanJia, DJMX_JinE, DJMX_BeiZhu, DJMX_XS, DJMX_ZS, DJMX_LS,"
        " DJMX_TCP, DJMX_DH) Values"
        " (1, 1, 1, 50, 50, 2500, NULL, 0, 0, 0, 0, 0), (2, 2, 1, 40, 50, 2000, N'整箱', 0, 0, 0, 0, 0), (3, 2, 2, 4, 30, 120, NULL, 0, 0, 0, 0, 0),"
        " (4, 3, 1, 4, 50, 200, NULL, 0, 0, 0, 0, 0), (5, 3, 2, 4, 25, 100, NULL, 0, 0, 0, 0, 0), (6, 4, 1, 6, 50, 300, NULL, 0, 0, 0, 0, 0),"
        " (7, 5, 1, 1, 50, 50, NULL, 0, 0, 0, 0, 0), (8, 6, 1, 20, 50, 1000, NULL, 0, 0, 0, 0, 0), (9, 7, 1, 2, 50, 100, NULL, 0, 0, 0, 0, 0),"
        " (10, 8, 1, 3, 50, 150, NULL, 0, 0, 0, 0, 0), (11, 9, 1, 5, 50, 250, NULL, 0, 0, 0, 0, 0), (12, 10, 1, 1, 50, 50, NULL, 0, 0, 0, 0, 0),"
        " (13, 11, 1, 5, 50, 250, NULL, 0, 0, 0, 0, 0), (14, 12, 1, 8, 50, 400, NULL, 6, 1, 1, 0, 0), (15, 13, 1, 10, 50, 500, NULL, 0, 0, 0, 0, 0)"));
    exec(QStringLiteral("Insert Into StoredWineChongGong (SWC_FoodNo, SWC_Quantity, SWC_PrintSetNo, SWC_TheDate, SWC_JieZhuanBiaoZhi) Values"
                        " ('000001', 2, 'B1', '2026-11-30', 0), ('000002', 3, 'B1', '2026-11-30', 0), ('000001', 1, 'B1', '2026-11-10', 1)"));
}

void StockFixture::TearDown()
{
    sysset.reset();
    DatabaseFixture::TearDown();
}

void StockFixture::setCloseDate(const QString &date)
{
    sysset->StockCloseDate = date;
}
