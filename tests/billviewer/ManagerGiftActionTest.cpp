#include "support/GiftEntryFixture.h"

#include "gifts/GiftPriceColumn.h"
#include "billviewer/BillLinesPage.h"
#include "gifts/ManagerGiftAction.h"
#include "billviewer/frmViewMasterAndFolio.h"
#include "authorisation/frmSelectFreeClerk.h"
#include "core/ModalRunner.h"
#include "db/Dataset.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// What the manager does in the gift authorisation.
enum class Authorise { Cancel, ManagerGift, StoredWineGift };

class ManagerGiftActionTest : public GiftEntryFixture
{
protected:
    void SetUp() override
    {
        GiftEntryFixture::SetUp();
        exec("Update Clerk Set C_PassWord='135' Where C_No='M01'");
        exec("Update Master Set MT_ReserveClerkNo='S07', MT_ReserveClerk=N'小李' Where MT_ID='B001'");
        addFood({.no = "B01", .name = "喜力", .inputCode = "XL"});
    }

    struct Run
    {
        bool reload = false;
        bool passwordReadOnly = false;
        QStringList shown;
        GiftMode mode = GiftMode::Manager;
        QStringList entryInputs;
        int itemsOffered = 0;
    };

    Run giveOn(Authorise authorise)
    {
        Run run;
        ModalRunnerScope runner([&](QDialog *dialog) -> int {
            run.shown << dialog->windowTitle();
            if (auto *clerk = qobject_cast<TfrmSelectFreeClerk *>(dialog)) {
                run.passwordReadOnly = clerk->edtPassWord->isReadOnly();
                if (authorise == Authorise::Cancel)
                    return mrCancel;
                clerk->edtPassWord->setText("135");
                if (authorise == Authorise::ManagerGift)
                    clerk->btnOkClick();
                else
                    clerk->btnZengSongCunJiuClick();
                return clerk->result();
            }
            if (auto *entry = qobject_cast<TfrmInputFolio *>(dialog)) {
                run.mode = entry->Mode;
                run.entryInputs = {entry->FreeClerkNo, entry->FreeClerkName, entry->LimitFreeLevel ? "level" : "any",
                                   entry->MasterID,    entry->RoomNo,        entry->PriceID,
                                   entry->PrintLocate, QString::number(entry->DisRate), entry->ReserveClerkNo,
                                   entry->ReserveClerkName};
                run.itemsOffered = pageItems(*entry).size();
                return mrOk;
            }
            return mrCancel;
        });
        ManagerGiftBill bill{"B001", "V01", "1", "1", 0.8, "S07", "小李"};
        run.reload = RunManagerGift(bill, nullptr);
        return run;
    }
};

// The road from "&F.经理赠送" to the gift entry: the bill in use, the manager authorised, the
// gift entry opened with every input of the bill and the manager, and the bill shown again.
TEST_F(ManagerGiftActionTest, OpensTheGiftEntryWithTheBillsInputs)
{
    Run run = giveOn(Authorise::ManagerGift);
    EXPECT_TRUE(run.reload);
    EXPECT_EQ(run.shown, (QStringList{"赠送经理授权", "酒水消费"}));
    EXPECT_FALSE(run.passwordReadOnly);
    EXPECT_EQ(run.mode, GiftMode::Manager);
    EXPECT_EQ(run.entryInputs, (QStringList{"M01", "王经理", "any", "B001", "V01", "1", "1", "0.8", "S07", "小李"}));
    EXPECT_EQ(run.itemsOffered, 1); // InitFoodPicker ran on the room
    EXPECT_TRUE(messages->texts().isEmpty());

    run = giveOn(Authorise::StoredWineGift);
    EXPECT_TRUE(run.reload);
    EXPECT_EQ(run.mode, GiftMode::StoredWine);

    sysset->AuthorizeMode = 1; // card mode: the box takes no typing
    run = giveOn(Authorise::Cancel);
    EXPECT_TRUE(run.passwordReadOnly);
    EXPECT_FALSE(run.reload);
    EXPECT_EQ(run.shown, QStringList{"赠送经理授权"});
}

// Every way the action stops before the gift entry, and what it says.
TEST_F(ManagerGiftActionTest, StopsWhereTheBillOrManagerMayNot)
{
    struct Case
    {
        const char *name;
        QString setup;
        QStringList shown;
        QStringList messages;
    };
    const Case cases[] = {
        {"bill settling", "Update Master Set MT_State='S' Where MT_ID='B001'", {}, {"房台状态不是消费中,不能赠送!"}},
        {"bill locked by another station", "Update Master Set MT_LockFlag=1 Where MT_ID='B001'", {}, {"房台状态不是消费中,不能赠送!"}},
        {"manager limited to other rooms",
         "Update Clerk Set C_IfLimitRoomRegion=1 Where C_No='M01'; Insert Into ClerkLimitRooms (CLR_ClerkNo, CLR_RoomNo) Values ('M01', 'V02')",
         {"赠送经理授权"},
         {"王经理没有在该房台赠送的权限!"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("Update Master Set MT_State='I', MT_LockFlag=0 Where MT_ID='B001'");
        exec("Update Clerk Set C_IfLimitRoomRegion=0");
        exec("Delete From ClerkLimitRooms");
        exec(c.setup);
        messages->messages.clear();
        const Run run = giveOn(Authorise::ManagerGift);
        EXPECT_FALSE(run.reload);
        EXPECT_EQ(run.shown, c.shown);
        EXPECT_EQ(messages->texts(), c.messages);
    }

    // A bill whose price list has no column: the message, and the gift entry is not shown.
    exec("Update Clerk Set C_IfLimitRoomRegion=0");
    messages->messages.clear();
    {
        ModalRunnerScope runner([](QDialog *dialog) -> int {
            auto *clerk = qobject_cast<TfrmSelectFreeClerk *>(dialog);
            if (!clerk) {
                ADD_FAILURE() << "the gift entry was shown";
                return mrCancel;
            }
            clerk->edtPassWord->setText("135");
            clerk->btnOkClick();
            return clerk->result();
        });
        EXPECT_FALSE(RunManagerGift({"B001", "V01", "9", "1", 0.8, "", ""}, nullptr));
        EXPECT_EQ(messages->texts(), QStringList{InvalidPriceListMessage("9")});
    }

    // Listed for the room, the limited manager gives.
    exec("Update Clerk Set C_IfLimitRoomRegion=1 Where C_No='M01'");
    exec("Insert Into ClerkLimitRooms (CLR_ClerkNo, CLR_RoomNo) Values ('M01', 'V01')");
    messages->messages.clear();
    EXPECT_TRUE(giveOn(Authorise::ManagerGift).reload);
    EXPECT_TRUE(messages->texts().isEmpty());
}

// The main road from the bill viewer: "&F.经理赠送", the manager's password, an item picked and
// "确认赠送"; the viewer then shows the bill again with the gift line.
TEST_F(ManagerGiftActionTest, ViewerShowsTheBillAgainWithTheGift)
{
    exec("Insert Into RoomType (RT_ID, RT_Name) Values (1, N'小包')");
    exec("Update OK_Room Set RT_ID=1 Where R_No='V01'");
    TfrmViewMasterAndFolio viewer;
    viewer.ShowMaster("B001", false);
    ASSERT_TRUE(viewer.btnFree->isEnabled());
    const db::Dataset &lines = *viewer.tsFolio->qryFolio;
    ASSERT_EQ(lines.recordCount(), 0);
    ModalRunnerScope runner([this](QDialog *dialog) -> int {
        if (auto *clerk = qobject_cast<TfrmSelectFreeClerk *>(dialog)) {
            clerk->edtPassWord->setText("135");
            clerk->btnOkClick();
            return clerk->result();
        }
        if (auto *entry = qobject_cast<TfrmInputFolio *>(dialog)) {
            pick(*entry, "B01");
            entry->btnFreeFolioClick();
            return entry->result();
        }
        return mrCancel;
    });
    viewer.btnFree->click();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('\n').toStdString();
    ASSERT_EQ(lines.recordCount(), 1);
    EXPECT_EQ(lines.valueAt(0, lines.fieldIndex("FD_No")).toString(), "B01");
    EXPECT_EQ(scalar("Select F_Flag + F_FreeClerkNo From Folio Where MT_ID='B001'"), "FM01");
}

} // namespace
