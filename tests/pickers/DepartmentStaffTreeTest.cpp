#include "support/StaffFixture.h"
#include "TreeWidgetText.h"

#include "pickers/DepartmentTree.h"
#include "controls/QueryFilterTree.h"
#include "controls/QueryWindow.h"
#include "controls/TreeImages.h"
#include "support/MessageRecorder.h"

#include <QTest>
#include <functional>

namespace {

// The givers of the current-day gift query: staff in service who may give gifts.
const char kGiversSql[] = "Select DA_ID,DA_XingMing,DA_BuMenBianHao From RS_DangAn DA INNER JOIN Clerk C ON DA.DA_ID=C.C_No"
                          " Where (C.C_CanFree=1) And (DA.DA_RenShiZhuangTai=0)";

// 01 营销部 with the sub-departments 0101 (a leaf with S1 in service and S2 suspended) and 0102, and
// the givers G1 and G2 of 01 itself; a second branch 02 five levels deep with a person at level 4.
class DepartmentStaffTreeTest : public StaffFixture
{
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        addDepartment("01", "营销部", 1);
        addDepartment("0101", "一组", 2);
        addDepartment("0102", "二组", 2);
        addDepartment("02", "后勤", 1);
        addDepartment("0201", "保安", 2);
        addDepartment("020101", "夜班", 3);
        addDepartment("02010101", "一队", 4);
        addDepartment("0201010101", "五级", 5);
        addStaff({"G1", "甲", "01", "", "", "", 0, ""});
        addStaff({"G2", "乙", "01", "", "", "", 0, ""});
        addStaff({"G3", "丙", "01", "", "", "", 0, ""}); // in service, but gives no gifts
        addStaff({"S1", "丁", "0101", "", "", "", 0, ""});
        addStaff({"S2", "戊", "0101", "", "", "", 1, ""});
        addStaff({"S4", "己", "02010101", "", "", "", 0, ""});
        exec("Update Clerk Set C_CanFree=1 Where C_No In ('G1','G2','S2')");
    }



    static bool showsImage(const QTreeWidgetItem *item, int image)
    {
        return item && item->icon(0).pixmap(16).toImage() == controls::treeImage(image).pixmap(16).toImage();
    }
};

} // namespace

TEST_F(DepartmentStaffTreeTest, TheStaffFormListsLeafStaffAndTheGiversOnceAfterTheFirstSubDepartment)
{
    DepartmentTree tree;
    tree.fillDepartmentsAndStaff(&sysset->acOkSys, QLatin1String(kGiversSql));
    EXPECT_EQ(treeLines(tree), (QStringList{"|全部员工", "01|营销部", "  0101|一组", "    S1|丁", "  G1|甲", "  G2|乙", "  0102|二组",
                                            "02|后勤", "  0201|保安", "    020101|夜班", "      02010101|一队"}))
        << "a level-4 department has no staff and a level-5 one is never shown";
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));

    struct Expected
    {
        const char *caption;
        QString code;
        QString name;
        int level;
        short kind;
        int image;
    };
    for (const Expected &e : {Expected{"|全部员工", "", "全部员工", 0, TMyRec::Department, controls::TreeImageAll},
                              Expected{"01|营销部", "01", "营销部", 1, TMyRec::Department, controls::TreeImageGroup},
                              Expected{"0101|一组", "0101", "一组", 2, TMyRec::Department, controls::TreeImageEntry},
                              Expected{"G1|甲", "G1", "甲", TMyRec::StaffLevel, TMyRec::Staff, controls::TreeImageStaff}}) {
        QTreeWidgetItem *item = treeNode(tree, QString::fromUtf8(e.caption));
        ASSERT_TRUE(item) << e.caption;
        const TMyRec *record = tree.record(item);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->BM_No, e.code) << e.caption;
        EXPECT_EQ(record->BM_Name, e.name) << e.caption;
        EXPECT_EQ(record->BM_DengJi, e.level) << e.caption;
        EXPECT_EQ(record->kind, e.kind) << e.caption;
        EXPECT_TRUE(showsImage(item, e.image)) << e.caption;
    }
}

TEST_F(DepartmentStaffTreeTest, TheDepartmentFormShowsNamesOnlyDownToAChildlessLevelFive)
{
    DepartmentTree tree;
    tree.fillDepartments(&sysset->acOkSys, QStringLiteral("Select * from RS_BuMen Where BM_DengJi=1 Order By BM_No"));
    EXPECT_EQ(treeLines(tree), (QStringList{"全部员工", "营销部", "  一组", "  二组", "后勤", "  保安", "    夜班", "      一队",
                                            "        五级"}));
}

TEST_F(DepartmentStaffTreeTest, ANodeNarrowsTheQueryByItsKind)
{
    DepartmentTree tree;
    tree.fillDepartmentsAndStaff(&sysset->acOkSys, QLatin1String(kGiversSql));
    const QString gifts = QStringLiteral("F.F_FreeClerkNo");
    struct Case
    {
        const char *caption;
        QString condition;
    };
    for (const Case &c : {Case{"|全部员工", ""},
                          Case{"01|营销部", " And (Left(DA_BuMenBianHao,2)='01')"},
                          Case{"0101|一组", " And (Left(DA_BuMenBianHao,4)='0101')"},
                          Case{"S1|丁", " And (F.F_FreeClerkNo='S1')"}}) {
        const TMyRec *record = tree.record(treeNode(tree, QString::fromUtf8(c.caption)));
        ASSERT_TRUE(record) << c.caption;
        EXPECT_EQ(DepartmentTree::condition(*record, gifts), c.condition) << c.caption;
    }
}

TEST_F(DepartmentStaffTreeTest, AFillErrorIsReportedAndThePartBuiltSoFarStays)
{
    DepartmentTree tree;
    MessageRecorder messages;
    tree.fillDepartmentsAndStaff(&sysset->acOkSys, QStringLiteral("Select * From NoSuchGivers"));
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(treeLines(tree), (QStringList{"|全部员工", "01|营销部"}));
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
}

TEST_F(DepartmentStaffTreeTest, AClickOnTheWindowsTreeQueriesButArrowKeysOnlyMove)
{
    controls::QueryWindowDescription d;
    controls::QuerySideTree side;
    side.name = QStringLiteral("staff");
    side.build = [](QWidget *parent, db::Connection *connection) {
        auto *tree = new DepartmentTree(parent);
        tree->fillDepartmentsAndStaff(connection, QLatin1String(kGiversSql));
        return tree;
    };
    side.valueOf = [](const QTreeWidget &tree) {
        controls::FilterValue value;
        if (const TMyRec *record = static_cast<const DepartmentTree &>(tree).selectedRecord())
            value.condition = DepartmentTree::condition(*record, QStringLiteral("DA_ID"));
        return value;
    };
    d.sideTree = side;
    d.statement = [](const controls::QueryFilterValues &values, const controls::QueryContext &) {
        return QStringLiteral("Select DA_ID From RS_DangAn Where 1=1") + values.value(QStringLiteral("staff")).condition;
    };
    controls::QueryWindow window(d);
    window.show();
    QTreeWidget *tree = window.sideTree()->tree();
    tree->expandAll();
    const auto click = [tree](const QString &caption) {
        QTreeWidgetItem *item = treeNode(*tree, caption);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };

    click(QStringLiteral("01|营销部"));
    EXPECT_EQ(window.lastStatement(), QStringLiteral("Select DA_ID From RS_DangAn Where 1=1 And (Left(DA_BuMenBianHao,2)='01')"));
    EXPECT_EQ(window.dataset().recordCount(), 5);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("0101|一组"));
    EXPECT_EQ(window.lastStatement(), QStringLiteral("Select DA_ID From RS_DangAn Where 1=1 And (Left(DA_BuMenBianHao,2)='01')"))
        << "a keyboard move does not query";
    click(QStringLiteral("0101|一组"));
    EXPECT_EQ(window.lastStatement(), QStringLiteral("Select DA_ID From RS_DangAn Where 1=1 And (Left(DA_BuMenBianHao,4)='0101')"));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(treeLines(*tree).size(), 11) << "the query button leaves the tree as it is";
}
