#include "BoardFixture.h"

#include "db/SqlQuote.h"
#include "main/Mainfrm.h"
#include "board/RoomBoard.h"
#include "board/RoomStateGrid.h"

void BoardFixture::SetUp()
{
    DatabaseFixture::SetUp();
    sysset = std::make_unique<TSysset>();
    ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
    exec(QStringLiteral("Insert Into RoomType (RT_ID, RT_Name) Values (1, N'小包')"));
    exec(QStringLiteral("Insert Into RoomType (RT_ID, RT_Name) Values (2, N'大包')"));
    exec(QStringLiteral("Insert Into RoomRegion (RR_ID, RR_Name) Values (1, N'一楼')"));
    exec(QStringLiteral("Insert Into RoomRegion (RR_ID, RR_Name) Values (2, N'二楼')"));
    mainWindow = std::make_unique<TfrmMain>();
    board = new TRoomBoard(mainWindow.get());
    setBoardCells(9, 8);
}

void BoardFixture::TearDown()
{
    mainWindow.reset();
    sysset.reset();
}

void BoardFixture::setBoardCells(int cols, int rows)
{
    board->grdRoomState()->resize(cols * (111 + 1), rows * (70 + 1));
    board->grdRoomState()->FormResize();
}

void BoardFixture::addRoom(const Room &room)
{
    QStringList columns = {QStringLiteral("R_No"), QStringLiteral("R_OrderNum"), QStringLiteral("RT_ID"), QStringLiteral("RR_ID"),
                           QStringLiteral("R_RoomType"), QStringLiteral("R_Flag"), QStringLiteral("R_IfBad"),
                           QStringLiteral("R_CountSales"), QStringLiteral("R_LimitToVod"), QStringLiteral("R_LowRoomPrice")};
    QStringList values = {db::sqlQuote(room.no), QString::number(room.order), QString::number(room.type),
                          QString::number(room.region), QString::number(room.kind), QString::number(room.flag),
                          room.bad ? QStringLiteral("1") : QStringLiteral("0"),
                          room.countSales ? QStringLiteral("1") : QStringLiteral("0"),
                          room.vod ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("500")};
    for (const auto &[column, value] : room.extra) {
        const int at = columns.indexOf(column);
        if (at >= 0) {
            values[at] = value;
        } else {
            columns << column;
            values << value;
        }
    }
    exec(QStringLiteral("Insert Into OK_Room (%1) Values (%2)").arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

void BoardFixture::addRooms(int count)
{
    for (int i = 1; i <= count; ++i)
        addRoom({QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), i});
}

void BoardFixture::addBill(const QString &id, const QString &room, const QString &state, const Columns &extra)
{
    QStringList columns = {QStringLiteral("MT_ID"), QStringLiteral("R_No"), QStringLiteral("MT_State"),
                           QStringLiteral("MT_ContinueConsume"), QStringLiteral("MT_ReserveFlag")};
    QStringList values = {db::sqlQuote(id), db::sqlQuote(room), db::sqlQuote(state), QStringLiteral("0"), QStringLiteral("0")};
    for (const auto &[column, value] : extra) {
        const int at = columns.indexOf(column);
        if (at >= 0) {
            values[at] = value;
        } else {
            columns << column;
            values << value;
        }
    }
    exec(QStringLiteral("Insert Into Master (%1) Values (%2)").arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

void BoardFixture::addStaff(const QString &id, const QString &name, int category, const QString &title, const QString &number)
{
    exec(QStringLiteral("Insert Into RS_DangAn (DA_ID, DA_XingMing, DA_YuanGongFenLei, DA_ZhiWu, DA_YuanGongBianHao, DA_ShouJiHao) "
                        "Values (%1, %2, %3, %4, %5, '13900001111')")
             .arg(db::sqlQuote(id), db::sqlQuote(name))
             .arg(category)
             .arg(title.isNull() ? QStringLiteral("Null") : db::sqlQuote(title),
                  number.isNull() ? QStringLiteral("Null") : db::sqlQuote(number)));
}

void BoardFixture::refresh(int page)
{
    mainWindow->CurrentPage = page;
    mainWindow->RefreshRoomStates(page);
}

QStringList BoardFixture::shownRooms() const
{
    QStringList rooms;
    const TRoomStateGrid *grid = board->grdRoomState();
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->colCount(); ++c) {
            if (const TRoomState *room = grid->room(c, r))
                rooms << room->RoomNumber;
        }
    }
    return rooms;
}

const TRoomState *BoardFixture::cell(const QString &roomNo) const
{
    const TRoomStateGrid *grid = board->grdRoomState();
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->colCount(); ++c) {
            const TRoomState *room = grid->room(c, r);
            if (room && room->RoomNumber == roomNo)
                return room;
        }
    }
    return nullptr;
}
