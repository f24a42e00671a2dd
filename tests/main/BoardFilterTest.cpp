#include "BoardFixture.h"

#include "board/BoardFilter.h"
#include "main/Mainfrm.h"
#include "board/RoomBoard.h"
#include "board/RoomFilterPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace {

class BoardFilterTest : public BoardFixture
{
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        // Two KTV rooms free and leading guests in, one reserved, one in use; bar rooms
        // settling, cleaning and merged; a room under repair, one settled but not gone, and a
        // room kept for the song system only.
        addRoom({QStringLiteral("K1"), 1, 1, 1, 0, 0});
        addRoom({QStringLiteral("K2"), 2, 2, 2, 0, 1});
        addRoom({QStringLiteral("K3"), 3, 1, 1, 0, 0});
        addRoom({QStringLiteral("K4"), 4, 1, 2, 0, 0});
        addRoom({QStringLiteral("B1"), 5, 1, 1, 1, 0});
        addRoom({QStringLiteral("B2"), 6, 2, 1, 1, 0});
        addRoom({QStringLiteral("B3"), 7, 1, 2, 1, 6});
        addRoom({QStringLiteral("K5"), 8, 2, 1, 0, 0, true});
        addRoom({QStringLiteral("K6"), 9, 1, 1, 0, 4});
        addRoom({QStringLiteral("V1"), 10, 1, 1, 0, 0, false, true, true});
        addBill(QStringLiteral("M3"), QStringLiteral("K3"), QStringLiteral("R"));
        addBill(QStringLiteral("M4"), QStringLiteral("K4"), QStringLiteral("I"));
        addBill(QStringLiteral("M5"), QStringLiteral("B1"), QStringLiteral("S"));
        addBill(QStringLiteral("M6"), QStringLiteral("B2"), QStringLiteral("L"));
        addBill(QStringLiteral("M7"), QStringLiteral("K1"), QStringLiteral("O"));
        board->FormCreate();
    }
};

struct FilterCase
{
    const char *scope; // "all", "ktv", "bar"
    int region; // item of the region box
    int type; // item of the type box
    const char *boxes; // letters of the ticked boxes: N 空房, D 带位房, R 已预订, I 已开房, S 结账房, L 清洁房, M 并台房, B 维修房
    const char *line;
    const char *rooms;
};

const FilterCase kCases[] = {
    {"all", 0, 0, "", "Where (R_LimitToVod=0) ", "K1 K2 K3 K4 B1 B2 B3 K5 K6"},
    {"ktv", 0, 0, "", "Where (R_LimitToVod=0) And (R.R_RoomType=0)", "K1 K2 K3 K4 K5 K6"},
    {"bar", 1, 1, "", "Where (R_LimitToVod=0) And (R.R_RoomType=1 And  R.RR_ID=1 And R.RT_ID=1)", "B1"},
    {"all", 0, 2, "", "Where (R_LimitToVod=0) And (R.RT_ID=2)", "K2 B2 K5"},
    {"all", 0, 0, "R", "Where (R_LimitToVod=0) And (MT_State ='R')", "K3"},
    {"all", 0, 0, "RI", "Where (R_LimitToVod=0) And (MT_State ='R' Or (MT_State ='I'))", "K3 K4"},
    {"all", 1, 0, "R", "Where (R_LimitToVod=0) And ((MT_State ='R' And  R.RR_ID=1))", "K3"},
    {"bar", 0, 0, "SL",
     "Where (R_LimitToVod=0) And ((MT_State ='S' And R.R_RoomType=1) Or (MT_State ='L' And R.R_RoomType=1))", "B1 B2"},
    {"all", 0, 0, "N", "Where (R_LimitToVod=0) And (((GR_No Is Null) And (R.R_IfBad=0) And (R_Flag=0)))", "K1"},
    {"ktv", 0, 0, "NDM",
     "Where (R_LimitToVod=0) And (((GR_No Is Null) And (R.R_IfBad=0) And (R.R_RoomType=0) And (R_Flag=0 Or R_Flag=1 Or "
     "R_Flag=6)))",
     "K1 K2"},
    {"all", 0, 0, "B", "Where (R_LimitToVod=0) And (((GR_No Is Null) And (R.R_IfBad=1)))", "K5"},
    {"all", 0, 2, "B", "Where (R_LimitToVod=0) And (((GR_No Is Null) And (R.RT_ID=2) And (R.R_IfBad=1)))", "K5"},
    {"all", 1, 0, "NB", "Where (R_LimitToVod=0) And (((GR_No Is Null) And ( R.RR_ID=1) And (R_Flag=0 Or R.R_IfBad=1)))",
     "K1 K5"},
    {"all", 0, 0, "NDRISLMB",
     "Where (R_LimitToVod=0) And (MT_State ='R' Or (MT_State ='I') Or (MT_State ='S') Or (MT_State ='L') Or ((GR_No Is "
     "Null) And (R_Flag=0 Or R_Flag=1 Or R_Flag=6 Or R.R_IfBad=1)))",
     "K1 K2 K3 K4 B1 B2 B3 K5"},
    {"ktv", 2, 0, "IM",
     "Where (R_LimitToVod=0) And ((MT_State ='I' And R.R_RoomType=0 And  R.RR_ID=2) Or ((GR_No Is Null) And "
     "(R.R_IfBad=0) And (R.R_RoomType=0 And  R.RR_ID=2) And (R_Flag=6)))",
     "K4"},
};

} // namespace

TEST_F(BoardFilterTest, FilterLineAndRoomsShownForEachCombination)
{
    TRoomFilterPanel *panel = mainWindow->cxGroupBox4;
    const QList<QPair<char, QCheckBox *>> boxes = {
        {'N', panel->cbNullRoom},   {'D', panel->cbLeadRoom},  {'R', panel->cbReserveRoom},  {'I', panel->cbInRoom},
        {'S', panel->cbSettleRoom}, {'L', panel->cbClearingRoom}, {'M', panel->cbLockRoom}, {'B', panel->cbBadRoom},
    };
    for (const FilterCase &c : kCases) {
        SCOPED_TRACE(c.line);
        const QString scope = QLatin1String(c.scope);
        (scope == QLatin1String("ktv") ? panel->rbKTV : scope == QLatin1String("bar") ? panel->rbBar : panel->rbAll)
            ->setChecked(true);
        panel->cbRoomRegion->setCurrentIndex(c.region);
        panel->cbRoomType->setCurrentIndex(c.type);
        for (const auto &[letter, box] : boxes)
            box->setChecked(QByteArray(c.boxes).contains(letter));

        EXPECT_EQ(board->currentFilter().filterLine(), QString::fromUtf8(c.line));
        refresh();
        EXPECT_EQ(shownRooms().join(QLatin1Char(' ')), QLatin1String(c.rooms));
    }
}

TEST_F(BoardFilterTest, StatementHasTheSelectTheFilterLineAndTheOrder)
{
    TBoardFilter filter;
    const QStringList lines = filter.boardQuery().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("SELECT R.R_NO, R.RT_ID, RT.RT_Name, R.RR_ID, R.R_LowRoomPrice,")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Where MT_State In ('R','I','L','S')) CMT On R.R_NO = CMT.GR_No")));
    EXPECT_EQ(lines[1], QStringLiteral("Where (R_LimitToVod=0) "));
    EXPECT_EQ(lines[2], QStringLiteral("Order By R_OrderNum"));
}

TEST_F(BoardFilterTest, RegionAndTypeBoxesListEveryRowAfterTheAllItem)
{
    TRoomFilterPanel *panel = mainWindow->cxGroupBox4;
    ASSERT_EQ(panel->cbRoomRegion->count(), 3);
    EXPECT_EQ(panel->cbRoomRegion->itemText(0), QStringLiteral("全部区域"));
    EXPECT_EQ(panel->cbRoomRegion->itemText(2), QStringLiteral("二楼"));
    EXPECT_EQ(panel->cbRoomType->itemText(0), QStringLiteral("全部类型"));
    EXPECT_EQ(mainWindow->RegionIDs, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(mainWindow->TypeIDs, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(panel->cbRoomRegion->currentIndex(), 0);
    EXPECT_EQ(panel->cbRoomType->currentIndex(), 0);
    EXPECT_EQ(mainWindow->CurrentPage, 1);
}

TEST_F(BoardFilterTest, WhenTheTypesCannotBeReadNeitherBoxSelectsAnItem)
{
    sysset->acOkSys.executeNative(QStringLiteral("Drop Table RoomType"));
    mainWindow->CurrentPage = 0;
    board->FormCreate();
    TRoomFilterPanel *panel = mainWindow->cxGroupBox4;
    EXPECT_EQ(panel->cbRoomRegion->count(), 3);
    EXPECT_EQ(panel->cbRoomType->count(), 0);
    EXPECT_EQ(panel->cbRoomRegion->currentIndex(), -1);
    EXPECT_EQ(panel->cbRoomType->currentIndex(), -1);
    EXPECT_EQ(mainWindow->CurrentPage, 0);
    EXPECT_EQ(board->currentFilter().filterLine(), QStringLiteral("Where (R_LimitToVod=0) "));
}
