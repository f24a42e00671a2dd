#include "BillHistoryData.h"
#include "SqlTemplate.h"

#include "db/Connection.h"

#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

constexpr int kBillHistoryDataDays = 365;
constexpr int kBillHistoryDataRooms = 60;
constexpr int kBillHistoryDataFoods = 40;
constexpr int kHostesses = 120;
constexpr int kBillHistoryDataManagers = 5;

// Item n of the catalogue costs 20 to 610; every tenth is spirits, red wine or beer.
int foodPrice(int n)
{
    return 10 * (2 + (n * 7) % 60);
}

QString foodNo(int n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// Rooms, the catalogue, pay ways, the hostess department, hostesses and gift managers.
void billHistoryDataFillVenue(db::Connection &connection)
{
    connection.executeNative(QStringLiteral("INSERT INTO RoomType (RT_ID, RT_Name) VALUES (1, '小包'), (2, '中包'), (3, '豪华包')"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO OK_Room (R_No, R_Name, RT_ID, RR_ID, R_OrderNum, R_Flag, R_IfBad, R_PrintLocate) "
        "SELECT printf('R%02d', i), printf('R%02d', i), 1 + i % 3, 1, i, 0, 0, '吧台' FROM n")
                                 .arg(kBillHistoryDataRooms));
    connection.executeNative(QStringLiteral(
        "INSERT INTO FoodTypeForSum (FDS_ID, FDS_Name, FDS_SumName) VALUES (1, '酒水类', '酒水'), (2, '小吃类', '小吃'), "
        "(3, '果盘类', '果盘'), (4, '其他类', '其他')"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8) "
        "INSERT INTO FoodType (FT_No, FT_Name, FDS_ID, FT_OrderNo) SELECT printf('%02d', i), '类别' || i, 1 + i % 4, i FROM n"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Food (FD_No, FT_No, FD_Name, FD_EName, FD_Monad, FD_Price1, FD_WineType, FD_IfPack, FD_IfUsed) "
        "SELECT printf('%06d', i), printf('%02d', 1 + i % 8), '商品' || i, 'Item ' || i, '份', 10 * (2 + (i * 7) % 60), "
        "CASE i % 10 WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 3 THEN 3 ELSE 0 END, i = 39, 1 FROM n")
                                 .arg(kBillHistoryDataFoods));
    connection.executeNative(QStringLiteral(
        "INSERT INTO PayWay (PW_No, PW_Name, PW_IfSysSet) VALUES ('01', '现金', 1), ('02', '会员卡', 1), ('03', '银行卡', 1), "
        "('04', '支付宝', 1), ('05', '微信', 1), ('06', '免单', 1), ('07', '挂账', 1)"));
    connection.executeNative(QStringLiteral("INSERT INTO RS_BuMen (BM_No, BM_Name, BM_DengJi) VALUES ('01', '管理部', 1), ('02', '公关部', 1)"));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO RS_DangAn (DA_ID, DA_XingMing, DA_YiMing, DA_YuanGongBianHao, DA_YuanGongFenLei, DA_BuMenBianHao, "
        "DA_RenShiZhuangTai, DA_GongGuanFenLei, DA_FlagG, DA_FlagT, DA_FlagO, DA_YangJiuLiang, DA_HongJiuLiang, DA_PiJiuLiang) "
        "SELECT printf('G%03d', i), '公关' || i, '艺名' || i, printf('%03d', i), 2, '02', 0, char(65 + i % 3), i % 2, (i + 1) % 2, "
        "i % 3 = 0, CAST(i % 4 AS TEXT), i % 3, 6 * (i % 5) FROM n")
                                 .arg(kHostesses));
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO RS_DangAn (DA_ID, DA_XingMing, DA_YuanGongBianHao, DA_YuanGongFenLei, DA_BuMenBianHao, DA_RenShiZhuangTai) "
        "SELECT printf('M%02d', i), '经理' || i, printf('9%02d', i), 3, '01', 0 FROM n")
                                 .arg(kBillHistoryDataManagers));
    connection.executeNative(QStringLiteral(
        "INSERT INTO Clerk (C_No, C_Name, C_PassWord, C_CanFree) SELECT DA_ID, DA_XingMing, DA_YuanGongBianHao, 1 FROM RS_DangAn "
        "WHERE DA_ID LIKE 'M%'"));
}

// The generated bills: bill i is on day (i - 1) * 365 / bills of the year, in room 1 + i % 60,
// with 9 + i % 10 item and gift lines (every seventh a manager's gift) and one cash payment.
void fillHistoryBills(db::Connection &connection, int bills, const QString &firstDay)
{
    const QString billDay = QStringLiteral("date('%1', '+' || ((i - 1) * %2 / %3) || ' days')").arg(firstDay).arg(kBillHistoryDataDays).arg(bills);
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE b(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM b WHERE i < {bills}), "
        "l(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM l WHERE j < 18) "
        "INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_ReturnedQuantity, F_DisRate, "
        "F_CanDiscount, F_Monad, F_IfLowLimitRoomPrice, F_IfPack, F_IfPackChild, F_OpenRoomFoodFlag, F_AutoFreed, F_FreeType, "
        "F_FreeClerkNo, F_FreeClerkName, F_FlowerFlag, F_SettleFlag, F_IfPrinted, F_InputTime, F_InputClerk, F_InputLocate, "
        "F_InputGroupID, F_CancelCheckOutTimes) "
        "SELECT printf('H%07d', i), FD.FD_No, FD.FD_Name, CASE WHEN j % 7 = 0 THEN 'F' ELSE 'N' END, FD.FD_Price1, "
        "1 + (i + j) % 3, 0, 1.0, 1, FD.FD_Monad, 1, 0, 0, 0, 0, CASE WHEN j % 7 = 0 THEN 0 END, "
        "CASE WHEN j % 7 = 0 THEN printf('M%02d', 1 + (i + j) % {managers}) END, "
        "CASE WHEN j % 7 = 0 THEN '经理' || (1 + (i + j) % {managers}) END, "
        "0, 1, 1, {billDay} || printf(' %02d:%02d:00', 20 + j / 6, (j * 9) % 60), '收银', '点单', j / 4, 0 "
        "FROM b JOIN l ON l.j <= 9 + b.i % 10 JOIN Food FD ON FD.FD_No = printf('%06d', 1 + (i * 7 + j * 13) % {foods})"),
                                        {{"bills", QString::number(bills)},
                                         {"managers", QString::number(kBillHistoryDataManagers)},
                                         {"billDay", billDay},
                                         {"foods", QString::number(kBillHistoryDataFoods)}}));
    // Headers from their lines; the whole due is paid in cash.
    connection.executeNative(withValues(QStringLiteral(
        "INSERT INTO His_Master (MT_ID, R_No, MT_Date, MT_State, MT_LockFlag, MT_GuestName, MT_ManCount, MT_ReserveFlag, "
        "MT_ReserveClerkNo, MT_ReserveClerk, MT_CheckInDateTime, MT_CheckOutDateTime, MT_RoomMoneyMode, MT_LowLimitMoney, "
        "MT_WillPayRoomMoney, MT_FoodMoney, MT_FoodMoneyNotInLowlimit, MT_FoodMoneyInLowlimitAfterDis, MT_FoodMoneySettled, "
        "MT_FoodMoneyNoSettle, MT_DisRate, MT_DisMoney, MT_FreeMoney, MT_AutoFreeMoney, MT_WillPayAfterRound, MT_PayMoney01, "
        "MT_PayedMoney, MT_IfVip) "
        "SELECT MT_ID, printf('R%02d', 1 + i % {rooms}), d, 'O', 0, '客人', 2 + i % 8, i % 2, "
        "CASE WHEN i % 2 = 1 THEN printf('M%02d', 1 + i % {managers}) END, CASE WHEN i % 2 = 1 THEN '经理' || (1 + i % {managers}) END, d || ' 20:00:00', d || ' 23:40:00', 0, 500, 0, food, 0, food, food, 0, "
        "1.0, 0, free, 0, food, food, food, 0 "
        "FROM (SELECT MT_ID, CAST(substr(MT_ID, 2) AS INTEGER) i, substr(MIN(F_InputTime), 1, 10) d, "
        "SUM(CASE WHEN F_Flag = 'N' THEN F_Price * F_Quantity ELSE 0 END) food, "
        "SUM(CASE WHEN F_Flag = 'F' THEN F_Price * F_Quantity ELSE 0 END) free FROM His_Folio GROUP BY MT_ID)"),
                                        {{"rooms", QString::number(kBillHistoryDataRooms)}, {"managers", QString::number(kBillHistoryDataManagers)}}));
    connection.executeNative(QStringLiteral(
        "INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_ReturnedQuantity, F_DisRate, "
        "F_FlowerFlag, F_SettleFlag, F_InputTime, F_InputClerk, F_InputLocate, F_SettleID, F_PayWayNo, F_PayWayName, "
        "F_VipPayedOfZengSong) "
        "SELECT MT_ID, '01', '现金', 'P', MT_PayedMoney, 1, 0, 1.0, 0, 1, MT_Date || ' 23:35:00', '收银', '收银', "
        "CAST(substr(MT_ID, 2) AS INTEGER), '01', '现金', 0 FROM His_Master"));
    // The hostesses at a third of the tables, and a year of trials.
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE h(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM h WHERE k < 2) "
        "INSERT INTO GongGuanDetail (GGD_DangAnID, GGD_MasterID, GGD_TheDate, GGD_RoomNo, GGD_BeginDateTime, GGD_EndDateTime, "
        "GGD_LeaderName, GGD_State, GGD_CancelFlag, GGD_Times, GGD_TicketMoney) "
        "SELECT printf('G%03d', 1 + (CAST(substr(MT_ID, 2) AS INTEGER) + 37 * k) % %1), MT_ID, MT_Date, R_No, "
        "MT_Date || ' 20:30:00', MT_Date || ' 23:30:00', '领班', 2, 0, 1, 200 "
        "FROM His_Master JOIN h ON h.k <= CAST(substr(MT_ID, 2) AS INTEGER) / 3 % 3 WHERE CAST(substr(MT_ID, 2) AS INTEGER) % 3 = 0")
                                 .arg(kHostesses));
    connection.executeNative(withValues(QStringLiteral(
        "WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < {lastDay}), "
        "h(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM h WHERE k < {hostesses}) "
        "INSERT INTO GongGuanShiTai (GGST_DA_ID, GGST_Date) SELECT printf('G%03d', k), date('{firstDay}', '+' || n || ' days') "
        "FROM d JOIN h ON (d.n + h.k) % 3 = 0"),
                                        {{"lastDay", QString::number(kBillHistoryDataDays - 1)},
                                         {"hostesses", QString::number(kHostesses)},
                                         {"firstDay", firstDay}}));
}

struct FortyLine
{
    int food;          // catalogue number
    char flag;         // 'N', 'F' or 'P'
    double quantity;
    double price = 0;  // 0: the catalogue price
    double disRate = 1;
    int ifPack = 0;
    int packChild = 0;
    int openRoom = 0;
    int autoFreed = 0;
    int flower = 0;
    int freeType = 0;
    const char *freeClerk = nullptr;
    const char *note = nullptr;
    double returned = 0;
    bool memberCard = false;
};

QString amount(double value)
{
    return QString::number(value, 'f', 2);
}

QString sqlText(const char *text)
{
    return text ? QStringLiteral("'%1'").arg(QString::fromUtf8(text)) : QStringLiteral("NULL");
}

// The 40-line bill: an opening set, a package with four components and its automatic gift,
// twenty items, a return, a discounted line, flowers, five manager gifts and a stored-wine gift,
// and its payments: member card, a WeChat payment reversed, and cash; its header from those lines.
void fillFortyLineBill(db::Connection &connection, const BillHistoryData &data)
{
    std::vector<FortyLine> lines;
    lines.push_back({40, 'N', 1, 0, 1, 0, 0, 1});
    lines.push_back({39, 'N', 1, 0, 1, 1});
    for (int n = 1; n <= 4; ++n)
        lines.push_back({n, 'N', 2, 0, 1, 0, 1});
    lines.push_back({5, 'F', 1, 0, 1, 0, 0, 0, 1});
    for (int n = 6; n <= 25; ++n)
        lines.push_back({n, 'N', double(1 + n % 3)});
    lines.push_back({6, 'N', -1, 0, 1, 0, 0, 0, 0, 0, 0, nullptr, "退单"});
    lines.push_back({26, 'N', 2, 0, 0.9});
    lines.push_back({27, 'N', 1, 0, 1, 0, 0, 0, 0, 1});
    for (int n = 28; n <= 32; ++n)
        lines.push_back({n, 'F', 1, 0, 1, 0, 0, 0, 0, 0, 0, n <= 30 ? "M01" : "M02"});
    lines.push_back({11, 'F', 1, 0, 1, 0, 0, 0, 0, 0, 1, "M01", "赠存酒"});

    double food = 0, afterDis = 0, free = 0, autoFree = 0;
    for (const FortyLine &line : lines) {
        const double value = foodPrice(line.food) * line.quantity;
        if (line.flag == 'N' && !line.packChild && !line.flower) {
            food += value;
            afterDis += value * line.disRate;
        } else if (line.flag == 'F' && line.autoFreed) {
            autoFree += value;
        } else if (line.flag == 'F' && line.freeType == 0) {
            free += value;
        }
    }
    const double card = 500;
    lines.push_back({0, 'P', 1, card, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, true});
    lines.push_back({0, 'P', 1, afterDis - card, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 1});
    lines.push_back({0, 'P', 1, card - afterDis, 1, 0, 0, 0, 0, 0, 0, nullptr, "--取消付款"});
    lines.push_back({0, 'P', 1, afterDis - card});

    const QString id = data.fortyLineBillId;
    const QString day = data.fortyLineBillDate;
    QStringList rows;
    const char *ways[] = {"02", "05", "05", "01"};
    const char *wayNames[] = {"会员卡", "微信", "微信", "现金"};
    int payment = 0;
    for (const FortyLine &line : lines) {
        const bool pay = line.flag == 'P';
        const QString no = pay ? QLatin1String(ways[payment]) : foodNo(line.food);
        const QString name = pay ? QString::fromUtf8(wayNames[payment]) : QStringLiteral("商品%1").arg(line.food);
        const double price = line.price != 0 ? line.price : foodPrice(line.food);
        rows << QStringLiteral("('%1', '%2', '%3', '%4', %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, '%18 22:%19:00', "
                               "'收银', '%20', %21, %22, %23, %24)")
                    .arg(id, no, name, QString(QChar::fromLatin1(line.flag)))
                    .arg(amount(price), amount(line.quantity), amount(line.returned), amount(line.disRate))
                    .arg(line.ifPack)
                    .arg(line.packChild)
                    .arg(line.packChild || line.autoFreed ? QStringLiteral("'000039'") : QStringLiteral("NULL"))
                    .arg(line.openRoom)
                    .arg(line.autoFreed)
                    .arg(line.flag == 'F' ? QString::number(line.freeType) : QStringLiteral("NULL"))
                    .arg(sqlText(line.freeClerk))
                    .arg(line.flower)
                    .arg(sqlText(line.note))
                    .arg(day)
                    .arg(rows.size(), 2, 10, QLatin1Char('0'))
                    .arg(line.freeClerk ? QStringLiteral("经理查询") : QStringLiteral("点单"))
                    .arg(pay ? QStringLiteral("9001") : QStringLiteral("NULL"))
                    .arg(line.memberCard ? QStringLiteral("7") : QStringLiteral("NULL"))
                    .arg(line.memberCard ? QStringLiteral("'V0000007'") : QStringLiteral("NULL"))
                    .arg(pay ? QStringLiteral("0") : QStringLiteral("NULL"));
        if (pay)
            ++payment;
    }
    connection.executeNative(QStringLiteral(
                                 "INSERT INTO His_Folio (MT_ID, FD_No, F_FoodName, F_Flag, F_Price, F_Quantity, F_ReturnedQuantity, "
                                 "F_DisRate, F_IfPack, F_IfPackChild, F_ParentFoodNo, F_OpenRoomFoodFlag, F_AutoFreed, F_FreeType, "
                                 "F_FreeClerkNo, F_FlowerFlag, F_Note, F_InputTime, F_InputClerk, F_InputLocate, F_SettleID, F_VIPID, "
                                 "F_VipCardNo, F_VipPayedOfZengSong) VALUES ")
                             + rows.join(QStringLiteral(", ")));
    connection.executeNative(QStringLiteral("UPDATE His_Folio SET F_FreeClerkName = '经理' || substr(F_FreeClerkNo, 3, 1) "
                                            "WHERE MT_ID = '%1' AND F_FreeClerkNo IS NOT NULL")
                                 .arg(id));
    connection.executeNative(QStringLiteral(
                                 "INSERT INTO His_Master (MT_ID, R_No, MT_Date, MT_State, MT_LockFlag, MT_GuestName, MT_MobileNo, "
                                 "MT_ManCount, MT_ReserveFlag, MT_ReserveClerkNo, MT_ReserveClerk, MT_RewardClerk, MT_GongGuanLeaderNo, "
                                 "MT_GongGuanLeaderName, MT_CheckInDateTime, MT_CheckOutDateTime, MT_RoomMoneyMode, MT_LowLimitMoney, "
                                 "MT_WillPayRoomMoney, MT_FoodMoney, MT_FoodMoneyNotInLowlimit, MT_FoodMoneyInLowlimitAfterDis, MT_DisRate, "
                                 "MT_DisMoney, MT_FreeMoney, MT_AutoFreeMoney, MT_WillPayAfterRound, MT_PayMoney01, MT_PayMoney02, "
                                 "MT_PayedMoney, MT_IfVip, MT_VIPID, MT_VipCardNo, MT_ClientMasterID) VALUES ('%1', 'R01', '%2', 'O', 0, "
                                 "'王总', '13800000000', 8, 1, 'M01', '经理1', '回头客', 'G001', '公关1', '%2 21:00:00', '%2 23:50:00', "
                                 "0, 500, 0, %3, 0, %4, 1.0, 0, %5, %6, %4, %7, %8, %4, 1, 7, 'V0000007', NULL)")
                                 .arg(id, day, amount(food), amount(afterDis), amount(free), amount(autoFree),
                                      amount(afterDis - card), amount(card)));
    // Its hostesses (one cancelled), their ratings, the patrols and two withdrawals.
    for (int k = 1; k <= 4; ++k) {
        connection.executeNative(QStringLiteral("INSERT INTO GongGuanDetail (GGD_DangAnID, GGD_MasterID, GGD_TheDate, GGD_RoomNo, "
                                                "GGD_BeginDateTime, GGD_EndDateTime, GGD_LeaderName, GGD_State, GGD_CancelFlag, "
                                                "GGD_Times, GGD_TicketMoney) VALUES ('G%1', '%2', '%3', 'R01', '%3 21:1%4:00', "
                                                "'%3 23:40:00', '公关1', %5, %6, 1, 300)")
                                     .arg(k, 3, 10, QLatin1Char('0'))
                                     .arg(id, day)
                                     .arg(k)
                                     .arg(k == 4 ? 1 : 2)
                                     .arg(k == 4 ? 1 : 0));
        connection.executeNative(QStringLiteral("INSERT INTO GongGuanPingFen (GGPF_MasterID, GGPF_DangAnID, GGPF_BaoGaoRen, GGPF_LiYi, "
                                                "GGPF_ZhaoZhuang, GGPF_WeiXiao, GGPF_ChuanFang, GGPF_JingJiu, GGPF_HuDong, "
                                                "GGPF_WanShouJi, GGPF_ChouYan, GGPF_ChaGe, GGPF_ShanGe, GGPF_YouXi, GGPF_PeiHe, "
                                                "GGPF_SongKe) VALUES ('%1', 'G%2', '经理1', %3, 3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, %4)")
                                     .arg(id)
                                     .arg(k, 3, 10, QLatin1Char('0'))
                                     .arg(1 + k % 3)
                                     .arg(k % 4));
    }
    for (int k = 1; k <= 3; ++k) {
        connection.executeNative(QStringLiteral("INSERT INTO FK_XunFang (FXF_MasterID, FXF_XunFangJingLi, FXF_BeginDateTime, "
                                                "FXF_EndDateTime, FXF_DengJiRen) VALUES ('%1', '经理%2', '%3 2%2:00:00', "
                                                "'%3 2%2:05:00', '收银')")
                                     .arg(id)
                                     .arg(k)
                                     .arg(day));
    }
    connection.executeNative(QStringLiteral(
                                 "INSERT INTO YinHangTiXian (YHTX_MasterID, YHTX_GroupID, YHTX_Money, YHTX_ShouXuFei, YHTX_PayType, "
                                 "YHTX_PayFlag, YHTX_InputClerk, YHTX_CancelFlag, YHTX_SubmitFlag) VALUES "
                                 "('%1', 1, 600, 6, 1, 1, '收银', 0, 1), ('%1', 2, 300, 0, 3, 0, '收银', 0, 0)")
                                 .arg(id));
    connection.executeNative(QStringLiteral(
                                 "INSERT INTO GongGuanTiXianDetail (GGTX_MasterID, GGTX_DangAnID, YHTX_GroupID, GGTX_JinE, "
                                 "GGTX_CancelFlag, GGTX_RegistClerk, GGTX_RegistDateTime) VALUES "
                                 "('%1', 'G001', 1, 300, 0, '收银', '%2 23:00:00'), ('%1', 'G002', 1, 300, 0, '收银', '%2 23:00:00'), "
                                 "('%1', 'G003', 2, 300, 0, '收银', '%2 23:10:00')")
                                 .arg(id, day));
}

int countOf(db::Connection &connection, const QString &table)
{
    return connection.executeNative(QStringLiteral("SELECT COUNT(*) FROM ") + table).at(0, 0).toInt();
}

} // namespace

BillHistoryData FillBillHistory(db::Connection &connection, int bills, QDate lastDay)
{
    const QDate firstDay = lastDay.addDays(1 - kBillHistoryDataDays);
    BillHistoryData data;
    data.fortyLineBillId = QStringLiteral("X0000040");
    data.fortyLineBillDate = firstDay.addDays(kBillHistoryDataDays / 2).toString(Qt::ISODate);
    data.giftManagerNo = QStringLiteral("M01");

    connection.beginTransaction(true);
    try {
        billHistoryDataFillVenue(connection);
        fillHistoryBills(connection, bills, firstDay.toString(Qt::ISODate));
        fillFortyLineBill(connection, data);
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
    data.bills = countOf(connection, QStringLiteral("His_Master"));
    data.lines = countOf(connection, QStringLiteral("His_Folio"));
    data.trials = countOf(connection, QStringLiteral("GongGuanShiTai"));
    data.hostessRecords = countOf(connection, QStringLiteral("GongGuanDetail"));
    return data;
}
