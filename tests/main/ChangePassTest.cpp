#include "MainFixture.h"

#include "core/TextScrambler.h"
#include "main/frmChangePass.h"

#include <QLineEdit>
#include <QTest>

namespace {

class ChangePassTest : public MainFixture
{
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        addOperator({QStringLiteral("1"), QStringLiteral("张三"), QStringLiteral("123"), {}, true, {}, {}, 0});
        addOperator({QStringLiteral("01"), QStringLiteral("李四"), QStringLiteral("777"), {}, true, {}, {}, 0});
        sysset->OperatorNo = QStringLiteral("1");
    }

    // Types the three passwords and presses the change button; answers whether it closed.
    bool change(TfrmChangePass &dialog, const QString &oldPassword, const QString &newPassword, const QString &retry)
    {
        dialog.edtOldPassWord->setText(oldPassword);
        dialog.edtNewPassWord->setText(newPassword);
        dialog.edtRetryNewPassWord->setText(retry);
        dialog.setResult(-1);
        dialog.btnChangeClick();
        return dialog.result() == QDialog::Accepted;
    }

    QString storedPassword(const QString &number)
    {
        return scalar(QStringLiteral("Select QO_PassWord From QueryOperater Where QO_ClerkNo='%1'").arg(number));
    }
};

TEST_F(ChangePassTest, RefusesAMismatchedConfirmationOrAWrongOldPassword)
{
    MessageRecorder messages;
    TfrmChangePass dialog;
    const QString before = storedPassword(QStringLiteral("1"));
    EXPECT_FALSE(change(dialog, QStringLiteral("123"), QStringLiteral("456"), QStringLiteral("457")));
    EXPECT_FALSE(change(dialog, QStringLiteral("124"), QStringLiteral("456"), QStringLiteral("456")));
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("两次输入的新密码不对,请重新输入!"), QStringLiteral("输入的原密码不对!")}));
    EXPECT_EQ(messages.messages[0].flags, 0);
    EXPECT_EQ(storedPassword(QStringLiteral("1")), before);
}

TEST_F(ChangePassTest, StoresTheNewPasswordScrambledAsTyped)
{
    MessageRecorder messages;
    TfrmChangePass dialog;
    ASSERT_TRUE(change(dialog, QStringLiteral("123"), QStringLiteral("  45"), QStringLiteral("  45")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("更改密码成功!")});
    const QString stored = storedPassword(QStringLiteral("1"));
    EXPECT_NE(stored, QStringLiteral("  45"));
    EXPECT_EQ(UnscrambleText(stored), QStringLiteral("  45"));
    // Operator "01" is untouched.
    EXPECT_EQ(UnscrambleText(storedPassword(QStringLiteral("01"))), QStringLiteral("777"));

    // The stored value is the old password of the next change.
    TfrmChangePass again;
    EXPECT_TRUE(change(again, QStringLiteral("  45"), QStringLiteral("9"), QStringLiteral("9")));
}

TEST_F(ChangePassTest, EnterWalksTheEditsAndTheLastOneChanges)
{
    MessageRecorder messages;
    TfrmChangePass dialog;
    dialog.edtOldPassWord->setText(QStringLiteral("123"));
    dialog.edtNewPassWord->setText(QStringLiteral("8"));
    dialog.edtRetryNewPassWord->setText(QStringLiteral("8"));
    QTest::keyClick(dialog.edtOldPassWord, Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), dialog.edtNewPassWord);
    QTest::keyClick(dialog.edtNewPassWord, Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), dialog.edtRetryNewPassWord);
    EXPECT_TRUE(messages.messages.isEmpty());
    QTest::keyClick(dialog.edtRetryNewPassWord, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("更改密码成功!")});
    EXPECT_EQ(UnscrambleText(storedPassword(QStringLiteral("1"))), QStringLiteral("8"));
}

TEST_F(ChangePassTest, AnEmptyNewPasswordStoresNull)
{
    MessageRecorder messages;
    TfrmChangePass dialog;
    ASSERT_TRUE(change(dialog, QStringLiteral("123"), QStringLiteral("   "), QStringLiteral("   ")));
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From QueryOperater Where QO_ClerkNo='1' And QO_PassWord Is Null")),
              QStringLiteral("1"));
    // No password: the old password is then empty.
    TfrmChangePass again;
    EXPECT_TRUE(change(again, QString(), QStringLiteral("1"), QStringLiteral("1")));
}

TEST_F(ChangePassTest, NoRowChangedIsReportedAsAFailure)
{
    MessageRecorder messages;
    sysset->OperatorNo = QStringLiteral("9");
    TfrmChangePass dialog;
    EXPECT_FALSE(change(dialog, QString(), QStringLiteral("1"), QStringLiteral("1")));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_NE(messages.texts().first(), QStringLiteral("更改密码成功!"));
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("失败")));
}

TEST_F(ChangePassTest, ADatabaseErrorEndsTheChangeWithItsMessage)
{
    MessageRecorder messages;
    sysset->acOkSys.close();
    TfrmChangePass dialog;
    EXPECT_FALSE(change(dialog, QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("1")));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_NE(messages.texts().first(), QStringLiteral("更改密码成功!"));
}

} // namespace
