#include "support/StaffFixture.h"
#include "TreeWidgetText.h"

#include "pickers/DepartmentTree.h"
#include "controls/PinyinKeyboard.h"
#include "pickers/frmSelectBuMen.h"
#include "pickers/frmSelectClerk.h"
#include "controls/ResultGrid.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Departments six levels deep under "01" and a second branch "02"; staff in several of them,
// one who left, one without a Clerk row and one whose file has no pinyin.
class StaffPickerTest : public StaffFixture
{
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        addDepartment("01", "前厅", 1);
        addDepartment("0101", "楼面一组", 2);
        addDepartment("010101", "三级", 3);
        addDepartment("01010101", "四级", 4);
        addDepartment("0101010101", "五级", 5);
        addDepartment("010101010101", "六级", 6);
        addDepartment("02", "后勤", 1);
        addDepartment("0201", "保安", 2);

        addStaff({"1001", "张三", "0101", "ZS", "小雪", "XX", 0, "C1001"});
        addStaff({"1002", "赵四", "02", "ZS", "", "", 0, ""});
        addStaff({"1003", "李四", "0201", "LS", "小四", "XS", 0, ""});
        addStaff({"1004", "周顺", "01", "", "", "", 0, ""}); // no stored pinyin: initials "ZS"
        addStaff({"1005", "张山", "0101", "ZS", "", "", 1, ""}); // left the venue
        addStaff({"1006", "王五", "01", "WW", "", "", 0, ""});
        exec("Update Clerk Set C_CanReserveRoom=1 Where C_No='1006'");
        // A personnel file without a Clerk row is no staff member.
        exec("Insert Into RS_DangAn (DA_ID, DA_XingMing, DA_XingMingPinYin, DA_BuMenBianHao, DA_RenShiZhuangTai) "
             "Values ('1007', N'张七', 'ZQ', '01', 0)");
    }



    // The staff numbers the list shows, sorted.
    static QStringList listed(const TfrmSelectClerk &picker)
    {
        QStringList ids;
        const int column = picker.qryClerk->fieldIndex("C_No");
        for (int row = 0; row < picker.qryClerk->recordCount(); ++row)
            ids << picker.qryClerk->valueAt(row, column).toString();
        ids.sort();
        return ids;
    }

    // Clicks (or double-clicks) the node of a shown tree.
    static void clickNode(QTreeWidget &tree, const QString &label, bool twice = false)
    {
        QTreeWidgetItem *item = treeNode(tree, label);
        ASSERT_NE(item, nullptr) << label.toStdString();
        tree.expandAll();
        tree.scrollToItem(item);
        const QPoint centre = tree.visualItemRect(item).center();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, centre);
        if (twice) {
            // The second press of a real double click arrives as the double-click event itself
            // (QTest::mouseDClick presses once more first, which a tree view takes as a drag).
            QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, tree.viewport()->mapToGlobal(centre),
                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(tree.viewport(), &doubleClick);
            QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, centre);
        }
    }
    static void clickNode(TfrmSelectClerk &picker, const QString &label) { clickNode(*picker.tvBuMen, label); }

    static QString current(const TfrmSelectClerk &picker, const char *field)
    {
        return picker.qryClerk->fieldByName(field).asString();
    }
};

TEST_F(StaffPickerTest, TreesShowTheirLevelsBelowTheirRoot)
{
    TfrmSelectClerk picker;
    EXPECT_EQ(treeLines(*picker.tvBuMen),
              (QStringList{"全部员工", "前厅", "  楼面一组", "    三级", "      四级", "        五级", "后勤", "  保安"}));
    ASSERT_NE(picker.tvBuMen->selectedRecord(), nullptr);
    EXPECT_TRUE(picker.tvBuMen->selectedRecord()->BM_No.isEmpty());

    TfrmSelectBuMen departments;
    EXPECT_EQ(treeLines(*departments.tvBuMen),
              (QStringList{"|全部员工", "01|前厅", "  0101|楼面一组", "    010101|三级", "      01010101|四级", "02|后勤",
                           "  0201|保安"}));
    const TMyRec *record = departments.tvBuMen->record(treeNode(*departments.tvBuMen, "01010101|四级"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->BM_No, "01010101");
    EXPECT_EQ(record->BM_Name, "四级");
    EXPECT_EQ(record->BM_DengJi, 4);
}

TEST_F(StaffPickerTest, ATreeThatCannotBeReadEndsTheWindowsCreation)
{
    sysset->acOkSys.close();
    EXPECT_THROW(TfrmSelectClerk(), db::DbError);
    EXPECT_THROW(TfrmSelectBuMen(), db::DbError);
}

TEST_F(StaffPickerTest, ListsInServiceStaffNarrowedByTheCallersCondition)
{
    TfrmSelectClerk picker;
    picker.LoadClerkList(QString());
    EXPECT_EQ(listed(picker), (QStringList{"1001", "1002", "1003", "1004", "1006"}));
    EXPECT_FALSE(picker.qryClerk->sql().contains('\n'));

    picker.LoadClerkList(" And (C_CanReserveRoom=1) ");
    EXPECT_TRUE(picker.qryClerk->sql().endsWith("\r\n And (C_CanReserveRoom=1) "));
    EXPECT_EQ(listed(picker), QStringList{"1006"});

    picker.LoadClerkList(" And (c.C_CanReserveRoom=1) ");
    EXPECT_EQ(listed(picker), QStringList{"1006"});
}

TEST_F(StaffPickerTest, ADepartmentListsItsStaffAndThoseBelowAndEmptiesTheSearch)
{
    TfrmSelectClerk picker;
    picker.LoadClerkList(QString());
    picker.show();
    picker.edtXingMingPinYin->setText("Z");
    picker.edtYiMingPinYin->setText("X");

    clickNode(picker, "前厅");
    EXPECT_EQ(listed(picker), (QStringList{"1001", "1004", "1006"}));
    EXPECT_TRUE(picker.edtXingMingPinYin->text().isEmpty());
    EXPECT_TRUE(picker.edtYiMingPinYin->text().isEmpty());
    clickNode(picker, "保安");
    EXPECT_EQ(listed(picker), QStringList{"1003"});
    clickNode(picker, "全部员工");
    EXPECT_EQ(listed(picker), (QStringList{"1001", "1002", "1003", "1004", "1006"}));
}

TEST_F(StaffPickerTest, TypedPinyinSearchesEveryDepartment)
{
    TfrmSelectClerk picker;
    picker.LoadClerkList(QString());
    picker.show();
    clickNode(picker, "保安");
    ASSERT_EQ(listed(picker), QStringList{"1003"});

    // Lower-case letters match; a file without stored pinyin is matched by its name's initials.
    QTest::keyClicks(picker.edtXingMingPinYin, "zs");
    EXPECT_EQ(listed(picker), (QStringList{"1001", "1002", "1004"}));
    QTest::keyClicks(picker.edtYiMingPinYin, "x");
    EXPECT_EQ(listed(picker), QStringList{"1001"});
    picker.edtXingMingPinYin->setFocus();
    QTest::keyClick(picker.edtXingMingPinYin, Qt::Key_Backspace);
    QTest::keyClick(picker.edtXingMingPinYin, Qt::Key_Backspace);
    EXPECT_EQ(listed(picker), (QStringList{"1001", "1003"}));
    picker.edtYiMingPinYin->setFocus();
    QTest::keyClick(picker.edtYiMingPinYin, Qt::Key_Backspace);
    // Both boxes empty: no filter at all, not even the department chosen before.
    EXPECT_EQ(listed(picker), (QStringList{"1001", "1002", "1003", "1004", "1006"}));
}

TEST_F(StaffPickerTest, LetterKeysTypeIntoTheFocusedBoxAndKeepItsFocus)
{
    TfrmSelectClerk picker;
    picker.LoadClerkList(QString());
    const QList<QPushButton *> &keys = picker.keyboard->letterKeys();
    ASSERT_EQ(keys.size(), 23);
    QStringList captions;
    for (QPushButton *key : keys) {
        captions << key->text();
        EXPECT_EQ(key->focusPolicy(), Qt::NoFocus) << key->text().toStdString();
    }
    EXPECT_EQ(captions.join(QString()), "ABCDEFGHJKLMNOPQRSTWXYZ");
    EXPECT_EQ(picker.keyboard->deleteKey()->text(), "删");
    EXPECT_EQ(picker.keyboard->deleteKey()->focusPolicy(), Qt::NoFocus);

    picker.edtXingMingPinYin->setFocus();
    QTest::mouseClick(picker.keyboard->letterKey('Z'), Qt::LeftButton);
    QTest::mouseClick(picker.keyboard->letterKey('S'), Qt::LeftButton);
    EXPECT_EQ(picker.edtXingMingPinYin->text(), "ZS");
    EXPECT_EQ(picker.focusWidget(), picker.edtXingMingPinYin);
    EXPECT_EQ(listed(picker), (QStringList{"1001", "1002", "1004"}));

    picker.edtYiMingPinYin->setFocus();
    QTest::mouseClick(picker.keyboard->letterKey('X'), Qt::LeftButton);
    EXPECT_EQ(picker.edtYiMingPinYin->text(), "X");
    EXPECT_EQ(listed(picker), QStringList{"1001"});
    QTest::mouseClick(picker.keyboard->deleteKey(), Qt::LeftButton);
    EXPECT_TRUE(picker.edtYiMingPinYin->text().isEmpty());
    EXPECT_EQ(listed(picker), (QStringList{"1001", "1002", "1004"}));
    // "删" on an empty box leaves it empty.
    QTest::mouseClick(picker.keyboard->deleteKey(), Qt::LeftButton);
    EXPECT_TRUE(picker.edtYiMingPinYin->text().isEmpty());
    EXPECT_EQ(picker.edtXingMingPinYin->text(), "ZS");

    // With the focus elsewhere the letters go nowhere.
    picker.grdClerk->view()->setFocus();
    QTest::mouseClick(picker.keyboard->letterKey('W'), Qt::LeftButton);
    EXPECT_EQ(picker.edtXingMingPinYin->text(), "ZS");
    EXPECT_TRUE(picker.edtYiMingPinYin->text().isEmpty());
}

TEST_F(StaffPickerTest, EnterWalksFromTheNameBoxToTheListAndChooses)
{
    TfrmSelectClerk picker;
    picker.LoadClerkList(QString());
    QTest::keyClicks(picker.edtXingMingPinYin, "ZS");
    picker.edtXingMingPinYin->setFocus();
    QTest::keyClick(picker.edtXingMingPinYin, Qt::Key_Return);
    EXPECT_EQ(picker.focusWidget(), picker.edtYiMingPinYin);
    QTest::keyClicks(picker.edtYiMingPinYin, "XX");
    QTest::keyClick(picker.edtYiMingPinYin, Qt::Key_Return);
    EXPECT_EQ(picker.focusWidget(), picker.grdClerk->view());
    EXPECT_EQ(picker.result(), 0);
    QTest::keyClick(picker.grdClerk->view(), Qt::Key_Return);
    EXPECT_EQ(picker.result(), mrOk);

    EXPECT_EQ(current(picker, "C_No"), "1001");
    EXPECT_EQ(current(picker, "C_Name"), "张三");
    EXPECT_EQ(current(picker, "DA_ID"), "1001");
    EXPECT_EQ(current(picker, "DA_CardID"), "C1001");
    EXPECT_EQ(current(picker, "DA_XingMing"), "张三");
    EXPECT_EQ(current(picker, "Da_YiMing"), "小雪");
    EXPECT_EQ(current(picker, "DA_BuMenBianHao"), "0101");
    EXPECT_EQ(current(picker, "CG_Name"), "楼面一组");
}

TEST_F(StaffPickerTest, ADoubleClickOnARowChoosesIt)
{
    TfrmSelectClerk picker;
    picker.LoadClerkList(" And (C_CanReserveRoom=1) ");
    picker.show();
    QTableView *view = picker.grdClerk->view();
    ASSERT_EQ(view->model()->rowCount(), 1);
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(picker.result(), mrOk);
    EXPECT_EQ(current(picker, "C_No"), "1006");
}

TEST_F(StaffPickerTest, NothingIsChosenWithoutACurrentRow)
{
    TfrmSelectClerk picker;
    picker.LoadClerkList(QString());
    QTest::keyClicks(picker.edtXingMingPinYin, "QQ");
    ASSERT_TRUE(picker.qryClerk->isEmpty());
    QTest::keyClick(picker.grdClerk->view(), Qt::Key_Return);
    QTest::mouseClick(picker.btnOk, Qt::LeftButton);
    EXPECT_EQ(picker.result(), 0);

    // A list that failed to open chooses nothing either.
    TfrmSelectClerk failed;
    sysset->acOkSys.close();
    failed.LoadClerkList(QString());
    QTest::mouseClick(failed.btnOk, Qt::LeftButton);
    EXPECT_EQ(failed.result(), 0);
}

TEST_F(StaffPickerTest, CancelAndEscAnswerCancelAndThereIsNoCloseBox)
{
    TfrmSelectClerk picker;
    EXPECT_FALSE(picker.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(picker.windowTitle(), "选择员工");
    EXPECT_EQ(picker.btnOk->text(), "&O.选择");
    QTest::mouseClick(picker.btnCancel, Qt::LeftButton);
    EXPECT_EQ(picker.result(), mrCancel);

    TfrmSelectClerk escaped;
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.result(), mrCancel);
}

TEST_F(StaffPickerTest, DepartmentPickerAnswersTheSelectedNode)
{
    MessageRecorder messages;
    {
        TfrmSelectBuMen picker;
        EXPECT_EQ(picker.windowTitle(), "部门选择");
        QTest::mouseClick(picker.btnSelect, Qt::LeftButton);
        EXPECT_EQ(picker.result(), mrOk);
        ASSERT_NE(picker.selectedDepartment(), nullptr);
        EXPECT_TRUE(picker.selectedDepartment()->BM_No.isEmpty());
    }
    {
        TfrmSelectBuMen picker;
        picker.show();
        clickNode(*picker.tvBuMen, "0201|保安", true);
        EXPECT_EQ(picker.result(), mrOk);
        EXPECT_EQ(picker.selectedDepartment()->BM_No, "0201");
        EXPECT_EQ(picker.selectedDepartment()->BM_DengJi, 2);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
    {
        TfrmSelectBuMen picker;
        picker.tvBuMen->clearSelection();
        QTest::mouseClick(picker.btnSelect, Qt::LeftButton);
        EXPECT_EQ(picker.result(), 0);
        EXPECT_EQ(messages.texts(), QStringList{"请选择部门或分组!"});
        QTest::mouseClick(picker.btnReturn, Qt::LeftButton);
        EXPECT_EQ(picker.result(), mrCancel);
    }
}

} // namespace
