#include "db/Dataset.h"
#include "pickers/ItemGroupTree.h"
#include "support/DatabaseFixture.h"

namespace {

// Groups 1 酒水 (types a1, 02) and 2 小吃 (type 03); a name stored with a trailing blank, a type
// code in another case than its items name it.
class ItemGroupTreeTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        exec(QStringLiteral("Insert Into FoodTypeForSum (FDS_ID, FDS_Name) Values (1, N'酒水 '), (2, N'小吃')"));
        exec(QStringLiteral("Insert Into FoodType (FT_No, FT_Name, FDS_ID) Values ('a1', N'啤酒', 1), ('02', N'洋酒', 1), ('03', N'果盘', 2)"));
        exec(QStringLiteral("Insert Into Food (FD_No, FD_Name, FT_No) Values ('B01', N'百威', 'A1'), ('X01', N'芝华士', '02'), ('S01', N'果盘', '03')"));
        items.open(QStringLiteral("Select FT.FDS_ID, FD.* From FoodType FT Inner Join Food FD On FT.FT_No=FD.FT_No"));
    }

    QStringList shownWith(const db::Dataset::FilterPredicate &filter)
    {
        if (filter)
            items.setFilter(filter);
        else
            items.clearFilter();
        QStringList numbers;
        for (int row = 0; row < items.recordCount(); ++row)
            numbers << items.valueAt(row, items.fieldIndex(QStringLiteral("FD_No"))).toString();
        numbers.sort();
        return numbers;
    }

    db::Dataset items{&connection};
};

TEST_F(ItemGroupTreeTest, CaptionsAreCodeAndNameAndEachNodeFiltersItsItems)
{
    ItemGroupTree tree;
    tree.load(&connection);
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("|全部菜品"));
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("1|酒水"));
    ASSERT_EQ(tree.topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(tree.topLevelItem(1)->child(0)->text(0), QStringLiteral("a1|啤酒"));
    EXPECT_EQ(tree.record(tree.topLevelItem(2))->Name, QStringLiteral("小吃"));

    EXPECT_FALSE(tree.filterOf(tree.topLevelItem(0)));
    EXPECT_EQ(shownWith(tree.filterOf(tree.topLevelItem(0))), (QStringList{"B01", "S01", "X01"}));
    EXPECT_EQ(shownWith(tree.filterOf(tree.topLevelItem(1))), (QStringList{"B01", "X01"}));
    EXPECT_EQ(shownWith(tree.filterOf(tree.topLevelItem(1)->child(0))), QStringList{"B01"});
    EXPECT_EQ(shownWith(tree.filterOf(tree.topLevelItem(2)->child(0))), QStringList{"S01"});

    // Loading again replaces the nodes.
    exec(QStringLiteral("Delete From FoodTypeForSum Where FDS_ID=2"));
    tree.load(&connection);
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.record(nullptr), nullptr);
}

} // namespace
