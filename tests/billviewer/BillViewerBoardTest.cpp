#include "BillViewerFixture.h"

#include "billviewer/BillHeaderPanel.h"
#include "pickers/PickerWindows.h"
#include "personnel/PersonnelWindows.h"
#include "authorisation/AuthorisationWindows.h"
#include "membercards/MemberCardWindows.h"
#include "payment/PaymentWindows.h"
#include "billviewer/BillViewerWindows.h"
#include "billviewer/frmViewMasterAndFolio.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "main/Mainfrm.h"
#include "board/RoomBoard.h"
#include "board/RoomStateGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

// The main window's room board over the bills database, with the bill windows registered as
// the program entry registers them.
class BillViewerBoardTest : public BillViewerFixture
{
protected:
    void SetUp() override
    {
        BillViewerFixture::SetUp();
        mainWindow = std::make_unique<TfrmMain>();
        board = new TRoomBoard(mainWindow.get());
        board->grdRoomState()->resize(9 * 112, 8 * 71);
        board->grdRoomState()->FormResize();
        RegisterPickerWindows();
        RegisterPersonnelWindows();
        RegisterAuthorisationWindows();
        RegisterMemberCardWindows();
        RegisterPaymentWindows();
        RegisterBillViewerWindows();
    }

    void TearDown() override
    {
        WindowRegistry::unregisterWindow(QStringLiteral("TfrmViewMasterAndFolio"));
        mainWindow.reset();
        BillViewerFixture::TearDown();
    }

    void refresh()
    {
        mainWindow->CurrentPage = 1;
        mainWindow->RefreshRoomStates(1);
    }

    std::unique_ptr<TfrmMain> mainWindow;
    TRoomBoard *board = nullptr;
};

} // namespace

TEST_F(BillViewerBoardTest, DoubleClickOnARoomOpensItsBillInTheViewer)
{
    sysset->Rights[62] = true;
    struct Case
    {
        const char *state;
        bool giftLimitShown; // only for a room in use
    };
    for (const Case &c : {Case{"I", true}, Case{"S", false}}) {
        SCOPED_TRACE(c.state);
        exec(QStringLiteral("Delete From Master"));
        addHeader(QStringLiteral("Master"), QStringLiteral("M1"), QLatin1String(c.state), QLatin1String(BusinessDate),
                  {{"MT_FoodMoney", "300"}});
        refresh();
        struct Seen
        {
            QString masterId;
            bool isHistory = true;
            QString room;
            bool payWayHidden = false;
            bool giftLimitHidden = true;
            bool ownedByMain = false;
        };
        QList<Seen> seen;
        ModalRunnerScope runner([&](QDialog *dialog) {
            auto *viewer = qobject_cast<TfrmViewMasterAndFolio *>(dialog);
            if (!viewer)
                return -1;
            seen.append({viewer->MasterID, viewer->IsHistory, viewer->gbMaster->edtRoomNo->text(),
                         viewer->btnModifyPayWay->isHidden(), viewer->btnZengSongTiSheng->isHidden(),
                         viewer->parent() == mainWindow.get()});
            return int(QDialog::Rejected);
        });
        board->grdRoomState()->selectCell(0, 0);
        board->grdRoomStateDblClick();
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].masterId, QStringLiteral("M1"));
        EXPECT_FALSE(seen[0].isHistory);
        EXPECT_EQ(seen[0].room, QStringLiteral("V01"));
        EXPECT_TRUE(seen[0].payWayHidden);
        EXPECT_EQ(seen[0].giftLimitHidden, !c.giftLimitShown);
        EXPECT_TRUE(seen[0].ownedByMain);
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}
