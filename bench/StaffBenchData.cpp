#include "StaffBenchData.h"

#include "BillQueryData.h"
#include "db/Connection.h"

void fillStaffWindows(db::Connection &connection, const QString &firstDay)
{
    const auto run = [&connection, &firstDay](const char *sql) {
        connection.executeNative(QString::fromUtf8(sql).replace(QStringLiteral("{firstDay}"), firstDay));
    };
    run("INSERT INTO RS_KaoQinZhuangTai (KQZT_No, KQZT_FuHao) VALUES ('01','√'),('02','C'),('03','Z'),('04','/'),('05','*'),"
        "('06','K'),('07','\\'),('08','&'),('09','&')");
    run("INSERT INTO RS_PaiBanZhuangTai (PBZT_No, PBZT_FuHao) VALUES ('01','班'),('02','节'),('03','年'),('05','休'),('07','病'),('08','事')");
    // 100 hostesses in the 03 groups, some suspended or gone, with stars and red ribbons.
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
        "INSERT INTO RS_DangAn (DA_ID, DA_XingMing, DA_YiMing, DA_YuanGongBianHao, DA_YuanGongFenLei, DA_ZhiWu, DA_BuMenBianHao, "
        "DA_RenShiZhuangTai, GGTMP_ID, DA_XingJi, DA_KaoQinBiaoZhi, DA_DaJiaBiaoZhi, DA_DaJiaKaiShiRiQi, DA_RuZhiRiQi) "
        "SELECT printf('HS%03d', i), '公关' || i, '艺名' || i, printf('HS%03d', i), 2, CASE i % 2 WHEN 0 THEN '模特' ELSE '公关' END, "
        "printf('03%02d%02d', 1 + i % 4, 1 + (i / 4) % 5), CASE WHEN i % 23 = 0 THEN 2 WHEN i % 31 = 0 THEN 1 ELSE 0 END, 1 + i % 3, "
        "i % 6, i % 3 <> 0, i % 9 = 0, CASE WHEN i % 9 = 0 THEN date('{firstDay}', '+' || (300 + i % 60) || ' days') END, "
        "date('{firstDay}', '-' || (i * 5) || ' days') FROM n");
    // 400 staff (the hostesses first) scheduled every day: a rest day a week, attendance codes
    // of every kind, one day in eight without a result.
    run("WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i < 364), "
        "s(DA_ID, k) AS (SELECT DA_ID, row_number() OVER (ORDER BY DA_YuanGongFenLei = 2 DESC, DA_ID) FROM RS_DangAn LIMIT 400) "
        "INSERT INTO RS_KaoQinPaiBan (DA_ID, YGPB_RiQi, YGPB_PaiBanZhuangTai, YGPB_KaoQingZhuangTai) "
        "SELECT s.DA_ID, date('{firstDay}', '+' || d.i || ' days'), CASE WHEN (d.i + s.k) % 7 = 0 THEN '05' ELSE '01' END, "
        "CASE WHEN (d.i * 3 + s.k) % 8 = 0 THEN NULL WHEN (d.i + s.k) % 7 = 0 THEN '06' ELSE printf('%02d', 1 + (d.i * 5 + s.k) % 9) END "
        "FROM s, d");
    // Two punches on each day with an on- or off-duty punch.
    run("INSERT INTO RS_KaoQinMingXi (DA_ID, KQMX_Time) "
        "SELECT DA_ID, YGPB_RiQi || ' 19:5' || (YGPB_ID % 10) || ':00' FROM RS_KaoQinPaiBan WHERE YGPB_KaoQingZhuangTai <> '06' "
        "UNION ALL SELECT DA_ID, date(YGPB_RiQi, '+1 day') || ' 02:0' || (YGPB_ID % 10) || ':00' FROM RS_KaoQinPaiBan "
        "WHERE YGPB_KaoQingZhuangTai <> '06'");
    // 25 000 stage records of the new hostesses over the year, every 50th cancelled, and fines.
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000) "
        "INSERT INTO GongGuanDetail (GGD_DangAnID, GGD_TheDate, GGD_RoomNo, GGD_State, GGD_CancelFlag, GGD_Times, GGD_TicketMoney, "
        "GGD_BeginDateTime, GGD_EndDateTime, GGD_LeaderName) "
        "SELECT printf('HS%03d', 1 + i % 100), date('{firstDay}', '+' || (i * 365 / 25000) || ' days'), printf('R%02d', 1 + i % 60), "
        "CASE WHEN i % 40 = 0 THEN 7 + i % 3 ELSE 1 + i % 2 END, i % 50 = 0, 1 + (i % 5 = 0), CASE WHEN i % 40 = 0 THEN 50 ELSE 200 END, "
        "date('{firstDay}', '+' || (i * 365 / 25000) || ' days') || ' 21:00:00', "
        "date('{firstDay}', '+' || (i * 365 / 25000) || ' days') || ' 23:00:00', '组长' || (i % 7) FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO GongGuanShiTai (GGST_DA_ID, GGST_Date) SELECT printf('HS%03d', 1 + i % 100), date('{firstDay}', '+' || (i % 365) || ' days') FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO RS_YKT_Detail (YKTD_DangAnID, YKTD_XiaoFeiFenLei, YKTD_IfWriteOff, YKTD_DRMoney, YKTD_SysDate) "
        "SELECT printf('HS%03d', 1 + i % 100), CASE i % 3 WHEN 0 THEN 12 WHEN 1 THEN 14 ELSE 15 END, i % 10 = 0, 20 + i % 5 * 10, "
        "date('{firstDay}', '+' || (i % 365) || ' days') FROM n");
}
