// "公关上台统计分析": the day cells, the days present and not, and what tables and trials count.
#include "StaffTestSupport.h"

#include "db/Dataset.h"
#include "staff/frmGongGuanShangTaiTongJi.h"

namespace {

class HostessMonthSheetTest : public StaffWindowFixture
{
protected:
    void SetUp() override
    {
        StaffWindowFixture::SetUp();
        addDepartment(QStringLiteral("01"), QStringLiteral("公关部"), 1);
        addHostess(QStringLiteral("H"), QStringLiteral("小丽"), QStringLiteral("01"));
    }

    void addTrial(const QString &day)
    {
        exec(QStringLiteral("Insert Into GongGuanShiTai (GGST_DA_ID, GGST_Date) Values ('H', '%1')").arg(day));
    }

    void openSheet(db::Dataset &sheet, const QDate &month, const QDate &businessDate, const QString &department = {})
    {
        TfrmGongGuanShangTaiTongJi::Filters filters;
        filters.month = month;
        filters.departmentCode = department;
        sheet.open(TfrmGongGuanShangTaiTongJi::sheetSql(filters, businessDate));
    }
};

} // namespace

TEST_F(HostessMonthSheetTest, DayCellsAndCountsOfTheBusinessMonth)
{
    addSchedule(QStringLiteral("H"), QStringLiteral("2026-03-02"), QStringLiteral("01"), QStringLiteral("01"));
    addStage(QStringLiteral("H"), QStringLiteral("2026-03-02"), 1, 1);
    addStage(QStringLiteral("H"), QStringLiteral("2026-03-02"), 2, 2);
    addStage(QStringLiteral("H"), QStringLiteral("2026-03-02"), 1, 1, 100, /*cancelled*/ 1);
    addSchedule(QStringLiteral("H"), QStringLiteral("2026-03-03"), QStringLiteral("01"), QStringLiteral("02"));
    addSchedule(QStringLiteral("H"), QStringLiteral("2026-03-04"), QStringLiteral("01"), QStringLiteral("06"));
    addStage(QStringLiteral("H"), QStringLiteral("2026-03-04"), 1, 1);
    addStage(QStringLiteral("H"), QStringLiteral("2026-03-05"), 1, 1); // no schedule row that day
    addTrial(QStringLiteral("2026-03-05"));
    addSchedule(QStringLiteral("H"), QStringLiteral("2026-03-06"), QStringLiteral("05"), QStringLiteral("07"));
    addStage(QStringLiteral("H"), QStringLiteral("2026-03-06"), 2, 1);
    addTrial(QStringLiteral("2026-03-06"));
    addSchedule(QStringLiteral("H"), QStringLiteral("2026-03-07"), QStringLiteral("01"), QStringLiteral("01"));
    addSchedule(QStringLiteral("H"), QStringLiteral("2026-03-07"), QStringLiteral("01"), QString()); // a second row that day
    addSchedule(QStringLiteral("H"), QStringLiteral("2026-03-15"), QStringLiteral("01"), QString());

    db::Dataset sheet(&connection);
    openSheet(sheet, QDate(2026, 3, 1), QDate(2026, 3, 10));
    ASSERT_EQ(sheet.recordCount(), 1);
    const struct
    {
        const char *field;
        const char *value;
    } cases[] = {
        {"2", "1/2"}, {"3", "1/0"}, {"4", ""},    {"5", ""},        {"6", "1/1"},     {"7", "1/0"},    {"15", ""},
        {"ChuQin", "4"}, {"WeiDao", "6"}, {"ShangTai", "4"}, {"ShiTai", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sheet.fieldByName(QLatin1String(c.field)).asString(), QLatin1String(c.value)) << c.field;
}

TEST_F(HostessMonthSheetTest, APastMonthCountsAllItsDaysAndAnyStatusIsListed)
{
    setStaff(QStringLiteral("H"), QStringLiteral("DA_RenShiZhuangTai=2"));
    addSchedule(QStringLiteral("H"), QStringLiteral("2025-02-10"), QStringLiteral("01"), QStringLiteral("09"));
    addHostess(QStringLiteral("N"), QStringLiteral("无排班"), QStringLiteral("01"));
    db::Dataset sheet(&connection);
    openSheet(sheet, QDate(2025, 2, 1), QDate(2026, 3, 10));
    ASSERT_EQ(sheet.recordCount(), 1);
    EXPECT_EQ(sheet.fieldByName(QStringLiteral("WeiDao")).asInteger(), 27);
    sheet.close();
    openSheet(sheet, QDate(2025, 2, 1), QDate(2026, 3, 10), QStringLiteral("02"));
    EXPECT_EQ(sheet.recordCount(), 0);
}
