#include "support/GiftPickersFixture.h"

#include "pickers/PickerWindows.h"
#include "authorisation/AuthorisationWindows.h"
#include "authorisation/frmSelectFreeClerk.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "devices/CardDispatcher.h"
#include "support/MessageRecorder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kCardRefused = QStringLiteral("你刷的卡未经授权!");
const QString kPasswordRefused = QStringLiteral("输入密码无效!");

enum class Credential { Password, Card };
enum class Button { Gift, StoredWine };

// M01 may give and is bound to his gift level; his card is the first card of his personnel
// file. M02 may not give; his card is the second card of his file. M03's number and name are
// stored with blanks, his password holds a quote and he is bound to his rooms. S09's card
// belongs to a personnel file without a Clerk row.
class GiftAuthorisationTest : public GiftPickersFixture
{
protected:
    void SetUp() override
    {
        GiftPickersFixture::SetUp();
        addDepartment("01", "管理部", 1);
        addManager({"M01", "王经理", "123456", "", {"C_CanFree", "C_IfLimitFreeLevel"}});
        addManager({"M02", "李主管", "222", "", {}});
        addManager({"M03  ", "周经理 ", "it's", "", {"C_CanFree", "C_IfLimitRoomRegion"}});
        exec("Insert Into RS_DangAn (DA_ID, DA_XingMing, DA_BuMenBianHao, DA_CardID, DA_CardID2) Values "
             "('M01', N'王大明', '01', '88001', Null), ('M02', N'李二', '01', '77002', '88002'), "
             "('S09', N'孙九', '01', '88009', Null)");
    }

    void prepare(TfrmSelectFreeClerk &dialog, int mode)
    {
        sysset->AuthorizeMode = mode;
        dialog.edtPassWord->setReadOnly(TSysset::IsCardAuthorizeMode(mode));
    }

    void tearDownRegistry()
    {
        for (const QString &name : {QStringLiteral("TfrmSelectFreeClerk"), QStringLiteral("TfrmSelectFood")})
            WindowRegistry::unregisterWindow(name);
    }
};

TEST_F(GiftAuthorisationTest, TheManagerIsFoundByPasswordOrCardAndMustHoldTheGiftRight)
{
    const struct
    {
        const char *name;
        int mode;
        Credential credential;
        QString input;
        Button button;
        int result; // 0 while the dialog stays open
        QString message;
        QString clerkNo;
        QString clerkName;
        bool limitFreeLevel;
        bool limitRoomRegion;
    } cases[] = {
        {"password, manager gift", 0, Credential::Password, "123456", Button::Gift, mrOk, "", "M01", "王经理", true, false},
        {"password, stored-wine gift", 0, Credential::Password, "123456", Button::StoredWine, 6, "", "M01", "王经理", true,
         false},
        {"password with blanks around", 0, Credential::Password, " 123456 ", Button::Gift, mrOk, "", "M01", "王经理", true,
         false},
        {"password of a manager without the right", 0, Credential::Password, "222", Button::Gift, 0, "李主管无赠送权限!",
         "M02", "李主管", false, false},
        {"unknown password", 0, Credential::Password, "999", Button::StoredWine, 0, kPasswordRefused, "", "", false, false},
        {"password holding a quote; number trimmed, name as stored", 0, Credential::Password, "it's", Button::Gift, mrOk,
         "", "M03", "周经理 ", false, true},
        {"password that tries to widen the look-up", 0, Credential::Password, "' Or 1=1 Or C_PassWord='", Button::Gift, 0,
         kPasswordRefused, "", "", false, false},
        {"a card number typed as a password", 0, Credential::Password, "88001", Button::Gift, 0, kPasswordRefused, "", "",
         false, false},
        {"card, mode 1", 1, Credential::Card, "88001", Button::Gift, mrOk, "", "M01", "王经理", true, false},
        {"card, mode 2, stored wine", 2, Credential::Card, "88001", Button::StoredWine, 6, "", "M01", "王经理", true, false},
        {"second card of a manager without the right", 1, Credential::Card, "88002", Button::StoredWine, 0,
         "李主管无赠送权限!", "M02", "李主管", false, false},
        {"card of a file without a Clerk row", 1, Credential::Card, "88009", Button::Gift, 0, kCardRefused, "", "", false,
         false},
        {"unknown card", 2, Credential::Card, "12345", Button::Gift, 0, kCardRefused, "", "", false, false},
        {"a password in card mode", 1, Credential::Password, "123456", Button::Gift, 0, kCardRefused, "", "", false, false},
        {"blank entry in password mode", 0, Credential::Password, "   ", Button::Gift, 0, "", "", "", false, false},
        {"blank entry in password mode, stored wine", 0, Credential::Password, "", Button::StoredWine, 0, "", "", "", false,
         false},
        {"empty box in card mode", 1, Credential::Card, "", Button::Gift, 0, "", "", "", false, false},
    };
    for (const auto &c : cases) {
        MessageRecorder messages;
        TfrmSelectFreeClerk dialog;
        prepare(dialog, c.mode);
        if (c.credential == Credential::Card) {
            dialog.lockCardEntry();
            dialog.holdCardNo(c.input);
            dialog.showCardOwner(c.input);
        } else {
            dialog.edtPassWord->setText(c.input);
        }
        QTest::mouseClick(c.button == Button::Gift ? dialog.btnSave : dialog.btnZengSongCunJiu, Qt::LeftButton);

        EXPECT_EQ(dialog.result(), c.result) << c.name;
        EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
        EXPECT_EQ(dialog.FreeClerkNo, c.clerkNo) << c.name;
        EXPECT_EQ(dialog.FreeClerkName, c.clerkName) << c.name;
        EXPECT_EQ(dialog.LimitFreeLevel, c.limitFreeLevel) << c.name;
        EXPECT_EQ(dialog.LimitRoomRegion, c.limitRoomRegion) << c.name;
    }
}

TEST_F(GiftAuthorisationTest, ARefusedManagerCanTryAgainAndCancelAnswersTwo)
{
    MessageRecorder messages;
    TfrmSelectFreeClerk dialog;
    prepare(dialog, 0);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.windowTitle(), "赠送经理授权");
    EXPECT_EQ(dialog.btnSave->text(), "&O.确定赠送");
    EXPECT_EQ(dialog.btnZengSongCunJiu->text(), "&O.赠送存酒");
    EXPECT_EQ(dialog.btnCancel->text(), "&C.取消");

    for (const QString digit : {"2", "2", "2"})
        QTest::mouseClick(dialog.digitButtons[digit.toInt() - 1], Qt::LeftButton);
    QTest::mouseClick(dialog.btnSave, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"李主管无赠送权限!"});
    EXPECT_EQ(dialog.result(), 0);

    QTest::mouseClick(dialog.btnClear, Qt::LeftButton);
    EXPECT_TRUE(dialog.edtPassWord->text().isEmpty());
    for (const int digit : {1, 2, 3, 4, 5, 6})
        QTest::mouseClick(dialog.digitButtons[digit - 1], Qt::LeftButton);
    QTest::mouseClick(dialog.btnZengSongCunJiu, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), TfrmSelectFreeClerk::mrStoredWineGift);
    EXPECT_EQ(dialog.FreeClerkNo, "M01");
    EXPECT_TRUE(dialog.LimitFreeLevel);

    TfrmSelectFreeClerk cancelled;
    prepare(cancelled, 0);
    cancelled.edtPassWord->setText("123456");
    QTest::mouseClick(cancelled.btnCancel, Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), mrCancel);
    EXPECT_TRUE(cancelled.FreeClerkNo.isEmpty());
}

TEST_F(GiftAuthorisationTest, InCardModeTheDigitKeysTypeNothing)
{
    TfrmSelectFreeClerk dialog;
    EXPECT_TRUE(dialog.edtPassWord->isReadOnly()); // as built, until the caller opens it for a password
    prepare(dialog, 1);
    QTest::mouseClick(dialog.digitButtons[0], Qt::LeftButton);
    EXPECT_TRUE(dialog.edtPassWord->text().isEmpty());
    prepare(dialog, 0);
    QTest::mouseClick(dialog.digitButtons[0], Qt::LeftButton);
    EXPECT_EQ(dialog.edtPassWord->text(), "1");
}

TEST_F(GiftAuthorisationTest, TheCardDispatchFeedsTheDialogWhileItIsActiveInCardMode)
{
    for (const int mode : {1, 2}) {
        MessageRecorder messages;
        TfrmSelectFreeClerk dialog;
        prepare(dialog, mode);
        EXPECT_EQ(WindowRegistry::instance(CardDispatcher::kGiftAuthorisation), nullptr);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(WindowRegistry::instance(CardDispatcher::kGiftAuthorisation), &dialog);

        // The second card of a personnel file names its holder too.
        CardDispatcher().DispatchCardNo("88002", false);
        EXPECT_EQ(dialog.edtPassWord->text(), "88002") << mode;
        EXPECT_EQ(dialog.lblClerkName->text(), "李二") << mode;
        EXPECT_FALSE(dialog.lblClerkName->isHidden());
        QTest::mouseClick(dialog.btnSave, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{"李主管无赠送权限!"});

        // A card of a file without a Clerk row shows its holder but does not authorise.
        CardDispatcher().DispatchCardNo("88009", false);
        EXPECT_EQ(dialog.lblClerkName->text(), "孙九");
        QTest::mouseClick(dialog.btnSave, Qt::LeftButton);
        EXPECT_EQ(messages.texts().value(1), kCardRefused);

        CardDispatcher().DispatchCardNo("88001", false);
        EXPECT_EQ(dialog.lblClerkName->text(), "王大明");
        QTest::mouseClick(dialog.btnZengSongCunJiu, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), TfrmSelectFreeClerk::mrStoredWineGift) << mode;
        EXPECT_EQ(dialog.FreeClerkNo, "M01");
        EXPECT_EQ(WindowRegistry::instance(CardDispatcher::kGiftAuthorisation), nullptr);
    }

    // In password mode the reader leaves the dialog alone.
    TfrmSelectFreeClerk dialog;
    prepare(dialog, 0);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    CardDispatcher().DispatchCardNo("88001", false);
    EXPECT_TRUE(dialog.edtPassWord->text().isEmpty());
    EXPECT_FALSE(dialog.edtPassWord->isReadOnly());
    EXPECT_TRUE(dialog.lblClerkName->isHidden());
}

TEST_F(GiftAuthorisationTest, ACardLongerThanAPasswordIsHeldWhole)
{
    exec("Update RS_DangAn Set DA_CardID='880012345678901' Where DA_ID='M01'");
    MessageRecorder messages;
    TfrmSelectFreeClerk dialog;
    prepare(dialog, 1);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    int beeps = 0;
    CardDispatcher::Hooks hooks;
    hooks.beep = [&beeps] { ++beeps; };
    CardDispatcher dispatcher(hooks);
    for (int read = 0; read < 2; ++read)
        dispatcher.DispatchCardNo("880012345678901", true);
    EXPECT_EQ(dialog.edtPassWord->text(), "880012345678901");
    EXPECT_EQ(beeps, 1); // the card left on the reader acts once
    EXPECT_EQ(dialog.lblClerkName->text(), "王大明");
    QTest::mouseClick(dialog.btnSave, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(dialog.FreeClerkNo, "M01");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(GiftAuthorisationTest, ShowCardHolderLooksAtBothCardsAndAFailedLookUpChangesNothing)
{
    TfrmSelectFreeClerk dialog;
    EXPECT_TRUE(dialog.lblClerkName->isHidden());
    dialog.ShowCardHolder("77002");
    EXPECT_EQ(dialog.lblClerkName->text(), "李二");
    dialog.ShowCardHolder("it's");
    EXPECT_TRUE(dialog.lblClerkName->isHidden());
    dialog.ShowCardHolder("88001");
    sysset->acOkSys.close();
    dialog.ShowCardHolder("88002");
    EXPECT_EQ(dialog.lblClerkName->text(), "王大明");
}

TEST_F(GiftAuthorisationTest, TheRegisteredDialogOpensWithItsBoxReadOnlyInCardMode)
{
    RegisterPickerWindows();
    RegisterAuthorisationWindows();
    for (const int mode : {0, 1}) {
        sysset->AuthorizeMode = mode;
        bool readOnly = !TSysset::IsCardAuthorizeMode(mode);
        QDialog *recorded = nullptr;
        ModalRunnerScope runner([&](QDialog *window) {
            auto *dialog = qobject_cast<TfrmSelectFreeClerk *>(window);
            if (!dialog)
                return mrCancel;
            readOnly = dialog->edtPassWord->isReadOnly();
            recorded = WindowRegistry::instance(CardDispatcher::kGiftAuthorisation);
            dialog->edtPassWord->setText(mode == 0 ? "123456" : "88001");
            dialog->btnZengSongCunJiuClick();
            return dialog->result();
        });
        QString clerkNo;
        const int result = WindowRegistry::showModal(WindowRequest{QStringLiteral("TfrmSelectFreeClerk"), QStringLiteral("赠送经理授权"), true, QString()},
                                                     nullptr, [&clerkNo](QDialog *window, int) {
                                                         clerkNo = static_cast<TfrmSelectFreeClerk *>(window)->FreeClerkNo;
                                                     });
        EXPECT_EQ(result, TfrmSelectFreeClerk::mrStoredWineGift) << mode;
        EXPECT_EQ(readOnly, TSysset::IsCardAuthorizeMode(mode)) << mode;
        EXPECT_NE(recorded, nullptr) << mode;
        EXPECT_EQ(clerkNo, "M01") << mode;
    }
    tearDownRegistry();
}

} // namespace
