// The multi-select pickers: items of an item type, goods of a category branch, ticks.
#include "support/GiftPickersFixture.h"

#include "pickers/GoodsCategoryTree.h"
#include "pickers/TickList.h"
#include "pickers/frmBatSelectFood.h"
#include "pickers/frmSelectCKHuoPin.h"
#include "controls/TreeImages.h"
#include "db/Dataset.h"
#include "TreeWidgetText.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

QStringList column(const QList<QStringList> &rows, int index)
{
    QStringList out;
    for (const QStringList &row : rows)
        out << row.value(index);
    return out;
}

QList<QStringList> listedRows(const TickList &list)
{
    QList<QStringList> rows;
    for (int row = 0; row < list.rowCount(); ++row)
        rows << list.rowTexts(row);
    return rows;
}

// Item types 啤酒 (two items, one out of use) and 洋酒; a price with a fraction.
class BatSelectFoodTest : public GiftPickersFixture
{
protected:
    void SetUp() override
    {
        GiftPickersFixture::SetUp();
        addCategory(1, "酒水");
        addFoodType("01", "啤酒", 1);
        addFoodType("02", "洋酒", 1);
        addFood({"B01", "百威", "01", 30.5});
        addFood({"B02", "停售啤酒", "01", 20, "瓶", "B", 0});
        addFood({"B03", "喜力", "01", 35.4});
        addFood({"X01", "芝华士", "02", 680});
    }
};

TEST_F(BatSelectFoodTest, TheFirstTypeIsListedInUseWithWholePricesAndUnticked)
{
    TfrmBatSelectFood picker;
    EXPECT_EQ(picker.windowTitle(), "菜品选择");
    EXPECT_EQ(picker.gbFoodType->title(), "菜品类别");
    EXPECT_EQ(picker.gbList->title(), "菜品列表");
    ASSERT_EQ(picker.qryFoodType->recordCount(), 2);
    // 30.5 is a half and goes to the even 30; 35.4 to 35.
    EXPECT_EQ(listedRows(*picker.lstItems), (QList<QStringList>{{"B01", "百威", "30"}, {"B03", "喜力", "35"}}));
    EXPECT_TRUE(picker.tickedRows().isEmpty());
    EXPECT_EQ(picker.btnOk->text(), "&O确认");
    EXPECT_EQ(picker.btnCancel->text(), "&C取消");
    EXPECT_EQ(picker.btnSelectAll->text(), "&A全选");
    EXPECT_EQ(picker.btnSelectNone->text(), "&N全不选");
}

TEST_F(BatSelectFoodTest, TicksAreDroppedWhenAnotherTypeIsShown)
{
    TfrmBatSelectFood picker;
    picker.lstItems->setTicked(1, true);
    EXPECT_EQ(column(picker.tickedRows(), 0), QStringList{"B03"});

    picker.qryFoodType->setCurrentIndex(1); // 洋酒
    EXPECT_EQ(column(listedRows(*picker.lstItems), 0), QStringList{"X01"});
    EXPECT_TRUE(picker.tickedRows().isEmpty());
    picker.lstItems->setTicked(0, true);
    picker.qryFoodType->setCurrentIndex(0); // back to 啤酒: listed anew, unticked
    EXPECT_TRUE(picker.tickedRows().isEmpty());
}

TEST_F(BatSelectFoodTest, SelectAllAndNoneTickEveryRowAndReturnToTheFirst)
{
    TfrmBatSelectFood picker;
    picker.lstItems->setCurrentCell(1, 1);
    picker.btnSelectAll->click();
    EXPECT_EQ(column(picker.tickedRows(), 0), (QStringList{"B01", "B03"}));
    EXPECT_EQ(picker.lstItems->currentRow(), 0);
    picker.lstItems->setCurrentCell(1, 1);
    picker.btnSelectNone->click();
    EXPECT_TRUE(picker.tickedRows().isEmpty());
    EXPECT_EQ(picker.lstItems->currentRow(), 0);
}

TEST_F(BatSelectFoodTest, OkAndCancelAnswerTheirResults)
{
    TfrmBatSelectFood ok;
    ok.btnOk->click();
    EXPECT_EQ(ok.result(), mrOk);
    TfrmBatSelectFood cancel;
    cancel.btnCancel->click();
    EXPECT_EQ(cancel.result(), mrCancel);
}

TEST_F(BatSelectFoodTest, NoTypesLeaveTheWindowEmpty)
{
    exec("DELETE FROM FoodType");
    TfrmBatSelectFood picker;
    EXPECT_EQ(picker.lstItems->rowCount(), 0);
}

// Categories 酒水 (01) > 啤酒 (0101) > 进口 (010101) > 欧洲 (01010101) > 德国 (0101010101, level 5,
// never read), 食品 (02); a code with "_" that must not match as a wildcard.
class SelectCKHuoPinTest : public GiftPickersFixture
{
protected:
    void SetUp() override
    {
        GiftPickersFixture::SetUp();
        category("01", "酒水", "", 1);
        category("0101", "啤酒", "01", 2);
        category("010101", "进口", "0101", 3);
        category("01010101", "欧洲", "010101", 4);
        category("0101010101", "德国", "01010101", 5);
        category("02", "食品", "", 1);
        category("0_", "杂项", "", 1);
        category("0A", "其他", "", 1);
        good(1, "百威", "0101");
        good(2, "科罗娜", "010101");
        good(3, "果盘", "02");
        good(4, "纸巾", "0A");
        good(5, "芝华士", "01");
    }
    void category(const QString &code, const QString &name, const QString &parent, int level)
    {
        exec(QStringLiteral("INSERT INTO CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) "
                            "VALUES ('%1', N'%2 ', '%3', %4)")
                 .arg(code, name, parent)
                 .arg(level));
    }
    void good(int no, const QString &name, const QString &category)
    {
        exec(QStringLiteral("INSERT INTO CK_HuoPin (HP_No, HP_Name, HPLB_ID, HP_PinPai, HP_DanWei, HP_GuiGe) "
                            "VALUES (%1, N'%2', '%3', N'牌', N'瓶', '330ml')")
                 .arg(no)
                 .arg(name, category));
    }
};

TEST_F(SelectCKHuoPinTest, TheTreeHasTheRootAndCategoriesFourLevelsDeep)
{
    TfrmSelectCKHuoPin picker;
    EXPECT_EQ(picker.windowTitle(), "货品选择");
    EXPECT_EQ(picker.gbHuoPinLeiBie->title(), "货品类别");
    EXPECT_EQ(treeLines(*picker.tvHuoPinLeiBie),
              (QStringList{"全部类别", "  酒水", "    啤酒", "      进口", "        欧洲", "  食品", "  杂项", "  其他"}));
    const GoodsCategoryRec *europe = picker.tvHuoPinLeiBie->record(treeNode(*picker.tvHuoPinLeiBie, "欧洲"));
    ASSERT_NE(europe, nullptr);
    EXPECT_EQ(europe->HPLB_ID, "01010101");
    EXPECT_EQ(europe->HPLB_BianMaDengJi, 4);
    const GoodsCategoryRec *root = picker.tvHuoPinLeiBie->record(picker.tvHuoPinLeiBie->root());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->HPLB_ID.isEmpty());
    EXPECT_EQ(root->HPLB_BianMaDengJi, 0);
    // The list waits for a click.
    EXPECT_EQ(picker.lstItems->rowCount(), 0);
}

TEST_F(SelectCKHuoPinTest, ANodeListsItsWholeBranchAndTheRootEveryGood)
{
    TfrmSelectCKHuoPin picker;
    picker.tvHuoPinLeiBieClick(treeNode(*picker.tvHuoPinLeiBie, "啤酒"));
    EXPECT_EQ(picker.gbList->title(), "啤酒");
    QStringList numbers = column(listedRows(*picker.lstItems), 0);
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"1", "2"}));

    picker.tvHuoPinLeiBieClick(treeNode(*picker.tvHuoPinLeiBie, "酒水"));
    numbers = column(listedRows(*picker.lstItems), 0);
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"1", "2", "5"}));

    // "0_" is a code, not a pattern: 纸巾 of "0A" stays out.
    picker.tvHuoPinLeiBieClick(treeNode(*picker.tvHuoPinLeiBie, "杂项"));
    EXPECT_EQ(picker.lstItems->rowCount(), 0);

    picker.tvHuoPinLeiBieClick(picker.tvHuoPinLeiBie->root());
    EXPECT_EQ(picker.gbList->title(), "全部类别");
    EXPECT_EQ(picker.lstItems->rowCount(), 5);
}

TEST_F(SelectCKHuoPinTest, RowsCarryTheGoodsColumnsAndTicksAreReadInListOrder)
{
    TfrmSelectCKHuoPin picker;
    picker.tvHuoPinLeiBieClick(treeNode(*picker.tvHuoPinLeiBie, "进口"));
    ASSERT_EQ(picker.lstItems->rowCount(), 1);
    EXPECT_EQ(picker.lstItems->rowTexts(0), (QStringList{"2", "科罗娜", "进口 ", "牌", "瓶", "330ml"}));
    picker.tvHuoPinLeiBieClick(picker.tvHuoPinLeiBie->root());
    picker.btnSelectAll->click();
    EXPECT_EQ(picker.tickedRows().size(), 5);
    picker.tvHuoPinLeiBieClick(treeNode(*picker.tvHuoPinLeiBie, "食品"));
    EXPECT_TRUE(picker.tickedRows().isEmpty());
}

} // namespace
