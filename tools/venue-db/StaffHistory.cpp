#include "StaffHistory.h"

#include "db/Connection.h"
#include "db/ResultSet.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

namespace {

constexpr int kStaff = 300;

// A small portrait in `format` ("BMP" or "JPEG") as hex for an X'' literal.
QString portrait(int seed, const char *format)
{
    QImage image(62, 88, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 37) % 360, 60, 235));
    QPainter painter(&image);
    painter.setBrush(QColor::fromHsv((seed * 37 + 180) % 360, 120, 180));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(16, 12, 30, 34)); // head
    painter.drawRoundedRect(QRect(8, 50, 46, 44), 12, 12); // shoulders
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

StaffHistoryCounts AddStaffHistory(db::Connection &connection, const BusinessHistorySpec &spec)
{
    StaffHistoryCounts counts;
    const QDate businessDate = spec.firstDay.addDays(spec.days);
    const QString firstDay = spec.firstDay.toString(Qt::ISODate);
    const QString today = businessDate.toString(Qt::ISODate);
    const QDate lastScheduled(businessDate.year(), businessDate.month(), businessDate.daysInMonth());
    const int scheduleDays = int(spec.firstDay.daysTo(lastScheduled)) + 1;
    const auto run = [&connection, &firstDay, &today, scheduleDays](QString sql) {
        sql.replace(QStringLiteral("{firstDay}"), firstDay)
            .replace(QStringLiteral("{today}"), today)
            .replace(QStringLiteral("{days}"), QString::number(scheduleDays))
            .replace(QStringLiteral("{staff}"), QString::number(kStaff));
        connection.executeNative(sql);
    };

    connection.beginTransaction(true);
    try {
        // The hostess department on three levels, each with its trial months.
        run(QStringLiteral(
            "INSERT OR IGNORE INTO RS_BuMen (BM_No, BM_Name, BM_DengJi, BM_ShiYongYueFen) VALUES ('06', '公关营销部', 1, 3), "
            "('0601', '公关一部', 2, 3), ('0602', '公关二部', 2, 0), ('060101', '一部A组', 3, 1), ('060102', '一部B组', 3, 2), "
            "('060201', '二部A组', 3, 0), ('07', '行政部', 1, 1), ('0701', '人事组', 2, 1)"));
        // The personnel file's lookup lists, when missing.
        run(QStringLiteral("INSERT INTO RS_ZhiWu (ZW_Name) SELECT v FROM (SELECT '公关' v UNION ALL SELECT '模特' UNION ALL SELECT '公主' "
                           "UNION ALL SELECT '促销' UNION ALL SELECT '经理' UNION ALL SELECT '总监' UNION ALL SELECT '文员') "
                           "WHERE NOT EXISTS (SELECT 1 FROM RS_ZhiWu)"));
        run(QStringLiteral("INSERT INTO RS_XueLi (XL_Name) SELECT v FROM (SELECT '初中' v UNION ALL SELECT '高中' UNION ALL SELECT '大专' "
                           "UNION ALL SELECT '本科') WHERE NOT EXISTS (SELECT 1 FROM RS_XueLi)"));
        run(QStringLiteral("INSERT INTO RS_WaiYuJiNeng (WYJN_Name) SELECT v FROM (SELECT '英语' v UNION ALL SELECT '日语' "
                           "UNION ALL SELECT '韩语') WHERE NOT EXISTS (SELECT 1 FROM RS_WaiYuJiNeng)"));
        run(QStringLiteral("INSERT OR IGNORE INTO RS_PaiBanFangAn (PBFA_ID, PBFA_MiaoShu) VALUES (1, '公关两班倒'), (2, '行政常白班')"));
        run(QStringLiteral("INSERT OR IGNORE INTO RS_PaiBanBanCi (PBBC_ID, PBFA_ID, PBBC_BanCiMingCheng, PBBC_BanCiJianChen) VALUES "
                           "(1, 1, '晚班 19:00-02:00', '晚'), (2, 1, '夜班 21:00-04:00', '夜'), (3, 2, '白班 09:00-18:00', '白')"));
        run(QStringLiteral("INSERT OR IGNORE INTO GongGuanTicketMoneyPlan (GGTMP_ID, GGTMP_Name) VALUES (1, '标准台票'), (2, '高端台票'), "
                           "(3, '新人台票')"));
        // Both code tables.
        run(QStringLiteral("INSERT OR IGNORE INTO RS_KaoQinZhuangTai (KQZT_No, KQZT_FuHao) VALUES ('01','√'),('02','C'),('03','Z'),"
                           "('04','/'),('05','*'),('06','K'),('07','\\'),('08','&'),('09','&')"));
        run(QStringLiteral("INSERT OR IGNORE INTO RS_PaiBanZhuangTai (PBZT_No, PBZT_FuHao) VALUES ('01','班'),('02','节'),('03','年'),"
                           "('05','休'),('07','病'),('08','事')"));

        // Staff i: the first 150 hostesses (class 2) in the 06 groups, the rest of every class;
        // every 13th suspended, every 17th gone, one in 5 on trial (joined lately).
        run(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {staff}) "
            "INSERT OR IGNORE INTO RS_DangAn (DA_ID, DA_DangAnHao, DA_CardID, DA_YuanGongBianHao, DA_XingMing, DA_XingMingPinYin, DA_YiMing, "
            "DA_XingBie, DA_BuMenBianHao, DA_ZhiWu, DA_YuanGongFenLei, DA_RenShiZhuangTai, DA_RuZhiRiQi, DA_TingLiZhiRiQi, "
            "DA_PaiBanFangAnID, DA_MoRenBanCi, GGTMP_ID, DA_YeJiGuiShuRenDangAnID, DA_XingJi, DA_GongGuanFenLei, DA_ShouJiHao, "
            "DA_QQHao, DA_ShengFen, DA_XianShi, DA_HuKouSuoZaiDi, DA_MingZu, DA_XueLi, DA_YangJiuLiang, DA_HongJiuLiang, DA_PiJiuLiang, "
            "DA_ShenGao, DA_TiZhong, DA_NianLing, DA_KaoQinBiaoZhi, DA_DaJiaBiaoZhi, DA_DaJiaKaiShiRiQi, DA_FlagG, DA_FlagT, DA_FlagO, "
            "DA_ZhengZhiMianMao, DA_CaiYi, DA_ZhiWen1, DA_YKT_Balance, DA_TicketBalance, DA_ShiTangYueChongZhiE) "
            "SELECT printf('G%03d', i), printf('DA%05d', i), printf('8800%04d', i), printf('G%03d', i), "
            "substr('赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许', 1 + i % 20, 1) || substr('丽娜婷静雪梅芳燕玲萍', 1 + (i / 3) % 10, 1) "
            "|| substr('儿子然欣怡', 1 + (i / 7) % 5, 1), printf('XM%03d', i), "
            "CASE WHEN i <= 150 THEN substr('小大阿', 1 + i % 3, 1) || substr('美雪月星晴露霜云', 1 + i % 8, 1) END, "
            "CASE WHEN i <= 150 OR i % 3 = 0 THEN '女' ELSE '男' END, "
            "CASE WHEN i <= 150 THEN substr('060101060102060201', 1 + 6 * (i % 3), 6) WHEN i % 4 = 0 THEN '0701' WHEN i % 4 = 1 THEN '07' "
            "ELSE '0602' END, "
            "CASE WHEN i <= 150 THEN CASE i % 2 WHEN 0 THEN '模特' ELSE '公关' END WHEN i % 6 = 1 THEN '公主' WHEN i % 6 = 3 THEN '经理' "
            "WHEN i % 6 = 4 THEN '总监' ELSE '文员' END, "
            "CASE WHEN i <= 150 THEN 2 ELSE CASE i % 6 WHEN 2 THEN 5 ELSE i % 6 END END, "
            "CASE WHEN i % 17 = 0 THEN 2 WHEN i % 13 = 0 THEN 1 ELSE 0 END, "
            "CASE WHEN i % 29 = 0 THEN NULL WHEN i % 5 = 0 THEN date('{today}', '-' || (i % 60) || ' days') "
            "ELSE date('{today}', '-' || (120 + i * 3) || ' days') END, "
            "CASE WHEN i % 17 = 0 OR i % 13 = 0 THEN date('{today}', '-' || (i % 40) || ' days') END, "
            "CASE WHEN i <= 150 THEN 1 ELSE 2 END, CASE WHEN i <= 150 THEN substr('晚夜', 1 + i % 2, 1) ELSE '白' END, "
            "CASE WHEN i <= 150 AND i % 11 <> 0 THEN 1 + i % 3 END, CASE WHEN i % 4 = 0 THEN 'G' || printf('%03d', 154 + 6 * (i % 20)) END, "
            "CASE WHEN i <= 150 THEN i % 6 END, CASE WHEN i <= 150 THEN substr('ABCDEFG', 1 + i % 7, 1) END, "
            "'13' || printf('%09d', i * 7919 % 1000000000), printf('%d', 100000 + i * 37), "
            "substr('湖南四川广西江西贵州', 1 + 2 * (i % 5), 2), substr('长沙成都南宁南昌贵阳', 1 + 2 * ((i / 5) % 5), 2), "
            "substr('湖南省四川省广西区江西省贵州省', 1 + 3 * (i % 5), 3), CASE WHEN i % 9 = 0 THEN '苗族' ELSE '汉族' END, "
            "substr('初中高中大专本科', 1 + 2 * (i % 4), 2), CASE i % 5 WHEN 0 THEN '0.50' WHEN 1 THEN '1.00' WHEN 2 THEN '0.60' "
            "WHEN 3 THEN '2.00' ELSE NULL END, i % 4, i % 10, 155 + 5 * (i % 6), 45 + 5 * (i % 4), 19 + i % 12, "
            "i % 4 <> 0, i <= 150 AND i % 10 = 0, CASE WHEN i <= 150 AND i % 10 = 0 THEN date('{today}', '-' || (i % 9) || ' days') END, "
            "i % 2, i % 3 = 0, i % 5 = 0, i % 3, CASE WHEN i % 4 = 0 THEN '唱歌 跳舞' WHEN i % 4 = 1 THEN '钢琴' END, "
            "CASE WHEN i % 3 <> 0 THEN 'FP' || i END, (i * 37) % 500, (i * 11) % 300, CASE WHEN i % 2 = 0 THEN 15 ELSE 20 END FROM n"));
        // The directors the commission columns name, and the hostesses' clerk rows.
        run(QStringLiteral("UPDATE RS_DangAn SET DA_YuanGongFenLei=4, DA_ZhiWu='总监' WHERE DA_ID IN "
                           "(SELECT printf('G%03d', 154 + 6 * k) FROM (WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n "
                           "WHERE k < 19) SELECT k FROM n))"));
        run(QStringLiteral("INSERT OR IGNORE INTO Clerk (C_No, C_Name) SELECT DA_ID, DA_XingMing FROM RS_DangAn WHERE DA_ID LIKE 'G%'"));
        // Photos: bitmaps, JPEG images, and none for every third.
        for (int i = 1; i <= kStaff; ++i) {
            if (i % 3 == 0)
                continue;
            connection.executeNative(QStringLiteral("UPDATE RS_DangAn SET DA_Photo=X'%1', DA_BaoFangXianShiZaoPian=1 WHERE DA_ID='%2'")
                                         .arg(portrait(i, i % 3 == 1 ? "JPEG" : "BMP"), QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0'))));
        }
        counts.staff = kStaff;

        // Schedules of the two months for every generated staff member in service or suspended: a
        // rest day a week, attendance of every kind up to the day before the business date, and
        // the business date and the days after it without result.
        run(QStringLiteral(
            "WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i < {days} - 1) "
            "INSERT INTO RS_KaoQinPaiBan (DA_ID, YGPB_RiQi, YGPB_PaiBanZhuangTai, YGPB_KaoQingZhuangTai) "
            "SELECT s.DA_ID, date('{firstDay}', '+' || d.i || ' days'), "
            "CASE WHEN (d.i + s.k) % 7 = 0 THEN '05' WHEN (d.i * 11 + s.k) % 41 = 0 THEN '08' ELSE '01' END, "
            "CASE WHEN date('{firstDay}', '+' || d.i || ' days') >= '{today}' THEN NULL "
            "WHEN (d.i + s.k) % 7 = 0 OR (d.i * 11 + s.k) % 41 = 0 THEN '06' "
            "WHEN (d.i * 3 + s.k) % 23 = 0 THEN '06' WHEN (d.i * 5 + s.k) % 6 <> 0 THEN '01' "
            "ELSE printf('%02d', 2 + (d.i + s.k) % 8) END "
            "FROM (SELECT DA_ID, CAST(substr(DA_ID, 2) AS INTEGER) k FROM RS_DangAn WHERE DA_ID LIKE 'G%' AND DA_RenShiZhuangTai <> 2) s, d"));
        counts.schedules = connection.query(QStringLiteral("Select Count(*) From RS_KaoQinPaiBan Where DA_ID Like 'G%'")).at(0, 0).toInt();
        // The punches of the days with an on-duty or an off-duty punch.
        run(QStringLiteral(
            "INSERT INTO RS_KaoQinMingXi (DA_ID, KQMX_Time) "
            "SELECT DA_ID, YGPB_RiQi || printf(' %02d:%02d:%02d', CASE WHEN YGPB_KaoQingZhuangTai IN ('02','05','08') THEN 19 ELSE 18 END, "
            "(YGPB_ID * 7) % 60, YGPB_ID % 60) FROM RS_KaoQinPaiBan "
            "WHERE DA_ID LIKE 'G%' AND YGPB_KaoQingZhuangTai IN ('01','02','03','04','05','08') "
            "UNION ALL SELECT DA_ID, date(YGPB_RiQi, '+1 day') || printf(' %02d:%02d:00', CASE WHEN YGPB_KaoQingZhuangTai IN ('03','05','09') "
            "THEN 1 ELSE 2 END, (YGPB_ID * 13) % 60) FROM RS_KaoQinPaiBan "
            "WHERE DA_ID LIKE 'G%' AND YGPB_KaoQingZhuangTai IN ('01','02','03','05','07','09')"));
        counts.punches = connection.query(QStringLiteral("Select Count(*) From RS_KaoQinMingXi Where DA_ID Like 'G%'")).at(0, 0).toInt();
        // Stage records of the hostesses on their days present, up to the business date: first and
        // later tables, the latest one of a day left or still at the table, every 31st cancelled,
        // and fines (violation, lateness, reservation) on some days.
        run(QStringLiteral(
            "WITH RECURSIVE t(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM t WHERE j < 3), "
            "rooms(R_No, n) AS (SELECT R_No, row_number() OVER (ORDER BY R_No) - 1 FROM OK_Room WHERE R_LimitToVod=0), "
            "roomCount(c) AS (SELECT Count(*) FROM rooms) "
            "INSERT INTO GongGuanDetail (GGD_DangAnID, GGD_TheDate, GGD_RoomNo, GGD_BeginDateTime, GGD_EndDateTime, GGD_LeaderName, "
            "GGD_State, GGD_CancelFlag, GGD_Times, GGD_TicketMoney, GGD_Descript, ggd_freeticketReason) "
            "SELECT PB.DA_ID, PB.YGPB_RiQi, rooms.R_No, PB.YGPB_RiQi || printf(' %02d:%02d:00', 19 + t.j, (PB.YGPB_ID * 7) % 60), "
            "CASE WHEN PB.YGPB_RiQi < '{today}' OR t.j < 2 THEN PB.YGPB_RiQi || printf(' %02d:%02d:00', 20 + t.j, (PB.YGPB_ID * 11) % 60) END, "
            "'组长' || (PB.YGPB_ID % 5 + 1), CASE WHEN PB.YGPB_RiQi < '{today}' OR t.j < 2 THEN 2 ELSE 1 END, "
            "(PB.YGPB_ID + t.j) % 31 = 0, t.j, CASE WHEN (PB.YGPB_ID + t.j) % 13 = 0 THEN 0 ELSE 200 END, "
            "CASE WHEN (PB.YGPB_ID + t.j) % 13 = 0 THEN '免台票' END, CASE WHEN (PB.YGPB_ID + t.j) % 13 = 0 THEN '熟客' END "
            "FROM RS_KaoQinPaiBan PB JOIN RS_DangAn DA ON DA.DA_ID=PB.DA_ID CROSS JOIN t CROSS JOIN roomCount "
            "JOIN rooms ON rooms.n = (PB.YGPB_ID * 3 + t.j) % roomCount.c "
            "WHERE PB.DA_ID LIKE 'G%' AND DA.DA_YuanGongFenLei=2 AND PB.YGPB_RiQi <= '{today}' "
            "AND (PB.YGPB_KaoQingZhuangTai NOT IN ('06') OR PB.YGPB_RiQi = '{today}') AND t.j <= 1 + (PB.YGPB_ID % 3)"));
        run(QStringLiteral(
            "INSERT INTO GongGuanDetail (GGD_DangAnID, GGD_TheDate, GGD_State, GGD_CancelFlag, GGD_Times, GGD_TicketMoney, GGD_Descript) "
            "SELECT PB.DA_ID, PB.YGPB_RiQi, 7 + PB.YGPB_ID % 3, PB.YGPB_ID % 4 = 0, 0, 50 + (PB.YGPB_ID % 3) * 50, "
            "CASE PB.YGPB_ID % 3 WHEN 0 THEN '违规' WHEN 1 THEN '迟到' ELSE '订房未到' END FROM RS_KaoQinPaiBan PB "
            "JOIN RS_DangAn DA ON DA.DA_ID=PB.DA_ID WHERE PB.DA_ID LIKE 'G%' AND DA.DA_YuanGongFenLei=2 AND PB.YGPB_RiQi < '{today}' "
            "AND PB.YGPB_ID % 19 = 0"));
        counts.stageRecords = connection.query(QStringLiteral("Select Count(*) From GongGuanDetail Where GGD_DangAnID Like 'G%'")).at(0, 0).toInt();
        // Trials and one-card fines (some written off).
        run(QStringLiteral(
            "INSERT INTO GongGuanShiTai (GGST_DA_ID, GGST_Date) SELECT DA_ID, YGPB_RiQi FROM RS_KaoQinPaiBan "
            "WHERE DA_ID LIKE 'G%' AND YGPB_RiQi <= '{today}' AND YGPB_KaoQingZhuangTai <> '06' AND YGPB_ID % 9 = 0"));
        run(QStringLiteral(
            "INSERT INTO RS_YKT_Detail (YKTD_DangAnID, YKTD_XiaoFeiFenLei, YKTD_IfWriteOff, YKTD_DRMoney, YKTD_SysDate) "
            "SELECT DA_ID, CASE YGPB_ID % 3 WHEN 0 THEN 12 WHEN 1 THEN 14 ELSE 15 END, YGPB_ID % 5 = 0, 20 + (YGPB_ID % 4) * 10, YGPB_RiQi "
            "FROM RS_KaoQinPaiBan WHERE DA_ID LIKE 'G%' AND YGPB_RiQi < '{today}' AND YGPB_ID % 17 = 0"));
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
    return counts;
}
