#include "support/StaffFixture.h"

#include "authorisation/AuthorizeOperations.h"
#include "authorisation/frmSelectAddFreeAuthorizeClerk.h"
#include "authorisation/frmSelectAuthorizeClerk.h"
#include "pickers/frmSelectClerk.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "devices/CardDispatcher.h"
#include "support/MessageRecorder.h"

#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kPasswordRefused = QStringLiteral("输入密码无效或者没有权限!");
const QString kCardRefused = QStringLiteral("你刷的卡未经授权!");
const QString kLimitPasswordRefused = QStringLiteral("输入密码无效或无权限!");
const QString kLimitCardRefused = QStringLiteral("你刷的卡无授权权限!");

const QStringList kAllRights = {"C_HasRights_CompanyPay", "C_HasRights_ImmediaReturnMoney", "C_HasRights_ModifyReserveClerk",
                                "C_HasRights_ModifyPayWay", "C_HasRights_SelectVipSettle",
                                "C_HasRights_TiShengZengSongQuanXian"};

// How the manager proves who he is.
enum class Credential { Password, Card, Pick };

// Managers with passwords, cards and rights: M01 may do everything, M02 only free bills and
// his card belongs to no personnel file, M03's password holds a quote, M05's name ends with
// blanks. The operator "9" is logged in on business date 2026-12-01.
class AuthorizeDialogsTest : public StaffFixture
{
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        exec("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', '2026-12-01')");
        sysset->OperatorNo = "9";
        sysset->OperatorName = "收银员";
        addDepartment("01", "管理部", 1);
        addManager({"M01", "王经理", "123456", "88001", kAllRights});
        addManager({"M02", "李主管", "222", "88002", {"C_HasRights_CompanyPay"}});
        addManager({"M03", "周经理", "it's", "", {"C_HasRights_ModifyPayWay"}});
        addManager({"M05", "钱总  ", "555", "", {"C_HasRights_CompanyPay", "C_HasRights_TiShengZengSongQuanXian"}});
        for (const auto &[id, name, card] : {std::tuple{"M01", "王大明", "88001"}, std::tuple{"M02", "李二", ""}})
            exec(QStringLiteral("Insert Into RS_DangAn (DA_ID, DA_XingMing, DA_BuMenBianHao, DA_RenShiZhuangTai, DA_CardID) "
                                "Values ('%1', N'%2', '01', 0, %3)")
                     .arg(id, name, literalOrNull(card)));
    }

    // The caller's protocol before showing the dialog: the box read-only in card mode.
    void prepare(ManagerAuthorisationDialog &dialog, int mode)
    {
        sysset->AuthorizeMode = mode;
        dialog.edtPassWord->setReadOnly(sysset->AuthorizesByCard());
    }

    // Enters the credential as the manager would: typed, swiped (as the card dispatch hands it
    // over) or picked from the staff list.
    void enter(ManagerAuthorisationDialog &dialog, Credential credential, const QString &input)
    {
        switch (credential) {
        case Credential::Password:
            dialog.edtPassWord->setText(input);
            break;
        case Credential::Card:
            dialog.lockCardEntry();
            dialog.holdCardNo(input);
            dialog.showCardOwner(input);
            break;
        case Credential::Pick: {
            auto &privilege = dynamic_cast<TfrmSelectAuthorizeClerk &>(dialog);
            ModalRunnerScope runner([&input](QDialog *window) {
                auto *picker = qobject_cast<TfrmSelectClerk *>(window);
                if (!picker || !picker->qryClerk->locate("C_No", input))
                    return mrCancel;
                return mrOk;
            });
            QTest::mouseClick(privilege.btnSelect, Qt::LeftButton);
            break;
        }
        }
    }

    QList<QStringList> logRows()
    {
        QList<QStringList> rows;
        const db::ResultSet rs = connection.query(
            "Select AL_SysDate, AL_DateTime, AL_OperateType, AL_OperaterClerkNo, AL_OperaterClerkName, AL_AuthorizeClerkNo, "
            "AL_AuthorizeClerkName, AL_MasterID, AL_RoomNo, AL_PcName, AL_Description From AuthorizeLog Order By AL_ID");
        for (int row = 0; row < rs.rowCount(); ++row) {
            QStringList values;
            for (int column = 0; column < rs.columnCount(); ++column)
                values << rs.at(row, column).toString();
            rows << values;
        }
        return rows;
    }
};

TEST_F(AuthorizeDialogsTest, PrivilegeDialogApprovesOnlyAManagerWithTheOperationsRight)
{
    const struct
    {
        const char *name;
        int operateType;
        int mode;
        Credential credential;
        QString input;
        int result; // mrOk, or 0 while the dialog stays open
        QString message;
        QString manager; // AuthorizeClerkNo
        QString managerName;
        QString operationText; // the log row's AL_OperateType; empty: no log row
        QString descriptionPrefix;
    } cases[] = {
        {"free bill by password, not logged", 3, 0, Credential::Password, "222", mrOk, "", "M02", "李主管", "", ""},
        {"pay-way change by password", 11, 0, Credential::Password, "123456", mrOk, "", "M01", "王经理",
         "离台后修改付款方式", "离台后修改付款方式授权 "},
        {"password typed with blanks around", 11, 0, Credential::Password, " 123456 ", mrOk, "", "M01", "王经理",
         "离台后修改付款方式", "离台后修改付款方式授权 "},
        {"manager without the right", 11, 0, Credential::Password, "222", 0, kPasswordRefused, "", "", "", ""},
        {"unknown password", 3, 0, Credential::Password, "999", 0, kPasswordRefused, "", "", "", ""},
        {"password holding a quote", 11, 0, Credential::Password, "it's", mrOk, "", "M03", "周经理",
         "离台后修改付款方式", "离台后修改付款方式授权 "},
        {"password that tries to widen the look-up", 11, 0, Credential::Password, "' Or 1=1 Or C_No='", 0,
         kPasswordRefused, "", "", "", ""},
        {"refund by card, mode 1", 5, 1, Credential::Card, "88001", mrOk, "", "M01", "王经理", "即付款退款", "即付款退款"},
        {"salesman change by card, mode 2", 7, 2, Credential::Card, "88001", mrOk, "", "M01", "王经理", "改订位人",
         "改订位人"},
        {"card without the right, mode 2", 7, 2, Credential::Card, "88002", 0, kCardRefused, "", "", "", ""},
        {"card unknown to the personnel files approves", 3, 1, Credential::Card, "88002", mrOk, "", "M02", "李主管", "",
         ""},
        {"digits that are no card in card mode", 11, 1, Credential::Password, "123456", 0, kCardRefused, "", "", "", ""},
        {"empty box in card mode does nothing", 11, 1, Credential::Card, "", 0, "", "", "", "", ""},
        {"blank box in password mode does nothing", 11, 0, Credential::Password, "   ", 0, "", "", "", "", ""},
        {"member without card by a picked manager", 13, 0, Credential::Pick, "M01", mrOk, "", "M01", "王经理",
         "无卡会员授权", "无卡会员结账"},
        {"picked manager without the right", 13, 0, Credential::Pick, "M02", 0, kPasswordRefused, "", "", "", ""},
        {"picked manager in card mode needs no card", 3, 2, Credential::Pick, "M02", mrOk, "", "M02", "李主管", "", ""},
        {"picked manager without the right in card mode", 13, 1, Credential::Pick, "M02", 0, kCardRefused, "", "", "",
         ""},
        {"pick cancelled leaves the box empty", 3, 0, Credential::Pick, "nobody", 0, "", "", "", "", ""},
        {"an operation no manager can approve", 4, 0, Credential::Password, "123456", 0, kPasswordRefused, "", "", "",
         ""},
    };
    for (const auto &c : cases) {
        exec("Delete From AuthorizeLog");
        MessageRecorder messages;
        TfrmSelectAuthorizeClerk dialog;
        prepare(dialog, c.mode);
        dialog.OperateType = quint8(c.operateType);
        dialog.MasterID = "B0001";
        dialog.RoomNo = "V01";
        dialog.Description = "房台:V01";
        dialog.AuthorizeClerkName.clear();
        enter(dialog, c.credential, c.input);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);

        EXPECT_EQ(dialog.result(), c.result) << c.name;
        EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
        EXPECT_EQ(dialog.AuthorizeClerkNo, c.manager) << c.name;
        EXPECT_EQ(dialog.AuthorizeClerkName, c.managerName) << c.name;
        const QList<QStringList> rows = logRows();
        if (c.operationText.isEmpty()) {
            EXPECT_TRUE(rows.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(rows.size(), 1) << c.name;
        const QStringList &row = rows.first();
        EXPECT_EQ(row[0], "2026-12-01") << c.name;
        EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d").match(row[1]).hasMatch())
            << c.name << " " << row[1].toStdString();
        EXPECT_EQ(row.mid(2), (QStringList{c.operationText, "9", "收银员", c.manager, c.managerName, "B0001", "V01",
                                           QHostInfo::localHostName(), c.descriptionPrefix + "房台:V01"}))
            << c.name;
    }
}

TEST_F(AuthorizeDialogsTest, APickedManagerReplacesTheCardForTheDialogsLife)
{
    MessageRecorder messages;
    TfrmSelectAuthorizeClerk dialog;
    prepare(dialog, 1);
    dialog.OperateType = authorize_type::ImmediateRefund;
    enter(dialog, Credential::Pick, "M01");
    EXPECT_EQ(dialog.SelectedClerkNo, "M01");
    EXPECT_FALSE(dialog.lblClerkName->isHidden());
    EXPECT_FALSE(dialog.lblClerkCaption->isHidden());
    EXPECT_EQ(dialog.lblClerkCaption->text(), "授权经理:");
    // The picker's C_Name is the name in the personnel file.
    EXPECT_EQ(dialog.lblClerkName->text(), "王大明");

    // A card swiped afterwards neither relabels nor decides: M02's card has no refund right.
    enter(dialog, Credential::Card, "88002");
    EXPECT_EQ(dialog.lblClerkName->text(), "王大明");
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(dialog.AuthorizeClerkNo, "M01");
    EXPECT_EQ(dialog.AuthorizeClerkName, "王经理");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(AuthorizeDialogsTest, PrivilegeDialogTrimsTheManagersNumberAndName)
{
    TfrmSelectAuthorizeClerk dialog;
    prepare(dialog, 0);
    dialog.OperateType = authorize_type::FreeBill;
    enter(dialog, Credential::Password, "555");
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(dialog.AuthorizeClerkName, "钱总");
}

TEST_F(AuthorizeDialogsTest, AnApprovalThatCannotBeLoggedIsNoApproval)
{
    MessageRecorder messages;
    exec("Drop Table AuthorizeLog");
    TfrmSelectAuthorizeClerk dialog;
    prepare(dialog, 0);
    dialog.OperateType = authorize_type::PayWayChange;
    enter(dialog, Credential::Password, "123456");
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(dialog.AuthorizeClerkNo.isEmpty());
    EXPECT_TRUE(dialog.AuthorizeClerkName.isEmpty());
}

TEST_F(AuthorizeDialogsTest, GiftLimitDialogApprovesAManagerWhoMayRaiseTheLimit)
{
    const struct
    {
        const char *name;
        int mode;
        Credential credential;
        QString input;
        int result;
        QString message;
        QString manager;
        QString managerName;
    } cases[] = {
        {"password", 0, Credential::Password, "123456", mrOk, "", "M01", "王经理"},
        {"name kept as stored", 0, Credential::Password, "555", mrOk, "", "M05", "钱总  "},
        {"password without the right", 0, Credential::Password, "222", 0, kLimitPasswordRefused, "", ""},
        {"password holding a quote", 0, Credential::Password, "it's", 0, kLimitPasswordRefused, "", ""},
        {"card, mode 1", 1, Credential::Card, "88001", mrOk, "", "M01", "王经理"},
        {"card without the right, mode 2", 2, Credential::Card, "88002", 0, kLimitCardRefused, "", ""},
        {"empty box in card mode does nothing", 1, Credential::Card, "", 0, "", "", ""},
        {"empty box in password mode does nothing", 0, Credential::Password, "", 0, "", "", ""},
    };
    for (const auto &c : cases) {
        MessageRecorder messages;
        TfrmSelectAddFreeAuthorizeClerk dialog;
        prepare(dialog, c.mode);
        enter(dialog, c.credential, c.input);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), c.result) << c.name;
        EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
        EXPECT_EQ(dialog.AuthorizeClerkNo, c.manager) << c.name;
        EXPECT_EQ(dialog.AuthorizeClerkName, c.managerName) << c.name;
    }
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(AuthorizeDialogsTest, EscAndClosingTheGiftLimitDialogAreACancelWithNoManager)
{
    for (const bool escape : {true, false}) {
        TfrmSelectAddFreeAuthorizeClerk dialog;
        prepare(dialog, 0);
        enter(dialog, Credential::Password, "123456");
        dialog.show();
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        EXPECT_EQ(dialog.result(), mrCancel);
        EXPECT_TRUE(dialog.AuthorizeClerkNo.isEmpty());
        EXPECT_TRUE(dialog.AuthorizeClerkName.isEmpty());
    }
    TfrmSelectAddFreeAuthorizeClerk dialog;
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), mrCancel);
}

TEST_F(AuthorizeDialogsTest, DigitPadTypesTwelveDigitsIntoAnEditableBoxOnly)
{
    TfrmSelectAuthorizeClerk dialog;
    EXPECT_FALSE(dialog.edtPassWord->isReadOnly());
    EXPECT_EQ(dialog.edtPassWord->echoMode(), QLineEdit::Password);
    ASSERT_EQ(dialog.digitButtons.size(), 10);
    for (QPushButton *digit : dialog.digitButtons)
        QTest::mouseClick(digit, Qt::LeftButton);
    QTest::mouseClick(dialog.digitButtons[0], Qt::LeftButton);
    QTest::mouseClick(dialog.digitButtons[1], Qt::LeftButton);
    EXPECT_EQ(dialog.edtPassWord->text(), "123456789012");
    QTest::mouseClick(dialog.digitButtons[2], Qt::LeftButton); // a thirteenth digit
    EXPECT_EQ(dialog.edtPassWord->text(), "123456789012");
    EXPECT_EQ(dialog.edtPassWord->cursorPosition(), 12);
    QTest::mouseClick(dialog.btnClear, Qt::LeftButton);
    EXPECT_TRUE(dialog.edtPassWord->text().isEmpty());

    // The gift-limit dialog's box is read-only until the caller opens it for a password.
    TfrmSelectAddFreeAuthorizeClerk limit;
    EXPECT_TRUE(limit.edtPassWord->isReadOnly());
    QTest::mouseClick(limit.digitButtons[4], Qt::LeftButton);
    EXPECT_TRUE(limit.edtPassWord->text().isEmpty());
    limit.edtPassWord->setReadOnly(false);
    QTest::mouseClick(limit.digitButtons[4], Qt::LeftButton);
    EXPECT_EQ(limit.edtPassWord->text(), "5");
}

TEST_F(AuthorizeDialogsTest, ShowCardHolderNamesTheCardsPersonnelFile)
{
    TfrmSelectAddFreeAuthorizeClerk dialog;
    EXPECT_TRUE(dialog.lblClerkName->isHidden());
    EXPECT_EQ(dialog.lblClerkCaption->text(), "赠送经理:");
    dialog.ShowCardHolder("88001");
    EXPECT_FALSE(dialog.lblClerkName->isHidden());
    EXPECT_EQ(dialog.lblClerkName->text(), "王大明");
    dialog.ShowCardHolder("it's");
    EXPECT_TRUE(dialog.lblClerkName->isHidden());
    EXPECT_TRUE(dialog.lblClerkName->text().isEmpty());

    dialog.ShowCardHolder("88001");
    sysset->acOkSys.close();
    dialog.ShowCardHolder("99999"); // the look-up fails: nothing changes
    EXPECT_EQ(dialog.lblClerkName->text(), "王大明");
}

TEST_F(AuthorizeDialogsTest, TheCardDispatchFeedsTheActiveDialogInEveryCardMode)
{
    for (const int mode : {1, 2}) {
        exec("Delete From AuthorizeLog");
        TfrmSelectAuthorizeClerk dialog;
        prepare(dialog, mode);
        dialog.OperateType = authorize_type::ReserveClerkChange;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(WindowRegistry::instance(CardDispatcher::kPrivilegeAuthorisation), &dialog);

        CardDispatcher().DispatchCardNo("88001", false);
        EXPECT_EQ(dialog.edtPassWord->text(), "88001") << mode;
        EXPECT_TRUE(dialog.edtPassWord->isReadOnly());
        EXPECT_EQ(dialog.lblClerkName->text(), "王大明");
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), mrOk);
        EXPECT_EQ(dialog.AuthorizeClerkNo, "M01");
        EXPECT_EQ(logRows().size(), 1);
        // Closed, the dialog is no longer the class's open window.
        EXPECT_EQ(WindowRegistry::instance(CardDispatcher::kPrivilegeAuthorisation), nullptr);
    }

    // In password mode the reader leaves the dialog alone.
    TfrmSelectAddFreeAuthorizeClerk limit;
    prepare(limit, 0);
    limit.show();
    limit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&limit));
    EXPECT_EQ(WindowRegistry::instance(CardDispatcher::kGiftLimitAuthorisation), &limit);
    CardDispatcher().DispatchCardNo("88001", false);
    EXPECT_TRUE(limit.edtPassWord->text().isEmpty());
    EXPECT_FALSE(limit.edtPassWord->isReadOnly());
    EXPECT_TRUE(limit.lblClerkName->isHidden());
}

} // namespace
