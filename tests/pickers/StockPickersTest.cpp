// The single-choice stock pickers: goods, goods category and supplier.
#include "support/StaffFixture.h"

#include "pickers/GoodsCategoryTree.h"
#include "pickers/frmGongYingShangXuanZe.h"
#include "pickers/frmSelectWave.h"
#include "pickers/frmXuanZeHuoPinLeiBie.h"
#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "controls/TouchDialog.h"
#include "db/Dataset.h"
#include "TreeWidgetText.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// The goods numbers the list shows, sorted.
QStringList listedNumbers(const db::Dataset &list)
{
    QStringList numbers;
    for (int row = 0; row < list.recordCount(); ++row)
        numbers << list.valueAt(row, list.fieldIndex("HP_No")).toString();
    std::sort(numbers.begin(), numbers.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    return numbers;
}

// Categories 酒水 (01) > 啤酒 (0101) > 进口 (010101) > 欧洲 (01010101) > 德国 (0101010101, level 5,
// not in the tree), 洋酒 (02); good 9 names a category that does not exist.
class StockPickersTest : public StaffFixture
{
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        category("01", "酒水", "", 1);
        category("0101", "啤酒", "01", 2);
        category("010101", "进口", "0101", 3);
        category("01010101", "欧洲", "010101", 4);
        category("0101010101", "德国", "01010101", 5);
        category("02", "洋酒", "", 1);
        good(1, "百威", "BW", "0101");
        good(2, "科罗娜", "KLN", "010101");
        good(3, "德国黑啤", "DGHP", "0101010101");
        good(4, "芝华士", "ZHS", "02");
        good(5, "50%伏特加's", "FTJ_", "02");
        good(9, "无类别啤酒", "WLB", "99");
    }
    void category(const QString &code, const QString &name, const QString &parent, int level)
    {
        exec(QStringLiteral("INSERT INTO CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) "
                            "VALUES ('%1', N'%2 ', '%3', %4)")
                 .arg(code, name, parent)
                 .arg(level));
    }
    void good(int no, const QString &name, const QString &mnemonic, const QString &category)
    {
        exec(QStringLiteral("INSERT INTO CK_HuoPin (HP_No, HP_Name, HP_ZhuJiMa, HPLB_ID, HP_DanWei, HP_LastInPrice) "
                            "VALUES (%1, N'%2', '%3', '%4', N'瓶', 12.5)")
                 .arg(no)
                 .arg(QString(name).replace("'", "''"), mnemonic, category));
    }
};

TEST_F(StockPickersTest, TheGoodsPickerListsGoodsOfExistingCategoriesUnderAFourLevelTree)
{
    TfrmSelectWave picker;
    EXPECT_EQ(picker.windowTitle(), "货品选择");
    EXPECT_EQ(treeLines(*picker.tvHuoPinLeiBie),
              (QStringList{"全部类别", "  酒水", "    啤酒", "      进口", "        欧洲", "  洋酒"}));
    EXPECT_EQ(listedNumbers(*picker.qryWave), (QStringList{"1", "2", "3", "4", "5"}));
    // The number shows with five digits.
    const QModelIndex first = picker.grdWave->model()->index(0, 0);
    EXPECT_EQ(first.data().toString().size(), 5);

    // The level-5 category's goods are reached through its level-4 ancestor.
    picker.tvHuoPinLeiBieClick(treeNode(*picker.tvHuoPinLeiBie, "欧洲"));
    EXPECT_EQ(picker.gbHuoPinLeiBie->title(), "欧洲");
    EXPECT_EQ(listedNumbers(*picker.qryWave), (QStringList{"3"}));
    picker.tvHuoPinLeiBieClick(treeNode(*picker.tvHuoPinLeiBie, "酒水"));
    EXPECT_EQ(listedNumbers(*picker.qryWave), (QStringList{"1", "2", "3"}));
    picker.tvHuoPinLeiBieClick(picker.tvHuoPinLeiBie->root());
    EXPECT_EQ(picker.gbHuoPinLeiBie->title(), "全部类别");
    EXPECT_EQ(listedNumbers(*picker.qryWave), (QStringList{"1", "2", "3", "4", "5"}));
}

TEST_F(StockPickersTest, EachTypedBoxReplacesTheListsNarrowingAndAnEmptiedBoxKeepsTheLast)
{
    TfrmSelectWave picker;
    picker.tvHuoPinLeiBieClick(treeNode(*picker.tvHuoPinLeiBie, "洋酒"));
    // A name part lists matching goods of every category, not only the chosen one.
    // (Chinese text is put in as an input method would, then the key is released.)
    picker.edtWaveName->setText("黑");
    picker.edtWaveNameKeyUp();
    EXPECT_EQ(listedNumbers(*picker.qryWave), (QStringList{"3"}));
    picker.edtWaveName->setText("黑啤酒");
    picker.edtWaveNameKeyUp();
    EXPECT_EQ(listedNumbers(*picker.qryWave), QStringList());
    // Deleting key by key keeps the narrowing of the last text that was not empty ("黑").
    picker.edtWaveName->setText("黑啤");
    picker.edtWaveNameKeyUp();
    EXPECT_EQ(listedNumbers(*picker.qryWave), (QStringList{"3"}));
    QTest::keyClick(picker.edtWaveName, Qt::Key_Backspace);
    QTest::keyClick(picker.edtWaveName, Qt::Key_Backspace);
    EXPECT_TRUE(picker.edtWaveName->text().isEmpty());
    EXPECT_EQ(listedNumbers(*picker.qryWave), (QStringList{"3"}));
    // The mnemonic in small letters finds the capital one; "%" and "_" match themselves.
    QTest::keyClicks(picker.edtInputCode, "klN");
    EXPECT_EQ(listedNumbers(*picker.qryWave), (QStringList{"2"}));
    picker.edtInputCode->clear();
    QTest::keyClicks(picker.edtInputCode, "j_");
    EXPECT_EQ(listedNumbers(*picker.qryWave), (QStringList{"5"}));
    picker.edtInputCode->clear();
    QTest::keyClicks(picker.edtWaveName, "0%");  // typed key by key
    EXPECT_EQ(listedNumbers(*picker.qryWave), (QStringList{"5"}));
}

TEST_F(StockPickersTest, FindReadsTheListAgainWithTheTypedPartsAndKeepsTheNarrowing)
{
    TfrmSelectWave picker;
    picker.tvHuoPinLeiBieClick(treeNode(*picker.tvHuoPinLeiBie, "酒水"));
    picker.edtWaveName->setText("啤");
    picker.btnQueryClick();
    // Read again: goods whose name holds "啤" (3 and the one without category, which the join
    // drops), still narrowed to 酒水.
    EXPECT_EQ(listedNumbers(*picker.qryWave), (QStringList{"3"}));
    EXPECT_TRUE(picker.qryWave->isFiltered());

    // Quotes, "%" and "_" in the boxes: the list is read, and they match themselves.
    picker.tvHuoPinLeiBieClick(picker.tvHuoPinLeiBie->root());
    picker.edtWaveName->setText("50%伏特加's");
    picker.edtInputCode->setText("ftj_");
    picker.btnQueryClick();
    EXPECT_EQ(listedNumbers(*picker.qryWave), (QStringList{"5"}));
    picker.edtWaveName->setText("_");
    picker.edtInputCode->clear();
    picker.btnQueryClick();
    EXPECT_EQ(listedNumbers(*picker.qryWave), QStringList());
}

TEST_F(StockPickersTest, ChoosingAnswersOkAlsoFromAnEmptyListWhichTheCallerSeesAsNoRow)
{
    TfrmSelectWave picker;
    picker.tvHuoPinLeiBieClick(treeNode(*picker.tvHuoPinLeiBie, "洋酒"));
    ASSERT_TRUE(picker.hasRows());
    picker.qryWave->first();
    EXPECT_FALSE(picker.GoodsNo().isEmpty());
    EXPECT_FALSE(picker.GoodsName().isEmpty());

    picker.edtWaveName->setText("没有这种酒");
    picker.edtWaveNameKeyUp();
    EXPECT_FALSE(picker.hasRows());
    picker.btnOk->click();
    EXPECT_EQ(picker.result(), mrOk);
    EXPECT_TRUE(picker.GoodsNo().isEmpty());

    TfrmSelectWave cancelled;
    cancelled.btnCancel->click();
    EXPECT_EQ(cancelled.result(), mrCancel);
}

TEST_F(StockPickersTest, TheGoodsListSaysSoWhenEmpty)
{
    exec("DELETE FROM CK_HuoPin");
    TfrmSelectWave picker;
    const auto texts = picker.grdWave->findChildren<controls::GridEmptyText *>();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.first()->text(), "无货品信息");
    EXPECT_TRUE(texts.first()->isShown());
}

TEST_F(StockPickersTest, TheCategoryPickerGivesThePathAndCodeOfTheChosenNode)
{
    struct Case
    {
        const char *node;
        const char *path;
        const char *code;
    };
    const Case cases[] = {
        {"全部类别", "..\\全部类别", ""},
        {"洋酒", "..\\全部类别\\洋酒", "02"},
        {"欧洲", "..\\全部类别\\酒水\\啤酒\\进口\\欧洲", "01010101"},
    };
    for (const Case &c : cases) {
        TfrmXuanZeHuoPinLeiBie picker;
        EXPECT_EQ(picker.windowTitle(), "选择货品类别");
        QTreeWidgetItem *node = treeNode(*picker.tvHuoPinLeiBie, c.node);
        ASSERT_NE(node, nullptr) << c.node;
        picker.tvHuoPinLeiBie->setCurrentItem(node);
        picker.btnOk->click();
        EXPECT_EQ(picker.result(), mrOk) << c.node;
        EXPECT_EQ(picker.CategoryPath, c.path);
        EXPECT_EQ(picker.CategoryCode, c.code);
    }
}

TEST_F(StockPickersTest, TheCategoryPickerDoesNothingWithoutAChosenNode)
{
    TfrmXuanZeHuoPinLeiBie picker;
    picker.tvHuoPinLeiBie->clearSelection();
    picker.tvHuoPinLeiBie->setCurrentItem(nullptr);
    picker.btnOk->click();
    EXPECT_EQ(picker.result(), 0);
    EXPECT_TRUE(picker.CategoryPath.isEmpty());
    picker.btnCancel->click();
    EXPECT_EQ(picker.result(), mrCancel);
}

class SupplierPickerTest : public StaffFixture
{
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        supplier(1, "青岛啤酒公司", "QDPJ", "13900001111");
        supplier(2, "华润雪花", "HRXH", "13800002222");
        supplier(3, "大青岛贸易", "DQD", "13900003333");
        supplier(4, "O'Neil_酒行", "ON", "");
    }
    void supplier(int id, const QString &name, const QString &mnemonic, const QString &mobile)
    {
        exec(QStringLiteral("INSERT INTO CK_GongYingShang (GYS_ID, GYS_Name, GYS_ZhuJiMa, GYS_LianXiRen, "
                            "GYS_LianXiRenShouJi, GYS_LianXiDianHua) VALUES (%1, N'%2', '%3', N'张', '%4', '0532')")
                 .arg(id)
                 .arg(QString(name).replace("'", "''"), mnemonic, mobile));
    }
    static QStringList listedIds(const TfrmGongYingShangXuanZe &picker)
    {
        QStringList ids;
        const db::Dataset &list = *picker.qryGongYingShang;
        for (int row = 0; row < list.recordCount(); ++row)
            ids << list.valueAt(row, list.fieldIndex("GYS_ID")).toString();
        ids.sort();
        return ids;
    }
};

TEST_F(SupplierPickerTest, FindNarrowsToSuppliersBeginningWithEachFilledBox)
{
    struct Case
    {
        const char *name;
        const char *mnemonic;
        const char *mobile;
        QStringList ids;
    };
    const Case cases[] = {
        {"", "", "", {"1", "2", "3", "4"}},
        {"青岛", "", "", {"1"}}, // "大青岛贸易" holds it only further on
        {"", "h", "", {"2"}},
        {"", "", "139", {"1", "3"}},
        {"", "q", "139", {"1"}},
        {"O'Neil_", "", "", {"4"}},
        {"华润", "", "139", {}},
    };
    TfrmGongYingShangXuanZe picker;
    EXPECT_EQ(picker.windowTitle(), "选择供货商");
    for (const Case &c : cases) {
        picker.edtWaveName->setText(c.name);
        picker.edtInputCode->setText(c.mnemonic);
        picker.edtTelNo->setText(c.mobile);
        picker.btnQueryClick();
        EXPECT_EQ(listedIds(picker), c.ids) << c.name << "|" << c.mnemonic << "|" << c.mobile;
    }
}

TEST_F(SupplierPickerTest, AnEmptyListSaysSoAndChoosingFromItGivesNoSupplier)
{
    TfrmGongYingShangXuanZe picker;
    picker.edtWaveName->setText("没有");
    picker.btnQueryClick();
    const auto texts = picker.grdGongYingShang->findChildren<controls::GridEmptyText *>();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.first()->text(), "无数据");
    EXPECT_TRUE(texts.first()->isShown());
    picker.btnOk->click();
    EXPECT_EQ(picker.result(), mrOk);
    EXPECT_FALSE(picker.hasRows());
    EXPECT_TRUE(picker.SupplierId().isEmpty());

    picker.edtWaveName->clear();
    picker.btnQueryClick();
    picker.qryGongYingShang->first();
    EXPECT_FALSE(picker.SupplierId().isEmpty());
}

} // namespace
