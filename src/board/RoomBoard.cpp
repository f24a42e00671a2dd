#include "board/RoomBoard.h"

#include "core/MessageBox.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "board/BoardHost.h"
#include "board/BoardLook.h"
#include "board/QuickFindRoomfrm.h"
#include "board/RoomFilterPanel.h"
#include "board/RoomStateGrid.h"
#include "board/TotalsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A room still has an open bill (after one of its reservations was cancelled).
bool roomHasOpenBill(const QString &roomNo)
{
    const db::ResultSet rows = Sysset->acOkSys.query(
        QStringLiteral("Select Count(*) From Master WITH(NOLock) Where R_No=%1 And MT_State In ('R','I','S','L')")
            .arg(db::sqlQuote(roomNo)));
    return rows.rowCount() > 0 && rows.at(0, 0).toInt() > 0;
}

void fillLookupBox(db::Dataset &query, QComboBox *box, QStringList &ids, const QString &allText, const char *idColumn,
                   const char *nameColumn)
{
    ids << QStringLiteral("0");
    box->addItem(allText);
    const db::Field id = query.fieldByName(QLatin1String(idColumn));
    const db::Field name = query.fieldByName(QLatin1String(nameColumn));
    for (query.first(); !query.eof(); query.next()) {
        ids << id.asString();
        box->addItem(name.asString());
    }
}

} // namespace

void RegisterBoardWindows()
{
    WindowRegistry::registerClass<TfrmQuickFindRoom>(QStringLiteral("TfrmQuickFindRoom"));
}

TRoomBoard::TRoomBoard(TBoardHost *mainWindow)
    : QObject(mainWindow->hostWidget())
    , m_main(mainWindow)
    , m_totals(mainWindow->cxGroupBox4, mainWindow->gbTotal)
{
    setObjectName(QStringLiteral("roomBoard"));
    RegisterBoardWindows();

    m_grid = new TRoomStateGrid;
    m_main->setBoardWidget(m_grid);
    // The window keeps these callbacks; they do nothing once the board is gone.
    const QPointer<TRoomBoard> self(this);
    m_main->setBoardRefresher([self](int page) {
        if (self)
            self->RefreshRoomStates(page);
    });
    m_main->setRoomSelector([self](const QString &roomNo) {
        if (self)
            self->SelectRoom(roomNo);
    });
    m_main->onBoardLookApplied(this, [this] { ApplyLook(); });
    connect(m_grid, &TRoomStateGrid::cellDoubleClicked, this, &TRoomBoard::grdRoomStateDblClick);
    connect(m_grid, &TRoomStateGrid::hintCellChanged, this, [this](const QRect &rect) { m_main->HintCellRect = rect; });

    TTotalsPanel *totals = m_main->gbTotal;
    m_highChart = std::make_unique<TRankingChart>(totals->dbcHighList, TRankingChart::Order::Highest);
    m_lowChart = std::make_unique<TRankingChart>(totals->dbcLowList, TRankingChart::Order::Lowest);
    connect(totals->btnHighPageUp, &QPushButton::clicked, this, [this] { m_highChart->previousPage(); });
    connect(totals->btnHighPageDown, &QPushButton::clicked, this, [this] { m_highChart->nextPage(); });
    connect(totals->btnLowPageUp, &QPushButton::clicked, this, [this] { m_lowChart->previousPage(); });
    connect(totals->btnLowPageDown, &QPushButton::clicked, this, [this] { m_lowChart->nextPage(); });

    ApplyLook();
    FormCreate();
}

TRoomBoard::~TRoomBoard() = default;

void TRoomBoard::FormCreate()
{
    TRoomFilterPanel *panel = m_main->cxGroupBox4;
    m_main->RegionIDs.clear();
    m_main->TypeIDs.clear();
    panel->cbRoomRegion->clear();
    panel->cbRoomType->clear();
    if (!Sysset)
        return;

    db::Dataset query(&Sysset->acOkSys);
    query.setSql(QStringLiteral("Select * from RoomRegion"));
    const bool regionsOpened = OpenQuerySafe(query);
    bool typesOpened = false;
    if (regionsOpened) {
        fillLookupBox(query, panel->cbRoomRegion, m_main->RegionIDs, QStringLiteral("全部区域"), "RR_ID", "RR_Name");
        query.close();
        query.setSql(QStringLiteral("Select * from RoomType"));
        typesOpened = OpenQuerySafe(query);
        if (typesOpened)
            fillLookupBox(query, panel->cbRoomType, m_main->TypeIDs, QStringLiteral("全部类型"), "RT_ID", "RT_Name");
    }
    if (regionsOpened && typesOpened) {
        panel->cbRoomRegion->setCurrentIndex(0);
        panel->cbRoomType->setCurrentIndex(0);
        m_main->CurrentPage = 1;
    } else {
        panel->cbRoomRegion->setCurrentIndex(-1);
        panel->cbRoomType->setCurrentIndex(-1);
    }
}

TBoardFilter TRoomBoard::currentFilter() const
{
    const TRoomFilterPanel *panel = m_main->cxGroupBox4;
    TBoardFilter filter;
    if (panel->rbKTV->isChecked())
        filter.scope = TBoardFilter::Scope::Ktv;
    else if (panel->rbBar->isChecked())
        filter.scope = TBoardFilter::Scope::Bar;
    const int region = panel->cbRoomRegion->currentIndex();
    if (region > 0 && region < m_main->RegionIDs.size())
        filter.regionId = m_main->RegionIDs.at(region);
    const int type = panel->cbRoomType->currentIndex();
    if (type > 0 && type < m_main->TypeIDs.size())
        filter.typeId = m_main->TypeIDs.at(type);
    filter.nullRoom = panel->cbNullRoom->isChecked();
    filter.leadRoom = panel->cbLeadRoom->isChecked();
    filter.reserveRoom = panel->cbReserveRoom->isChecked();
    filter.inRoom = panel->cbInRoom->isChecked();
    filter.settleRoom = panel->cbSettleRoom->isChecked();
    filter.clearingRoom = panel->cbClearingRoom->isChecked();
    filter.lockRoom = panel->cbLockRoom->isChecked();
    filter.badRoom = panel->cbBadRoom->isChecked();
    return filter;
}

void TRoomBoard::RefreshRoomStates(int page)
{
    if (m_running) {
        // Reached from inside the running refresh (its message pump or a message box): two
        // refreshes must not interleave on the same query, so the board is read again once the
        // running one has ended.
        m_refreshAgain = true;
        return;
    }
    m_running = true;
    m_main->Refreshing = true;
    int next = page;
    for (;;) {
        m_refreshAgain = false;
        try {
            refreshPage(next);
        } catch (const std::exception &error) {
            // Shown while Refreshing is still set: timer ticks wait until the box is closed
            // instead of stacking a new box every two seconds.
            ShowExceptionMessage(error);
        }
        if (!m_refreshAgain)
            break;
        next = m_main->CurrentPage;
    }
    m_main->Refreshing = false;
    m_running = false;
}

void TRoomBoard::refreshPage(int page)
{
    if (!Sysset || !Sysset->IsConnected())
        return;
    db::Dataset &query = m_qryRoomStatu;
    query.setConnection(&Sysset->acOkSys);
    query.close();
    const TBoardFilter filter = currentFilter();
    query.setSql(filter.boardQuery());
    if (!OpenQuerySafe(query))
        return;

    m_grid->FormResize();
    const int pageSize = qMax(1, m_grid->pageSize());
    const int count = query.recordCount();
    m_main->PageCount = count / pageSize + (count % pageSize ? 1 : 0);
    query.first();
    const qint64 skip = qint64(page - 1) * pageSize;
    if (skip > 0 && skip < count)
        query.moveBy(int(skip));
    updatePageButtons();

    const TRoomStateReader reader(query);
    QDateTime serverNow;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        for (int col = 0; col < m_grid->colCount(); ++col) {
            if (query.eof()) {
                m_grid->setRoom(col, row, nullptr);
                continue;
            }
            auto room = std::make_unique<TRoomState>();
            reader.read(*room);
            const TRoomState &cell = *room;
            m_grid->setRoom(col, row, std::move(room));
            cancelIfOverdue(cell, reader, serverNow);
            query.next();
        }
    }
    query.close();
    m_main->setPageLabels(m_main->PageCount, m_main->CurrentPage);

    if (!m_totals.refresh(query, filter, Sysset->OpenRoomShowMode))
        return;
    if (++m_main->RefreshCount >= 3) {
        m_main->RefreshCount = 0;
        if (!m_main->gbTotal->isHidden())
            RefreshChart();
    }
}

void TRoomBoard::updatePageButtons()
{
    QToolButton *up = m_main->btnPageUp;
    QToolButton *down = m_main->btnPageDown;
    const bool paged = m_main->PageCount >= 2;
    if (up)
        up->setEnabled(paged && m_main->CurrentPage > 1);
    if (down)
        down->setEnabled(paged && m_main->CurrentPage < m_main->PageCount);
}

void TRoomBoard::cancelIfOverdue(const TRoomState &room, const TRoomStateReader &reader, QDateTime &serverNow)
{
    if (room.BillState != QLatin1String("R") || !reader.autoCancel())
        return;
    // The server's time is read once per refresh, when the first flagged reservation needs it.
    if (!serverNow.isValid())
        serverNow = GetServerDateTime();
    if (serverNow >= reader.autoCancelTime())
        cancelReservation(room, serverNow);
}

void TRoomBoard::cancelReservation(const TRoomState &room, const QDateTime &serverNow)
{
    // Only the overdue reservation itself is cancelled (by its bill id, and only while it is
    // still a reservation); the room is freed when no other open bill stands on it.
    const QString stamp = serverNow.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    Sysset->acCmd.setCommandText(QStringLiteral("Update Master Set MT_State=") + db::sqlQuote(QStringLiteral("C"))
                                 + QStringLiteral(" ,MT_CancelReserveClerk=") + db::sqlQuote(QStringLiteral("系统自动"))
                                 + QStringLiteral(" ,MT_CancelReserveDateTime=") + db::sqlQuote(stamp)
                                 + QStringLiteral(" Where MT_ID=") + db::sqlQuote(room.BillID)
                                 + QStringLiteral(" And MT_State=") + db::sqlQuote(QStringLiteral("R")));
    Sysset->acCmd.execute();
    if (!roomHasOpenBill(room.RoomNumber))
        SetRoomAvailable(room.RoomNumber);
}

bool TRoomBoard::SetRoomAvailable(const QString &roomNo)
{
    if (!Sysset)
        return false;
    try {
        Sysset->acCmd.setCommandText(
            QStringLiteral("Update OK_Room Set R_Flag=") + QString::number(0)
            + QStringLiteral(",R_IfLocked=0,R_LockClerk='',R_Services0=Null,R_Services1=Null,R_Services2=Null,"
                             "R_Services3=Null,R_ServiceFlag=0 ")
            + QStringLiteral(" Where R_No=") + db::sqlQuote(roomNo));
        Sysset->acCmd.execute();
        return true;
    } catch (...) {
        return false;
    }
}

void TRoomBoard::RefreshChart()
{
    const bool highest = m_main->gbTotal->pcXiaoFeiPaiHang->currentIndex() == 0;
    db::Dataset &query = highest ? m_qryHighList : m_qryLowList;
    TRankingChart &chart = highest ? *m_highChart : *m_lowChart;
    query.close();
    query.setConnection(&Sysset->acOkSys);
    const TRoomFilterPanel *panel = m_main->cxGroupBox4;
    query.setSql(TRankingChart::statement(highest ? TRankingChart::Order::Highest : TRankingChart::Order::Lowest,
                                          panel->rbKTV->isChecked(), panel->rbBar->isChecked()));
    if (!OpenQuerySafe(query))
        return;
    QCoreApplication::processEvents();
    chart.load(query);
}

void TRoomBoard::grdRoomStateDblClick()
{
    const TRoomState *room = m_grid->selectedRoom();
    if (!room)
        return;
    const QString &state = room->BillState;
    if (state != QLatin1String("I") && state != QLatin1String("S") && state != QLatin1String("L"))
        return;
    if (!Sysset || !Sysset->HasRight(62))
        return;
    // The cell may be refilled while the viewer is open: the bill and its state are taken now.
    WindowRequest request{QStringLiteral("TfrmViewMasterAndFolio"), QStringLiteral("消费查看"), true, room->BillID};
    request.options.insert(BillViewerOptions::IsHistory, false);
    // The viewer opened from the board offers no pay-way change.
    request.options.insert(BillViewerOptions::HideModifyPayWay, true);
    // Only a room still in use can have its gift limit raised.
    request.options.insert(BillViewerOptions::ShowZengSongTiSheng, state == QLatin1String("I"));
    WindowRegistry::showModal(request, m_main->hostWidget());
}

void TRoomBoard::SelectRoom(const QString &roomNo)
{
    if (m_grid->selectRoom(roomNo))
        m_grid->setFocus();
}

void TRoomBoard::ApplyLook()
{
    m_grid->setCellSize(BoardLook.MFS_GridCellWidth, BoardLook.MFS_GridCellHeight);
    m_grid->lookChanged();
}
