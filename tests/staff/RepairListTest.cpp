// "设备检查": the device reports passed on for repair, their words and the date boxes.
#include "StaffTestSupport.h"

#include "controls/GridEmptyText.h"
#include "controls/MaskDate.h"
#include "controls/QueryFilterBar.h"
#include "db/SqlQuote.h"
#include "staff/frmRepairList.h"

#include <QPushButton>
#include <QTest>

namespace {

class RepairListTest : public StaffWindowFixture
{
protected:
    // A check of room `room` on `date`; "Null" stores NULL.
    void addCheck(const QString &date, const QString &room, const QString &result, const QString &toRepair, const QString &repairFlag)
    {
        exec(QStringLiteral("Insert Into RoomDeviceCheckReport (RDCR_SysDate, RDCR_RoomNo, RDCR_DeviceName, RDCR_DeviceEffect, "
                            "RDCR_CheckResult, RDCR_CheckClerkName, RDCR_ReportToRepair, RDCR_RepairFlag) "
                            "Values (%1, %2, '功放', '有杂音', %3, '检查员', %4, %5)")
                 .arg(db::sqlQuote(date), db::sqlQuote(room), result, toRepair, repairFlag));
    }

    static QStringList column(TfrmRepairList &window, const QString &field)
    {
        QStringList out;
        db::Dataset &rows = window.dataset();
        for (int row = 0; row < rows.recordCount(); ++row)
            out << rows.valueAt(row, rows.fieldIndex(field)).toString();
        return out;
    }
};

TEST_F(RepairListTest, ItOpensWithEveryReportPassedOnNewestFirstInWords)
{
    addCheck(QStringLiteral("2024-03-01"), QStringLiteral("A01"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"));
    addCheck(QStringLiteral("2024-03-05"), QStringLiteral("A02"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"));
    addCheck(QStringLiteral("2024-03-03"), QStringLiteral("A03"), QStringLiteral("Null"), QStringLiteral("1"), QStringLiteral("2"));
    addCheck(QStringLiteral("2024-03-02"), QStringLiteral("A04"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("5"));
    addCheck(QStringLiteral("2024-03-04"), QStringLiteral("A05"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("Null"));
    addCheck(QStringLiteral("2024-03-06"), QStringLiteral("B01"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    addCheck(QStringLiteral("2024-03-06"), QStringLiteral("B02"), QStringLiteral("0"), QStringLiteral("Null"), QStringLiteral("0"));

    TfrmRepairList window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("设备检查"));
    EXPECT_TRUE(window.filterBar()->beginDateBox(QStringLiteral("dates"))->date().isNull());
    EXPECT_TRUE(window.filterBar()->endDateBox(QStringLiteral("dates"))->date().isNull());
    EXPECT_EQ(column(window, QStringLiteral("RDCR_RoomNo")),
              (QStringList{QStringLiteral("A02"), QStringLiteral("A05"), QStringLiteral("A03"), QStringLiteral("A04"), QStringLiteral("A01")}));
    EXPECT_EQ(column(window, QStringLiteral("CheckResultText")),
              (QStringList{QStringLiteral("不合格"), QStringLiteral("不合格"), QStringLiteral("不合格"), QStringLiteral("合格"),
                           QStringLiteral("合格")}));
    EXPECT_EQ(column(window, QStringLiteral("RepairFlagText")),
              (QStringList{QStringLiteral("维修中"), QString(), QStringLiteral("已修好"), QString(), QStringLiteral("未维修")}));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(RepairListTest, TheDateBoxesBoundTheQueryAndAPartlyTypedDateRunsNothing)
{
    for (const char *date : {"2024-03-01", "2024-03-02", "2024-03-03", "2024-03-04"})
        addCheck(QLatin1String(date), QLatin1String(date).right(2), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"));
    const struct
    {
        const char *begin; // as typed into the box
        const char *end;
        const char *rooms; // the rooms listed (the day of the month), or the message
        bool refused;
    } cases[] = {
        {"2024-03-02", "", "04,03,02", false},          {"", "2024-03-02", "02,01", false},
        {"2024-03-02", "2024-03-03", "03,02", false},   {"", "", "04,03,02,01", false},
        {"2024-03-04", "2024-03-01", "", false},        {"2024-03", "", "“开始日期”不是正确的日期!", true},
        {"", "2024-3-0", "“结束日期”不是正确的日期!", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " / " + c.end);
        TfrmRepairList window;
        window.filterBar()->setDates(QStringLiteral("dates"), QDate(2024, 3, 3), QDate(2024, 3, 3)); // a query to keep
        window.runQuery();
        const QString before = window.lastStatement();
        window.filterBar()->beginDateBox(QStringLiteral("dates"))->setText(QString::fromLatin1(c.begin));
        window.filterBar()->endDateBox(QStringLiteral("dates"))->setText(QString::fromLatin1(c.end));
        MessageRecorder recorded;
        QTest::mouseClick(window.button(QStringLiteral("&Q.查询")), Qt::LeftButton);
        if (c.refused) {
            EXPECT_EQ(recorded.texts(), QStringList{QString::fromUtf8(c.rooms)});
            EXPECT_EQ(window.lastStatement(), before) << "nothing ran";
            continue;
        }
        EXPECT_TRUE(recorded.texts().isEmpty());
        EXPECT_EQ(column(window, QStringLiteral("RDCR_RoomNo")).join(u','), QString::fromLatin1(c.rooms));
    }
    TfrmRepairList empty;
    exec(QStringLiteral("Delete From RoomDeviceCheckReport"));
    empty.runQuery();
    EXPECT_EQ(empty.emptyText()->text(), QStringLiteral("无用电量登记"));
}

TEST_F(RepairListTest, AListThatCannotBeReadStaysEmptyWithoutAMessage)
{
    addCheck(QStringLiteral("2024-03-01"), QStringLiteral("A01"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"));
    sysset->acOkSys.injectGeneralFailure(100, 0, db::DbErrorKind::Database); // the business date and the list
    TfrmRepairList window;
    EXPECT_FALSE(window.dataset().isActive() && window.dataset().recordCount() > 0);
    EXPECT_TRUE(messages->texts().isEmpty());
    sysset->acOkSys.injectGeneralFailure(0);
}

} // namespace
