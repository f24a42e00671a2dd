#pragma once

#include "board/BoardHost.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class CardDispatcher;
class CardReaderHost;
class QStackedWidget;
class QTimer;
class QToolButton;
class TMainStatusBar;
class TRibbonBar;
class TRoomFilterPanel;
class TStatusNavigation;
class TTotalsPanel;

// The main window "经理查询": the ribbon that opens every window of the module, the room-state
// filters on the left, the room board in the centre, the icon legend at the top right, the
// totals box at the bottom and the status bar. Stays open for the whole session; re-login and
// the password change start here.
class TfrmMain : public QMainWindow, public TBoardHost
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // --- Areas ---------------------------------------------------------------------------
    TRibbonBar *dxRibbon_Main = nullptr;
    TStatusNavigation *pnlStatuNavigation = nullptr;
    TMainStatusBar *sbMain = nullptr;
    QTimer *Timer1 = nullptr; // the board timer, every 2000 ms

    // The board's state and the parts it works on are those of TBoardHost.
    QWidget *hostWidget() override { return this; }
    void setBoardWidget(QWidget *board) override;
    QWidget *boardWidget() const;
    void setBoardRefresher(std::function<void(int page)> refresher) override { m_boardRefresher = std::move(refresher); }
    void setRoomSelector(std::function<void(const QString &roomNo)> selector) override { m_roomSelector = std::move(selector); }
    void onBoardLookApplied(QObject *context, std::function<void()> listener) override;

    // --- Operations ----------------------------------------------------------------------
    // Writes status panels 2 to 6, then enables each ribbon button that has a right exactly
    // when the operator holds it. Buttons without a right are not touched.
    void ApplyRights();
    // The operator's board look: the state boxes' colours, the legend's pictures, and the
    // board's cell size (through boardLookApplied).
    void ApplyBoardLook() override;
    // Shows the totals box exactly when the operator holds right 65.
    void ApplyTotalsRight();
    // After a successful login (start-up and re-login): totals box, rights, first board page
    // refreshed at once, board timer started.
    void StartSession();
    // Shows the window maximized. The window first takes the whole available screen area, so
    // that it fills the screen also where no window manager maximizes it.
    void ShowMaximized();

    void dxbtnReLoginClick(); // "重新登录"
    void dxBarButton1Click(); // "修改密码"
    void dxbtnExitClick(); // "退出系统"
    void btnPageUpClick(); // "上页"
    void btnPageDownClick(); // "下页"
    // Runs the ribbon command RibbonCommands()[index] as if its button was pressed.
    void runCommand(int index);

    // Board timer tick: refreshes the current page unless the database is closed or a refresh
    // runs, then redraws the connection panel.
    void Timer1Timer();
    void RefreshRoomStates(int page);
    // Status panel 0: the connection picture of the shared connection's state.
    void sbMainDrawPanel();
    // Status panel 1: "赠送卡:正常" or "赠送卡:异常".
    void setCardReaderStatus(bool working);
    // The card reader, opened when the window is created and closed when it is destroyed.
    CardReaderHost *cardReader = nullptr;
    // Hands a card number read to the window that waits for one; `beep` sounds the M1 reader
    // when the number is taken.
    void DispatchCardNo(const QString &cardNo, bool beep);
    // The labels of the group "房台分页": "共N页" and "第N页".
    void setPageLabels(int pageCount, int currentPage) override;
    // The glyph of the ribbon's application button (the venue's small logo).
    void setApplicationGlyph(const QByteArray &picture);

    // F3 without a modifier opens the quick room find (the window class "TfrmQuickFindRoom",
    // whose property "FoundRoomNo" names the room when it ends with Accepted). Answers whether
    // the key was taken.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void QuickFindRoom();

    // What ends the program when a re-login is cancelled (QCoreApplication::quit by default).
    void setTerminateHandler(std::function<void()> terminate) { m_terminate = std::move(terminate); }

signals:
    // The board look changed (after each login): the board takes the cell size from BoardLook.
    void boardLookApplied();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeStatusNavigation();
    // Opens the reader the settings name and shows its state in status panel 1.
    void openCardReader();
    // The eight state boxes in the background colours of the board look in force.
    void showStateBoxColors();
    void terminate();

    QStackedWidget *m_boardArea = nullptr;
    QWidget *m_boardPlaceholder = nullptr;
    QWidget *m_board = nullptr;
    std::function<void(int)> m_boardRefresher;
    std::function<void(const QString &)> m_roomSelector;
    std::function<void()> m_terminate;
    std::unique_ptr<CardDispatcher> m_cardDispatcher;
};

// The main window while it exists (the form variable of its unit).
extern TfrmMain *frmMain;

// Registers the windows of this folder (the password change and the login) in the registry.
void RegisterMainWindows();
