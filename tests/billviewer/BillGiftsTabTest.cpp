#include "BillTabsFixture.h"

#include "billviewer/BillGiftsTab.h"
#include "controls/GridFooterValues.h"
#include "controls/ResultGrid.h"
#include "db/Dataset.h"

#include <QGroupBox>

namespace {

// Manager gifts on two rooms of today and on three history bills, two of them on one day.
class BillGiftsTabTest : public BillTabsFixture
{
protected:
    void SetUp() override
    {
        BillTabsFixture::SetUp();
        addBillOn("Master", "B1", "V01", BusinessDate);
        addLine("Folio", "B1", "F", "101", "人头马", 100, 2, "M1", "张经理");
        addLine("Folio", "B1", "F", "102", "果盘", 50, 1, "M2", "李经理");
        addLine("Folio", "B1", "F", "103", "小吃", 30, 1, "M1", "张经理", 1); // automatic gift
        addLine("Folio", "B1", "N", "101", "人头马", 100, 4);
        addBillOn("Master", "B2", "V02", BusinessDate);
        addLine("Folio", "B2", "F", "101", "人头马", 100, 1, "M1", "张经理");
        addBillOn("Master", "B3", "V03", BusinessDate);

        addBillOn("His_Master", "H1", "V05", HistoryDate);
        addLine("His_Folio", "H1", "F", "101", "人头马", 80, 3, "M1", "张经理");
        addBillOn("His_Master", "H2", "V06", HistoryDate);
        addLine("His_Folio", "H2", "F", "102", "果盘", 40, 2, "M1", "张经理");
        addBillOn("His_Master", "H3", "V07", "2026-12-09");
        addLine("His_Folio", "H3", "F", "101", "人头马", 80, 5, "M1", "张经理");
    }


    // "room quantity money" per row of the day total, sorted.
    static QStringList dayTotal(const BillGiftsTab &tab)
    {
        QStringList rows;
        const QStringList rooms = column(*tab.qryDayTotal, "R_No");
        const QStringList quantities = column(*tab.qryDayTotal, "FreeQuantity");
        const QStringList money = column(*tab.qryDayTotal, "FreeMoney");
        for (int i = 0; i < rooms.size(); ++i)
            rows << rooms[i] + " " + QString::number(quantities[i].toDouble()) + " " + QString::number(money[i].toDouble());
        rows.sort();
        return rows;
    }
};

TEST_F(BillGiftsTabTest, ListsTheRoomsManagerGiftsAndTheFirstManagersDayOfToday)
{
    BillGiftsTab tab;
    tab.loadBill(billContext("B1", false));

    EXPECT_EQ(column(*tab.qryRoomGifts, "F_FoodName"), QStringList({"人头马", "果盘"})); // by money, highest first
    EXPECT_EQ(column(*tab.qryRoomGifts, "F_Money"), QStringList({"180", "45"}));
    EXPECT_DOUBLE_EQ(tab.grdRoomGifts->footerValues()->value(1), 3);
    EXPECT_DOUBLE_EQ(tab.grdRoomGifts->footerValues()->value(3), 225);

    EXPECT_EQ(tab.gbDayTotal->title(), "张经理--本日赠送汇总");
    EXPECT_EQ(tab.gbDayDetail->title(), "张经理--本日赠送明细");
    // Today's rooms only, gifts valued before discount, the automatic gift left out.
    EXPECT_EQ(dayTotal(tab), QStringList({"V01 2 200", "V02 1 100"}));
    EXPECT_DOUBLE_EQ(tab.grdDayTotal->footerValues()->value(2), 300);

    // The day detail follows the day total's row.
    ASSERT_TRUE(tab.qryDayTotal->locate("R_No", "V02"));
    EXPECT_EQ(column(*tab.qryDayDetail, "F_Money"), QStringList({"100"}));
    // The manager's own gifts in the room, adding up to the day total's row.
    ASSERT_TRUE(tab.qryDayTotal->locate("R_No", "V01"));
    EXPECT_EQ(column(*tab.qryDayDetail, "F_FreeClerkName"), QStringList({"张经理"}));
    EXPECT_EQ(column(*tab.qryDayDetail, "F_Money"), QStringList({"200"}));
    EXPECT_DOUBLE_EQ(tab.grdDayDetail->footerValues()->value(1), 2);
    EXPECT_DOUBLE_EQ(tab.grdDayDetail->footerValues()->value(3), 200);

    // Another gift row: another manager's day, and in the same room that manager's gifts.
    tab.qryRoomGifts->setCurrentIndex(1);
    EXPECT_EQ(tab.gbDayTotal->title(), "李经理--本日赠送汇总");
    EXPECT_EQ(dayTotal(tab), QStringList({"V01 1 50"}));
    EXPECT_EQ(column(*tab.qryDayDetail, "F_FreeClerkName"), QStringList({"李经理"}));
    EXPECT_EQ(column(*tab.qryDayDetail, "F_Money"), QStringList({"50"}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('\n').toStdString();
}

TEST_F(BillGiftsTabTest, AHistoryBillCountsTheDayTotalOfItsOwnDate)
{
    BillGiftsTab tab;
    tab.loadBill(billContext("H1", true));

    EXPECT_EQ(column(*tab.qryRoomGifts, "F_Money"), QStringList({"216"}));
    EXPECT_EQ(dayTotal(tab), QStringList({"V05 3 240", "V06 2 80"})); // not V07 of 2026-12-09 nor today's rooms
    ASSERT_TRUE(tab.qryDayTotal->locate("R_No", "V06"));
    EXPECT_EQ(column(*tab.qryDayDetail, "F_FoodName"), QStringList({"果盘"}));
}

TEST_F(BillGiftsTabTest, ABillWithoutGiftsClosesTheDayGrids)
{
    BillGiftsTab tab;
    tab.loadBill(billContext("B1", false));
    ASSERT_TRUE(tab.qryDayDetail->isActive());

    tab.loadBill(billContext("B3", false));
    EXPECT_TRUE(tab.qryRoomGifts->isActive());
    EXPECT_TRUE(tab.qryRoomGifts->isEmpty());
    EXPECT_FALSE(tab.qryDayTotal->isActive());
    EXPECT_FALSE(tab.qryDayDetail->isActive());
    EXPECT_EQ(tab.gbDayTotal->title(), "本日赠送汇总");
}

TEST_F(BillGiftsTabTest, QuotesInTheBillAndManagerNumbersStayValues)
{
    addBillOn("Master", "Q'1", "V09", BusinessDate);
    addLine("Folio", "Q'1", "F", "101", "人头马", 100, 1, "M'9", "王'经理");
    BillGiftsTab tab;
    tab.loadBill(billContext("Q'1", false));

    EXPECT_EQ(column(*tab.qryRoomGifts, "F_FreeClerkName"), QStringList({"王'经理"}));
    EXPECT_EQ(dayTotal(tab), QStringList({"V09 1 100"}));
    EXPECT_EQ(column(*tab.qryDayDetail, "F_FoodName"), QStringList({"人头马"}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('\n').toStdString();
}

} // namespace
