#pragma once

#include <QRect>
#include <QStringList>

#include <functional>

class QObject;
class QToolButton;
class QWidget;
class TRoomFilterPanel;
class TTotalsPanel;

// The window that shows the room board: the parts of it the board fills and reads (the filter
// panel, the totals box, the page buttons), the board's state kept on that window, and the place
// the board's grid goes. The main window is the host; the board knows nothing more of it.
class TBoardHost
{
public:
    virtual ~TBoardHost() = default;

    // --- Parts the board works on --------------------------------------------------------
    TRoomFilterPanel *cxGroupBox4 = nullptr;
    TTotalsPanel *gbTotal = nullptr;
    QToolButton *btnPageUp = nullptr; // "上页" of the group "房台分页"
    QToolButton *btnPageDown = nullptr; // "下页"

    // --- Board state ---------------------------------------------------------------------
    QStringList RegionIDs; // parallel to the region box: "0", then RR_ID of each row
    QStringList TypeIDs; // parallel to the room-type box: "0", then RT_ID of each row
    int PageCount = 0;
    int CurrentPage = 0;
    bool Refreshing = false;
    qint16 RefreshCount = 0;
    QRect HintCellRect;

    // The host as a widget: the owner of the board and the parent of the windows it opens.
    virtual QWidget *hostWidget() = 0;
    // The centre of the window: the room board. The host takes ownership of `board`.
    virtual void setBoardWidget(QWidget *board) = 0;
    // What refreshes the board at a page (called by the timer, the page buttons and re-login).
    virtual void setBoardRefresher(std::function<void(int page)> refresher) = 0;
    // What selects a room's cell on the board after the quick room find.
    virtual void setRoomSelector(std::function<void(const QString &roomNo)> selector) = 0;
    // The labels of the group "房台分页": "共N页" and "第N页".
    virtual void setPageLabels(int pageCount, int currentPage) = 0;
    // Calls `listener` after each change of the board look, while `context` lives.
    virtual void onBoardLookApplied(QObject *context, std::function<void()> listener) = 0;
    // The operator's board look: the state boxes' colours, the legend's pictures, and the
    // board's cell size (through the listeners above). The login applies it after loading it.
    virtual void ApplyBoardLook() = 0;
};
