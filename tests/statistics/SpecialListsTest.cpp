// The special item and goods lists: their tables, the add that lands whole, the windows.
#include "SpecialListsFixture.h"

#include "statistics/frmSpecialCKHuoPinSet.h"
#include "statistics/frmSpecialFoodSet.h"
#include "pickers/GoodsCategoryTree.h"
#include "pickers/TickList.h"
#include "pickers/frmBatSelectFood.h"
#include "pickers/frmSelectCKHuoPin.h"
#include "controls/BandedResultGrid.h"
#include "core/ModalRunner.h"
#include "db/Dataset.h"
#include "support/MessageRecorder.h"

#include <QPushButton>

namespace {

using SpecialItemTablesTest = SpecialListsFixture;

TEST_F(SpecialItemTablesTest, TheGuardedStatementsCreateEachTableOnlyWhenMissing)
{
    // The fixture has already made both tables, so they are dropped to let the first pair of calls
    // really create them.
    exec(QStringLiteral("Drop Table SpecialFood; Drop Table SpecialHuoPin"));
    specials::ensureSpecialFoodTable(sysset->acOkSys);
    specials::ensureSpecialGoodsTable(sysset->acOkSys);
    // These rows go in between the two rounds of calls, so a table made anew in the second round
    // would lose them.
    exec(QStringLiteral("Insert Into SpecialFood (SF_FoodNo, SF_FoodType) Values ('X01', 0), ('X02', 1)"));
    exec(QStringLiteral("Insert Into SpecialHuoPin (SHP_HuoPinNo, SHP_HuoPinType) Values (2, 0)"));
    // A second opening finds them and changes nothing.
    specials::ensureSpecialFoodTable(sysset->acOkSys);
    specials::ensureSpecialGoodsTable(sysset->acOkSys);
    // SF_ID is not given in the insert, so the table numbers its rows itself, from 1. A value of 2
    // shows that both rows are still there with their numbers.
    EXPECT_EQ(scalar(QStringLiteral("Select Max(SF_ID) From SpecialFood")), "2");
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From SpecialHuoPin")), "1");
}

class SpecialFoodAddTest : public SpecialListsFixture
{
};

TEST_F(SpecialFoodAddTest, ItemsAlreadyOnTheListAndRepeatsAreSkippedButTheOtherListTakesThem)
{
    // The result is the number of rows really added. Blanks around a number are trimmed, so " X02
    // " is stored as X02.
    EXPECT_EQ(specials::addSpecialFoods(sysset->acOkSys, 0, {"X01", " X02 "}), 2);
    // Of these three only one is new: x01 matches the stored X01 despite its case, and the second
    // P01 repeats the first.
    EXPECT_EQ(specials::addSpecialFoods(sysset->acOkSys, 0, {"x01", "P01", "P01"}), 1);
    // Duplicates are judged within one list type, so X01 may stand on list 1 as well as on list 0.
    EXPECT_EQ(specials::addSpecialFoods(sysset->acOkSys, 1, {"X01"}), 1);
    EXPECT_EQ(foodsOnList(0), (QStringList{"P01", "X01", "X02"}));
    EXPECT_EQ(foodsOnList(1), QStringList{"X01"});
    EXPECT_EQ(specials::addSpecialGoods(sysset->acOkSys, 0, {"2", "1", "2"}), 2);
    EXPECT_EQ(specials::addSpecialGoods(sysset->acOkSys, 0, {"1", "3"}), 1);
    EXPECT_EQ(goodsOnList(0), (QStringList{"1", "2", "3"}));
}

// Fails the first statement of an add, then the second, and so on, until an add finishes before
// its failure is reached. After each failure the list must equal its starting state, which holds
// only if the inserts are undone together.
TEST_F(SpecialFoodAddTest, AFailureAtAnyStatementOfAnAddLeavesTheListAsItWas)
{
    struct Case
    {
        const char *list;
        std::function<void()> add;
        std::function<QStringList()> read;
    };
    // Each list starts with one row that the add also names, so the check covers keeping old rows
    // as well as dropping new ones.
    exec(QStringLiteral("Insert Into SpecialFood (SF_FoodNo, SF_FoodType) Values ('X01', 0)"));
    exec(QStringLiteral("Insert Into SpecialHuoPin (SHP_HuoPinNo, SHP_HuoPinType) Values (3, 0)"));
    const QList<Case> cases = {
        {"items", [&] { specials::addSpecialFoods(sysset->acOkSys, 0, {"X01", "X02", "P01"}); }, [&] { return foodsOnList(0); }},
        {"goods", [&] { specials::addSpecialGoods(sysset->acOkSys, 0, {"1", "3", "2"}); }, [&] { return goodsOnList(0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        const QStringList before = c.read();
        int failures = 0;
        for (int statement = 0;; ++statement) {
            // Lets the given number of statements pass and then fails one: 0 hits the first
            // statement, 1 the second.
            sysset->acOkSys.injectGeneralFailure(1, statement);
            try {
                c.add();
            } catch (const db::DbError &) {
            }
            // A failure still pending means the add had fewer statements than were let through. It
            // is cleared so that it can't strike a later statement on this connection.
            if (sysset->acOkSys.injectedFailurePending()) {
                sysset->acOkSys.injectGeneralFailure(0);
                break; // the add ran through: every statement has been failed once
            }
            ++failures;
            EXPECT_EQ(c.read(), before) << "failure at statement " << statement;
        }
        // The read of the list and two inserts at least.
        EXPECT_GE(failures, 3);
        // The last pass was not disturbed, so its two new entries join the one already there.
        EXPECT_EQ(c.read().size(), 3);
    }
}

TEST_F(SpecialFoodAddTest, AGoodsNumberThatIsNoWholeNumberWritesNothing)
{
    // The first number is valid and stands before the bad one, yet it must not be stored either:
    // one bad number refuses the whole add.
    EXPECT_THROW(specials::addSpecialGoods(sysset->acOkSys, 0, {"1", "2x"}), db::DbError);
    EXPECT_TRUE(goodsOnList(0).isEmpty());
}

class SpecialFoodSetTest : public SpecialListsFixture
{
protected:
    // Reads a field from the window's own rows, where foodsOnList and goodsOnList read the table;
    // the two differ when an item no longer exists.
    static QStringList shown(controls::QueryWindow &window, const QString &field)
    {
        QStringList out;
        db::Dataset &rows = window.dataset();
        for (int row = 0; row < rows.recordCount(); ++row)
            out << rows.valueAt(row, rows.fieldIndex(field)).toString();
        return out;
    }
};

TEST_F(SpecialFoodSetTest, CaptionsFollowTheListType)
{
    struct Case
    {
        int type;
        const char *items;
        const char *goods;
    };
    // Types 1 and 2 share the caption of the goods window but not that of the items window.
    for (const Case &c : {Case{0, "高端酒水设置", "活动货品设置"}, Case{1, "气氛道具设置", "特殊货品设置"},
                          Case{2, "特殊酒水设置", "特殊货品设置"}}) {
        TfrmSpecialFoodSet items;
        items.LoadSpecialFoods(c.type);
        EXPECT_EQ(items.windowTitle(), QString::fromUtf8(c.items));
        TfrmSpecialCKHuoPinSet goods;
        goods.LoadSpecialGoods(c.type);
        EXPECT_EQ(goods.windowTitle(), QString::fromUtf8(c.goods));
    }
    // No list is loaded into this window, so the buttons must be there from construction.
    TfrmSpecialFoodSet items;
    for (const char *caption : {"&添加(&M)", "&删除(N)", "返回(&C)"})
        EXPECT_NE(items.button(QString::fromUtf8(caption)), nullptr) << caption;
    EXPECT_EQ(items.button(QStringLiteral("&Q.查询")), nullptr);
}

TEST_F(SpecialFoodSetTest, OnlyTheTicksOfTheTypeShownAreAddedAndNothingTickedWritesNothing)
{
    TfrmSpecialFoodSet list;
    list.LoadSpecialFoods(1);
    {
        // Confirms the picker without ticking anything. Each scope ends before the next begins, so
        // every click gets its own scripted answer.
        ModalRunnerScope untouched([](QDialog *) { return mrOk; });
        list.button(QStringLiteral("&添加(&M)"))->click();
    }
    EXPECT_TRUE(foodsOnList(1).isEmpty());
    {
        // The cast is unchecked and relies on the add button opening this very dialog.
        ModalRunnerScope picking([](QDialog *dialog) {
            auto *picker = static_cast<TfrmBatSelectFood *>(dialog);
            picker->btnSelectAll->click(); // both drinks of 洋酒 ...
            // Index 1 is the second item type, 道具. Changing the type discards the two ticks just
            // made, so only the item ticked afterwards is added.
            picker->qryFoodType->setCurrentIndex(1);
            picker->lstItems->setTicked(0, true); // ... dropped for 礼花 of 道具
            return mrOk;
        });
        list.button(QStringLiteral("&添加(&M)"))->click();
    }
    EXPECT_EQ(foodsOnList(1), QStringList{"P01"});
    EXPECT_EQ(shown(list, "FD_Name"), QStringList{"礼花"});
    EXPECT_TRUE(foodsOnList(0).isEmpty());
    {
        // Items are ticked here too, so it is the cancel result alone that keeps the list
        // unchanged.
        ModalRunnerScope cancelled([](QDialog *dialog) {
            static_cast<TfrmBatSelectFood *>(dialog)->btnSelectAll->click();
            return mrCancel;
        });
        list.button(QStringLiteral("&添加(&M)"))->click();
    }
    EXPECT_EQ(foodsOnList(1), QStringList{"P01"});
}

TEST_F(SpecialFoodSetTest, AGoneItemIsHiddenButKept)
{
    exec(QStringLiteral("Insert Into SpecialFood (SF_FoodNo, SF_FoodType) Values ('X01', 0), ('X02', 0)"));
    // The item goes while its list entry stays, so the window shows one row and the table still
    // holds two.
    exec(QStringLiteral("Delete From Food Where FD_No='X02'"));
    TfrmSpecialFoodSet list;
    list.LoadSpecialFoods(0);
    EXPECT_EQ(shown(list, "SF_FoodNo"), QStringList{"X01"});
    EXPECT_EQ(foodsOnList(0), (QStringList{"X01", "X02"}));
}

TEST_F(SpecialFoodSetTest, DeleteRemovesTheCurrentRowAndIsDisabledOnAnEmptyList)
{
    // X01 stands on both lists, so a delete that went by item number alone would also take it from
    // list 1.
    exec(QStringLiteral("Insert Into SpecialFood (SF_FoodNo, SF_FoodType) Values ('X01', 0), ('X02', 0), ('X01', 1)"));
    TfrmSpecialFoodSet list;
    list.LoadSpecialFoods(0);
    QPushButton *remove = list.button(QStringLiteral("&删除(N)"));
    ASSERT_EQ(list.dataset().recordCount(), 2);
    // Delete acts on the dataset's current row, so X02 has to be made current before the click.
    list.dataset().locate(QStringLiteral("SF_FoodNo"), QStringLiteral("X02"));
    remove->click();
    EXPECT_EQ(foodsOnList(0), QStringList{"X01"});
    EXPECT_EQ(foodsOnList(1), QStringList{"X01"});
    // The row isn't located again: after a delete the remaining row must be current by itself.
    // Removing it empties the list, which disables the button.
    remove->click();
    EXPECT_TRUE(foodsOnList(0).isEmpty());
    EXPECT_FALSE(remove->isEnabled());
}

TEST_F(SpecialFoodSetTest, AFailedDeleteIsReportedAndKeepsTheRow)
{
    exec(QStringLiteral("Insert Into SpecialFood (SF_FoodNo, SF_FoodType) Values ('X01', 0)"));
    TfrmSpecialFoodSet list;
    list.LoadSpecialFoods(0);
    MessageRecorder messages;
    // Set only after the list has loaded, so that the failure meets the delete and not the query
    // that fills the window.
    sysset->acOkSys.injectGeneralFailure(1, 0, db::DbErrorKind::Database);
    list.button(QStringLiteral("&删除(N)"))->click();
    ASSERT_EQ(messages.texts().size(), 1);
    // The message opens with the cause and closes with the fixed sentence; the database text
    // between them is left unchecked.
    EXPECT_TRUE(messages.texts().first().startsWith("因:")) << messages.texts().first().toStdString();
    EXPECT_TRUE(messages.texts().first().endsWith("删除明细失败!"));
    EXPECT_EQ(foodsOnList(0), QStringList{"X01"});
}

TEST_F(SpecialFoodSetTest, TheGoodsListAddsABranchPickedInTheTreeWithItsColumns)
{
    TfrmSpecialCKHuoPinSet list;
    list.LoadSpecialGoods(0);
    ModalRunnerScope picking([](QDialog *dialog) {
        auto *picker = static_cast<TfrmSelectCKHuoPin *>(dialog);
        // The handler is called directly with the tree item. The search is exact and recursive, so
        // it finds the category at whatever depth it stands.
        picker->tvHuoPinLeiBieClick(picker->tvHuoPinLeiBie->findItems(QStringLiteral("酒水"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
        picker->btnSelectAll->click();
        return mrOk;
    });
    list.button(QStringLiteral("&添加(&M)"))->click();
    EXPECT_EQ(goodsOnList(0), (QStringList{"1", "3"}));
    // Names and categories are joined and sorted, so the check doesn't depend on the order of the
    // rows.
    QStringList names = shown(list, "HP_Name") + shown(list, "HPLB_Name");
    names.sort();
    EXPECT_EQ(names, (QStringList{"啤酒", "百威", "红酒", "酒水"})); // two goods, each with its category
    // A good that is gone is hidden, its row kept.
    exec(QStringLiteral("Delete From CK_HuoPin Where HP_No=3"));
    // The good was deleted behind the window's back, so the rows must be queried again before they
    // can reflect it.
    list.runQuery();
    EXPECT_EQ(shown(list, "HP_Name"), QStringList{"百威"});
    EXPECT_EQ(goodsOnList(0), (QStringList{"1", "3"}));
}

} // namespace
