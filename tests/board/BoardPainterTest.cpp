#include "board/BoardContent.h"
#include "board/BoardLook.h"
#include "board/BoardPainter.h"
#include "board/RoomState.h"
#include "board/RoomStateGrid.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kOutside = 0xFF123456; // what the image holds outside the cell

QImage render(const TBoardLook &look, const TRoomState *room, bool selected = false, QSize size = QSize(111, 70))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(kOutside);
    QPainter painter(&image);
    TBoardPainter(look).paintCell(painter, QRect(0, 0, 111, 70), room, selected);
    return image;
}

// The bounding box of the pixels that differ between two renderings.
QRect inkBounds(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Whether some pixel in `rect` is clearly of the hue `test` accepts.
template <typename Test>
bool anyPixel(const QImage &image, const QRect &rect, Test test)
{
    const QRect area = rect & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(QColor(image.pixel(x, y))))
                return true;
        }
    }
    return false;
}

bool reddish(const QColor &c)
{
    return c.red() - c.green() > 100 && c.red() - c.blue() > 100;
}

bool bluish(const QColor &c)
{
    return c.blue() - c.red() > 100 && c.blue() - c.green() > 100;
}

void expectNear(QRgb actual, QRgb expected, int tolerance = 0)
{
    EXPECT_LE(qAbs(qRed(actual) - qRed(expected)), tolerance) << std::hex << actual << " vs " << expected;
    EXPECT_LE(qAbs(qGreen(actual) - qGreen(expected)), tolerance) << std::hex << actual << " vs " << expected;
    EXPECT_LE(qAbs(qBlue(actual) - qBlue(expected)), tolerance) << std::hex << actual << " vs " << expected;
}

TRoomState roomInUse()
{
    TRoomState room;
    room.RoomNumber = QStringLiteral("1");
    room.RoomTypeName = QStringLiteral("小包");
    room.LowMoneyText = QStringLiteral("500");
    room.BillState = QStringLiteral("I");
    room.ReserveClerkText = QStringLiteral("王经理");
    room.ReserveClerkGroup = QStringLiteral("一组");
    room.FoodMoneyText = QStringLiteral("880");
    room.FoodMoneyInLimitText = QStringLiteral("880");
    room.CheckInTime = QDateTime(QDate(2026, 12, 12), QTime(20, 15));
    room.SettleModeText = QStringLiteral("后结");
    return room;
}

// A look that shows none of the five positions.
TBoardLook noPositions()
{
    TBoardLook look;
    look.MFS_A1_IfShow = look.MFS_A2_IfShow = look.MFS_B1_IfShow = look.MFS_B2_IfShow = false;
    look.MFS_C_IfShow = 0;
    return look;
}

} // namespace

TEST(BoardPainterTest, EmptyCellIsPlainGrey)
{
    const QImage image = render(TBoardLook(), nullptr);
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 111; ++x)
            ASSERT_EQ(image.pixel(x, y), 0xFFF3F3F3u) << x << "," << y;
    }
}

TEST(BoardPainterTest, BackgroundFollowsTheRoomStateWithTheLookDefaults)
{
    struct Case
    {
        const char *state;
        int flag;
        bool bad;
        QRgb expected;
    } cases[] = {
        {"", 0, false, 0xF0F0F0},  {"", 2, false, 0xF0F0F0},  {"", 3, false, 0xF0F0F0},  {"", 1, false, 0x6FF7F0},
        {"", 4, false, 0x8080FF},  {"", 6, false, 0xCA0BCA},  {"", 5, false, 0xFFFFFF},  {"", 8, false, 0xFFFFFF},
        {"", -1, false, 0xFFFFFF}, {"", 1, true, 0xE4B40C},   {"R", 0, false, 0x68F239}, {"R", 1, false, 0x6FF7F0},
        {"I", 0, false, 0xFE7E63}, {"S", 0, false, 0x009B9B}, {"L", 0, false, 0x8080FF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.state) + " flag " + std::to_string(c.flag));
        TRoomState room;
        room.RoomNumber = QStringLiteral("1");
        room.BillState = QLatin1String(c.state);
        room.RoomFlag = c.flag;
        room.IsBad = c.bad;
        const QImage image = render(TBoardLook(), &room);
        expectNear(image.pixel(100, 30), c.expected);
        expectNear(image.pixel(0, 0), 0xFFFFFF); // the corner outside the rounded border stays white
    }
}

TEST(BoardPainterTest, UnreadableColourTextsUseTheSettingsDefault)
{
    TBoardLook look;
    look.MFS_BackColor_OpenedRoom = QStringLiteral("not a colour");
    look.MFS_BackColor_ReserveRoom = QString();
    look.MFS_BackColor_SettleRoom = QStringLiteral("clRed");
    look.MFS_BackColor_ClearRoom = QStringLiteral("$0000FF00");
    TRoomState room = roomInUse();
    expectNear(render(look, &room).pixel(100, 30), 0xFE7E63);
    room.BillState = QStringLiteral("R");
    expectNear(render(look, &room).pixel(100, 30), 0x68F239);
    room.BillState = QStringLiteral("S");
    expectNear(render(look, &room).pixel(100, 30), 0xFF0000);
    room.BillState = QStringLiteral("L");
    expectNear(render(look, &room).pixel(100, 30), 0x00FF00);
}

TEST(BoardPainterTest, DefaultPositionsOfARoomInUse)
{
    const TRoomState room = roomInUse();
    const TBoardLook base = noPositions();
    const QImage without = render(base, &room);
    const int cHeight = QFontMetrics(TBoardPainter::lookFont(QStringLiteral("宋体"), 9, 9, false)).height();
    struct Case
    {
        const char *name;
        bool TBoardLook::*flag;
        QRect area; // left, top, right and bottom edges of the position (right and bottom excluded)
    } cases[] = {
        {"A1", &TBoardLook::MFS_A1_IfShow, QRect(QPoint(2, 2), QPoint(55, 17))},
        {"A2", &TBoardLook::MFS_A2_IfShow, QRect(QPoint(56, 2), QPoint(110, 17))},
        {"B1", &TBoardLook::MFS_B1_IfShow, QRect(QPoint(2, 48), QPoint(55, 69))},
        {"B2", &TBoardLook::MFS_B2_IfShow, QRect(QPoint(56, 48), QPoint(110, 69))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TBoardLook look = base;
        look.*c.flag = true;
        const QRect ink = inkBounds(render(look, &room), without);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(c.area.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        // Left-aligned with the text margin of 2 pixels.
        EXPECT_LE(ink.left() - c.area.left(), 4);
        EXPECT_GE(ink.left() - c.area.left(), 2);
    }
    TBoardLook look = base;
    look.MFS_C_IfShow = 1;
    const QRect ink = inkBounds(render(look, &room), without);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(QPoint(48, 48), QPoint(110, 48 + cHeight - 1)).contains(ink));
}

TEST(BoardPainterTest, DefaultLookKeepsEveryTextOfARoomInUseReadable)
{
    // In the default look C starts inside B2 on the B line: it must not be drawn over B1 or B2,
    // and the B line must not run into the room-type line above it.
    TRoomState room = roomInUse();
    room.FoodMoneyText = QStringLiteral("1280");
    const TBoardLook base = noPositions();
    const QImage nothing = render(base, &room);
    auto inkOf = [&](auto setter) {
        TBoardLook look = base;
        setter(look);
        return inkBounds(render(look, &room), nothing);
    };
    const QRect b1 = inkOf([](TBoardLook &l) { l.MFS_B1_IfShow = true; });
    const QRect b2 = inkOf([](TBoardLook &l) { l.MFS_B2_IfShow = true; });
    TBoardLook all;
    const QRect everything = inkBounds(render(all, &room), nothing);
    TBoardLook withoutC = all;
    withoutC.MFS_C_IfShow = 0;
    const QRect c = inkBounds(render(all, &room), render(withoutC, &room));
    ASSERT_FALSE(b1.isEmpty());
    ASSERT_FALSE(b2.isEmpty());
    ASSERT_FALSE(c.isEmpty());
    EXPECT_FALSE(c.intersects(b1)) << c.x() << "," << c.y() << " " << c.width() << "x" << c.height();
    EXPECT_FALSE(c.intersects(b2)) << c.x() << "," << c.y() << " " << c.width() << "x" << c.height();
    EXPECT_TRUE(QRect(0, 0, 111, 70).contains(everything));

    // The room-type line alone: the same room with and without its type text.
    TRoomState untyped = room;
    untyped.RoomTypeName.clear();
    TBoardLook noMinimum = base;
    noMinimum.MFS_ShowLowLimitMoney = 0;
    const QRect typeLine = inkBounds(render(noMinimum, &room), render(noMinimum, &untyped));
    ASSERT_FALSE(typeLine.isEmpty());
    EXPECT_LT(typeLine.bottom(), b1.top());
    EXPECT_LT(typeLine.bottom(), b2.top());
}

TEST(BoardPainterTest, ContentCodesSelectTheTextsOfTheRoom)
{
    TRoomState room = roomInUse();
    room.Guest = QStringLiteral("李先生");
    room.ReserveClerkName = QStringLiteral("王五");
    room.RewardClerkName = QStringLiteral("小红");
    room.RewardClerkText = QStringLiteral("公关小红");
    room.ReserveTime = QDateTime(QDate(2026, 12, 12), QTime(19, 5));
    room.ArriveTime = QDateTime(QDate(2026, 12, 12), QTime(21, 0));
    room.SettleTime = QDateTime(QDate(2026, 12, 13), QTime(1, 45));
    room.BillNote = QStringLiteral("备");
    room.PromoLeaderText = QStringLiteral("阿芳");
    room.Services = QStringLiteral("加冰");
    room.FreeMoneyText = QStringLiteral("66");
    room.NoSettleMoneyText = QStringLiteral("12");
    room.FoodMoneyInLimitText = QStringLiteral("700");
    room.GuestMobileTail = QStringLiteral("5678");
    const QStringList expected = {
        QStringLiteral("李先生"), QStringLiteral("王经理"), QStringLiteral("一组"),   QStringLiteral("王五"),
        QStringLiteral("小红"),   QStringLiteral("订:19:05"), QStringLiteral("抵:21:00"), QStringLiteral("开:20:15"),
        QStringLiteral("￥880"),  QStringLiteral("备"),      QStringLiteral("结:01:45"), QStringLiteral("后结"),
        QStringLiteral("阿芳"),   QStringLiteral("加冰"),    QString(),                 QStringLiteral("￥880"),
        QStringLiteral("赠:66"),  QStringLiteral("￥12"),    QStringLiteral("￥700"),   QStringLiteral("5678"),
        QStringLiteral("公关小红"),
    };
    for (int code = 0; code <= 20; ++code)
        EXPECT_EQ(BoardContentText(code, room), expected[code]) << code;
    room.TransInRoomNo = QStringLiteral("105");
    EXPECT_EQ(BoardContentText(14, room), QStringLiteral("105→"));
    EXPECT_FALSE(BoardContentText(-1, room).has_value());
    EXPECT_FALSE(BoardContentText(21, room).has_value());
}

TEST(BoardPainterTest, ACodeOutsideTheTableDrawsNothing)
{
    const TRoomState room = roomInUse();
    TBoardLook look = noPositions();
    const QImage without = render(look, &room);
    look.MFS_A1_IfShow = true;
    look.MFS_A1_OpenedRoom = 21;
    EXPECT_TRUE(inkBounds(render(look, &room), without).isEmpty());
    look.MFS_A1_OpenedRoom = -3;
    EXPECT_TRUE(inkBounds(render(look, &room), without).isEmpty());
}

TEST(BoardPainterTest, ConsumptionBelowTheMinimumColoursThatAndEveryLaterPosition)
{
    TBoardLook look;
    look.MFS_BackColor_OpenedRoom = QStringLiteral("clWhite");
    look.MFS_MoneyFontColor_LowerOfLowLimit = QStringLiteral("clRed");
    TRoomState room = roomInUse();
    room.FoodMoneyInLimitText = QStringLiteral("100");
    const QRect a1(QPoint(2, 2), QPoint(55, 17)), a2(QPoint(56, 2), QPoint(110, 17));
    const QRect b1(QPoint(2, 48), QPoint(55, 69)), b2(QPoint(56, 48), QPoint(110, 69));

    // Default codes: B1 (8) is the first money position; C comes before it.
    look.MFS_C_IfShow = 0;
    QImage image = render(look, &room);
    EXPECT_FALSE(anyPixel(image, a1, reddish));
    EXPECT_FALSE(anyPixel(image, a2, reddish));
    EXPECT_TRUE(anyPixel(image, b1, reddish));
    EXPECT_TRUE(anyPixel(image, b2, reddish));

    // Consumption at the minimum: no red.
    room.FoodMoneyInLimitText = QStringLiteral("500");
    image = render(look, &room);
    EXPECT_FALSE(anyPixel(image, image.rect(), reddish));

    // A1 shows code 18: it and everything after it turn red.
    room.FoodMoneyInLimitText = QStringLiteral("499");
    look.MFS_A1_OpenedRoom = 18;
    look.MFS_B1_OpenedRoom = 0;
    room.Guest = QStringLiteral("李");
    image = render(look, &room);
    EXPECT_TRUE(anyPixel(image, a1, reddish));
    EXPECT_TRUE(anyPixel(image, a2, reddish));
    EXPECT_TRUE(anyPixel(image, b1, reddish));
    EXPECT_TRUE(anyPixel(image, b2, reddish));

    // Code 15 shows the same money but takes no part in the rule.
    look.MFS_A1_OpenedRoom = 15;
    image = render(look, &room);
    EXPECT_FALSE(anyPixel(image, image.rect(), reddish));
}

TEST(BoardPainterTest, SettleTimeOfABoughtOutBillTurnsThePreSettleColour)
{
    TBoardLook look;
    look.MFS_BackColor_SettleRoom = QStringLiteral("clWhite");
    look.MFS_FontColor_PreSettleRoom = QStringLiteral("clBlue");
    look.MFS_A2_SettleRoom = 10;
    TRoomState room = roomInUse();
    room.BillState = QStringLiteral("S");
    room.PreSettled = true;
    QImage image = render(look, &room);
    EXPECT_FALSE(anyPixel(image, QRect(QPoint(2, 2), QPoint(55, 17)), bluish));
    EXPECT_TRUE(anyPixel(image, QRect(QPoint(56, 2), QPoint(110, 17)), bluish));
    EXPECT_TRUE(anyPixel(image, QRect(QPoint(56, 48), QPoint(110, 69)), bluish));
    room.PreSettled = false;
    image = render(look, &room);
    EXPECT_FALSE(anyPixel(image, image.rect(), bluish));
}

TEST(BoardPainterTest, RoomNumberColourOfARoomInUse)
{
    TBoardLook look = noPositions();
    look.MFS_BackColor_OpenedRoom = QStringLiteral("clWhite");
    look.MFS_In_RoomNoColor_NoFood = QStringLiteral("clRed");
    look.MFS_MoneyFontColor_WithNoSettle = QStringLiteral("clBlue");
    TRoomState room = roomInUse();
    room.RoomNumber = QStringLiteral("8");
    const QRect number(QPoint(20, 18), QPoint(110, 36));
    room.FoodMoneyText = QStringLiteral("0");
    room.HasNoSettle = true;
    EXPECT_TRUE(anyPixel(render(look, &room), number, reddish));
    room.FoodMoneyText = QStringLiteral("12");
    EXPECT_TRUE(anyPixel(render(look, &room), number, bluish));
    room.HasNoSettle = false;
    const QImage image = render(look, &room);
    EXPECT_FALSE(anyPixel(image, number, bluish));
    EXPECT_FALSE(anyPixel(image, number, reddish));
}

TEST(BoardPainterTest, GradientRunsDownToWhiteExceptOnTheAvailableRoomColour)
{
    TBoardLook look = noPositions();
    look.MFS_JianBianSe_NotSelected = 1;
    TRoomState room = roomInUse();
    QImage image = render(look, &room);
    // The start colour is $00637EFE read as ARGB: transparent, with red and blue traded.
    auto expected = [](int y) {
        const double t = (y + 0.5) / 70.0;
        const double a = 255 * t;
        const double r = 0x63 + (255 - 0x63) * t, g = 0x7E + (255 - 0x7E) * t, b = 0xFE + (255 - 0xFE) * t;
        const auto blend = [a](double over, int under) { return int(under + (over - under) * a / 255.0 + 0.5); };
        return qRgb(blend(r, 0xFE), blend(g, 0x7E), blend(b, 0x63));
    };
    expectNear(image.pixel(100, 3), expected(3), 3);
    expectNear(image.pixel(100, 35), expected(35), 3);
    expectNear(image.pixel(100, 66), expected(66), 3);
    EXPECT_GT(qGreen(image.pixel(100, 66)), 0xF0);

    // Only the selected setting: a cell that is not selected keeps its flat colour.
    look.MFS_JianBianSe_NotSelected = 0;
    look.MFS_JianBianSe_Selected = 1;
    expectNear(render(look, &room).pixel(100, 66), 0xFE7E63);
    expectNear(render(look, &room, true).pixel(100, 66), expected(66), 3);

    // The available-room colour never gets a gradient, even when another state uses it.
    look.MFS_JianBianSe_NotSelected = 1;
    look.MFS_BackColor_OpenedRoom = look.MFS_BackColor_NullRoom;
    expectNear(render(look, &room).pixel(100, 66), 0xF0F0F0);
    TRoomState free;
    free.RoomNumber = QStringLiteral("2");
    expectNear(render(look, &free).pixel(100, 66), 0xF0F0F0);
}

TEST(BoardPainterTest, SelectedCellHasABlackBorderOfThePenWidth)
{
    TBoardLook look = noPositions();
    look.MFS_Selected_PenWidth = 3;
    TRoomState room;
    room.RoomNumber = QStringLiteral("1");
    QImage image = render(look, &room, true);
    expectNear(image.pixel(4, 35), 0x000000, 8);
    expectNear(image.pixel(55, 65), 0x000000, 8);
    expectNear(image.pixel(9, 35), 0xF0F0F0);
    image = render(look, &room, false);
    expectNear(image.pixel(1, 35), 0xCACACA, 8);
    expectNear(image.pixel(4, 35), 0xF0F0F0);
}

TEST(BoardPainterTest, IconsSitAtTheirPositionsAndStayInsideTheCell)
{
    TBoardLook look = noPositions();
    look.resetPictures();
    look.MFS_ImgTop = 40;
    look.MFS_BackColor_OpenedRoom = QStringLiteral("clWhite");
    TRoomState room = roomInUse();
    room.IsVip = true;
    room.RoomFlag = 8;
    room.PreSettled = true;
    const QImage image = render(look, &room, false, QSize(160, 70));
    const QPoint inside(12, 12);
    EXPECT_EQ(image.pixel(QPoint(60, 40) + inside), look.imgVIPFlag.pixel(inside));
    EXPECT_EQ(image.pixel(QPoint(31, 40) + inside), look.imgPleaseSettle_YinHangKa.pixel(inside));
    // "买断房" at L + 118 lies beyond a 111-pixel cell: nothing is drawn outside the cell.
    EXPECT_EQ(image.pixel(125, 52), kOutside);

    // A banquet drawn after the member icon covers it at the same place.
    room.IsBanquet = true;
    EXPECT_EQ(render(look, &room).pixel(QPoint(60, 40) + inside), look.imgBanquet.pixel(inside));

    // A reserved room draws no icon.
    room.BillState = QStringLiteral("R");
    look.MFS_BackColor_ReserveRoom = QStringLiteral("clWhite");
    EXPECT_EQ(render(look, &room).pixel(QPoint(60, 40) + inside), 0xFFFFFFFFu);

    // A test room without a bill shows its icon at L + 2; a removed picture shows nothing.
    TRoomState test;
    test.RoomFlag = 3;
    EXPECT_EQ(render(look, &test).pixel(QPoint(2, 40) + inside), look.imgTestRoom.pixel(inside));
    look.imgTestRoom = QImage();
    expectNear(render(look, &test).pixel(QPoint(2, 40) + inside), 0xF0F0F0);
}

TEST(BoardPainterTest, RoomWithoutABillShowsCapacityOnlyForFreeLeadAndSettledRooms)
{
    TBoardLook look;
    TRoomState room;
    room.RoomNumber = QStringLiteral("1");
    const QRect lineB(QPoint(0, 48), QPoint(110, 69));
    auto inkInB = [&](int flag, const QString &capacity) {
        room.RoomFlag = flag;
        room.ManCountText = QString();
        const QImage without = render(look, &room);
        room.ManCountText = capacity;
        const QRect ink = inkBounds(render(look, &room), without);
        return !ink.isEmpty() && lineB.contains(ink);
    };
    EXPECT_TRUE(inkInB(0, QStringLiteral("8人")));
    EXPECT_TRUE(inkInB(1, QStringLiteral("8人")));
    EXPECT_TRUE(inkInB(4, QStringLiteral("8人")));
    EXPECT_FALSE(inkInB(3, QStringLiteral("8人")));
    EXPECT_FALSE(inkInB(6, QStringLiteral("8人")));
}

TEST(BoardPainterTest, GridKeepsTheDefaultCellSizeForSizesOfZeroOrLess)
{
    TRoomStateGrid grid;
    grid.setCellSize(0, -5);
    EXPECT_EQ(grid.cellWidth(), 111);
    EXPECT_EQ(grid.cellHeight(), 70);
    grid.setCellSize(120, 90);
    grid.resize(3 * 121 + 5, 2 * 91 + 90);
    grid.FormResize();
    EXPECT_EQ(grid.colCount(), 3);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cellRect(1, 1), QRect(121, 91, 120, 90));
}

TEST(BoardPainterTest, LongNamesEndVisiblyInsideTheirOwnPositions)
{
    // Salesman and group names longer than half a cell: A1 and B1 stop short of A2 and B2, so
    // that the two texts of a line never read as one.
    TRoomState room = roomInUse();
    room.ReserveClerkText = QStringLiteral("欧阳娜娜销售总监");
    room.ReserveClerkGroup = QStringLiteral("营销二部第三小组组长");
    room.FoodMoneyText = QStringLiteral("1234567890");
    room.FoodMoneyInLimitText = room.FoodMoneyText;
    const TBoardLook base = noPositions();
    const QImage without = render(base, &room);
    struct Case
    {
        const char *name;
        bool TBoardLook::*flag;
        int left, right; // the ink's limits: the position's start and where the text must end
    } cases[] = {
        {"A1", &TBoardLook::MFS_A1_IfShow, 2, 56 - 4},
        {"B1", &TBoardLook::MFS_B1_IfShow, 2, 56 - 4},
        {"A2", &TBoardLook::MFS_A2_IfShow, 56, 111},
        {"B2", &TBoardLook::MFS_B2_IfShow, 56, 111},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TBoardLook look = base;
        look.*c.flag = true;
        const QRect ink = inkBounds(render(look, &room), without);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), c.left);
        EXPECT_LT(ink.right(), c.right) << "ink up to " << ink.right();
        EXPECT_GT(ink.width(), 30) << "the start of the name is shown";
    }
}
