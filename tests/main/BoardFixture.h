#pragma once

#include "core/TSysset.h"
#include "board/RoomState.h"
#include "support/DatabaseFixture.h"

#include <QList>
#include <QPair>

class TfrmMain;
class TRoomBoard;

// A venue database with two room types and two regions, the shared module connected to it,
// and the main window with its room board on a grid of 9 x 8 cells (72 per page).
class BoardFixture : public DatabaseFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    using Columns = QList<QPair<QString, QString>>; // column, T-SQL literal

    struct Room
    {
        Room(const QString &no, int order, int type = 1, int region = 1, int kind = 0, int flag = 0, bool bad = false,
             bool countSales = true, bool vod = false, const Columns &extra = {})
            : no(no), order(order), type(type), region(region), kind(kind), flag(flag), bad(bad), countSales(countSales),
              vod(vod), extra(extra)
        {
        }
        QString no;
        int order;
        int type;
        int region;
        int kind; // R_RoomType: 0 KTV, 1 bar
        int flag;
        bool bad;
        bool countSales;
        bool vod;
        Columns extra;
    };
    void addRoom(const Room &room);
    // `count` plain rooms "R001"... in display order.
    void addRooms(int count);
    void addBill(const QString &id, const QString &room, const QString &state, const Columns &extra = {});
    void addStaff(const QString &id, const QString &name, int category, const QString &title = QString(),
                  const QString &number = QString());

    // Sizes the board for `cols` x `rows` cells.
    void setBoardCells(int cols, int rows);
    void refresh(int page = 1);
    // The room numbers of the filled cells, row by row.
    QStringList shownRooms() const;
    const TRoomState *cell(const QString &roomNo) const;

    std::unique_ptr<TSysset> sysset;
    std::unique_ptr<TfrmMain> mainWindow;
    TRoomBoard *board = nullptr;
};
