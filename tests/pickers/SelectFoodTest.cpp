#include "support/GiftPickersFixture.h"

#include "pickers/PickerWindows.h"
#include "pickers/frmSelectFood.h"
#include "controls/ResultGrid.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "support/MessageRecorder.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

// Categories 酒水 (types 啤酒, 洋酒) and 食品 (小吃, 饮料 without items); type 09 belongs to no
// category; S02 is not in use.
class SelectFoodTest : public GiftPickersFixture
{
protected:
    void SetUp() override
    {
        GiftPickersFixture::SetUp();
        addCategory(1, "酒水");
        addCategory(2, "食品");
        addFoodType("01", "啤酒", 1);
        addFoodType("02", "洋酒", 1);
        addFoodType("03", "小吃", 2);
        addFoodType("04", "饮料", 2);
        addFoodType("09", "无类别", 7);
        addFood({"B01", "百威", "01", 30});
        addFood({"B02", "喜力", "01", 35});
        addFood({"X01", "芝华士", "02", 680});
        addFood({"S01", "果盘", "03", 60});
        addFood({"S02", "停售小吃", "03", 20, "份", "K", 0});
        addFood({"Z01", "无类别酒", "09", 10});
    }

    static QStringList shownItems(const TfrmSelectFood &dialog)
    {
        QStringList items;
        const db::Dataset &list = *dialog.qryFoodList;
        for (int row = 0; row < list.recordCount(); ++row)
            items << list.valueAt(row, list.fieldIndex("FD_No")).toString();
        items.sort();
        return items;
    }

    // The node shown with `text`.
    static QTreeWidgetItem *node(const TfrmSelectFood &dialog, const QString &text)
    {
        const QList<QTreeWidgetItem *> found = dialog.tvFoodType->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
};

TEST_F(SelectFoodTest, TheTreeHoldsAllItemsThenCategoriesWithTheirTypes)
{
    TfrmSelectFood dialog;
    EXPECT_EQ(dialog.windowTitle(), "菜品选择");
    EXPECT_EQ(dialog.gbFoodType->title(), "菜品类别");
    ASSERT_EQ(dialog.tvFoodType->topLevelItemCount(), 3);
    EXPECT_EQ(dialog.tvFoodType->topLevelItem(0)->text(0), "|全部菜品");
    EXPECT_EQ(dialog.tvFoodType->topLevelItem(1)->text(0), "1|酒水");
    EXPECT_EQ(dialog.tvFoodType->topLevelItem(2)->text(0), "2|食品");
    QTreeWidgetItem *drinks = dialog.tvFoodType->topLevelItem(1);
    ASSERT_EQ(drinks->childCount(), 2);
    EXPECT_EQ(drinks->child(0)->text(0), "01|啤酒");
    EXPECT_EQ(drinks->child(1)->text(0), "02|洋酒");
    EXPECT_EQ(dialog.tvFoodType->topLevelItem(2)->childCount(), 2);
    EXPECT_EQ(dialog.tvFoodType->topLevelItem(0)->childCount(), 0);
    // Items in use of a type with a category, unfiltered.
    EXPECT_EQ(shownItems(dialog), (QStringList{"B01", "B02", "S01", "X01"}));
}

TEST_F(SelectFoodTest, ANodeFiltersTheListAndNamesTheGroupBox)
{
    TfrmSelectFood dialog;
    const struct
    {
        QString node;
        QString title;
        QStringList items;
    } clicks[] = {
        {"1|酒水", "酒水", {"B01", "B02", "X01"}},
        {"01|啤酒", "啤酒", {"B01", "B02"}},
        {"2|食品", "食品", {"S01"}},
        {"04|饮料", "饮料", {}},
        {"03|小吃", "小吃", {"S01"}},
        {"|全部菜品", "全部菜品", {"B01", "B02", "S01", "X01"}},
    };
    for (const auto &click : clicks) {
        QTreeWidgetItem *item = node(dialog, click.node);
        ASSERT_NE(item, nullptr) << click.node.toStdString();
        emit dialog.tvFoodType->itemClicked(item, 0);
        EXPECT_EQ(dialog.gbFoodType->title(), click.title) << click.node.toStdString();
        EXPECT_EQ(shownItems(dialog), click.items) << click.node.toStdString();
    }
}

TEST_F(SelectFoodTest, OkOrADoubleClickPicksTheCurrentRowAndAnEmptyListPicksNothing)
{
    TfrmSelectFood dialog;
    dialog.resize(800, 540);
    dialog.show();
    dialog.tvFoodTypeClick(node(dialog, "01|啤酒"));
    QTableView *view = dialog.grdFoodList->view();
    ASSERT_EQ(view->model()->rowCount(), 2);
    dialog.qryFoodList->locate("FD_No", "B02");
    const int row = dialog.qryFoodList->currentIndex();
    dialog.qryFoodList->first();
    const QPoint cell = view->visualRect(view->model()->index(row, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(dialog.FoodNo(), "B02");
    EXPECT_EQ(dialog.FoodName(), "喜力");

    TfrmSelectFood empty;
    empty.tvFoodTypeClick(node(empty, "04|饮料"));
    QTest::mouseClick(empty.btnOk, Qt::LeftButton);
    EXPECT_EQ(empty.result(), mrOk);
    EXPECT_EQ(empty.FoodNo(), "");
    EXPECT_EQ(empty.FoodName(), "");

    TfrmSelectFood cancelled;
    QTest::mouseClick(cancelled.btnCancel, Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), mrCancel);
    EXPECT_EQ(cancelled.btnOk->text(), "&O确认");
    EXPECT_EQ(cancelled.btnCancel->text(), "&C取消");
}

TEST_F(SelectFoodTest, TheRegisteredPickerIsDrivenThroughTheRegistry)
{
    RegisterPickerWindows();
    ModalRunnerScope runner([](QDialog *window) {
        auto *picker = qobject_cast<TfrmSelectFood *>(window);
        if (!picker || !picker->qryFoodList->locate("FD_No", "X01"))
            return mrCancel;
        picker->btnOkClick();
        return picker->result();
    });
    QString picked;
    const int result = WindowRegistry::showModal(WindowRequest{QStringLiteral("TfrmSelectFood"), QStringLiteral("菜品选择"), true, QString()}, nullptr,
                                                 [&picked](QDialog *window, int) {
                                                     const auto *picker = static_cast<TfrmSelectFood *>(window);
                                                     picked = picker->FoodNo() + " " + picker->FoodName();
                                                 });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(picked, "X01 芝华士");
    WindowRegistry::unregisterWindow(QStringLiteral("TfrmSelectFood"));
    WindowRegistry::unregisterWindow(QStringLiteral("TfrmSelectFreeClerk"));
}

TEST_F(SelectFoodTest, AnItemListThatCannotBeReadLeavesTheListEmpty)
{
    MessageRecorder messages;
    exec("Drop Table Food");
    TfrmSelectFood dialog;
    EXPECT_EQ(dialog.tvFoodType->topLevelItemCount(), 3);
    EXPECT_EQ(dialog.qryFoodList->recordCount(), 0);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(dialog.FoodNo(), "");
}

} // namespace
