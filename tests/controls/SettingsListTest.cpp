#include "controls/SettingsList.h"
#include "controls/QuerySql.h"
#include "core/MessageBox.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "support/DatabaseFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

using controls::NewRowReason;
using controls::SettingsList;

// A list of commission schemes ordered by name, so that a row's position says nothing of its
// id, with one name edit; deleting a scheme deletes its tiers first.
class SettingsListTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        exec(QStringLiteral("Insert Into TC_YeWuFangAn (TYWFA_Name, TYWFA_BaseMoney) Values (N'乙', 200)"));
        exec(QStringLiteral("Insert Into TC_YeWuFangAn (TYWFA_Name, TYWFA_BaseMoney) Values (N'甲', 100)"));
        exec(QStringLiteral("Insert Into TC_YeWuDetail (TYWFA_ID, TYWD_MinMoney, TYWD_MaxMoney) Values (1, 0, 100), (1, 100, 200), (2, 0, 50)"));
        makeList();
    }

    void makeList()
    {
        controls::SettingsListDescription d;
        d.keyField = QStringLiteral("TYWFA_ID");
        d.columns = {controls::GridColumn(QStringLiteral("TYWFA_Name"), QStringLiteral("提成方案"))};
        d.statement = [] { return QStringLiteral("Select * From TC_YeWuFangAn Order By TYWFA_Name"); };
        d.load = [this](const db::Dataset &row) { name.setText(row.fieldByName(QStringLiteral("TYWFA_Name")).asString()); };
        d.clearForNew = [this](NewRowReason reason) {
            reasons << reason;
            name.clear();
        };
        d.check = [this] {
            if (!name.text().trimmed().isEmpty())
                return true;
            ShowMsg(QStringLiteral("请先输入方案名称!"));
            return false;
        };
        d.write = [this](db::Connection &c, const QVariant &id) -> QVariant {
            if (id.isNull()) {
                c.execute(QStringLiteral("Insert Into TC_YeWuFangAn (TYWFA_Name, TYWFA_BaseMoney) Values (%1, 0)").arg(controls::sqlNText(name.text())));
                return controls::insertedId(c);
            }
            c.execute(QStringLiteral("Update TC_YeWuFangAn Set TYWFA_Name=%1 Where TYWFA_ID=%2").arg(controls::sqlNText(name.text())).arg(id.toLongLong()));
            return id;
        };
        d.remove = [](db::Connection &c, const QVariant &id) {
            c.execute(QStringLiteral("Delete From TC_YeWuDetail Where TYWFA_ID=%1").arg(id.toLongLong()));
            c.execute(QStringLiteral("Delete From TC_YeWuFangAn Where TYWFA_ID=%1").arg(id.toLongLong()));
        };
        d.deleteQuestion = [](const db::Dataset &row) {
            return QStringLiteral("是否确认删除提成方案(%1)以及方案的明细设置?").arg(row.fieldByName(QStringLiteral("TYWFA_Name")).asString());
        };
        list = std::make_unique<SettingsList>(d, &connection);
        list->reopen();
    }

    QString tables() { return scalar(QStringLiteral("Select (Select Count(*) From TC_YeWuFangAn) * 100 + (Select Count(*) From TC_YeWuDetail)")); }

    QLineEdit name;
    QList<NewRowReason> reasons;
    std::unique_ptr<SettingsList> list;
    QStringList messages;
    int answer = IDYES;
    MessageHandlerScope recorder{[this](const QString &text, int) {
        messages << text;
        return answer;
    }};
};

TEST_F(SettingsListTest, OpensOnTheFirstRowAndAnEmptyListBeginsANewRow)
{
    EXPECT_FALSE(list->isAdding());
    EXPECT_EQ(list->currentId().toInt(), 2); // "甲" sorts first
    EXPECT_EQ(name.text(), QStringLiteral("甲"));
    EXPECT_TRUE(list->deleteButton()->isEnabled());

    exec(QStringLiteral("Delete From TC_YeWuFangAn"));
    list->reopen();
    EXPECT_TRUE(list->isAdding());
    EXPECT_TRUE(list->currentId().isNull());
    EXPECT_FALSE(list->deleteButton()->isEnabled());
    EXPECT_EQ(reasons.last(), NewRowReason::NoRows);
    // Delete without a row: nothing asked, nothing run.
    EXPECT_FALSE(list->removeCurrent());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SettingsListTest, SaveReopensOnTheRowWrittenFoundById)
{
    // An insert: the new row is current although it sorts between the others.
    list->add();
    EXPECT_EQ(reasons.last(), NewRowReason::AddPressed);
    EXPECT_FALSE(list->deleteButton()->isEnabled());
    name.setText(QStringLiteral("丙 O'Brien"));
    ASSERT_TRUE(list->save());
    EXPECT_FALSE(list->isAdding());
    EXPECT_EQ(list->currentId().toInt(), 3);
    EXPECT_EQ(name.text(), QStringLiteral("丙 O'Brien"));

    // An update that moves the row to another position keeps it current.
    list->dataset()->locate(QStringLiteral("TYWFA_ID"), 2);
    name.setText(QStringLiteral("丁"));
    ASSERT_TRUE(list->save());
    EXPECT_EQ(list->currentId().toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("Select TYWFA_Name From TC_YeWuFangAn Where TYWFA_ID=2")), QStringLiteral("丁"));
    EXPECT_EQ(tables(), QStringLiteral("303"));
}

TEST_F(SettingsListTest, RefusedInputWritesNothing)
{
    list->add();
    name.setText(QStringLiteral("   "));
    EXPECT_FALSE(list->save());
    EXPECT_EQ(messages, QStringList{QStringLiteral("请先输入方案名称!")});
    EXPECT_EQ(tables(), QStringLiteral("203"));
    EXPECT_TRUE(list->isAdding());
}

TEST_F(SettingsListTest, DeleteAsksAndRemovesTheRowWithWhatBelongsToIt)
{
    list->dataset()->locate(QStringLiteral("TYWFA_ID"), 1);
    answer = IDNO;
    EXPECT_FALSE(list->removeCurrent());
    EXPECT_EQ(messages, QStringList{QStringLiteral("是否确认删除提成方案(乙)以及方案的明细设置?")});
    EXPECT_EQ(tables(), QStringLiteral("203"));

    answer = IDYES;
    EXPECT_TRUE(list->removeCurrent());
    EXPECT_EQ(tables(), QStringLiteral("101"));
    EXPECT_EQ(list->currentId().toInt(), 2);
}

TEST_F(SettingsListTest, AFailureAtAnyStatementOfADeleteOrSaveLeavesTheTablesAsTheyWere)
{
    list->dataset()->locate(QStringLiteral("TYWFA_ID"), 1);
    for (int statement = 0; statement < 2; ++statement) {
        SCOPED_TRACE(statement);
        messages.clear();
        connection.injectGeneralFailure(1, statement, db::DbErrorKind::Database);
        EXPECT_FALSE(list->removeCurrent());
        EXPECT_FALSE(connection.injectedFailurePending()); // the failure hit the delete
        connection.injectGeneralFailure(0);
        EXPECT_EQ(tables(), QStringLiteral("203"));
        EXPECT_EQ(messages.size(), 2); // the question, then the standard error message
        EXPECT_EQ(list->currentId().toInt(), 1);
    }
    connection.injectCommitFailure();
    EXPECT_FALSE(list->removeCurrent());
    connection.injectCommitFailure(false);
    EXPECT_EQ(tables(), QStringLiteral("203"));

    name.setText(QStringLiteral("新"));
    list->add();
    name.setText(QStringLiteral("新"));
    connection.injectCommitFailure();
    EXPECT_FALSE(list->save());
    connection.injectCommitFailure(false);
    EXPECT_EQ(tables(), QStringLiteral("203"));
}

} // namespace
