#include "CommissionHistory.h"
#include "DemoRows.h"

#include "db/Connection.h"
#include "db/ResultSet.h"

namespace {

using demo_rows::count;

// The hostesses at the tables and the promoters of the three diamond departments.
const char *const FlowerHostesses = "('D101','D102','D103','D104','R06','R07','R08')";

} // namespace

CommissionHistoryCounts AddCommissionHistory(db::Connection &connection)
{
    CommissionHistoryCounts counts;
    if (count(connection, QStringLiteral("Select Count(*) From TC_YeWuFangAn")) > 0)
        return counts;
    connection.beginTransaction(true);
    try {
        // Schemes and tiers: the managers' and the directors'.
        connection.executeNative(QStringLiteral(
            "INSERT INTO TC_YeWuFangAn (TYWFA_ID, TYWFA_Name, TYWFA_BaseMoney) VALUES (1, '经理方案', 5000), (2, '总监方案', 10000)"));
        connection.executeNative(QStringLiteral(
            "INSERT INTO TC_YeWuDetail (TYWFA_ID, TYWD_MinMoney, TYWD_MaxMoney, TYWD_ZiDingFangBFB, TYWD_FenZuHeJiBFB, TYWD_DiXin, "
            "TYWD_BFBIndex) VALUES (1, 0, 150000, 3, 1, 1500, 1), (1, 150000, 300000, 5, 2, 2000, 2), (1, 300000, 100000000, 8, 3, 2500, 3), "
            "(2, 0, 500000, 4, 1, 3000, 1), (2, 500000, 2000000, 6, 2, 4000, 2), (2, 2000000, 100000000, 8, 3, 5000, 3)"));
        connection.executeNative(QStringLiteral(
            "UPDATE RS_DangAn SET TYWFA_ID = CASE DA_YuanGongFenLei WHEN 4 THEN 2 ELSE 1 END WHERE DA_YuanGongFenLei IN (3, 4)"));
        // Every manager without an owner counts toward the first director.
        connection.executeNative(QStringLiteral(
            "UPDATE RS_DangAn SET DA_YeJiGuiShuRenDangAnID = (SELECT MIN(DA_ID) FROM RS_DangAn WHERE DA_YuanGongFenLei = 4) "
            "WHERE DA_YuanGongFenLei = 3 AND IFNULL(DA_YeJiGuiShuRenDangAnID, '') = ''"));
        connection.executeNative(QStringLiteral(
            "UPDATE Food SET FD_YWTCBFB1 = 2, FD_YWTCBFB2 = 3, FD_YWTCBFB3 = 5 WHERE FD_CanReward = 1"));

        // Two reservation clerks on a bill share it 60/40, the main clerk the larger part.
        connection.executeNative(QStringLiteral(
            "UPDATE MasterReserveClerks SET MRC_TiChengBiLi = CASE WHEN MRC_MasterFlag = 1 THEN 60 ELSE 40 END "
            "WHERE MRC_MT_ID IN (SELECT MRC_MT_ID FROM MasterReserveClerks GROUP BY MRC_MT_ID HAVING COUNT(*) = 2)"));
        counts.shares = count(connection, QStringLiteral("Select Count(*) From MasterReserveClerks Where MRC_TiChengBiLi In (60, 40)"));

        // Promoters and sales clerks on every fourth item line of the reserved bills; what they draw
        // comes from the item settings when venue-history recomputes the bills last.
        connection.executeNative(QStringLiteral(
            "UPDATE His_Folio SET F_CXMT_Name = CASE F_ID % 2 WHEN 0 THEN '促销小丽' ELSE '公关小婷' END, "
            "F_SaleClerk = CASE F_ID % 5 WHEN 0 THEN '前台小王' END "
            "WHERE F_Flag = 'N' AND F_IfPackChild = 0 AND F_FlowerFlag = 0 AND F_ID % 4 = 0 "
            "AND MT_ID IN (SELECT MT_ID FROM His_Master WHERE MT_ReserveFlag = 1)"));
        counts.drawLines = count(connection, QStringLiteral("Select Count(*) From His_Folio Where F_CXMT_Name Is Not Null And F_FlowerFlag = 0"));

        // Flower lines with team leaders, settled by two cashiers; one bought twice and returned.
        // Every line carries its discount rate (1), as the console's writers set one.
        connection.executeNative(QStringLiteral("INSERT INTO CashOperater (CO_ClerkName) VALUES ('收银'), ('吧台收银')"));
        connection.executeNative(QStringLiteral("UPDATE RS_DangAn SET DA_DuiZhangDangAnID = CASE WHEN DA_ID IN ('D101','D103','R06','R08') "
                                                "THEN 'R02' ELSE 'R03' END WHERE DA_ID IN %1")
                                     .arg(QLatin1String(FlowerHostesses)));
        connection.executeNative(QStringLiteral(
            "INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_FlowerFlag, F_Price, F_Quantity, F_ReturnedQuantity, F_DisRate, "
            "F_IfPackChild, F_CXMT_No, F_CXMT_Name, F_HDTC_CuXiaoBenRen, F_HDTC_GongSi, F_HDTC_LingDui, F_HDTC_DingFangRen, "
            "F_InputTime, F_InputClerkNo, F_InputClerk, F_SettleClerk, F_SettleDateTime) "
            "SELECT MT.MT_ID, '090001', '玫瑰花束', 'N', 1, 99, 1 + (MT.rowid / 6) % 3, 0, 1, 0, DA.DA_ID, DA.DA_XingMing, "
            "40 * (1 + (MT.rowid / 6) % 3), 30 * (1 + (MT.rowid / 6) % 3), 20 * (1 + (MT.rowid / 6) % 3), 9 * (1 + (MT.rowid / 6) % 3), "
            "MT.MT_CheckInDateTime, 'L01', '周小明', CASE MT.rowid % 2 WHEN 0 THEN '收银' ELSE '吧台收银' END, MT.MT_CheckOutDateTime "
            "FROM His_Master MT JOIN (SELECT 0 k, 'D101' id UNION ALL SELECT 1, 'R06' UNION ALL SELECT 2, 'D102' UNION ALL SELECT 3, 'R07' "
            "UNION ALL SELECT 4, 'D103' UNION ALL SELECT 5, 'R08' UNION ALL SELECT 6, 'D104') P ON P.k = (MT.rowid / 6) % 7 "
            "JOIN RS_DangAn DA ON DA.DA_ID = P.id "
            "WHERE MT.MT_State = 'O' AND MT.rowid % 6 = 0")
                                     );
        const QString returned = connection.query(QStringLiteral("Select Max(MT_ID) From His_Folio Where F_FlowerFlag = 1 And MT_ID Like 'H2%'")).at(0, 0).toString();
        if (!returned.isEmpty()) {
            connection.executeNative(QStringLiteral(
                "INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_FlowerFlag, F_Price, F_Quantity, F_ReturnedQuantity, "
                "F_DisRate, F_IfPackChild, F_CXMT_No, F_CXMT_Name, F_HDTC_CuXiaoBenRen, F_HDTC_GongSi, F_HDTC_LingDui, "
                "F_HDTC_DingFangRen, F_InputTime, F_InputClerkNo, F_InputClerk, F_SettleClerk, F_SettleDateTime) "
                "SELECT MT_ID, FD_No, F_FoodName, 'N', 1, F_Price, 2, 2, F_DisRate, 0, F_CXMT_No, F_CXMT_Name, 80, 60, 40, 18, F_InputTime, "
                "F_InputClerkNo, F_InputClerk, F_SettleClerk, F_SettleDateTime FROM His_Folio WHERE MT_ID = '%1' AND F_FlowerFlag = 1 "
                "UNION ALL SELECT MT_ID, FD_No, F_FoodName, 'N', 1, F_Price, -2, 0, F_DisRate, 0, F_CXMT_No, F_CXMT_Name, -80, -60, -40, -18, "
                "F_InputTime, F_InputClerkNo, F_InputClerk, F_SettleClerk, F_SettleDateTime FROM His_Folio "
                "WHERE MT_ID = '%1' AND F_FlowerFlag = 1 AND F_Quantity > 0 LIMIT 2")
                                         .arg(returned));
        }
        counts.flowerLines = count(connection, QStringLiteral("Select Count(*) From His_Folio Where F_FlowerFlag = 1"));

        // Diamonds for promoters of three departments, one with a space in its name; rate 1.
        connection.executeNative(QStringLiteral(
            "INSERT OR IGNORE INTO RS_BuMen (BM_No, BM_Name, BM_DengJi, BM_OrderNo, BM_FenLei) VALUES ('0203', '模特 二组', 2, 60, '公关')"));
        connection.executeNative(QStringLiteral(
            "INSERT OR IGNORE INTO RS_DangAn (DA_ID, DA_XingMing, DA_XingMingPinYin, DA_YuanGongBianHao, DA_YuanGongFenLei, DA_ZhiWu, "
            "DA_BuMenBianHao, DA_RenShiZhuangTai) VALUES ('R12', '钻石小美', 'ZSXM', '212', 2, '模特', '0203', 0)"));
        connection.executeNative(QStringLiteral(
            "INSERT OR IGNORE INTO Clerk (C_No, C_Name, C_PassWord, C_CanReceiveFlow) VALUES ('R12', '钻石小美', '', 1)"));
        connection.executeNative(QStringLiteral("UPDATE Clerk SET C_CanReceiveFlow = 1 WHERE C_No IN %1").arg(QLatin1String(FlowerHostesses)));
        connection.executeNative(QStringLiteral(
            "INSERT OR IGNORE INTO Food (FD_No, FT_No, FD_Name, FD_Monad, FD_Price1, FD_IfUsed, FD_DianZuanFlag) VALUES "
            "('090101', '09', '钻石', '颗', 50, 1, 1), ('090102', '09', '蓝钻', '颗', 200, 1, 1)"));
        connection.executeNative(QStringLiteral(
            "INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_FlowerFlag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, "
            "F_CXMT_No, F_CXMT_Name, F_InputTime, F_InputClerkNo, F_InputClerk, F_SettleDateTime) "
            "SELECT MT.MT_ID, CASE MT.rowid % 3 WHEN 0 THEN '090102' ELSE '090101' END, "
            "CASE MT.rowid % 3 WHEN 0 THEN '蓝钻' ELSE '钻石' END, 'N', 0, CASE MT.rowid % 3 WHEN 0 THEN 200 ELSE 50 END, "
            "1 + MT.rowid % 4, 1, 0, P.id, P.name, MT.MT_CheckInDateTime, 'L01', '周小明', MT.MT_CheckOutDateTime "
            "FROM His_Master MT JOIN (SELECT 0 k, 'R06' id, '促销小丽' name UNION ALL SELECT 1, 'R07', '模特小雅' "
            "UNION ALL SELECT 2, 'R12', '钻石小美' UNION ALL SELECT 3, 'R08', '公关小婷') P ON P.k = (MT.rowid / 5) % 4 "
            "WHERE MT.MT_State = 'O' AND MT.rowid % 5 = 0"));
        counts.diamondLines = count(connection, QStringLiteral("Select Count(*) From His_Folio Where FD_No In ('090101','090102')"));
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
    return counts;
}
