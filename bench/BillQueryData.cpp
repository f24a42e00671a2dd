#include "BillQueryData.h"
#include "StaffBenchData.h"
#include "SqlTemplate.h"

#include "db/Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <initializer_list>
#include <utility>

namespace {

// Raise it whenever a fill step changes, so that the cached file is built afresh.
constexpr int BillQueryGeneratorVersion = 7;

constexpr int kBillQueryDataRooms = 60;
constexpr int kBillQueryDataFoods = 40;
constexpr int kWaiters = 30;
constexpr int kBillQueryDataManagers = 5;
constexpr int kItemLines = 8;

// The cache file's name carries the generator version and a digest of the schema scripts.
QString billQueryCacheFileName()
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const QString &script : db::Schema::scripts()) {
        QFile file(script);
        if (file.open(QIODevice::ReadOnly))
            digest.addData(file.readAll());
    }
    return QStringLiteral("billqueries-v%1-%2.db").arg(BillQueryGeneratorVersion).arg(QString::fromLatin1(digest.result().toHex().left(12)));
}

void billQueryDataFillVenue(db::Connection &connection)
{
    connection.executeNative(QStringLiteral("INSERT INTO RoomRegion (RR_ID, RR_Name) VALUES (1, '一楼'), (2, '二楼'), (3, '三楼')"));
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {rooms}) "
        "INSERT INTO OK_Room (R_No, R_Name, RR_ID, R_RoomType, R_CountSales, R_OrderNum, R_Flag, R_IfBad) "
        "SELECT printf('R%02d', i), printf('R%02d', i), 1 + i % 3, i % 3, 1, i, 0, 0 FROM n"),
                                        {{"rooms", QString::number(kBillQueryDataRooms)}}));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8) "
        "INSERT INTO FoodType (FT_No, FT_Name, FT_OrderNo) SELECT printf('%02d', i), '类别' || i, i FROM n"));
    // Even items earn commissions: order-taker 2 to 5 a unit, runner 1 to 4.
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {foods}) "
        "INSERT INTO Food (FD_No, FT_No, FD_Name, FD_Monad, FD_Price1, FD_IfUsed, FD_LuoDanTiCheng, "
        "FD_TC_LD_DF_XF, FD_TC_LD_ST_XF, FD_TC_LD_DF_HYF, FD_TC_LD_ST_HYF, "
        "FD_TC_CC_DF_XF, FD_TC_CC_ST_XF, FD_TC_CC_DF_HYF, FD_TC_CC_ST_HYF) "
        "SELECT printf('%06d', i), printf('%02d', 1 + i % 8), '商品' || i, '份', 10 * (2 + (i * 7) % 60), 1, i % 2 = 0, "
        "5, 4, 3, 2, 4, 3, 2, 1 FROM n"),
                                        {{"foods", QString::number(kBillQueryDataFoods)}}));
    connection.executeNative(QStringLiteral(
        "INSERT INTO PayWay (PW_No, PW_Name, PW_IfSysSet, PW_DanPinTiCheng) VALUES ('01', '现金', 1, 1), ('02', '会员卡', 1, 0), "
        "('03', '银行卡', 1, 1), ('04', '微信', 1, 1)"));
    connection.executeNative(QStringLiteral(
        "INSERT INTO RS_BuMen (BM_No, BM_Name, BM_DengJi) VALUES ('01', '营销部', 1), ('0101', '营销一组', 2), "
        "('0102', '营销二组', 2), ('02', '楼面部', 1)"));
    connection.executeNative(QStringLiteral("INSERT INTO PrintFoodSet (PFS_No, PFS_Name) VALUES ('01', '吧台'), ('02', '厨房')"));
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {waiters}) "
        "INSERT INTO RS_DangAn (DA_ID, DA_XingMing, DA_XingMingPinYin, DA_YuanGongBianHao, DA_YuanGongFenLei, DA_BuMenBianHao, "
        "DA_RenShiZhuangTai) "
        "SELECT printf('W%02d', i), '服务员' || i, printf('FWY%02d', i), printf('1%02d', i), 5, "
        "CASE i % 3 WHEN 0 THEN '0101' WHEN 1 THEN '0102' ELSE '02' END, 0 FROM n"),
                                        {{"waiters", QString::number(kWaiters)}}));
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {managers}) "
        "INSERT INTO RS_DangAn (DA_ID, DA_XingMing, DA_XingMingPinYin, DA_YuanGongBianHao, DA_YuanGongFenLei, DA_BuMenBianHao, "
        "DA_RenShiZhuangTai) SELECT printf('M%02d', i), '经理' || i, printf('JL%02d', i), printf('9%02d', i), 0, '01', 0 FROM n"),
                                        {{"managers", QString::number(kBillQueryDataManagers)}}));
    connection.executeNative(QStringLiteral(
        "INSERT INTO Clerk (C_No, C_Name, C_PassWord, C_CanReserveRoom, C_Rights_Room, C_Rights_Hall, C_Rights_TransFood, "
        "C_HasRights_ReturnFood, C_HasRights_ARPay, C_HasRights_TruncAuthorize) "
        "SELECT DA_ID, DA_XingMing, DA_YuanGongBianHao, 1, DA_ID LIKE 'W%', DA_ID LIKE 'W%', DA_ID LIKE 'W%', "
        "DA_ID LIKE 'M%', DA_ID LIKE 'M%', DA_ID LIKE 'M%' FROM RS_DangAn"));
}

// `bills` bills in `masters`/`lines`: bill i (id prefix + i) on `billDay` (an expression of i),
// 8 item lines, every fiftieth returned, the first three in the bill's immediate-payment group,
// the rest in its settlement group, and one payment in each group (member card for every fifth
// bill's immediate payment).
void fillQueryBills(db::Connection &connection, const QString &masters, const QString &lines, const QString &prefix, int bills,
               const QString &billDay)
{
    const std::initializer_list<std::pair<const char *, QString>> values = {
        {"masters", masters}, {"lines", lines},   {"prefix", prefix},
        {"bills", QString::number(bills)},        {"billDay", billDay},
        {"rooms", QString::number(kBillQueryDataRooms)},       {"foods", QString::number(kBillQueryDataFoods)},
        {"waiters", QString::number(kWaiters)},   {"items", QString::number(kItemLines)}};
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE b(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM b WHERE i < {bills}) "
        "INSERT INTO {masters} (MT_ID, R_No, MT_Date, MT_State, MT_LockFlag, MT_ReserveFlag, MT_ReserveClerkNo, MT_ReserveClerk, "
        "MT_ReserveClerkGroup, MT_TiChengJinE, MT_TiChengRate, MT_CheckInDateTime, MT_CheckOutDateTime) "
        "SELECT printf('{prefix}%07d', i), printf('R%02d', 1 + i % {rooms}), d, 'O', 0, i % 2, "
        "CASE WHEN i % 2 = 1 THEN printf('W%02d', 1 + i % {waiters}) END, CASE WHEN i % 2 = 1 THEN '服务员' || (1 + i % {waiters}) END, "
        "CASE WHEN i % 2 = 1 THEN '营销部' END, 500, 1, "
        "d || printf(' %02d:%02d:00', 19 + i % 4, i % 60), d || printf(' %02d:%02d:00', 22 + i % 2, (i * 7) % 60) "
        "FROM (SELECT i, {billDay} d FROM b)"),
                                        values));
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE l(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM l WHERE j < {items}) "
        "INSERT INTO {lines} (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_Monad, F_IfPackChild, "
        "F_InputTime, F_InputClerkNo, F_InputClerk, F_InputLocate, F_TransClerkNo, F_TransClerk, F_OutPrintSetNo, F_PrintTime, "
        "F_ImmediaPayID, F_SettleID, F_PayWayName, F_SettleClerk, F_SettleDateTime, F_AuthorizeClerkName) "
        "SELECT MT.MT_ID, FD.FD_No, FD.FD_Name, 'N', FD.FD_Price1, "
        "CASE WHEN (i * {items} + l.j) % 50 = 0 THEN -1 ELSE 1 + (i + l.j) % 3 END, 1.0, FD.FD_Monad, 0, "
        "substr(MT.MT_CheckInDateTime, 1, 11) || printf('%02d:%02d:00', (20 + l.j / 3) % 24, (l.j * 7 + i) % 60), "
        "printf('W%02d', 1 + (i + l.j) % {waiters}), '服务员' || (1 + (i + l.j) % {waiters}), '点单机', "
        "printf('W%02d', 1 + (i * 3 + l.j) % {waiters}), '服务员' || (1 + (i * 3 + l.j) % {waiters}), "
        "printf('%02d', 1 + l.j % 2), MT.MT_CheckInDateTime, "
        "CASE WHEN l.j <= 3 THEN i END, CASE WHEN l.j > 3 THEN i END, CASE WHEN l.j <= 3 AND i % 5 = 0 THEN '会员卡' ELSE '现金' END, "
        "'收银', MT.MT_CheckOutDateTime, CASE WHEN (i * {items} + l.j) % 50 = 0 THEN '经理1' END "
        "FROM (SELECT MT_ID, CAST(substr(MT_ID, 2) AS INTEGER) i, MT_CheckInDateTime, MT_CheckOutDateTime FROM {masters} "
        "WHERE MT_ID LIKE '{prefix}%') MT "
        "JOIN l JOIN Food FD ON FD.FD_No = printf('%06d', 1 + (MT.i * 7 + l.j * 13) % {foods})"),
                                        values));
    // The two payments: the immediate group pays the first three lines, the settlement the rest.
    connection.executeNative(withValues(QStringLiteral(
        "INSERT INTO {lines} (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, "
        "F_ImmediaPayID, F_SettleID, F_PayWayNo, F_PayWayName, F_SettleClerk, F_SettleDateTime) "
        "SELECT F.MT_ID, w.way, w.name, 'P', SUM(CASE WHEN F.F_ImmediaPayID IS NULL THEN 0 ELSE F.F_Price * F.F_Quantity END), 1, "
        "1.0, 0, MAX(F.F_InputTime), CAST(substr(F.MT_ID, 2) AS INTEGER), NULL, w.way, w.name, '收银', MAX(F.F_InputTime) "
        "FROM {lines} F JOIN (SELECT '01' way, '现金' name UNION ALL SELECT '02', '会员卡') w "
        "ON w.way = CASE WHEN CAST(substr(F.MT_ID, 2) AS INTEGER) % 5 = 0 THEN '02' ELSE '01' END "
        "WHERE F.F_Flag = 'N' AND F.MT_ID LIKE '{prefix}%' GROUP BY F.MT_ID"),
                                        values));
    connection.executeNative(withValues(QStringLiteral(
        "INSERT INTO {lines} (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, "
        "F_ImmediaPayID, F_SettleID, F_PayWayNo, F_PayWayName, F_SettleClerk, F_SettleDateTime) "
        "SELECT F.MT_ID, '03', '银行卡', 'P', SUM(CASE WHEN F.F_SettleID IS NULL THEN 0 ELSE F.F_Price * F.F_Quantity END), 1, 1.0, 0, "
        "MAX(F.F_InputTime), NULL, CAST(substr(F.MT_ID, 2) AS INTEGER), '03', '银行卡', '收银', MAX(F.F_InputTime) "
        "FROM {lines} F WHERE F.F_Flag = 'N' AND F.MT_ID LIKE '{prefix}%' GROUP BY F.MT_ID"),
                                        values));
}

void fillAuthorizeLog(db::Connection &connection, const QString &firstDay)
{
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {rows}), "
        "k(no, kind) AS (VALUES (0, '废单'), (1, '续台'), (2, '挂账'), (3, '免单'), (4, '退单'), (5, '舍零'), (6, '即付款退款'), "
        "(7, '改最低消费'), (8, '改订位人'), (9, '离台后修改付款方式'), (10, '无卡会员授权')) "
        "INSERT INTO AuthorizeLog (AL_SysDate, AL_DateTime, AL_OperateType, AL_OperaterClerkNo, AL_OperaterClerkName, "
        "AL_AuthorizeClerkNo, AL_AuthorizeClerkName, AL_MasterID, AL_RoomNo, AL_PcName, AL_Description) "
        "SELECT d, d || printf(' %02d:%02d:00', 20 + i % 4, i % 60), k.kind, 'C01', '收银', printf('M%02d', 1 + i % {managers}), "
        "'经理' || (1 + i % {managers}), printf('H%07d', 1 + (i * 5) % {bills}), printf('R%02d', 1 + i % {rooms}), 'CASH-01', "
        "'授权' || k.kind FROM (SELECT i, date('{firstDay}', '+' || ((i - 1) * 365 / {rows}) || ' days') d FROM n) "
        "JOIN k ON k.no = i % 11"),
                                        {{"rows", QString::number(BillQueryVenue::LogRows)},
                                         {"managers", QString::number(kBillQueryDataManagers)},
                                         {"bills", QString::number(BillQueryVenue::HistoryBills)},
                                         {"rooms", QString::number(kBillQueryDataRooms)},
                                         {"firstDay", firstDay}}));
}

// Reservation performance: 25 departments in three levels with categories, 300 staff of every
// class and post (managers owned by directors, hostesses on three ticket plans), 60 % of the
// bills reserved by them and 20 % credited to a waitress or hostess, room leaders, some continued
// bills, and a stage record for every reserved bill (about 60 000 a year, first and later
// tables, some without money).
void fillReservationPerformance(db::Connection &connection)
{
    connection.executeNative(QStringLiteral(
        "INSERT INTO RS_BuMen (BM_No, BM_Name, BM_DengJi, BM_OrderNo, BM_FenLei) VALUES ('03', '营销中心', 1, 30, '营销A') "
        "UNION ALL SELECT printf('03%02d', i), '营销' || i || '部', 2, 30 + i, CASE i % 2 WHEN 0 THEN '营销A' ELSE '营销B' END "
        "FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4) SELECT i FROM n) "
        "UNION ALL SELECT printf('03%02d%02d', 1 + (i - 1) / 5, 1 + (i - 1) % 5), '小组' || i, 3, 40 + i, NULL "
        "FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) SELECT i FROM n)"));
    connection.executeNative(QStringLiteral(
        "INSERT INTO GongGuanTicketMoneyPlan (GGTMP_ID, GGTMP_Name) VALUES (1, '标准台票'), (2, '高端台票'), (3, '新人台票')"));
    // Staff i: class i % 6; class 2 posts 模特, 公关, 促销 in turn, class 1 公主; managers owned by
    // the director of their tenth.
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO RS_DangAn (DA_ID, DA_XingMing, DA_YuanGongBianHao, DA_YuanGongFenLei, DA_ZhiWu, DA_BuMenBianHao, "
        "DA_RenShiZhuangTai, DA_YeJiGuiShuRenDangAnID, GGTMP_ID) "
        "SELECT printf('P%03d', i), '员工' || i, printf('P%03d', i), i % 6, "
        "CASE i % 6 WHEN 1 THEN '公主' WHEN 2 THEN CASE (i / 6) % 3 WHEN 0 THEN '模特' WHEN 1 THEN '公关' ELSE '促销' END END, "
        "printf('03%02d%02d', 1 + i % 4, 1 + (i / 4) % 5), 0, "
        "CASE WHEN i % 6 = 3 THEN printf('P%03d', 4 + 6 * ((i / 6) % 50)) END, CASE WHEN i % 6 = 2 THEN 1 + i % 3 END FROM n"));
    // Bill k of a table: reserved when k % 5 < 3, by staff member 1 + k % 300 (every class);
    // credited when k % 5 = 0 to a class 1 or 2 member; led by a manager; every 17th continued.
    for (const char *table : {"His_Master", "Master"}) {
        connection.executeNative(QStringLiteral(
            "UPDATE %1 SET MT_ReserveFlag = CASE WHEN CAST(substr(MT_ID, 2) AS INTEGER) % 5 < 3 THEN 1 ELSE 0 END, "
            "MT_ReserveClerkNo = CASE WHEN CAST(substr(MT_ID, 2) AS INTEGER) % 5 < 3 THEN printf('P%03d', 1 + CAST(substr(MT_ID, 2) AS INTEGER) % 300) END, "
            "MT_ReserveClerk = CASE WHEN CAST(substr(MT_ID, 2) AS INTEGER) % 5 < 3 THEN '员工' || (1 + CAST(substr(MT_ID, 2) AS INTEGER) % 300) END, "
            "MT_RewardClerkNo = CASE WHEN CAST(substr(MT_ID, 2) AS INTEGER) % 5 = 0 THEN printf('P%03d', 1 + 6 * ((CAST(substr(MT_ID, 2) AS INTEGER) / 5) % 50) + (CAST(substr(MT_ID, 2) AS INTEGER) / 5) % 2) END, "
            "MT_GongGuanLeaderNo = CASE WHEN CAST(substr(MT_ID, 2) AS INTEGER) % 5 < 3 THEN printf('P%03d', 3 + 6 * (CAST(substr(MT_ID, 2) AS INTEGER) % 50)) END, "
            "MT_ContinueConsume = CASE WHEN CAST(substr(MT_ID, 2) AS INTEGER) % 17 = 3 THEN 1 ELSE 0 END, "
            "MT_FoodMoney = 300 + CAST(substr(MT_ID, 2) AS INTEGER) % 700, MT_PayedMoney = 300 + CAST(substr(MT_ID, 2) AS INTEGER) % 700, MT_PayedMoney_NoSum = 0, MT_VipPayedOfZengSong = CAST(substr(MT_ID, 2) AS INTEGER) % 3 * 20")
                                     .arg(QLatin1String(table)));
        connection.executeNative(QStringLiteral(
            "INSERT INTO GongGuanDetail (GGD_DangAnID, GGD_MasterID, GGD_TheDate, GGD_State, GGD_CancelFlag, GGD_Times, GGD_TicketMoney) "
            "SELECT printf('P%03d', 2 + 6 * (k % 50)), MT_ID, MT_Date, 1 + k % 2, CASE WHEN k % 97 = 0 THEN 1 ELSE 0 END, "
            "1 + k % 2, 100 * (k % 4) FROM (SELECT MT_ID, MT_Date, CAST(substr(MT_ID, 2) AS INTEGER) k FROM %1 WHERE MT_ReserveFlag = 1)")
                                     .arg(QLatin1String(table)));
    }
}

// --- Sales statistics: header money, top-ups, stock documents, staff, the current day's gifts ---

void fillSalesStatistics(db::Connection &connection, const QString &firstDay)
{
    const QString businessDate = BillQueryVenue::businessDate().toString(Qt::ISODate);
    const std::initializer_list<std::pair<const char *, QString>> values = {
        {"firstDay", firstDay},
        {"businessDate", businessDate},
        {"bills", QString::number(BillQueryVenue::HistoryBills)},
        {"current", QString::number(BillQueryVenue::CurrentBills)},
        {"topUps", QString::number(BillQueryVenue::TopUps)},
        {"currentTopUps", QString::number(2 * BillQueryVenue::CurrentBills)},
        {"documents", QString::number(BillQueryVenue::StockDocuments)},
        {"stockLines", QString::number(BillQueryVenue::StockDocuments * BillQueryVenue::StockLinesPerDocument)},
        {"perDocument", QString::number(BillQueryVenue::StockLinesPerDocument)},
        {"newStaff", QString::number(BillQueryVenue::Staff - kWaiters - kBillQueryDataManagers)},
        {"managers", QString::number(kBillQueryDataManagers)},
        {"foods", QString::number(kBillQueryDataFoods)}};

    // Departments of a third level, and staff up to 300 in all: salesmen, hostesses and
    // waiters, a few suspended or gone, every tenth a manager who may give gifts.
    connection.executeNative(QStringLiteral(
        "INSERT INTO RS_BuMen (BM_No, BM_Name, BM_DengJi) VALUES ('010101', '营销一组甲', 3), ('010102', '营销一组乙', 3), "
        "('010201', '营销二组甲', 3), ('0201', '楼面一组', 2), ('020101', '楼面一组甲', 3)"));
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {newStaff}), "
        "d(k, no) AS (VALUES (0, '01'), (1, '0101'), (2, '010101'), (3, '010102'), (4, '0102'), (5, '010201'), (6, '02'), "
        "(7, '0201'), (8, '020101')) "
        "INSERT INTO RS_DangAn (DA_ID, DA_XingMing, DA_XingMingPinYin, DA_YuanGongBianHao, DA_YuanGongFenLei, DA_BuMenBianHao, "
        "DA_RenShiZhuangTai) "
        "SELECT printf('S%03d', i), '员工' || i, printf('YG%03d', i), printf('5%03d', i), CASE WHEN i % 10 = 0 THEN 0 ELSE 1 + i % 5 END, "
        "d.no, CASE WHEN i % 25 = 0 THEN 1 WHEN i % 40 = 0 THEN 2 ELSE 0 END FROM n JOIN d ON d.k = i % 9"),
                                        values));
    connection.executeNative(QStringLiteral(
        "INSERT INTO Clerk (C_No, C_Name, C_PassWord, C_CanReserveRoom, C_CanFree, C_Rights_Room, C_Rights_Hall) "
        "SELECT DA_ID, DA_XingMing, DA_YuanGongBianHao, DA_YuanGongFenLei IN (3, 4), DA_YuanGongFenLei = 0, 1, 1 "
        "FROM RS_DangAn WHERE DA_ID LIKE 'S%'"));
    connection.executeNative(QStringLiteral("UPDATE Clerk SET C_CanFree = 1 WHERE C_No LIKE 'M%'"));

    // The categories' report groups (the drinks pie).
    connection.executeNative(QStringLiteral(
        "UPDATE FoodType SET FT_ReportSumName = CASE WHEN FT_OrderNo <= 3 THEN '酒水' WHEN FT_OrderNo <= 5 THEN '小吃' "
        "WHEN FT_OrderNo <= 7 THEN '果盘' ELSE '香烟' END"));

    // Five more lines on each current bill: two manager gifts of different kinds, an automatic
    // gift, a flower and its payment; every third bill discounted by a manager.
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE l(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM l WHERE j < 5) "
        "INSERT INTO Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_IfPackChild, F_InputTime, "
        "F_InputClerkNo, F_InputClerk, F_AutoFreed, F_FreeType, F_FreeClerkNo, F_FreeClerkName, F_FlowerFlag, F_PayWayNo, F_PayWayName) "
        "SELECT MT.MT_ID, CASE WHEN l.j = 5 THEN '01' ELSE FD.FD_No END, CASE WHEN l.j = 5 THEN '现金' ELSE FD.FD_Name END, "
        "CASE l.j WHEN 4 THEN 'N' WHEN 5 THEN 'P' ELSE 'F' END, FD.FD_Price1, 1, 1.0, 0, MT.MT_CheckInDateTime, "
        "printf('W%02d', 1 + MT.i % 30), '服务员' || (1 + MT.i % 30), l.j = 3, CASE WHEN l.j <= 2 THEN (MT.i + l.j) % 4 ELSE 0 END, "
        "CASE WHEN l.j <= 2 THEN printf('M%02d', 1 + (MT.i + l.j) % {managers}) END, "
        "CASE WHEN l.j <= 2 THEN '经理' || (1 + (MT.i + l.j) % {managers}) END, l.j >= 4, "
        "CASE WHEN l.j = 5 THEN '01' END, CASE WHEN l.j = 5 THEN '现金' END "
        "FROM (SELECT MT_ID, CAST(substr(MT_ID, 2) AS INTEGER) i, MT_CheckInDateTime FROM Master) MT JOIN l "
        "JOIN Food FD ON FD.FD_No = printf('%06d', 1 + (MT.i * 3 + l.j * 11) % {foods})"),
                                        values));
    connection.executeNative(withValues(QStringLiteral(
        "UPDATE Master SET MT_DiscountClerkNo = printf('M%02d', 1 + CAST(substr(MT_ID, 2) AS INTEGER) % {managers}), "
        "MT_DiscountClerkName = '经理' || (1 + CAST(substr(MT_ID, 2) AS INTEGER) % {managers}), MT_DisRate = 0.9, MT_DisMoney = 20 "
        "WHERE CAST(substr(MT_ID, 2) AS INTEGER) % 3 = 0"),
                                        values));

    // The headers carry the sums of their lines (gifts: the history's every seventh bill).
    for (const char *pair : {"Master|Folio", "His_Master|His_Folio"}) {
        const QStringList tables = QString::fromLatin1(pair).split(u'|');
        connection.executeNative(QStringLiteral(
            "UPDATE %1 SET MT_FoodMoney = (SELECT IFNULL(SUM(F.F_Price * F.F_Quantity), 0) FROM %2 F "
            "WHERE F.MT_ID = %1.MT_ID AND F.F_Flag = 'N' AND F.F_FlowerFlag = 0), "
            "MT_PayedMoney = (SELECT IFNULL(SUM(F.F_Price), 0) FROM %2 F WHERE F.MT_ID = %1.MT_ID AND F.F_Flag = 'P'), "
            "MT_FreeMoney = (SELECT IFNULL(SUM(F.F_Price * F.F_Quantity), 0) FROM %2 F WHERE F.MT_ID = %1.MT_ID AND F.F_Flag = 'F')")
                                     .arg(tables[0], tables[1]));
    }
    connection.executeNative(QStringLiteral(
        "UPDATE His_Master SET MT_FreeMoney = 10 * (1 + CAST(substr(MT_ID, 2) AS INTEGER) % 9) WHERE CAST(substr(MT_ID, 2) AS INTEGER) % 7 = 0"));
    // Those gifts as lines given by the managers, and each manager's allowance raised on the first
    // of every month (the gift-limit month starts on day 1).
    connection.executeNative(withValues(QStringLiteral(
        "INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_DisRate, F_Monad, F_IfPackChild, "
        "F_InputTime, F_InputClerkNo, F_InputClerk, F_AutoFreed, F_FreeType, F_FreeClerkNo, F_FreeClerkName, F_FlowerFlag) "
        "SELECT MT.MT_ID, FD.FD_No, FD.FD_Name, 'F', 10 * (1 + MT.i % 9), 1, 1.0, FD.FD_Monad, 0, MT.MT_CheckInDateTime, "
        "printf('W%02d', 1 + MT.i % 30), '服务员' || (1 + MT.i % 30), 0, MT.i % 4, printf('M%02d', 1 + MT.i % {managers}), "
        "'经理' || (1 + MT.i % {managers}), 0 "
        "FROM (SELECT MT_ID, CAST(substr(MT_ID, 2) AS INTEGER) i, MT_CheckInDateTime FROM His_Master "
        "WHERE CAST(substr(MT_ID, 2) AS INTEGER) % 7 = 0) MT "
        "JOIN Food FD ON FD.FD_No = printf('%06d', 1 + MT.i % {foods})"),
                                        values));
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE m(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM m WHERE k < 12) "
        "INSERT INTO ClerkAddFree (C_No, CAF_Date, CAF_DateTime, CAF_ZhangQi, CAF_Money, CAF_Flag, CAF_OperaterClerk, CAF_Canceled) "
        "SELECT DA_ID, d, d || ' 18:30:00', strftime('%Y', d) || CAST(strftime('%m', d) AS INTEGER), 3000, 'C', '财务', 0 "
        "FROM (SELECT date('{firstDay}', 'start of month', '+' || (k + 1) || ' months') d FROM m) "
        "JOIN RS_DangAn ON DA_ID LIKE 'M%' WHERE d <= '{businessDate}'"),
                                        values));

    // Card top-ups: over the year on the history's bills of the day, and two on each current bill.
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {topUps}) "
        "INSERT INTO VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_SysDate, VCD_DateTime, VCD_FolioMasterID, VCD_Descript, "
        "VCD_CRMoney, VCD_IfWriteOff) "
        "SELECT i, 1 + i % 500, 'C', d, d || ' 21:30:00', bill, '充值', 500 * (1 + i % 4), i % 50 = 0 FROM ("
        "SELECT i, CASE WHEN i > {topUps} - {currentTopUps} THEN '{businessDate}' "
        "ELSE date('{firstDay}', '+' || ((j - 1) * 365 / {bills}) || ' days') END d, "
        "CASE WHEN i > {topUps} - {currentTopUps} THEN printf('C%07d', 1 + i % {current}) ELSE printf('H%07d', j) END bill "
        "FROM (SELECT i, 1 + (i - 1) * {bills} / ({topUps} - {currentTopUps}) j FROM n))"),
                                        values));

    // Goods in five categories of two subcategories each, and stock documents of every category
    // and both directions over the year, ten lines each.
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5) "
        "INSERT INTO CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) "
        "SELECT printf('%02d', i), '大类' || i, '', 1 FROM n UNION ALL "
        "SELECT printf('%02d%02d', i, k), '小类' || i || '-' || k, printf('%02d', i), 2 FROM n JOIN (SELECT 1 k UNION ALL SELECT 2)"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
        "INSERT INTO CK_HuoPin (HP_No, HP_Name, HP_ZhuJiMa, HPLB_ID, HP_DanWei, HP_LastInPrice, HP_LastOutPrice) "
        "SELECT i, '货品' || i, printf('HP%03d', i), printf('%02d%02d', 1 + i % 5, 1 + i % 2), '瓶', 5 + i % 40, 6 + i % 40 FROM n"));
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {documents}) "
        "INSERT INTO CK_DanJu (DJ_ID, DJ_No, DJ_DanJuHao, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_DanJuLeiXing, DJ_FangXiang, "
        "DJ_JieZhuanBiaoZhi, DJ_CangKuNo, DJ_ChuPinDianNo, DJ_LingYongBuMenBianHao, DJ_JingShouRen, DJ_ZhiDanRen, DJ_ShenHeBiaoZhi) "
        "SELECT i, printf('DJ%06d', i), printf('No%06d', i), date('{firstDay}', '+' || ((i - 1) * 365 / {documents}) || ' days'), c, 1, "
        "CASE WHEN c IN (2, 4) THEN -1 ELSE 1 END * CASE WHEN i % 5 = 0 THEN -1 ELSE 1 END, 0, "
        "CASE WHEN c IN (1, 2, 3, 5) THEN '01' END, CASE WHEN c IN (3, 4, 6) THEN printf('%02d', 1 + i % 2) END, "
        "CASE WHEN c = 2 THEN '0101' END, '库管', '库管', i % 3 > 0 FROM (SELECT i, 1 + i % 6 c FROM n)"),
                                        values));
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < {stockLines}) "
        "INSERT INTO CK_DanJuMingXi (DJMX_ID, DJ_ID, HP_No, DJMX_ShuLiang, DJMX_DanJia, DJMX_JinE) "
        "SELECT k, 1 + (k - 1) / {perDocument}, 1 + (k * 7) % 200, 1 + k % 5, 10 + k % 50, (1 + k % 5) * (10 + k % 50) FROM n"),
                                        values));
}

// --- Commission reports: schemes and tiers, shares, cash draws, flower and diamond lines ---
// Three schemes of three tiers assigned in turn to the staff; on every third reserved bill the
// clerk holds 60 % and the next staff member 40 %; every third item line carries the four cash
// draws; hostesses (class 2) are led by the managers; every fifth closed bill has a flower line
// (returned on every 97th), every fourth a diamond line for one of the staff; two cashiers.
void fillCommissionReports(db::Connection &connection)
{
    const QString k = QStringLiteral("CAST(substr(MT_ID, 2) AS INTEGER)");
    connection.executeNative(QStringLiteral(
        "INSERT INTO TC_YeWuFangAn (TYWFA_ID, TYWFA_Name, TYWFA_BaseMoney) VALUES (1, '方案A', 20000), (2, '方案B', 50000), (3, '方案C', 0)"));
    connection.executeNative(QStringLiteral(
        "INSERT INTO TC_YeWuDetail (TYWFA_ID, TYWD_MinMoney, TYWD_MaxMoney, TYWD_ZiDingFangBFB, TYWD_FenZuHeJiBFB, TYWD_DiXin, TYWD_BFBIndex) "
        "SELECT s.i, (t.i - 1) * 100000, CASE t.i WHEN 3 THEN 100000000 ELSE t.i * 100000 END, 2 + t.i, 1 + t.i, 1000 * t.i, t.i "
        "FROM (SELECT 1 i UNION ALL SELECT 2 UNION ALL SELECT 3) s JOIN (SELECT 1 i UNION ALL SELECT 2 UNION ALL SELECT 3) t"));
    connection.executeNative(QStringLiteral(
        "UPDATE RS_DangAn SET TYWFA_ID = 1 + CAST(substr(DA_ID, 2) AS INTEGER) % 3, "
        "DA_DuiZhangDangAnID = CASE WHEN CAST(substr(DA_ID, 2) AS INTEGER) % 6 = 2 "
        "THEN printf('P%03d', 3 + 6 * ((CAST(substr(DA_ID, 2) AS INTEGER) / 6) % 50)) END WHERE DA_ID LIKE 'P%'"));
    connection.executeNative(QStringLiteral("UPDATE Food SET FD_CanReward = 1, FD_YWTCBFB1 = 2, FD_YWTCBFB2 = 3, FD_YWTCBFB3 = 5"));
    connection.executeNative(QStringLiteral(
        "INSERT INTO Food (FD_No, FT_No, FD_Name, FD_Monad, FD_Price1, FD_IfUsed, FD_DianZuanFlag) VALUES "
        "('HD0001', '01', '玫瑰花单', '份', 100, 1, 0), ('ZS0001', '01', '钻石', '颗', 50, 1, 1), ('ZS0002', '01', '蓝钻', '颗', 100, 1, 1)"));
    connection.executeNative(QStringLiteral("INSERT INTO CashOperater (CO_ClerkName) VALUES ('收银'), ('收银2')"));
    for (const auto &[masters, lines] : {std::pair{"His_Master", "His_Folio"}, std::pair{"Master", "Folio"}}) {
        const std::initializer_list<std::pair<const char *, QString>> values = {
            {"masters", QLatin1String(masters)}, {"lines", QLatin1String(lines)}, {"k", k}};
        connection.executeNative(withValues(QStringLiteral(
            "INSERT INTO MasterReserveClerks (MRC_MT_ID, MRC_ReserverClerkNo, MRC_ReserverClerk, MRC_MasterFlag, MRC_TiChengBiLi) "
            "SELECT MT_ID, MT_ReserveClerkNo, MT_ReserveClerk, 1, 60 FROM {masters} WHERE MT_ReserveFlag = 1 AND {k} % 3 = 0 "
            "UNION ALL SELECT MT_ID, printf('P%03d', 1 + ({k} + 1) % 300), '员工' || (1 + ({k} + 1) % 300), 0, 40 "
            "FROM {masters} WHERE MT_ReserveFlag = 1 AND {k} % 3 = 0"),
                                            values));
        connection.executeNative(withValues(QStringLiteral(
            "UPDATE {lines} SET F_DingFangXianChouE = 10, F_CXMTDanChouE = 5, F_CXMTDuoChouE = 2, F_SaleXianChouE = 3, "
            "F_CXMT_Name = '员工' || (2 + 6 * (F_ID % 50)), F_SaleClerk = '服务员' || (1 + F_ID % 30) "
            "WHERE F_Flag = 'N' AND F_ID % 3 = 0"),
                                            values));
    }
    const std::initializer_list<std::pair<const char *, QString>> values = {{"k", k}};
    connection.executeNative(withValues(QStringLiteral(
        "INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_FlowerFlag, F_Price, F_Quantity, F_ReturnedQuantity, F_IfPackChild, "
        "F_CXMT_No, F_CXMT_Name, F_HDTC_CuXiaoBenRen, F_HDTC_GongSi, F_HDTC_LingDui, F_HDTC_DingFangRen, F_InputTime, "
        "F_InputClerkNo, F_InputClerk, F_SettleClerk, F_SettleDateTime) "
        "SELECT MT_ID, 'HD0001', '玫瑰花单', 'N', 1, 100, 1 + {k} % 3, CASE WHEN {k} % 97 = 0 THEN 1 + {k} % 3 ELSE 0 END, 0, "
        "printf('P%03d', 2 + 6 * ({k} % 50)), '员工' || (2 + 6 * ({k} % 50)), 40 * (1 + {k} % 3), 30 * (1 + {k} % 3), "
        "20 * (1 + {k} % 3), 10 * (1 + {k} % 3), MT_CheckInDateTime, 'W01', '服务员1', CASE {k} % 2 WHEN 0 THEN '收银' ELSE '收银2' END, "
        "MT_CheckOutDateTime FROM His_Master WHERE {k} % 5 = 0"),
                                        values));
    connection.executeNative(withValues(QStringLiteral(
        "INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_FlowerFlag, F_Price, F_Quantity, F_IfPackChild, F_CXMT_No, "
        "F_CXMT_Name, F_InputTime, F_SettleDateTime) "
        "SELECT MT_ID, CASE {k} % 8 WHEN 0 THEN 'ZS0002' ELSE 'ZS0001' END, '钻石', 'N', 0, 50, 1 + {k} % 4, 0, "
        "printf('P%03d', 1 + {k} % 300), '员工' || (1 + {k} % 300), MT_CheckInDateTime, MT_CheckOutDateTime "
        "FROM His_Master WHERE {k} % 4 = 0"),
                                        values));
}

// --- Stored wine: 4 bars, 300 storable drinks, 12 000 cards with 36 000 lines over three years ---

void fillStoredWine(db::Connection &connection)
{
    const QString firstDay = BillQueryVenue::lastDay().addDays(-3 * 365 + 1).toString(Qt::ISODate);
    const std::initializer_list<std::pair<const char *, QString>> values = {
        {"firstDay", firstDay},
        {"businessDate", BillQueryVenue::businessDate().toString(Qt::ISODate)},
        {"cards", QString::number(BillQueryVenue::StoredWineCards)},
        {"lines", QString::number(BillQueryVenue::StoredWineCards * BillQueryVenue::StoredWineLinesPerCard)},
        {"perCard", QString::number(BillQueryVenue::StoredWineLinesPerCard)},
        {"drinks", QString::number(BillQueryVenue::StorableDrinks)}};
    connection.executeNative(QStringLiteral(
        "INSERT INTO PrintFoodSet (PFS_No, PFS_Name, PFS_CanStoreWine) VALUES ('SW1', '一楼吧台', 1), ('SW2', '二楼吧台', 1), "
        "('SW3', '三楼吧台', 1), ('SW4', '大厅吧台', 1)"));
    connection.executeNative(QStringLiteral("INSERT INTO StoreWineType (SWT_ID, SWT_Name) VALUES (1, '普通'), (2, '会员')"));
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {drinks}) "
        "INSERT INTO Food (FD_No, FT_No, FD_Name, FD_Monad, FD_IfUsed, FD_CanStore) "
        "SELECT printf('W%05d', i), printf('%02d', 1 + i % 8), '存酒' || i, '瓶', 1, 1 FROM n"),
                                        values));
    // One card a day and a half; cards stored on a spread of days, their lines at one bar.
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {cards}) "
        "INSERT INTO StoredWineMain (SWM_No, SWM_GuestName, SWM_TelNo, SWM_StoreType, SWM_StoreClerk, SWM_StoreRoomNo, "
        "SWM_IfWriteOff, SWM_Resumed) "
        "SELECT printf('B%06d', i), '客人' || (i % 500), printf('139%08d', i), 1 + i % 2, '员工' || (i % 30), "
        "printf('R%02d', 1 + i % 60), i % 211 = 0, i % 3 > 0 FROM n"),
                                        values));
    // Every fifth line an opened bottle, every eleventh a re-store; two lines in three taken
    // (every seventh at another bar, every fourth with an exchange), and of the lines never
    // taken those long expired are confiscated; one in 97 cancelled.
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < {lines}), "
        "l AS (SELECT k, 1 + (k - 1) / {perCard} AS c, date('{firstDay}', '+' || (((k - 1) / {perCard}) * 1095 / {cards}) || ' days') AS d, "
        "'SW' || (1 + ((k - 1) / {perCard}) % 4) AS bar FROM n), "
        "t AS (SELECT l.*, k % 3 > 0 AND date(d, '+' || (k % 20) || ' days') <= '{businessDate}' AS taken, "
        "date(d, '+30 days') AS e FROM l) "
        "INSERT INTO StoredWine (SW_ID, SW_No, SWM_No, FD_No, SW_OpenedFlag, SW_Quantity, SW_SpareQuantity, SW_CanceledFlag, "
        "SW_StoreContinueFlag, SW_StoreDate, SW_EndDate, SW_StoreRoomNo, SW_StoreClerk, SW_StorePrintSetNo, SW_StoreType, "
        "SW_Resumed, SW_ResumeDate, SW_ResumeClerk, SW_ResumePrintSetNo, SW_ResumeQuantity, SW_ResumeExchangeQuantity, "
        "SW_ResumeContinueQuantity, SW_TurnedStore, SW_TurnedDate, SW_TurnedOperater, SW_TurnedPrintSetNo) "
        "SELECT k, printf('B%06d', c), printf('B%06d', c), printf('W%05d', 1 + (k * 37) % {drinks}), k % 5 = 0, 1 + k % 4, "
        "CASE WHEN k % 5 = 0 THEN 0.1 * (1 + k % 9) END, k % 97 = 0, k % 11 = 0, d, e, printf('R%02d', 1 + c % 60), "
        "'员工' || (c % 30), bar, 1 + c % 2, taken, CASE WHEN taken THEN date(d, '+' || (k % 20) || ' days') END, "
        "CASE WHEN taken THEN '员工' || (k % 30) END, "
        "CASE WHEN taken THEN (CASE WHEN k % 7 = 0 THEN 'SW' || (1 + (c + 1) % 4) ELSE bar END) END, "
        "CASE WHEN taken THEN 1 + k % 4 - (k % 4 = 0) END, CASE WHEN taken AND k % 4 = 0 THEN 1 END, "
        "CASE WHEN taken AND k % 13 = 0 THEN 1 END, "
        "NOT taken AND date(e, '+10 days') < '{businessDate}', "
        "CASE WHEN NOT taken AND date(e, '+10 days') < '{businessDate}' THEN date(e, '+10 days') END, "
        "CASE WHEN NOT taken AND date(e, '+10 days') < '{businessDate}' THEN '库管' END, "
        "CASE WHEN NOT taken AND date(e, '+10 days') < '{businessDate}' THEN bar END FROM t"),
                                        values));
}

// --- Member lists: cards with their ledger, points and limited-purchase rows ---
// (the schema digest in the cache name rebuilds the file when the member tables change)

void fillMemberLists(db::Connection &connection, const QString &firstDay)
{
    const std::initializer_list<std::pair<const char *, QString>> values = {
        {"firstDay", firstDay},
        {"cards", QString::number(BillQueryVenue::MemberCards)},
        {"ledger", QString::number(BillQueryVenue::MemberLedgerRows)},
        {"points", QString::number(BillQueryVenue::MemberPointRows)},
        {"limited", QString::number(BillQueryVenue::MemberLimitedRows)}};
    // Five card types; every sixth card names a sixth type that has no row.
    connection.executeNative(QStringLiteral(
        "INSERT INTO VipCardType (VCT_No, VCT_Name) VALUES ('M1', '金卡'), ('M2', '银卡'), ('M3', '钻石卡'), ('M4', '白金卡'), "
        "('M5', '普通卡')"));
    // Card ids above the 500 cards the top-ups name, so that those keep their ledger as it is.
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {cards}) "
        "INSERT INTO VIPCardMaster (VCM_ID, VCT_No, VCM_CardNo, VCM_GuestName, VCM_Sex, VCM_MobileNo, VCM_Birthday, VCM_IfWriteOff, "
        "VCM_ValidFlag, VCM_CreateClerk, VCM_CreateDate, VCM_EndDate, VCM_SaleClerkNo, VCM_SaleClerkName, VCM_SaleDate, "
        "VCM_JingShouRen, VCM_SaleMoney) "
        "SELECT 1000 + i, 'M' || (1 + i % 6), printf('VIP%06d', i), '会员' || i, i % 2, "
        "CASE WHEN i % 10 = 0 THEN NULL ELSE printf('139%08d', i) END, date('1960-01-01', '+' || (i * 37 % 16000) || ' days'), "
        "i % 50 = 0, i % 30 / 28, '制卡员', date('{firstDay}', '+' || (i % 365) || ' days'), "
        "date('{firstDay}', '+' || (365 + i % 700) || ' days'), printf('S%03d', 1 + i % 200), '员工' || (1 + i % 200), "
        "date('{firstDay}', '+' || (i % 365) || ' days'), '经手人', 100 * (i % 5) FROM n"),
                                        values));
    // The ledger: per card a top-up, a gift (a third valid to 2101) and spendings, over the year.
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < {ledger}) "
        "INSERT INTO VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_SysDate, VCD_DateTime, VCD_CRMoney, VCD_DRMoney, VCD_DRMoneyOfFree, "
        "VCD_KaZengBeginDate, VCD_KaZengEndDate, VCD_KaZengBalance, VCD_IfWriteOff) "
        "SELECT 1000000 + k, 1001 + k % {cards}, f, d, d || ' 22:00:00', "
        "CASE f WHEN 'C' THEN 500 WHEN 'F' THEN 100 ELSE 0 END, CASE WHEN f = 'D' THEN 40 + k % 60 ELSE 0 END, "
        "CASE WHEN f = 'D' THEN k % 20 ELSE 0 END, CASE WHEN f = 'F' THEN d END, "
        "CASE WHEN f = 'F' AND k % 3 = 0 THEN '2101-01-01' WHEN f = 'F' THEN date(d, '+90 days') END, "
        "CASE WHEN f = 'F' THEN 100 - k % 50 ELSE 0 END, k % 97 = 0 "
        "FROM (SELECT k, CASE k / {cards} % 4 WHEN 0 THEN 'C' WHEN 1 THEN 'F' ELSE 'D' END f, "
        "date('{firstDay}', '+' || (k * 7 % 365) || ' days') d FROM n)"),
                                        values));
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < {points}) "
        "INSERT INTO VIP_JiFenDetail (VJFD_ID, VCM_ID, VJFD_Flag, VJFD_SysDate, VJFD_CRJiFen, VJFD_JiFenBalance, VJFD_EndDate, "
        "VJFD_IfWriteOff) "
        "SELECT k, 1001 + k % {cards}, 'C', d, 50, 10 + k % 40, date(d, '+365 days'), k % 89 = 0 "
        "FROM (SELECT k, date('{firstDay}', '+' || (k * 11 % 365) || ' days') d FROM n)"),
                                        values));
    // Limited purchase: each odd row a gift, the even row after it a spending of that gift.
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < {limited}) "
        "INSERT INTO VIP_KaZengXianGouDetail (VKZXGD_ID, VCM_ID, VKZXGD_Flag, VKZXGD_CRMoney, VKZXGD_DRMoney, VKZXGD_SysDate, "
        "VKZXGD_KaZengBeginDate, VKZXGD_KaZengEndDate, VKZXGD_KouKaZeng_VKZXGD_ID) "
        "SELECT k, 1001 + (k + 1) / 2 % {cards}, CASE WHEN k % 2 = 1 THEN 'F' ELSE 'D' END, CASE WHEN k % 2 = 1 THEN 300 ELSE 0 END, "
        "CASE WHEN k % 2 = 0 THEN 20 + k % 80 ELSE 0 END, d, CASE WHEN k % 2 = 1 THEN d END, "
        "CASE WHEN k % 2 = 1 THEN date(d, '+' || (180 + k % 400) || ' days') END, CASE WHEN k % 2 = 0 THEN k - 1 END "
        "FROM (SELECT k, date('{firstDay}', '+' || (k * 13 % 300) || ' days') d FROM n)"),
                                        values));
}

// --- Call log: the guests' mobile numbers on the closed bills and a day of calls ---
// Reserved bills carry a number from a pool of 20 000 (a regular guest has several bills),
// walk-in bills an empty one; 300 calls on the last closed day: every 13th withheld (empty),
// two of three others from the pool, the rest from unknown numbers.

void fillCallLog(db::Connection &connection)
{
    const std::initializer_list<std::pair<const char *, QString>> values = {
        {"lastDay", BillQueryVenue::lastDay().toString(Qt::ISODate)},
        {"calls", QString::number(BillQueryVenue::CallLogCalls)}};
    connection.executeNative(QStringLiteral(
        "UPDATE His_Master SET MT_MobileNo = CASE WHEN MT_ReserveFlag = 1 "
        "THEN printf('138%08d', CAST(substr(MT_ID, 2) AS INTEGER) % 20000) ELSE '' END"));
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {calls}) "
        "INSERT INTO CallInPhoneList (CIPL_TheDate, CIPL_PhoneNo, CIPL_InOrOut, CIPL_BeginDateTime, CIPL_EndDateTime, "
        "CIPL_RecordFileName) "
        "SELECT '{lastDay}', CASE WHEN i % 13 = 0 THEN '' WHEN i % 3 = 0 THEN printf('137%08d', i) "
        "ELSE printf('138%08d', (i * 67) % 20000) END, CASE WHEN i % 4 = 0 THEN '呼出' ELSE '呼入' END, "
        "'{lastDay}' || printf(' %02d:%02d:00', 10 + i % 12, i % 60), '{lastDay}' || printf(' %02d:%02d:30', 10 + i % 12, i % 60), "
        "printf('D:\\Record\\%d.wav', i) FROM n"),
                                        values));
}

void buildBillQueryVenue(const QString &file)
{
    QString error;
    if (!db::Schema::createDatabaseFile(file, &error))
        qFatal("cannot create the bill-query database: %s", qPrintable(error));
    db::Connection connection;
    if (!connection.open(db::Schema::connectionStringFor(file)))
        qFatal("cannot open the bill-query database: %s", qPrintable(connection.lastError()));
    const QString firstDay = BillQueryVenue::lastDay().addDays(-364).toString(Qt::ISODate);
    connection.beginTransaction(true);
    connection.executeNative(QStringLiteral("INSERT INTO Ok_SysPara (SP_Name, SP_Value) VALUES ('系统日期', '%1')")
                                 .arg(BillQueryVenue::businessDate().toString(Qt::ISODate)));
    billQueryDataFillVenue(connection);
    fillQueryBills(connection, QStringLiteral("His_Master"), QStringLiteral("His_Folio"), QStringLiteral("H"),
              BillQueryVenue::HistoryBills,
              QStringLiteral("date('%1', '+' || ((i - 1) * 365 / %2) || ' days')").arg(firstDay).arg(BillQueryVenue::HistoryBills));
    fillQueryBills(connection, QStringLiteral("Master"), QStringLiteral("Folio"), QStringLiteral("C"), BillQueryVenue::CurrentBills,
              QStringLiteral("'%1'").arg(BillQueryVenue::businessDate().toString(Qt::ISODate)));
    fillAuthorizeLog(connection, firstDay);
    fillReservationPerformance(connection); // reservation performance windows
    fillSalesStatistics(connection, firstDay);
    fillCommissionReports(connection); // commission reports
    fillStoredWine(connection); // stored-wine totals, lines and confiscated wine
    fillMemberLists(connection, firstDay); // member query, lost members, totals by card type
    // Staff windows: hostesses, schedules, punches, stage records (StaffBenchData.h).
    fillStaffWindows(connection, firstDay);
    fillCallLog(connection); // the call log: guests' mobile numbers and a day of calls
    connection.commit();
    connection.executeNative(QStringLiteral("ANALYZE"));
}

} // namespace

BillQueryVenue::BillQueryVenue()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/bench-cache"));
    folder.mkpath(QStringLiteral("."));
    m_file = folder.filePath(billQueryCacheFileName());
    if (!QFile::exists(m_file)) {
        QElapsedTimer timer;
        timer.start();
        const QString building = m_file + QStringLiteral(".building");
        buildBillQueryVenue(building);
        QFile::remove(building + QStringLiteral("-wal"));
        QFile::remove(building + QStringLiteral("-shm"));
        if (!QFile::rename(building, m_file))
            qFatal("cannot keep the bill-query database as %s", qPrintable(m_file));
        m_buildSeconds = timer.elapsed() / 1000.0;
    }
    m_sysset = std::make_unique<TSysset>();
    if (!m_sysset->acOkSys.open(db::Schema::connectionStringFor(m_file)))
        qFatal("cannot open the bill-query database: %s", qPrintable(m_sysset->acOkSys.lastError()));
}
