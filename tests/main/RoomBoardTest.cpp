#include "BoardFixture.h"

#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "main/Mainfrm.h"
#include "board/RoomBoard.h"
#include "board/RoomHint.h"
#include "main/RibbonBar.h"
#include "board/RoomStateGrid.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

namespace {

class RoomBoardTest : public BoardFixture
{
protected:
    QString billState(const QString &id) { return scalar(QStringLiteral("Select MT_State From Master Where MT_ID='%1'").arg(id)); }
    QString roomFlag(const QString &no) { return scalar(QStringLiteral("Select R_Flag From OK_Room Where R_No='%1'").arg(no)); }
};

} // namespace

TEST_F(RoomBoardTest, SeventyThreeRoomsMakeTwoPagesOfSeventyTwoCells)
{
    addRooms(73);
    ASSERT_EQ(board->grdRoomState()->pageSize(), 72);
    refresh(1);
    EXPECT_EQ(mainWindow->PageCount, 2);
    EXPECT_EQ(shownRooms().size(), 72);
    EXPECT_EQ(shownRooms().first(), QStringLiteral("R001"));
    EXPECT_FALSE(mainWindow->btnPageUp->isEnabled());
    EXPECT_TRUE(mainWindow->btnPageDown->isEnabled());
    EXPECT_EQ(mainWindow->dxRibbon_Main->pageCountLabel()->text(), QStringLiteral("共2页"));

    mainWindow->btnPageDownClick();
    EXPECT_EQ(mainWindow->CurrentPage, 2);
    EXPECT_EQ(shownRooms(), QStringList{QStringLiteral("R073")});
    EXPECT_TRUE(mainWindow->btnPageUp->isEnabled());
    EXPECT_FALSE(mainWindow->btnPageDown->isEnabled());
    EXPECT_EQ(mainWindow->dxRibbon_Main->currentPageLabel()->text(), QStringLiteral("第2页"));

    // The filter shrinks the list below page 2: the first rooms are shown, the page stays.
    exec(QStringLiteral("Update OK_Room Set R_LimitToVod=1 Where R_OrderNum > 10"));
    refresh(2);
    EXPECT_EQ(mainWindow->CurrentPage, 2);
    EXPECT_EQ(mainWindow->PageCount, 1);
    EXPECT_EQ(shownRooms().size(), 10);
    EXPECT_FALSE(mainWindow->btnPageUp->isEnabled());
    EXPECT_FALSE(mainWindow->btnPageDown->isEnabled());
}

TEST_F(RoomBoardTest, PagesFollowTheGridSizeAndNeverDropBelowOneCell)
{
    addRooms(5);
    setBoardCells(2, 1);
    refresh(1);
    EXPECT_EQ(mainWindow->PageCount, 3);
    EXPECT_EQ(shownRooms(), (QStringList{QStringLiteral("R001"), QStringLiteral("R002")}));
    setBoardCells(0, 0);
    EXPECT_EQ(board->grdRoomState()->pageSize(), 1);
    refresh(3);
    EXPECT_EQ(mainWindow->PageCount, 5);
    EXPECT_EQ(shownRooms(), QStringList{QStringLiteral("R003")});
}

TEST_F(RoomBoardTest, ARoomWithTwoOpenBillsTakesOneCellPerBill)
{
    addRooms(3);
    addBill(QStringLiteral("M1"), QStringLiteral("R002"), QStringLiteral("R"));
    addBill(QStringLiteral("M2"), QStringLiteral("R002"), QStringLiteral("I"));
    addBill(QStringLiteral("M3"), QStringLiteral("R003"), QStringLiteral("O"));
    refresh();
    EXPECT_EQ(shownRooms(), (QStringList{QStringLiteral("R001"), QStringLiteral("R002"), QStringLiteral("R002"), QStringLiteral("R003")}));
}

TEST_F(RoomBoardTest, OverdueReservationOnThePageIsCancelledBySystemAndItsRoomFreed)
{
    addRooms(80);
    exec(QStringLiteral("Update OK_Room Set R_Flag=1, R_ServiceFlag=1, R_Services0='x' Where R_No In ('R001','R002','R003','R004')"));
    const Columns overdue = {{QStringLiteral("MT_ReserveIfAutoCancelRoom"), QStringLiteral("1")},
                             {QStringLiteral("MT_AutoCancelTime"), QStringLiteral("DateAdd(minute, -5, GetDate())")}};
    addBill(QStringLiteral("A1"), QStringLiteral("R001"), QStringLiteral("R"), overdue);
    // No cancel time reads as the earliest date: overdue.
    addBill(QStringLiteral("A2"), QStringLiteral("R002"), QStringLiteral("R"), {{QStringLiteral("MT_ReserveIfAutoCancelRoom"), QStringLiteral("1")}});
    // Not yet due, and not flagged.
    addBill(QStringLiteral("A3"), QStringLiteral("R003"), QStringLiteral("R"),
            {{QStringLiteral("MT_ReserveIfAutoCancelRoom"), QStringLiteral("1")},
             {QStringLiteral("MT_AutoCancelTime"), QStringLiteral("DateAdd(minute, 30, GetDate())")}});
    addBill(QStringLiteral("A4"), QStringLiteral("R004"), QStringLiteral("R"),
            {{QStringLiteral("MT_AutoCancelTime"), QStringLiteral("DateAdd(minute, -5, GetDate())")}});
    // On page 2.
    addBill(QStringLiteral("A9"), QStringLiteral("R079"), QStringLiteral("R"), overdue);

    // The stamp is the server's time of the refresh that cancelled, to the minute.
    const QString serverMinute = QStringLiteral("Select Convert(varchar(16), GetDate(), 120)");
    const QString before = scalar(serverMinute);
    refresh(1);
    const QString after = scalar(serverMinute);
    EXPECT_EQ(billState(QStringLiteral("A1")), QStringLiteral("C"));
    EXPECT_EQ(billState(QStringLiteral("A2")), QStringLiteral("C"));
    EXPECT_EQ(billState(QStringLiteral("A3")), QStringLiteral("R"));
    EXPECT_EQ(billState(QStringLiteral("A4")), QStringLiteral("R"));
    EXPECT_EQ(billState(QStringLiteral("A9")), QStringLiteral("R"));
    EXPECT_EQ(scalar(QStringLiteral("Select MT_CancelReserveClerk From Master Where MT_ID='A1'")), QStringLiteral("系统自动"));
    const QString stamp = scalar(QStringLiteral("Select Convert(varchar(19), MT_CancelReserveDateTime, 120) From Master Where MT_ID='A1'"));
    EXPECT_TRUE(stamp.endsWith(QStringLiteral(":00"))) << qPrintable(stamp);
    EXPECT_GE(stamp.left(16), before);
    EXPECT_LE(stamp.left(16), after);
    EXPECT_EQ(roomFlag(QStringLiteral("R001")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("Select R_ServiceFlag From OK_Room Where R_No='R001'")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("Select IsNull(R_Services0,'null') From OK_Room Where R_No='R001'")), QStringLiteral("null"));
    EXPECT_EQ(roomFlag(QStringLiteral("R003")), QStringLiteral("1"));
    // The cell filled before the cancellation still shows the reservation; the next refresh shows the room free.
    ASSERT_TRUE(cell(QStringLiteral("R001")));
    EXPECT_EQ(cell(QStringLiteral("R001"))->BillState, QStringLiteral("R"));
    refresh(1);
    EXPECT_FALSE(cell(QStringLiteral("R001"))->hasBill());

    refresh(2);
    EXPECT_EQ(billState(QStringLiteral("A9")), QStringLiteral("C"));
}

TEST_F(RoomBoardTest, CancellationTouchesOnlyTheOverdueBillAndKeepsARoomWithAnotherOpenBill)
{
    addRooms(2);
    exec(QStringLiteral("Update OK_Room Set R_Flag=1"));
    addBill(QStringLiteral("A1"), QStringLiteral("R001"), QStringLiteral("R"),
            {{QStringLiteral("MT_ReserveIfAutoCancelRoom"), QStringLiteral("1")},
             {QStringLiteral("MT_AutoCancelTime"), QStringLiteral("DateAdd(minute, -1, GetDate())")}});
    addBill(QStringLiteral("A2"), QStringLiteral("R001"), QStringLiteral("R"),
            {{QStringLiteral("MT_AutoCancelTime"), QStringLiteral("DateAdd(hour, 2, GetDate())")}});
    addBill(QStringLiteral("B1"), QStringLiteral("R002"), QStringLiteral("R"),
            {{QStringLiteral("MT_ReserveIfAutoCancelRoom"), QStringLiteral("1")},
             {QStringLiteral("MT_AutoCancelTime"), QStringLiteral("DateAdd(minute, -1, GetDate())")}});
    addBill(QStringLiteral("B2"), QStringLiteral("R002"), QStringLiteral("I"));
    refresh();
    EXPECT_EQ(billState(QStringLiteral("A1")), QStringLiteral("C"));
    EXPECT_EQ(billState(QStringLiteral("A2")), QStringLiteral("R"));
    EXPECT_EQ(billState(QStringLiteral("B1")), QStringLiteral("C"));
    EXPECT_EQ(billState(QStringLiteral("B2")), QStringLiteral("I"));
    EXPECT_EQ(roomFlag(QStringLiteral("R001")), QStringLiteral("1"));
    EXPECT_EQ(roomFlag(QStringLiteral("R002")), QStringLiteral("1"));
}

TEST_F(RoomBoardTest, CellCarriesTheRoomAndItsOpenBill)
{
    addStaff(QStringLiteral("S1"), QStringLiteral("王经理"), 3, QStringLiteral("经理"), QStringLiteral("008"));
    addStaff(QStringLiteral("P1"), QStringLiteral("小红"), 2, QStringLiteral("公关"), QStringLiteral("101"));
    addRoom({QStringLiteral("888"), 1, 2, 1, 0, 5, false, true, false,
             {{QStringLiteral("R_LowRoomPrice"), QStringLiteral("800")}, {QStringLiteral("R_SettleMode"), QStringLiteral("1")},
              {QStringLiteral("R_OpenTimes"), QStringLiteral("3")}, {QStringLiteral("R_BirthDayFlag"), QStringLiteral("1")},
              {QStringLiteral("R_ManCount"), QStringLiteral("'8-12人'")}, {QStringLiteral("R_PriceID"), QStringLiteral("'P0'")}}});
    addBill(QStringLiteral("M888"), QStringLiteral("888"), QStringLiteral("I"),
            {{QStringLiteral("MT_ReserveFlag"), QStringLiteral("1")},
             {QStringLiteral("MT_ReserveClerkNo"), QStringLiteral("'S1'")},
             {QStringLiteral("MT_ReserveClerk"), QStringLiteral("N'王经理'")},
             {QStringLiteral("MT_ReserveClerkGroup"), QStringLiteral("N'一组'")},
             {QStringLiteral("MT_RewardClerkNo"), QStringLiteral("'P1'")},
             {QStringLiteral("MT_GuestName"), QStringLiteral("N'李先生'")},
             {QStringLiteral("MT_MobileNo"), QStringLiteral("'13812345678'")},
             {QStringLiteral("MT_LowLimitMoney"), QStringLiteral("1000.5")},
             {QStringLiteral("MT_FoodMoney"), QStringLiteral("1234.5")},
             {QStringLiteral("MT_FoodMoneyInLowlimitAfterDis"), QStringLiteral("999.6")},
             {QStringLiteral("MT_FoodMoneyNoSettle"), QStringLiteral("0.6")},
             {QStringLiteral("MT_LockFlag"), QStringLiteral("1")},
             {QStringLiteral("MT_IfVip"), QStringLiteral("1")},
             {QStringLiteral("MT_DaiFangFenLei"), QStringLiteral("3")},
             {QStringLiteral("MT_ManCount"), QStringLiteral("6")},
             {QStringLiteral("MT_PriceID"), QStringLiteral("'P9'")},
             {QStringLiteral("MT_GongGuanLeaderName"), QStringLiteral("N'阿芳'")},
             {QStringLiteral("MT_GongGuanCount"), QStringLiteral("4")},
             {QStringLiteral("MT_CheckInDateTime"), QStringLiteral("'2026-12-12 20:15:00'")}});
    refresh();
    const TRoomState *room = cell(QStringLiteral("888"));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->BillID, QStringLiteral("M888"));
    EXPECT_EQ(room->RoomTypeName, QStringLiteral("大包"));
    EXPECT_EQ(room->LowMoneyText, QStringLiteral("1000")); // the bill's minimum, halves to even
    EXPECT_EQ(room->PriceID, QStringLiteral("P9"));
    EXPECT_EQ(room->SettleModeText, QStringLiteral("先结"));
    EXPECT_EQ(room->GuestMobileTail, QStringLiteral("5678"));
    EXPECT_EQ(room->ReserveClerkText, QStringLiteral("王经理公关"));
    EXPECT_EQ(room->ReserveClerkName, QStringLiteral("王经理"));
    EXPECT_EQ(room->ReserveClerkGroup, QStringLiteral("一组"));
    EXPECT_EQ(room->RewardClerkCode, QStringLiteral("101"));
    EXPECT_EQ(room->RewardClerkName, QStringLiteral("小红"));
    EXPECT_EQ(room->RewardClerkText, QStringLiteral("公关小红"));
    EXPECT_EQ(room->PromoLeaderText, QStringLiteral("?阿芳"));
    EXPECT_EQ(room->PromoCount, 4);
    EXPECT_EQ(room->FoodMoneyText, QStringLiteral("1234"));
    EXPECT_EQ(room->FoodMoneyInLimitText, QStringLiteral("1000"));
    EXPECT_EQ(room->FreeMoneyText, QStringLiteral("0"));
    EXPECT_TRUE(room->HasNoSettle);
    EXPECT_TRUE(room->Locked);
    EXPECT_TRUE(room->IsVip);
    EXPECT_TRUE(room->IsBanquet);
    EXPECT_TRUE(room->IsBirthday);
    EXPECT_TRUE(room->IsReserved);
    EXPECT_EQ(room->OpenTimes, 3);
    EXPECT_EQ(room->GuestCount, 6);
    EXPECT_EQ(room->ManCountText, QStringLiteral("8-12人"));
    EXPECT_EQ(room->RoomFlag, 5);
    EXPECT_EQ(room->CheckInTime.toString(QStringLiteral("hh:mm")), QStringLiteral("20:15"));
}

TEST_F(RoomBoardTest, NamesTypedWithoutAStaffNumberAreFlagged)
{
    addRooms(3);
    addBill(QStringLiteral("M1"), QStringLiteral("R001"), QStringLiteral("R"),
            {{QStringLiteral("MT_ReserveFlag"), QStringLiteral("1")}, {QStringLiteral("MT_ReserveClerk"), QStringLiteral("N'张三'")},
             {QStringLiteral("MT_ReserveClerkGroup"), QStringLiteral("N'二组'")}});
    addBill(QStringLiteral("M2"), QStringLiteral("R002"), QStringLiteral("R"),
            {{QStringLiteral("MT_ReserveClerkGroup"), QStringLiteral("N'二组'")}, {QStringLiteral("MT_ReserveClerk"), QStringLiteral("N'张三'")}});
    refresh();
    EXPECT_EQ(cell(QStringLiteral("R001"))->ReserveClerkText, QStringLiteral("?张三"));
    EXPECT_EQ(cell(QStringLiteral("R001"))->ReserveClerkName, QStringLiteral("?张三"));
    EXPECT_EQ(cell(QStringLiteral("R002"))->ReserveClerkText, QStringLiteral("客订"));
    EXPECT_EQ(cell(QStringLiteral("R002"))->ReserveClerkGroup, QString());
    EXPECT_EQ(cell(QStringLiteral("R003"))->LowMoneyText, QStringLiteral("500"));
    EXPECT_FALSE(cell(QStringLiteral("R003"))->hasBill());
}

TEST_F(RoomBoardTest, DoubleClickOpensTheBillOfAnOccupiedRoomForRight62)
{
    addRooms(3);
    addBill(QStringLiteral("M1"), QStringLiteral("R001"), QStringLiteral("R"));
    addBill(QStringLiteral("M2"), QStringLiteral("R002"), QStringLiteral("S"));
    refresh();
    QStringList opened;
    WindowOpener opener;
    opener.create = [](QWidget *owner) { return new QDialog(owner); };
    opener.prepare = [&opened](QDialog *window, const QString &argument) {
        opened << window->parent()->objectName() + QLatin1Char(':') + argument;
    };
    WindowRegistry::registerWindow(QStringLiteral("TfrmViewMasterAndFolio"), opener);
    ModalRunnerScope runner([](QDialog *) { return int(QDialog::Accepted); });
    MessageRecorder messages;
    TRoomStateGrid *grid = board->grdRoomState();

    sysset->Rights[62] = false;
    grid->selectCell(1, 0);
    board->grdRoomStateDblClick();
    EXPECT_TRUE(opened.isEmpty());

    sysset->Rights[62] = true;
    grid->selectCell(0, 0); // reserved
    board->grdRoomStateDblClick();
    grid->selectCell(2, 0); // free
    board->grdRoomStateDblClick();
    EXPECT_TRUE(opened.isEmpty());
    grid->selectCell(1, 0);
    emit grid->cellDoubleClicked();
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmMain:M2")});
    EXPECT_TRUE(messages.messages.isEmpty());
    WindowRegistry::unregisterWindow(QStringLiteral("TfrmViewMasterAndFolio"));
}

TEST_F(RoomBoardTest, DoubleClickHandsTheBillViewerItsOptionsByRoomState)
{
    addRooms(3);
    addBill(QStringLiteral("M1"), QStringLiteral("R001"), QStringLiteral("I"));
    addBill(QStringLiteral("M2"), QStringLiteral("R002"), QStringLiteral("S"));
    addBill(QStringLiteral("M3"), QStringLiteral("R003"), QStringLiteral("L"));
    refresh();
    sysset->Rights[62] = true;
    struct Opened
    {
        QString argument;
        QVariantMap options;
    };
    QList<Opened> opened;
    WindowRegistry::registerClass<QDialog>(QStringLiteral("TfrmViewMasterAndFolio"),
                                           [&opened](QDialog *, const QString &argument, const QVariantMap &options) {
                                               opened << Opened{argument, options};
                                           });
    const auto unregister = qScopeGuard([] { WindowRegistry::unregisterWindow(QStringLiteral("TfrmViewMasterAndFolio")); });
    ModalRunnerScope runner([](QDialog *) { return int(QDialog::Accepted); });

    struct Case
    {
        int col;
        QString billId;
        bool showGiftLimit; // only a room in use
    };
    const Case cases[] = {{0, QStringLiteral("M1"), true}, {1, QStringLiteral("M2"), false}, {2, QStringLiteral("M3"), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.billId));
        opened.clear();
        board->grdRoomState()->selectCell(c.col, 0);
        board->grdRoomStateDblClick();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].argument, c.billId);
        const QVariantMap expected{{BillViewerOptions::IsHistory, false},
                                   {BillViewerOptions::HideModifyPayWay, true},
                                   {BillViewerOptions::ShowZengSongTiSheng, c.showGiftLimit}};
        EXPECT_EQ(opened[0].options, expected);
    }
}

TEST_F(RoomBoardTest, RightClickSelectsTheCellUnderThePointer)
{
    addRooms(3);
    refresh();
    mainWindow->show();
    QApplication::setActiveWindow(mainWindow.get());
    TRoomStateGrid *grid = board->grdRoomState();
    grid->FormResize();
    const QRect rect = grid->cellRect(2, 1);
    QTest::mouseClick(grid, Qt::RightButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(grid->selectedCol(), 2);
    EXPECT_EQ(grid->selectedRow(), 1);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(RoomBoardTest, HintIsRebuiltOnlyWhenThePointerEntersAnotherCell)
{
    addRooms(2);
    addBill(QStringLiteral("M1"), QStringLiteral("R002"), QStringLiteral("I"));
    refresh();
    TRoomStateGrid *grid = board->grdRoomState();
    grid->trackHint(grid->cellRect(0, 0).center());
    EXPECT_TRUE(grid->hintText().startsWith(QStringLiteral("房台号:R001")));
    EXPECT_EQ(mainWindow->HintCellRect, grid->cellRect(0, 0).adjusted(0, 0, 1, 1));
    exec(QStringLiteral("Update OK_Room Set R_LowRoomPrice=9 Where R_No='R001'"));
    refresh();
    grid->trackHint(grid->cellRect(0, 0).center() + QPoint(5, 5));
    EXPECT_TRUE(grid->hintText().contains(QStringLiteral("最低消费:500")));
    grid->trackHint(grid->cellRect(1, 0).center());
    EXPECT_TRUE(grid->hintText().startsWith(QStringLiteral("房台状态:消费中")));
    grid->trackHint(grid->cellRect(0, 0).center());
    EXPECT_TRUE(grid->hintText().contains(QStringLiteral("最低消费:9")));
}

TEST_F(RoomBoardTest, AnErrorBoxPausesTheTimerAndAPageClickWaitsForTheRunningRefresh)
{
    addRooms(80);
    addBill(QStringLiteral("A1"), QStringLiteral("R001"), QStringLiteral("R"),
            {{QStringLiteral("MT_ReserveIfAutoCancelRoom"), QStringLiteral("1")}});
    sysset->acOkSys.executeNative(
        QStringLiteral("Create Trigger NoUpdate Before Update On Master Begin Select Raise(Abort, 'Master is locked'); End"));
    int shown = 0;
    MessageHandlerScope handler([&](const QString &, int) {
        ++shown;
        if (shown == 1) {
            // While the box is open: timer ticks do nothing, a page click is kept for later.
            EXPECT_TRUE(mainWindow->Refreshing);
            mainWindow->Timer1Timer();
            mainWindow->Timer1Timer();
            mainWindow->btnPageDownClick();
        }
        return int(IDOK);
    });
    refresh(1);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(mainWindow->Refreshing);
    EXPECT_EQ(mainWindow->CurrentPage, 2);
    EXPECT_EQ(shownRooms().first(), QStringLiteral("R073"));
}

TEST_F(RoomBoardTest, ClosedConnectionLeavesTheBoardAsItWas)
{
    addRooms(3);
    refresh();
    sysset->acOkSys.close();
    mainWindow->Timer1Timer();
    refresh();
    EXPECT_EQ(shownRooms().size(), 3);
    EXPECT_FALSE(mainWindow->Refreshing);
}

TEST_F(RoomBoardTest, HintTextsByRoomState)
{
    TRoomState free;
    free.RoomNumber = QStringLiteral("101");
    free.RoomTypeName = QStringLiteral("小包");
    free.LowMoneyText = QStringLiteral("500");
    free.RoomFlag = 6;
    free.MergeRoomNo = QStringLiteral("102");
    free.TransOutRoomNo = QStringLiteral("103");
    const QString sep = RoomHintSeparator();
    EXPECT_EQ(sep, QString(28, QLatin1Char('-')));
    EXPECT_EQ(RoomHintText(free),
              QStringLiteral("房台号:101\r房台类:小包\r最低消费:500\r房台状态:并台房台\r") + sep + QStringLiteral("\r并入房台:102\r")
                  + sep + QStringLiteral("\r转出房台:103"));
    free.IsBad = true;
    free.BadReason = QStringLiteral("音响坏");
    free.RoomFlag = 3;
    free.TransOutRoomNo.clear();
    EXPECT_EQ(RoomHintText(free),
              QStringLiteral("房台号:101\r房台类:小包\r最低消费:500\r房台状态:维修房\r") + sep + QStringLiteral("\r维修原因:音响坏"));

    TRoomState bill = free;
    bill.IsBad = false;
    bill.BillState = QStringLiteral("R");
    bill.ReserveClerkText = QStringLiteral("王经理");
    bill.ReserveClerkGroup = QStringLiteral("一组");
    bill.RewardClerkCode = QStringLiteral("101");
    bill.RewardClerkName = QStringLiteral("小红");
    bill.Guest = QStringLiteral("李先生");
    bill.ReserveTime = QDateTime(QDate(2026, 12, 12), QTime(19, 5));
    bill.ArriveTime = QDateTime(QDate(2026, 12, 12), QTime(21, 30));
    bill.GuestCount = 6;
    bill.BillNote = QStringLiteral("靠窗");
    const QString head = QStringLiteral("定位经理:王经理\r部门分组:一组\r营销:101 小红\r") + sep + QStringLiteral("\r客人姓名:李先生\r");
    const QString tail = sep + QStringLiteral("\r房台号:101\r房台类:小包\r最低消费:500");
    EXPECT_EQ(RoomHintText(bill), QStringLiteral("房台状态:预订未达\r") + head
                                      + QStringLiteral("预订时间:19:05\r预抵时间:21:30\r客人人数:6\r备    注:靠窗\r") + tail);

    bill.BillState = QStringLiteral("I");
    bill.CheckInTime = QDateTime(QDate(2026, 12, 12), QTime(20, 15));
    bill.IsReserved = true;
    bill.IsGroup = true;
    bill.PromoLeaderText = QStringLiteral("阿芳");
    bill.PromoCount = 4;
    bill.TransInRoomNo = QStringLiteral("105");
    EXPECT_EQ(RoomHintText(bill), QStringLiteral("房台状态:消费中\r") + head
                                      + QStringLiteral("开台时间:20:15\r客人人数:6\r备      注:靠窗\r") + sep
                                      + QStringLiteral("\r预      订:有预订[团队]\r") + sep
                                      + QStringLiteral("\r促销带位:阿芳\r促销人数:4\r") + tail + QStringLiteral("\r") + sep
                                      + QStringLiteral("\r转入房台:105"));

    bill.BillState = QStringLiteral("S");
    bill.TransInRoomNo.clear();
    EXPECT_EQ(RoomHintText(bill), QStringLiteral("房台状态:结帐中\r") + head + tail);
    bill.BillState = QStringLiteral("L");
    EXPECT_EQ(RoomHintText(bill), QString());
}
