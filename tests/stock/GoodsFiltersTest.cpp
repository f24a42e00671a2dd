/*
 * Drives the category, goods and mnemonic filters of stock query windows the way a user does:
 * click "...", run the query, read the grid. The pickers are replaced by lambdas that return the
 * fixture's two optionals, so a test sets a field and then clicks. An empty optional plays the
 * part of Cancel.
 */
#include "StockWindowHelpers.h"

#include "stock/BalanceWindows.h"
#include "stock/DocumentWindows.h"
#include "stock/GoodsFilters.h"
#include "stock/StockPickers.h"
#include "support/MessageRecorder.h"
#include "support/StockFixture.h"

#include <QCheckBox>
#include <QToolButton>

namespace {

using namespace stockTest;
using stock::GoodsFilters;
using stock::StockPickers;

// The goods filters with the pickers behind "..." answering as the test says.
class GoodsFiltersTest : public StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // The lambda reads the field when the button is clicked, so a test can change the answer
        // between clicks without installing it again.
        StockPickers::setCategoryPicker([this](QWidget *) { return category; });
        StockPickers::setGoodsPicker([this](QWidget *) { return goods; });
    }
    void TearDown() override
    {
        // The installed lambdas hold this fixture's pointer and are set through static functions,
        // so they must go before the fixture is destroyed.
        StockPickers::setCategoryPicker({});
        StockPickers::setGoodsPicker({});
        StockFixture::TearDown();
    }

    static void click(controls::QueryWindow &w, const QString &filter) { w.filterBar()->lookupBox(filter)->button()->click(); }

    std::optional<stock::PickedCategory> category;
    std::optional<stock::PickedGoods> goods;
};

TEST_F(GoodsFiltersTest, ACancelledCategoryPickerClearsTheLineWindowsCategoryAndKeepsTheOverviews)
{
    exec(QStringLiteral("Insert Into CK_HuoPinLeiBie (HPLB_ID, HPLB_Name, HPLB_ShangJiBianMa, HPLB_BianMaDengJi) Values ('02', N'小吃', '', 1)"));
    // Goods 2 now sits in 02, so a working filter on 02 leaves just row 00002.
    exec(QStringLiteral("Update CK_HuoPin Set HPLB_ID='02' Where HP_No=2"));
    TfrmRuKuHuiZongChaXun totals;
    TfrmKuCunYiLanChaXun overview;
    category = stock::PickedCategory{QStringLiteral("..\\全部类别\\小吃"), QStringLiteral("02")};
    click(totals, GoodsFilters::Category);
    click(overview, GoodsFilters::Category);
    EXPECT_EQ(totals.filterValues().value(GoodsFilters::Category).text, QStringLiteral("..\\全部类别\\小吃"));
    totals.runQuery();
    overview.runQuery();
    EXPECT_EQ(shownRows(totals, {"货号"}), QStringList{"00002"});
    EXPECT_EQ(shownRows(overview, {"货号"}), QStringList{"00002"});

    category.reset(); // Cancel
    // The same Cancel has two outcomes: the totals window drops its category and shows both goods,
    // while the overview still filters on 02.
    click(totals, GoodsFilters::Category);
    click(overview, GoodsFilters::Category);
    totals.runQuery();
    overview.runQuery();
    EXPECT_EQ(totals.filterValues().value(GoodsFilters::Category).text, QString());
    EXPECT_EQ(shownRows(totals, {"货号"}), (QStringList{"00001", "00002"}));
    EXPECT_EQ(shownRows(overview, {"货号"}), QStringList{"00002"});

    // The root: no category at all.
    category = stock::PickedCategory{QStringLiteral("..\\全部类别"), QString()};
    // This pick has a text but an empty code, so it lifts the restriction that Cancel left in
    // place.
    click(overview, GoodsFilters::Category);
    overview.runQuery();
    EXPECT_EQ(shownRows(overview, {"货号"}), (QStringList{"00001", "00002"}));
}

TEST_F(GoodsFiltersTest, TheGoodsPickersRowFiltersAndACancelLeavesTheBox)
{
    TfrmFenCangChaXun w;
    chooseCode(w, QStringLiteral("place"), QStringLiteral("1:01"));
    // The row expected for goods 2 has quantity 0.00, so rows without stock must be let in.
    w.filterBar()->checkBox(QStringLiteral("showZero"))->setChecked(true);
    goods = stock::PickedGoods{2, QStringLiteral("H2")};
    click(w, GoodsFilters::Goods);
    EXPECT_EQ(w.filterValues().value(GoodsFilters::Goods).text, QStringLiteral("H2"));
    w.runQuery();
    EXPECT_EQ(shownRows(w, {"货品编号", "数量"}), QStringList{"00002|0.00"});
    goods.reset();
    click(w, GoodsFilters::Goods);
    EXPECT_EQ(w.filterValues().value(GoodsFilters::Goods).text, QStringLiteral("H2"));

    // A mnemonic with wildcards is a text like any other.
    w.filterBar()->setText(GoodsFilters::Goods, QString());
    // Read as a pattern, H% would match the mnemonic HA; the empty result shows that the percent
    // sign is matched literally.
    w.filterBar()->setText(GoodsFilters::Mnemonic, QStringLiteral("H%"));
    w.runQuery();
    EXPECT_TRUE(shownRows(w, {"货品编号"}).isEmpty());
    w.filterBar()->setText(GoodsFilters::Mnemonic, QStringLiteral("a"));
    w.runQuery();
    EXPECT_EQ(shownRows(w, {"货品编号"}), QStringList{"00001"}) << "HA contains a, whatever its case";
}

TEST_F(GoodsFiltersTest, APickerThatIsNotBuiltSaysSo)
{
    // Replaces the picker from SetUp with an empty function, the state in which pickGoods reports
    // a message and returns nothing, as a cancel does.
    StockPickers::setGoodsPicker({});
    MessageRecorder messages;
    EXPECT_FALSE(StockPickers::pickGoods(nullptr).has_value());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("TfrmSelectWave")));
}

} // namespace
