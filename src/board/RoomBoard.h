#pragma once

#include "db/Dataset.h"
#include "board/BoardCharts.h"
#include "board/BoardFilter.h"
#include "board/BoardTotals.h"
#include "board/RoomState.h"

#include <QObject>

#include <memory>

class TBoardHost;
class TRoomStateGrid;

// The live room board of the main window: fills the region and type boxes, reads the rooms and
// their open bills page by page into the grid, cancels overdue reservations on the page shown,
// updates the counters, totals and (every third refresh) the ranking chart, opens a room's
// bill on a double-click and selects the room the quick find names. Works on the main window's
// filter panel, page buttons, totals box and board fields (PageCount, CurrentPage, Refreshing,
// RefreshCount, RegionIDs, TypeIDs, HintCellRect).
class TRoomBoard : public QObject
{
    Q_OBJECT

public:
    // Puts the board grid in the centre of `mainWindow` and becomes its board refresher and
    // room selector; the window owns the board.
    explicit TRoomBoard(TBoardHost *mainWindow);
    ~TRoomBoard() override;

    TRoomStateGrid *grdRoomState() const { return m_grid; }
    db::Dataset &qryRoomStatu() { return m_qryRoomStatu; }
    TBoardTotals &totals() { return m_totals; }
    TRankingChart &highChart() { return *m_highChart; }
    TRankingChart &lowChart() { return *m_lowChart; }

    // Fills the region and room-type boxes and their id lists; CurrentPage becomes 1 when both
    // loaded.
    void FormCreate();
    // The filter the controls select now.
    TBoardFilter currentFilter() const;

    // Reloads the board at `page` (from 1), cancelling overdue reservations on it, then the
    // counters, totals and charts. A call made while a refresh runs (a page button or re-login
    // reached through the chart's message pump or an open message box) is not started inside
    // it: the board is refreshed again at the window's current page once the running refresh
    // ends.
    void RefreshRoomStates(int page);
    // The chart of the active tab, read again.
    void RefreshChart();

    // Resets a room to available; answers whether the statement ran (errors are swallowed).
    static bool SetRoomAvailable(const QString &roomNo);

    // Opens the bill of the selected room (states I, S, L) for an operator holding right 62.
    void grdRoomStateDblClick();
    // The quick room find: selects the cells of this room on the page shown.
    void SelectRoom(const QString &roomNo);
    // The operator's look was applied: cell size and colours.
    void ApplyLook();

private:
    void refreshPage(int page);
    void cancelIfOverdue(const TRoomState &room, const TRoomStateReader &reader, QDateTime &serverNow);
    void cancelReservation(const TRoomState &room, const QDateTime &serverNow);
    void updatePageButtons();

    TBoardHost *m_main;
    TRoomStateGrid *m_grid = nullptr;
    db::Dataset m_qryRoomStatu;
    db::Dataset m_qryHighList;
    db::Dataset m_qryLowList;
    TBoardTotals m_totals;
    std::unique_ptr<TRankingChart> m_highChart;
    std::unique_ptr<TRankingChart> m_lowChart;
    bool m_running = false;
    bool m_refreshAgain = false;
};

// Registers the quick room find "TfrmQuickFindRoom" in the window registry.
void RegisterBoardWindows();
