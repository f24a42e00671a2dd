#include "support/GiftEntryFixture.h"

#include "gifts/GiftPickerPages.h"
#include "gifts/GiftPriceColumn.h"
#include "controls/PinyinKeyboard.h"
#include "controls/TouchCellGrid.h"
#include "gifts/frmPackFoodChild.h"
#include "db/Dataset.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kDuplicate = QStringLiteral("你已经点选了该项,如需修改请删除后重点!");
const QString kPackageCancelled = QStringLiteral("你没有选择套餐的子项目,保存套餐被取消!");

class GiftEntryTest : public GiftEntryFixture
{
protected:
    // `count` items "I001" ... of type "01", their input codes "IT" + number.
    void addItems(int count)
    {
        for (int i = 1; i <= count; ++i) {
            const QString no = QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0'));
            addFood({.no = no, .name = QStringLiteral("酒") + no, .inputCode = QStringLiteral("IT") + no});
        }
    }

    // Package "P01": group 1 holds the single beer "C01" (two per package), group 2 one snack
    // out of "S01" and "S02".
    void addPackage()
    {
        addFood({.no = "P01", .name = "欢唱套餐", .inputCode = "TC", .price1 = 500, .ifPack = 1});
        addFood({.no = "C01", .name = "百威", .inputCode = "BW", .price1 = 20, .canDiscount = 1});
        addFood({.no = "S01", .name = "果盘", .inputCode = "GP", .price1 = 30});
        addFood({.no = "S02", .name = "小吃", .inputCode = "XC", .price1 = 25});
        addPackGroup(1, "P01", "啤酒", 2, {"C01"});
        addPackGroup(2, "P01", "小食", 1, {"S01", "S02"});
    }

    // The type numbers of the type page shown, sorted.
    static QStringList shownTypes(const TfrmInputFolio &entry)
    {
        QStringList types;
        for (int cell = 0; cell < GiftPickerPages::kTypeCells; ++cell) {
            if (entry.typeCell(cell))
                types << entry.typeCell(cell)->TypeNo;
        }
        types.sort();
        return types;
    }

    static void pickFirstSnack(TfrmPackFoodChild &picker)
    {
        picker.nodeClick(picker.tvPackItems->topLevelItem(1)->child(0));
    }
};

// 64 items fill exactly one page; the 65th opens a second page with one item.
TEST_F(GiftEntryTest, ItemPagesHoldSixtyFourCells)
{
    struct Case
    {
        int items;
        int pages;
        bool downEnabled;
    };
    for (const Case &c : {Case{0, 0, false}, Case{1, 1, false}, Case{64, 1, false}, Case{65, 2, true}, Case{129, 3, true}}) {
        SCOPED_TRACE(c.items);
        exec("Delete From Food");
        addItems(c.items);
        const auto entry = openEntry();
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->FoodPageCount, c.pages);
        EXPECT_EQ(entry->FoodPage, 1);
        EXPECT_EQ(pageItems(*entry).size(), std::min(c.items, 64));
        EXPECT_FALSE(entry->btnPageUp->isEnabled());
        EXPECT_EQ(entry->btnPageDown->isEnabled(), c.downEnabled);
    }

    const auto entry = openEntry();
    entry->btnPageDown->click();
    EXPECT_EQ(entry->FoodPage, 2);
    EXPECT_EQ(pageItems(*entry), (QStringList{"I065", "I066", "I067", "I068", "I069", "I070", "I071", "I072", "I073", "I074", "I075",
                                              "I076", "I077", "I078", "I079", "I080", "I081", "I082", "I083", "I084", "I085", "I086",
                                              "I087", "I088", "I089", "I090", "I091", "I092", "I093", "I094", "I095", "I096", "I097",
                                              "I098", "I099", "I100", "I101", "I102", "I103", "I104", "I105", "I106", "I107", "I108",
                                              "I109", "I110", "I111", "I112", "I113", "I114", "I115", "I116", "I117", "I118", "I119",
                                              "I120", "I121", "I122", "I123", "I124", "I125", "I126", "I127", "I128"}));
    entry->btnPageDown->click();
    EXPECT_EQ(pageItems(*entry), QStringList{"I129"});
    EXPECT_FALSE(entry->foodCell(1).has_value());
    EXPECT_TRUE(entry->btnPageUp->isEnabled());
    EXPECT_FALSE(entry->btnPageDown->isEnabled());
    entry->btnPageUp->click();
    entry->btnPageUp->click();
    entry->btnPageUp->click(); // not below the first page
    EXPECT_EQ(entry->FoodPage, 1);
    EXPECT_EQ(pageItems(*entry).first(), "I001");
}

// 18 types fill one page of the type grid, the 19th a second.
TEST_F(GiftEntryTest, TypePagesHoldEighteenCells)
{
    for (int i = 2; i <= 19; ++i)
        addFoodType(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("类%1").arg(i), i);
    const auto entry = openEntry();
    EXPECT_EQ(entry->TypePageCount, 2);
    EXPECT_EQ(entry->typeCell(0)->TypeName, "啤酒"); // in display order
    EXPECT_EQ(entry->typeCell(17)->TypeNo, "T18");
    entry->btnFoodTypePageDown->click();
    EXPECT_EQ(entry->typeCell(0)->TypeNo, "T19");
    EXPECT_FALSE(entry->typeCell(1).has_value());
    EXPECT_FALSE(entry->btnFoodTypePageDown->isEnabled());
}

// The letter keys narrow the items by the start of their pinyin initials, without regard to
// case; "&C清除" takes the last letter back; a type cell shows one type; each filter starts
// again at the first page.
TEST_F(GiftEntryTest, LetterKeysAndTypeCellsFilterTheItems)
{
    addFoodType("02", "小吃", 2);
    addItems(70); // codes "IT001" ...: a second page
    addFood({.no = "Q01", .name = "青岛", .inputCode = "QD"});
    addFood({.no = "Q02", .name = "青岛纯生", .inputCode = "qdcs"});
    addFood({.no = "Q03", .name = "芝华士", .type = "02", .inputCode = "ZHS"});
    addFood({.no = "Q04", .name = "清酒", .type = "02", .inputCode = "QJ"});
    const auto entry = openEntry();
    entry->btnPageDown->click();
    ASSERT_EQ(entry->FoodPage, 2);

    struct Step
    {
        std::function<void()> action;
        QString code;
        QStringList items;
    };
    const std::vector<Step> steps = {
        {[&] { entry->letterClick('Q'); }, "Q", {"Q01", "Q02", "Q04"}},
        {[&] { entry->letterKeys->letterKey('D')->click(); }, "QD", {"Q01", "Q02"}},
        {[&] { entry->letterClick('C'); }, "QDC", {"Q02"}},
        {[&] { entry->letterClick('X'); }, "QDCX", {}},
        {[&] { entry->btnBackSpace->click(); }, "QDC", {"Q02"}},
        {[&] { entry->btnBackSpaceClick(); }, "QD", {"Q01", "Q02"}},
        {[&] { entry->btnBackSpaceClick(); }, "Q", {"Q01", "Q02", "Q04"}},
        {[&] { entry->btnBackSpaceClick(); }, "", {}}, // every item again: checked by count below
        {[&] { entry->grdFoodType->tapCell(1); }, "", {"Q03", "Q04"}},
        {[&] { entry->grdFoodType->tapCell(5); }, "", {"Q03", "Q04"}}, // an empty cell changes nothing
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].action();
        EXPECT_EQ(entry->edtInputCode->text(), steps[i].code);
        EXPECT_EQ(entry->FoodPage, 1);
        if (i == 7) {
            EXPECT_EQ(entry->FoodPageCount, 2);
            EXPECT_EQ(pageItems(*entry).size(), 64);
        } else {
            EXPECT_EQ(pageItems(*entry), steps[i].items);
        }
    }
}

// What is offered: to a manager bound to a gift level, the items of his level (gift-only ones
// too, labelled "非卖品"); to anyone else the items for sale on this room; in the stored-wine
// mode drinks only and no package. The prices come from the bill's price list.
TEST_F(GiftEntryTest, OffersTheItemsOfTheModeAndLevel)
{
    addFoodType("02", "小吃", 2);
    addFoodType("03", "洋酒", 3);
    addFood({.no = "A01", .name = "全部房", .inputCode = "A"});
    addFood({.no = "A02", .name = "本房类", .inputCode = "A", .limitRoomsMode = 1});
    addFood({.no = "A03", .name = "别房类", .inputCode = "A", .limitRoomsMode = 2});
    addFood({.no = "A04", .name = "房列表", .inputCode = "A", .limitRoomsMode = 3});
    addFood({.no = "A05", .name = "别房列表", .inputCode = "A", .limitRoomsMode = 3});
    addFood({.no = "A06", .name = "非卖", .inputCode = "A", .limitToFree = 1});
    addFood({.no = "A07", .name = "小吃", .type = "02", .inputCode = "A", .wineType = 0});
    addFood({.no = "A08", .name = "套餐", .type = "02", .inputCode = "A", .ifPack = 1});
    addFood({.no = "A09", .name = "停用", .inputCode = "A", .ifUsed = 0});
    exec("Insert Into FoodLimitRooms (FLR_FoodNo, FLR_RoomNo) Values ('A04', 'V01'), ('A05', 'V02')");

    auto entry = openEntry(GiftMode::Manager, "M01", "2");
    EXPECT_EQ(pageItems(*entry), (QStringList{"A01", "A02", "A04", "A07", "A08"}));
    EXPECT_EQ(entry->foodCell(0)->PriceText, "110");
    EXPECT_EQ(entry->TypePageCount, 1);
    EXPECT_EQ(entry->typeCell(2)->TypeName, "洋酒"); // every type, also without items

    entry = openEntry(GiftMode::StoredWine);
    EXPECT_EQ(pageItems(*entry), (QStringList{"A01", "A02", "A04"}));

    bindToLevel("M01", {"A01", "A03", "A06", "A07", "A08", "A09"});
    entry = openEntry(GiftMode::Manager, "M01", "1", true);
    QStringList level = pageItems(*entry);
    level.sort();
    EXPECT_EQ(level, (QStringList{"A01", "A03", "A06", "A07", "A08"}));
    for (int cell = 0; cell < 5; ++cell)
        EXPECT_EQ(entry->foodCell(cell)->LimitToFree, entry->foodCell(cell)->FoodNo == "A06");
    EXPECT_EQ(shownTypes(*entry), (QStringList{"01", "02"})); // only the types that hold an item of the level

    entry = openEntry(GiftMode::StoredWine, "M01", "1", true);
    level = pageItems(*entry);
    level.sort();
    EXPECT_EQ(level, (QStringList{"A01", "A03", "A06"}));
    EXPECT_EQ(shownTypes(*entry), QStringList{"01"});
}

// A price list outside 1-8 never becomes part of a column name: the entry shows a message and
// does not open.
TEST_F(GiftEntryTest, RefusesAPriceListWithoutAColumn)
{
    addItems(3);
    for (const QString priceId : {"0", "9", "10", "", " ", "1 Or 1=1", "1;Delete From Food"}) {
        SCOPED_TRACE(priceId.toStdString());
        messages->messages.clear();
        TfrmInputFolio entry;
        entry.PriceID = priceId;
        EXPECT_FALSE(entry.InitFoodPicker("V01"));
        EXPECT_EQ(messages->texts(), QStringList{InvalidPriceListMessage(priceId)});
        EXPECT_FALSE(entry.qryFood->isActive());
    }
    EXPECT_EQ(scalar("Select Count(*) From Food"), "3");
    for (const QString priceId : {"1", "8", " 3 "})
        EXPECT_TRUE(openEntry(GiftMode::Manager, "M01", priceId)) << priceId.toStdString();
}

TEST_F(GiftEntryTest, ShowsTheModeInTheStatusPanels)
{
    auto entry = openEntry();
    EXPECT_EQ(entry->statusText(0), "房台:V01");
    EXPECT_EQ(entry->statusText(1), "赠送:王经理");
    EXPECT_EQ(entry->statusText(2), "");
    EXPECT_EQ(entry->statusText(4), "赠送");
    entry = openEntry(GiftMode::StoredWine);
    EXPECT_EQ(entry->statusText(2), "可送金额:0");
    EXPECT_EQ(entry->statusText(4), "取存酒赠送");
}

// An item is chosen once: a second pick of it, also when it came as a package component, is
// refused until its line is deleted.
TEST_F(GiftEntryTest, RefusesAnItemChosenAlready)
{
    addPackage();
    addFood({.no = "B01", .name = "喜力", .inputCode = "XL"});
    const auto entry = openEntry();
    pick(*entry, "B01");
    pick(*entry, "B01");
    EXPECT_EQ(messages->texts(), QStringList{kDuplicate});

    PickerScript package{.pickComponents = pickFirstSnack};
    pick(*entry, "P01", package);
    ASSERT_EQ(chosenItems(*entry), (QStringList{"B01", "P01", "C01", "S01"}));
    messages->messages.clear();
    PickerScript component;
    pick(*entry, "C01", component);
    pick(*entry, "S01", component);
    EXPECT_EQ(messages->texts(), (QStringList{kDuplicate, kDuplicate}));
    EXPECT_TRUE(component.shown.isEmpty()); // refused before the quantity pad
    EXPECT_EQ(entry->ChosenLines.count(), 4);

    // Deleted, the line may be picked again.
    entry->cdsInputedFolio->setCurrentIndex(0);
    entry->btnDelete->click();
    pick(*entry, "B01");
    EXPECT_EQ(chosenItems(*entry), (QStringList{"P01", "C01", "S01", "B01"}));
}

// A package takes a group number before its components are picked; the components follow the
// package line at price 0 with its group, and "删除" on any line of the group removes them all.
TEST_F(GiftEntryTest, AddsAndDeletesAPackageAsOneGroup)
{
    addPackage();
    addFood({.no = "B01", .name = "喜力", .inputCode = "XL"});
    exec("Insert Into AutoSerialNo (ASN_Type, ASN_No) Values ('FOLIOGROUPID', 41)");
    const auto entry = openEntry();
    pick(*entry, "B01");
    PickerScript script{.quantity = 2, .pickComponents = pickFirstSnack};
    pick(*entry, "P01", script);
    EXPECT_EQ(script.shown, (QStringList{"请输入数量", "套餐项目选择", "请输入数量"}));
    EXPECT_EQ(counter("FOLIOGROUPID"), 42);

    const QList<TFolioRec> &lines = entry->ChosenLines.lines();
    ASSERT_EQ(lines.size(), 4);
    const TFolioRec &package = lines[1];
    EXPECT_EQ(package.FoodNo, "P01");
    EXPECT_EQ(package.Price, 500.0);
    EXPECT_EQ(package.Quantity, 2);
    EXPECT_EQ(package.IfPack, 1);
    EXPECT_EQ(package.IfPackChild, 0);
    EXPECT_EQ(package.GroupID, "42");
    EXPECT_EQ(package.PrinterNo, "B1");
    struct Component
    {
        QString no;
        int quantity;
    };
    for (const auto &[index, expected] : {std::pair{2, Component{"C01", 4}}, std::pair{3, Component{"S01", 2}}}) {
        SCOPED_TRACE(index);
        const TFolioRec &line = lines[index];
        EXPECT_EQ(line.FoodNo, expected.no);
        EXPECT_EQ(line.Quantity, expected.quantity);
        EXPECT_EQ(line.Price, 0.0);
        EXPECT_EQ(line.DisRate, 1.0f);
        EXPECT_EQ(line.LimitDisRate, 0.0f);
        EXPECT_EQ(line.IfPack, 1);
        EXPECT_EQ(line.IfPackChild, 1);
        EXPECT_EQ(line.GroupID, "42");
        EXPECT_EQ(line.ParentFoodNo, "P01");
        EXPECT_EQ(line.Note, "套餐内项目");
    }
    EXPECT_EQ(entry->pnlMoney->text(), "1100"); // 100 + 2 × 500; the components add nothing
    EXPECT_EQ(entry->cdsInputedFolio->recordCount(), 4);

    entry->cdsInputedFolio->setCurrentIndex(3); // a component
    entry->btnDeleteClick();
    EXPECT_EQ(chosenItems(*entry), QStringList{"B01"});
    EXPECT_EQ(entry->cdsInputedFolio->recordCount(), 1);
    EXPECT_EQ(entry->pnlMoney->text(), "100");
    EXPECT_TRUE(messages->texts().isEmpty());
}

// A package whose components are not picked is not added; its group number stays used.
TEST_F(GiftEntryTest, CancelledPackageAddsNothing)
{
    addPackage();
    const auto entry = openEntry();
    PickerScript cancelled{.packageOk = false, .pickComponents = pickFirstSnack};
    pick(*entry, "P01", cancelled);
    EXPECT_EQ(messages->texts(), QStringList{kPackageCancelled});
    EXPECT_TRUE(entry->ChosenLines.isEmpty());
    EXPECT_TRUE(entry->PackChildLines.isEmpty());
    EXPECT_EQ(entry->pnlMoney->text(), "0");

    messages->messages.clear();
    PickerScript unfinished; // "&O.确定" with the snack group still open: the picker stays, then is cancelled
    unfinished.packageOk = true;
    unfinished.pickComponents = [](TfrmPackFoodChild &) {};
    pick(*entry, "P01", unfinished);
    EXPECT_EQ(messages->texts().last(), kPackageCancelled);
    EXPECT_TRUE(entry->ChosenLines.isEmpty());

    PickerScript filled{.pickComponents = pickFirstSnack};
    pick(*entry, "P01", filled);
    EXPECT_EQ(entry->ChosenLines.lines().first().GroupID, "3");
}

// The steps of adding an item: a cancelled quantity pad ends it; the serving requests are asked
// in turn, a cancelled one left empty; a flower item needs its performer picker's OK.
TEST_F(GiftEntryTest, AsksQuantityRequestsAndPerformerInTurn)
{
    exec("Insert Into FoodAddsInfo (FDA_No, FDA_Name) Values ('0101', N'加冰'), ('0201', N'常温')");
    exec("Insert Into FlowerGirls (FG_No, FG_Name, FG_IfUsed) Values ('01', N'小红', 1)");
    addFood({.no = "R01", .name = "红酒", .inputCode = "HJ", .addsNo1 = "01", .addsNo2 = "02"});
    addFood({.no = "F01", .name = "鲜花", .inputCode = "XH", .flower = 1});
    const auto entry = openEntry();

    PickerScript noQuantity{.quantity = 0};
    pick(*entry, "R01", noQuantity);
    EXPECT_EQ(noQuantity.shown, QStringList{"请输入数量"});
    EXPECT_TRUE(entry->ChosenLines.isEmpty());

    PickerScript requests{.quantity = 3};
    pick(*entry, "R01", requests);
    EXPECT_EQ(requests.shown, (QStringList{"请输入数量", "出品要求", "出品要求"}));
    ASSERT_EQ(entry->ChosenLines.count(), 1);
    EXPECT_EQ(entry->ChosenLines.lines()[0].Quantity, 3);
    EXPECT_EQ(entry->ChosenLines.lines()[0].AddsName1, "加冰");
    EXPECT_EQ(entry->ChosenLines.lines()[0].AddsName2, "常温");

    entry->btnDeleteClick();
    PickerScript noRequest{.takeRequest = false};
    pick(*entry, "R01", noRequest);
    ASSERT_EQ(entry->ChosenLines.count(), 1);
    EXPECT_EQ(entry->ChosenLines.lines()[0].AddsName1, "");

    PickerScript noPerformer{.flowerOk = false};
    pick(*entry, "F01", noPerformer);
    EXPECT_EQ(noPerformer.shown, (QStringList{"请输入数量", "选择送花演员"}));
    EXPECT_EQ(chosenItems(*entry), QStringList{"R01"});
    PickerScript performer;
    pick(*entry, "F01", performer);
    EXPECT_EQ(chosenItems(*entry), (QStringList{"R01", "F01"}));
}

// The item as it stands when it is picked: deleted or sold out since the grid was filled, or the
// link to the database gone, it is refused before anything is asked.
TEST_F(GiftEntryTest, RefusesAnItemGoneSinceTheGridFilled)
{
    addItems(3);
    const auto entry = openEntry();
    exec("Delete From Food Where FD_No='I001'");
    exec("Update Food Set FD_IfUsed=0 Where FD_No='I002'");
    PickerScript script;
    pick(*entry, "I001", script);
    pick(*entry, "I002", script);
    sysset->acOkSys.close();
    pick(*entry, "I003", script);
    EXPECT_EQ(messages->texts(), (QStringList{"该菜品已被删除,选择无效!", "该菜品已缺货,选择无效!",
                                              "网络数据连接暂时中断,请等网络恢复后再使用该功能!"}));
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_TRUE(entry->ChosenLines.isEmpty());
}

// A discountable line is valued at the bill's rate, or at the item's lowest rate when that is
// higher; the sum is taken in single precision and rounded to the nearest whole number.
TEST_F(GiftEntryTest, MoneyPanelKeepsEachItemsLowestRate)
{
    struct Case
    {
        const char *name;
        double price;
        int canDiscount;
        double limitDisRate;
        int quantity;
        QString money;
        double shownRate;
    };
    const Case cases[] = {
        {"limit above the bill's rate", 100, 1, 0.9, 2, "180", 0.9},
        {"limit below the bill's rate", 100, 1, 0.5, 2, "160", 0.8},
        {"no discount", 100, 0, 0.9, 2, "200", 1.0},
        {"a half goes to the even neighbour", 2.5, 0, 0, 1, "2", 1.0},
        {"and the other way", 3.5, 0, 0, 1, "4", 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("Delete From Food");
        addFood({.no = "D01", .name = "芝华士", .inputCode = "ZHS", .price1 = c.price, .canDiscount = c.canDiscount,
                 .limitDisRate = c.limitDisRate});
        const auto entry = openEntry();
        PickerScript script{.quantity = c.quantity};
        pick(*entry, "D01", script);
        EXPECT_EQ(entry->pnlMoney->text(), c.money);
        EXPECT_FLOAT_EQ(entry->ChosenLines.lines()[0].DisRate, float(c.shownRate));
        entry->cdsInputedFolio->first();
        EXPECT_FLOAT_EQ(float(entry->cdsInputedFolio->fieldByName("F_DisRate").asFloat()), float(c.shownRate));
    }
}

// "确认赠送" on a bill that left "I" after the lines were chosen: the state message, nothing
// written, every line kept and the entry still open for the manager.
TEST_F(GiftEntryTest, RefusedSaveKeepsTheChosenLines)
{
    addPackage();
    addFood({.no = "B01", .name = "喜力", .inputCode = "XL"});
    const auto entry = openEntry();
    pick(*entry, "B01");
    PickerScript package{.pickComponents = pickFirstSnack};
    pick(*entry, "P01", package);
    exec("Update Master Set MT_State='S' Where MT_ID='B001'");

    entry->btnFreeFolio->click();
    EXPECT_EQ(messages->texts(), QStringList{"该包厢的当前状态不是已开房,不允许赠送!"});
    EXPECT_EQ(chosenItems(*entry), (QStringList{"B01", "P01", "C01", "S01"}));
    EXPECT_EQ(entry->cdsInputedFolio->recordCount(), 4);
    EXPECT_EQ(entry->pnlMoney->text(), "600");
    EXPECT_EQ(entry->result(), 0);
    EXPECT_EQ(scalar("Select Count(*) From Folio"), "0");

    // Back in use, the same lines are saved and the entry closes with OK.
    exec("Update Master Set MT_State='I' Where MT_ID='B001'");
    messages->messages.clear();
    entry->btnFreeFolioClick();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('\n').toStdString();
    EXPECT_EQ(entry->result(), mrOk);
    EXPECT_TRUE(entry->ChosenLines.isEmpty());
    EXPECT_EQ(scalar("Select Count(*) From Folio Where MT_ID='B001' And F_Flag='F'"), "4");
}

// A save over the manager's room limit is refused as a whole: nothing written, every line kept.
TEST_F(GiftEntryTest, RuleRefusalKeepsEveryLine)
{
    addFood({.no = "B01", .name = "喜力", .inputCode = "XL", .price1 = 600});
    addFood({.no = "B02", .name = "百威", .inputCode = "BW", .price1 = 600});
    const auto entry = openEntry();
    pick(*entry, "B01");
    pick(*entry, "B02");
    entry->btnFreeFolioClick();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith("王经理在该房台的赠送为[可赠送总额:1000")) << messages->texts()[0].toStdString();
    EXPECT_EQ(chosenItems(*entry), (QStringList{"B01", "B02"}));
    EXPECT_EQ(entry->result(), 0);
    EXPECT_EQ(scalar("Select Count(*) From Folio"), "0");
}

// A stored-wine gift worth more than the manager's allowance left is refused with both sums, the
// money panel's and the allowance; nothing is written and the lines stay.
TEST_F(GiftEntryTest, StoredWineGiftBeyondTheAllowanceIsRefused)
{
    addFood({.no = "W01", .name = "芝华士", .inputCode = "ZHS", .price1 = 300});
    exec("Insert Into ClerkAddFree (C_No, CAF_ZhangQi, CAF_Flag, CAF_CunJiuJinE, CAF_Canceled) Values ('M01', '202612', 'C', 500, 0)");
    const auto entry = openEntry(GiftMode::StoredWine);
    EXPECT_EQ(entry->statusText(2), "可送金额:500");
    PickerScript two{.quantity = 2};
    pick(*entry, "W01", two);
    entry->btnFreeFolioClick();
    EXPECT_EQ(messages->texts(), QStringList{"赠送酒水的金额:600大于存酒余额:500!"});
    EXPECT_EQ(chosenItems(*entry), QStringList{"W01"});
    EXPECT_EQ(entry->result(), 0);
    EXPECT_EQ(scalar("Select Count(*) From Folio"), "0");
}

// A tap lands on the cell under the finger, numbered row by row.
TEST_F(GiftEntryTest, TapChoosesTheCellUnderTheFinger)
{
    TouchCellGrid grid(8, 8, [](QPainter &, const QRect &, int, bool) {});
    grid.resize(800, 424);
    QList<int> tapped;
    QObject::connect(&grid, &TouchCellGrid::cellTapped, [&tapped](int cell) { tapped << cell; });
    for (const int cell : {0, 10, 63}) {
        const QRect rect = grid.cellRect(cell);
        EXPECT_EQ(grid.cellAt(rect.center()), cell);
        QTest::mouseClick(&grid, Qt::LeftButton, {}, rect.center());
    }
    EXPECT_EQ(grid.cellAt(QPoint(799, 423)), 63);
    EXPECT_EQ(grid.cellAt(QPoint(800, 10)), -1);
    EXPECT_EQ(tapped, (QList<int>{0, 10, 63}));
    EXPECT_EQ(grid.currentCell(), 63);
}

// "返回" drops the chosen lines and closes with OK; nothing is written.
TEST_F(GiftEntryTest, ReturnDiscardsTheLines)
{
    addItems(2);
    const auto entry = openEntry();
    pick(*entry, "I001");
    entry->btnReturn->click();
    EXPECT_EQ(entry->result(), mrOk);
    EXPECT_TRUE(entry->ChosenLines.isEmpty());
    EXPECT_EQ(scalar("Select Count(*) From Folio"), "0");
}

} // namespace
