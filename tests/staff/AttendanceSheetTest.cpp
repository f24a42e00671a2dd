// "考勤统计" and "考勤记录查看": each day's symbol and the counts by attendance code, the legend,
// the punch range and the year and month lists.
#include "StaffTestSupport.h"

#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "staff/MonthSheet.h"
#include "staff/RSKaoQinTongJi.h"
#include "staff/frmKaoQinJiLu.h"

#include <QComboBox>

namespace {

class AttendanceSheetTest : public StaffWindowFixture
{
protected:
    void SetUp() override
    {
        StaffWindowFixture::SetUp();
        setBusinessDate(QStringLiteral("2026-03-20"));
        addDepartment(QStringLiteral("01"), QStringLiteral("前厅"), 1);
        addDepartment(QStringLiteral("0101"), QStringLiteral("一组"), 2);
        addDepartment(QStringLiteral("02"), QStringLiteral("后厨"), 1);
        exec(QStringLiteral("Insert Into RS_KaoQinZhuangTai (KQZT_No, KQZT_FuHao) Values ('01','√'),('02','C'),('03','Z'),('04','/'),"
                            "('05','*'),('06','K'),('07','\\'),('08','&'),('09','#')"));
        exec(QStringLiteral("Insert Into RS_PaiBanZhuangTai (PBZT_No, PBZT_FuHao) Values ('01','班'),('05','休'),('08','事')"));
    }
};

} // namespace

TEST_F(AttendanceSheetTest, EachDaysSymbolAndCountsFollowTheCodes)
{
    const struct
    {
        const char *id;
        const char *day;
        const char *schedule;
        const char *attendance;
        const char *symbol;
        int full, late, early, half, absent;
    } cases[] = {
        {"F", "2026-03-25", "01", "01", "-", 1, 0, 0, 0, 0},   // after the server's date
        {"R", "2026-03-05", "05", "06", "休", 0, 0, 0, 0, 0},  // a rest day without punches
        {"A", "2026-03-05", "01", "06", "K", 0, 0, 0, 0, 1},   // a working day without punches
        {"L", "2026-03-05", "01", "05", "*", 0, 1, 1, 0, 0},
        {"E", "2026-03-05", "01", "08", "&", 0, 1, 0, 1, 0},
        {"N", "2026-03-05", "01", "09", "#", 0, 0, 1, 1, 0},
    };
    for (const auto &c : cases) {
        addPerson(QLatin1String(c.id), QLatin1String(c.id), QStringLiteral("0101"));
        addSchedule(QLatin1String(c.id), QLatin1String(c.day), QLatin1String(c.schedule), QLatin1String(c.attendance));
    }
    // Without attendance code, or with a code no row has, a day shows nothing and is no row.
    addPerson(QStringLiteral("Z"), QStringLiteral("Z"), QStringLiteral("0101"));
    addSchedule(QStringLiteral("Z"), QStringLiteral("2026-03-05"), QStringLiteral("01"), QString());
    addSchedule(QStringLiteral("Z"), QStringLiteral("2026-03-06"), QStringLiteral("01"), QStringLiteral("77"));

    db::Dataset sheet(&connection);
    sheet.open(TFrmRSKaoQinTongJi::sheetSql(QDate(2026, 3, 1), QStringLiteral("01"), QDate(2026, 3, 20)));
    EXPECT_EQ(sheet.recordCount(), int(std::size(cases)));
    for (const auto &c : cases) {
        ASSERT_TRUE(sheet.locate(QStringLiteral("DA_ID"), QLatin1String(c.id))) << c.id;
        const QString day = QString::number(QDate::fromString(QLatin1String(c.day), Qt::ISODate).day());
        EXPECT_EQ(sheet.fieldByName(day).asString(), QString::fromUtf8(c.symbol)) << c.id;
        EXPECT_EQ(sheet.fieldByName(QStringLiteral("1")).asString(), QString()) << c.id;
        EXPECT_EQ(sheet.fieldByName(QStringLiteral("QuanQin")).asInteger(), c.full) << c.id;
        EXPECT_EQ(sheet.fieldByName(QStringLiteral("ChiDao")).asInteger(), c.late) << c.id;
        EXPECT_EQ(sheet.fieldByName(QStringLiteral("ZaoTui")).asInteger(), c.early) << c.id;
        EXPECT_EQ(sheet.fieldByName(QStringLiteral("BanTian")).asInteger(), c.half) << c.id;
        EXPECT_EQ(sheet.fieldByName(QStringLiteral("KuangGong")).asInteger(), c.absent) << c.id;
    }
    // Another department lists none of them.
    sheet.close();
    sheet.open(TFrmRSKaoQinTongJi::sheetSql(QDate(2026, 3, 1), QStringLiteral("02"), QDate(2026, 3, 20)));
    EXPECT_EQ(sheet.recordCount(), 0);
}

TEST_F(AttendanceSheetTest, DayCountsTakeTheirCodeSets)
{
    const struct
    {
        const char *id;
        const char *department;
        int status;
        const char *schedule;
        const char *attendance;
    } rows[] = {
        {"P1", "0101", 0, "01", "01"}, {"P2", "0101", 0, "01", "05"}, {"P3", "0101", 1, "01", "08"},
        {"P4", "0101", 0, "08", "06"}, // personal leave without punch: neither present nor late
        {"P5", "0101", 0, "01", "07"}, {"P6", "02", 0, "01", "02"},
    };
    for (const auto &r : rows) {
        addPerson(QLatin1String(r.id), QLatin1String(r.id), QLatin1String(r.department), r.status);
        addSchedule(QLatin1String(r.id), QStringLiteral("2026-03-20"), QLatin1String(r.schedule), QLatin1String(r.attendance));
    }
    const struct
    {
        const char *department;
        int staff, present, late;
    } cases[] = {{"", 5, 4, 3}, {"01", 4, 3, 2}, {"02", 1, 1, 1}, {"99", 0, 0, 0}};
    for (const auto &c : cases) {
        db::Dataset counts(&connection);
        counts.open(TFrmRSKaoQinTongJi::dayCountsSql(QDate(2026, 3, 20), QLatin1String(c.department)));
        EXPECT_EQ(counts.fieldByName(QStringLiteral("ZongRenShu")).asInteger(), c.staff) << c.department;
        EXPECT_EQ(counts.fieldByName(QStringLiteral("ChuQin")).asInteger(), c.present) << c.department;
        EXPECT_EQ(counts.fieldByName(QStringLiteral("ChiDao")).asInteger(), c.late) << c.department;
    }
}

TEST_F(AttendanceSheetTest, TheLegendShowsTheDesignSymbolOnlyForACodeWithoutRow)
{
    exec(QStringLiteral("Delete From RS_KaoQinZhuangTai Where KQZT_No In ('03','09')"));
    exec(QStringLiteral("Update RS_KaoQinZhuangTai Set KQZT_FuHao='✔' Where KQZT_No='01'"));
    TFrmRSKaoQinTongJi window;
    window.openSteps();
    db::Dataset legend(&connection);
    legend.open(TFrmRSKaoQinTongJi::legendSql());
    EXPECT_EQ(legend.fieldByName(QStringLiteral("C01")).asString(), QStringLiteral("✔"));
    EXPECT_EQ(legend.fieldByName(QStringLiteral("C03")).asString(), QStringLiteral("Z"));
    EXPECT_EQ(legend.fieldByName(QStringLiteral("C09")).asString(), QStringLiteral("&"));
    EXPECT_EQ(legend.fieldByName(QStringLiteral("C06")).asString(), QStringLiteral("K"));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(AttendanceSheetTest, AYearChangeWaitsForTheNextMonthChoice)
{
    TFrmRSKaoQinTongJi window;
    const int thisYear = QDate::currentDate().year();
    ASSERT_TRUE(window.lastStatement().contains(QStringLiteral("'%1-").arg(thisYear)));
    window.filterBar()->setIndex(month_sheet::Year, 0);
    EXPECT_TRUE(window.lastStatement().contains(QStringLiteral("'%1-").arg(thisYear)));
    const int otherMonth = QDate::currentDate().month() % 12 + 1; // never the month chosen now
    window.filterBar()->setIndex(month_sheet::Month, otherMonth - 1);
    EXPECT_TRUE(window.lastStatement().contains(db::sqlDate(QDate(thisYear - 1, otherMonth, 1)))) << window.lastStatement().toStdString();
}

TEST_F(AttendanceSheetTest, PunchesCountUpToTheEndDatesMidnight)
{
    addPerson(QStringLiteral("W"), QStringLiteral("王"), QStringLiteral("01"));
    for (const char *time : {"2026-02-28 23:59:59", "2026-03-01 00:00:00", "2026-03-20 23:59:00", "2026-03-21 00:00:00", "2026-03-21 08:00:00"})
        exec(QStringLiteral("Insert Into RS_KaoQinMingXi (DA_ID, KQMX_Time) Values ('W', '%1')").arg(QLatin1String(time)));
    exec(QStringLiteral("Insert Into RS_KaoQinMingXi (DA_ID, KQMX_Time) Values ('X', '2026-03-10 09:00:00')"));
    TfrmKaoQinJiLu window;
    window.showPunches(QStringLiteral("W"), QStringLiteral("王"), QDate(2026, 3, 1), QDate(2026, 3, 21));
    EXPECT_EQ(window.dataset().recordCount(), 3);
    EXPECT_EQ(window.filterBar()->textBox(QStringLiteral("name"))->text(), QStringLiteral("王"));
}
