#include "support/GiftPickersFixture.h"

#include "controls/GridEmptyText.h"
#include "gifts/frmInputQuantity.h"
#include "gifts/frmPackFoodChild.h"
#include "core/ModalRunner.h"
#include "db/Dataset.h"
#include "support/MessageRecorder.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Package P01 "欢乐套餐": two of three beers, one of two snacks and, in a group of its own, one
// water, per package.
class PackFoodChildTest : public GiftPickersFixture
{
protected:
    void SetUp() override
    {
        GiftPickersFixture::SetUp();
        addFood({"P01", "欢乐套餐", "01", 300, "套", "B", 1, 1});
        addFood({"B01", "百威", "01", 30});
        addFood({"B02", "喜力", "01", 35});
        addFood({"B03", "科罗娜", "01", 40});
        addFood({"S01", "果盘", "02", 60, "份", "K"});
        addFood({"S02", "小吃", "02", 20, "份", "K"});
        addFood({"W01", "矿泉水", "03", 10});
        addPackGroup(1, "P01", "啤酒", 2, {"B01", "B02", "B03"});
        addPackGroup(2, "P01", "小吃", 1, {"S01", "S02"});
        addPackGroup(3, "P01", "饮料", 1, {"W01"});
        addPackGroup(9, "P09", "别的套餐", 1, {"B01"});
    }

    // A picker prepared as the gift entry prepares it for two packages on price list 2.
    std::unique_ptr<TfrmPackFoodChild> picker()
    {
        auto result = std::make_unique<TfrmPackFoodChild>();
        result->GroupID = "17";
        result->PackQuantity = 2;
        result->PriceID = "2";
        result->PrintLocate = "A";
        return result;
    }

    static QTreeWidgetItem *group(TfrmPackFoodChild &dialog, int index) { return dialog.tvPackItems->topLevelItem(index); }
    static QTreeWidgetItem *component(TfrmPackFoodChild &dialog, int groupIndex, int index)
    {
        return group(dialog, groupIndex)->child(index);
    }

    static QStringList groupTexts(TfrmPackFoodChild &dialog)
    {
        QStringList texts;
        for (int i = 0; i < dialog.tvPackItems->topLevelItemCount(); ++i)
            texts << group(dialog, i)->text(0);
        return texts;
    }

    // The grid's rows as "FD_No F_Quantity".
    static QStringList gridRows(TfrmPackFoodChild &dialog)
    {
        QStringList rows;
        const db::Dataset &grid = *dialog.cdsSelectedPackItem;
        for (int row = 0; row < grid.recordCount(); ++row)
            rows << grid.valueAt(row, 0).toString() + " " + grid.valueAt(row, 2).toString();
        return rows;
    }

    static QStringList lines(const TfrmPackFoodChild &dialog)
    {
        QStringList out;
        for (const TFolioRec &line : dialog.PackChildLines)
            out << line.FoodNo + " " + QString::number(line.Quantity);
        return out;
    }

    // Taps a component; the quantity pad answers `quantity` (or cancels on 0) and records how
    // it was opened: "maximum/preset", empty when it did not open.
    QString tap(TfrmPackFoodChild &dialog, QTreeWidgetItem *node, int quantity)
    {
        QString opened;
        ModalRunnerScope runner([&](QDialog *window) {
            auto *pad = qobject_cast<TfrmInputQuantity *>(window);
            if (!pad)
                return mrCancel;
            opened = QString::number(pad->maximum()) + "/" + QString::number(pad->value());
            if (quantity == 0)
                return mrCancel;
            pad->setValue(quantity);
            pad->btnOkClick();
            return pad->result();
        });
        dialog.nodeClick(node);
        return opened;
    }
};

const QColor kComplete(0xFF, 0x80, 0x80);
const QColor kOpen(0x00, 0x00, 0x40);

TEST_F(PackFoodChildTest, OpeningCountsPerPackageAndFillsASingleComponentGroup)
{
    MessageRecorder messages;
    auto dialog = picker();
    ASSERT_TRUE(dialog->LoadPackItems("P01"));
    EXPECT_EQ(dialog->PackFoodNo, "P01");
    EXPECT_EQ(groupTexts(*dialog), (QStringList{"啤酒|累计可选数量(4)|已选数量(0)", "小吃|累计可选数量(2)|已选数量(0)",
                                                "饮料|累计可选数量(2)|已选数量(2)"}));
    ASSERT_EQ(group(*dialog, 0)->childCount(), 3);
    EXPECT_EQ(component(*dialog, 0, 1)->text(0), "B02|喜力");
    EXPECT_EQ(dialog->record(component(*dialog, 0, 1))->Code, "B02");
    EXPECT_EQ(dialog->record(group(*dialog, 0))->Code, "1");

    // Complete groups and their components are drawn in the complete colour, size 10.
    EXPECT_EQ(group(*dialog, 2)->foreground(0).color(), kComplete);
    EXPECT_EQ(component(*dialog, 2, 0)->foreground(0).color(), kComplete);
    EXPECT_EQ(group(*dialog, 0)->foreground(0).color(), kOpen);
    EXPECT_EQ(component(*dialog, 0, 2)->foreground(0).color(), kOpen);
    EXPECT_EQ(component(*dialog, 0, 2)->font(0).pointSize(), 10);

    ASSERT_EQ(dialog->PackChildLines.size(), 1);
    const TFolioRec &water = dialog->PackChildLines.first();
    EXPECT_EQ(water.FoodNo, "W01");
    EXPECT_EQ(water.FoodName, "矿泉水");
    EXPECT_EQ(water.Price, 15.0f); // FD_Price2
    EXPECT_EQ(water.Quantity, 2);
    EXPECT_EQ(water.Flag, "N");
    EXPECT_FALSE(water.CanDiscount);
    EXPECT_TRUE(water.AddsName1.isEmpty());
    EXPECT_TRUE(water.AddsName2.isEmpty());
    EXPECT_EQ(water.Monad, "瓶");
    EXPECT_EQ(water.IfLowLimitPrice, 1);
    EXPECT_EQ(water.PrinterNo, "BA");
    EXPECT_EQ(water.IfPack, 1);
    EXPECT_EQ(water.IfPackChild, 1);
    EXPECT_EQ(water.AutoFreed, 0);
    EXPECT_EQ(water.AutoFreeCount, 0);
    EXPECT_EQ(water.GroupID, "17");
    EXPECT_EQ(water.ParentFoodNo, "P01");
    EXPECT_EQ(water.Note, "套餐内项目");
    EXPECT_EQ(gridRows(*dialog), QStringList{"W01 2"});
    EXPECT_FALSE(dialog->emptyText->isShown());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(PackFoodChildTest, ThePadOffersWhatTheGroupStillAllowsAndOkWaitsForEveryGroup)
{
    MessageRecorder messages;
    auto dialog = picker();
    ASSERT_TRUE(dialog->LoadPackItems("P01"));

    EXPECT_EQ(tap(*dialog, component(*dialog, 0, 0), 3), "4/4");
    EXPECT_EQ(group(*dialog, 0)->text(0), "啤酒|累计可选数量(4)|已选数量(3)");
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"项目:啤酒还有项目没选择,系统不能保存!"});
    EXPECT_EQ(dialog->result(), 0);

    EXPECT_EQ(tap(*dialog, component(*dialog, 0, 1), 1), "1/1");
    EXPECT_EQ(group(*dialog, 0)->foreground(0).color(), kComplete);
    // A complete group opens no pad; a cancelled pad changes nothing.
    EXPECT_EQ(tap(*dialog, component(*dialog, 0, 2), 1), "");
    EXPECT_EQ(tap(*dialog, component(*dialog, 1, 0), 0), "2/2");
    EXPECT_EQ(group(*dialog, 1)->text(0), "小吃|累计可选数量(2)|已选数量(0)");
    // A tap on a group node opens nothing.
    EXPECT_EQ(tap(*dialog, group(*dialog, 1), 1), "");

    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    EXPECT_EQ(messages.texts().value(1), "项目:小吃还有项目没选择,系统不能保存!");

    // The same item chosen twice forms one line of the summed quantity.
    EXPECT_EQ(tap(*dialog, component(*dialog, 1, 0), 1), "2/2");
    EXPECT_EQ(tap(*dialog, component(*dialog, 1, 0), 1), "1/1");
    EXPECT_EQ(lines(*dialog), (QStringList{"W01 2", "B01 3", "B02 1", "S01 2"}));
    EXPECT_EQ(gridRows(*dialog), (QStringList{"W01 2", "B01 3", "B02 1", "S01 2"}));
    EXPECT_EQ(dialog->PackChildLines.last().Price, 65.0f);
    EXPECT_EQ(dialog->PackChildLines.last().PrinterNo, "KA");

    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), mrOk);
    EXPECT_EQ(messages.messages.size(), 2);
}

TEST_F(PackFoodChildTest, DeletingALineGivesItsQuantityBackToItsGroup)
{
    auto dialog = picker();
    ASSERT_TRUE(dialog->LoadPackItems("P01"));
    tap(*dialog, component(*dialog, 0, 0), 3);
    tap(*dialog, component(*dialog, 0, 1), 1);

    ASSERT_TRUE(dialog->cdsSelectedPackItem->locate("FD_No", "B01"));
    QTest::mouseClick(dialog->btnDelete, Qt::LeftButton);
    EXPECT_EQ(lines(*dialog), (QStringList{"W01 2", "B02 1"}));
    EXPECT_EQ(gridRows(*dialog), (QStringList{"W01 2", "B02 1"}));
    EXPECT_EQ(group(*dialog, 0)->text(0), "啤酒|累计可选数量(4)|已选数量(1)");
    EXPECT_EQ(group(*dialog, 0)->foreground(0).color(), kOpen);
    EXPECT_EQ(tap(*dialog, component(*dialog, 0, 2), 3), "3/3");

    // The single component filled at opening can be deleted and chosen again.
    ASSERT_TRUE(dialog->cdsSelectedPackItem->locate("FD_No", "W01"));
    QTest::mouseClick(dialog->btnDelete, Qt::LeftButton);
    EXPECT_EQ(group(*dialog, 2)->text(0), "饮料|累计可选数量(2)|已选数量(0)");
    EXPECT_EQ(tap(*dialog, component(*dialog, 2, 0), 2), "2/2");

    // Emptied, the grid shows its empty text and deleting does nothing.
    while (!dialog->cdsSelectedPackItem->isEmpty())
        QTest::mouseClick(dialog->btnDelete, Qt::LeftButton);
    EXPECT_TRUE(dialog->PackChildLines.isEmpty());
    EXPECT_TRUE(dialog->emptyText->isShown());
    EXPECT_EQ(dialog->emptyText->text(), "无套餐子项");
    QTest::mouseClick(dialog->btnDelete, Qt::LeftButton);
    EXPECT_EQ(groupTexts(*dialog), (QStringList{"啤酒|累计可选数量(4)|已选数量(0)", "小吃|累计可选数量(2)|已选数量(0)",
                                                "饮料|累计可选数量(2)|已选数量(0)"}));
}

TEST_F(PackFoodChildTest, AnItemInTwoGroupsIsOneLineAndDeletingItGivesEachGroupItsShare)
{
    exec("Insert Into PackFoodDetail (PFI_ID, PFD_DetailFoodNo) Values (2, 'B01')");
    auto dialog = picker();
    ASSERT_TRUE(dialog->LoadPackItems("P01"));
    ASSERT_EQ(component(*dialog, 1, 2)->text(0), "B01|百威");
    tap(*dialog, component(*dialog, 0, 0), 4);
    tap(*dialog, component(*dialog, 1, 2), 1);
    EXPECT_EQ(lines(*dialog), (QStringList{"W01 2", "B01 5"}));

    ASSERT_TRUE(dialog->cdsSelectedPackItem->locate("FD_No", "B01"));
    QTest::mouseClick(dialog->btnDelete, Qt::LeftButton);
    EXPECT_EQ(groupTexts(*dialog), (QStringList{"啤酒|累计可选数量(4)|已选数量(0)", "小吃|累计可选数量(2)|已选数量(0)",
                                                "饮料|累计可选数量(2)|已选数量(2)"}));
}

TEST_F(PackFoodChildTest, AComponentMissingFromTheItemsReadAtOpeningIsReportedDeleted)
{
    MessageRecorder messages;
    auto dialog = picker();
    // The item list was read when the picker was created; the menu changed since.
    addFood({"B04", "新啤酒", "01", 50});
    exec("Insert Into PackFoodDetail (PFI_ID, PFD_DetailFoodNo) Values (1, 'B04')");
    addFood({"J01", "果汁", "03", 12});
    addPackGroup(4, "P01", "果汁", 1, {"J01"});
    ASSERT_TRUE(dialog->LoadPackItems("P01"));

    ASSERT_EQ(component(*dialog, 0, 3)->text(0), "B04|新啤酒");
    EXPECT_EQ(tap(*dialog, component(*dialog, 0, 3), 1), "");
    EXPECT_EQ(messages.texts(), QStringList{"菜品设置中,菜品代码:B04已被删除!"});
    EXPECT_EQ(group(*dialog, 0)->text(0), "啤酒|累计可选数量(4)|已选数量(0)");
    // Its single-component group is not filled at opening either.
    EXPECT_EQ(group(*dialog, 3)->text(0), "果汁|累计可选数量(2)|已选数量(0)");
    EXPECT_EQ(lines(*dialog), QStringList{"W01 2"});
}

TEST_F(PackFoodChildTest, ListsThatCannotBeReadAnswerNoAndTheEmptyTreeIsNoCompletePackage)
{
    sysset->acOkSys.close();
    MessageRecorder messages;
    auto dialog = picker();
    EXPECT_FALSE(dialog->LoadPackItems("P01"));
    EXPECT_EQ(dialog->tvPackItems->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog->PackChildLines.isEmpty());
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    dialog->show();
    dialog->close(); // the close box
    EXPECT_EQ(dialog->result(), mrCancel);
}

} // namespace
