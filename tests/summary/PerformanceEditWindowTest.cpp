// "修改提成业绩": the amount is written whole to the table that holds the bill; an empty box or a
// bill gone since the query keeps the window open with nothing written.
#include "support/BillsFixture.h"
#include "summary/frmModifyTiCheng.h"
#include "controls/NumericEdit.h"

#include <QLineEdit>

namespace {

class PerformanceEditWindowTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        addBill(QStringLiteral("His_Master"), QStringLiteral("H1"));
        addBill(QStringLiteral("Master"), QStringLiteral("B1"), QStringLiteral("I"));
        exec(QStringLiteral("update His_Master set MT_TiChengJinE=800"));
        exec(QStringLiteral("update Master set MT_TiChengJinE=900"));
    }

    QStringList amounts()
    {
        return {scalar(QStringLiteral("select MT_TiChengJinE from His_Master where MT_ID='H1'")),
                scalar(QStringLiteral("select MT_TiChengJinE from Master where MT_ID='B1'"))};
    }
};

} // namespace

TEST_F(PerformanceEditWindowTest, TheAmountIsShownAndWrittenWholeInTheBillsTable)
{
    TfrmModifyTiCheng history;
    history.LoadRow(QStringLiteral("H1"), true, QStringLiteral("V01"), QStringLiteral("张三"), QStringLiteral("小美"), 1234.5);
    EXPECT_EQ(history.edtTiChengJinE->text(), QStringLiteral("1235"));
    EXPECT_EQ(history.edtRoomNo->text(), QStringLiteral("V01"));
    history.edtTiChengJinE->setText(QStringLiteral("1500.6"));
    history.btnOkClick();
    EXPECT_EQ(history.result(), mrOk);
    EXPECT_EQ(amounts(), (QStringList{"1501", "900"}));

    TfrmModifyTiCheng today;
    today.LoadRow(QStringLiteral("B1"), false, QStringLiteral("V01"), QString(), QString(), 900);
    today.edtTiChengJinE->setText(QStringLiteral("0"));
    today.btnOkClick();
    EXPECT_EQ(today.result(), mrOk);
    EXPECT_EQ(amounts(), (QStringList{"1501", "0"}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(PerformanceEditWindowTest, AnEmptyBoxOrABillGoneKeepsTheWindowOpenWithNothingWritten)
{
    TfrmModifyTiCheng empty;
    empty.LoadRow(QStringLiteral("H1"), true, QStringLiteral("V01"), QString(), QString(), 800);
    empty.edtTiChengJinE->setText(QString());
    empty.btnOkClick();
    EXPECT_NE(empty.result(), mrOk);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("请输入提成业绩!")});

    messages->messages.clear();
    exec(QStringLiteral("delete from His_Master where MT_ID='H1'"));
    TfrmModifyTiCheng gone;
    gone.LoadRow(QStringLiteral("H1"), true, QStringLiteral("V01"), QString(), QString(), 800);
    gone.edtTiChengJinE->setText(QStringLiteral("1000"));
    gone.btnOkClick();
    EXPECT_NE(gone.result(), mrOk);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("该帐单已不存在!")});
    EXPECT_EQ(scalar(QStringLiteral("select MT_TiChengJinE from Master where MT_ID='B1'")), QStringLiteral("900"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from His_Master")), QStringLiteral("0"));
}
