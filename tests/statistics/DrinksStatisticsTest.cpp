// The drinks statistics: eight rankings over the special item lists, each a paged bar chart.
#include "SpecialListsFixture.h"

#include "statistics/frmJiuShuiTongJi.h"
#include "statistics/frmSpecialFoodSet.h"
#include "controls/QueryChartView.h"
#include "controls/QuerySectionView.h"
#include "controls/TouchDialog.h"
#include "core/ModalRunner.h"
#include "db/SqlQuote.h"

#include <QChart>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The business date is Monday 2017-03-13, so the window's date is Sunday 2017-03-12: this week
// 03-06..03-12, last week 02-27..03-05.
class DrinksStatisticsTest : public SpecialListsFixture
{
protected:
    void SetUp() override
    {
        SpecialListsFixture::SetUp();
        addStaff({QStringLiteral("0101"), QStringLiteral("张三"), QStringLiteral("01"), {}, {}, {}, 0, {}});
        addStaff({QStringLiteral("0102"), QStringLiteral("李四"), QStringLiteral("01"), {}, {}, {}, 0, {}});
    }

    void bill(const QString &id, const QString &date, const QString &clerk)
    {
        exec(QStringLiteral("Insert Into His_Master (MT_ID, MT_Date, MT_State, MT_ReserveClerkNo) Values (%1, %2, 'O', %3)")
                 .arg(db::sqlQuote(id), db::sqlQuote(date), literalOrNull(clerk)));
    }
    void line(const QString &bill, const QString &food, double quantity, const QString &flag = QStringLiteral("N"))
    {
        exec(QStringLiteral("Insert Into His_Folio (MT_ID, FD_No, F_Flag, F_Quantity, F_Price) Values (%1, %2, %3, %4, 10)")
                 .arg(db::sqlQuote(bill), db::sqlQuote(food), db::sqlQuote(flag))
                 .arg(quantity));
    }

    static controls::QueryChartView *chart(TfrmJiuShuiTongJi &window, const QString &name)
    {
        controls::QuerySectionView *section = window.section(name);
        return section ? section->chart() : nullptr;
    }
    // "label=value" of the page on show.
    static QStringList bars(TfrmJiuShuiTongJi &window, const QString &name)
    {
        QStringList out;
        controls::QueryChartView *view = chart(window, name);
        if (!view)
            return {QStringLiteral("(no chart)")};
        const QList<double> values = view->values(0);
        for (int i = 0; i < view->categories().size(); ++i)
            out << view->categories()[i] + u'=' + QString::number(values.value(i));
        return out;
    }
};

TEST_F(DrinksStatisticsTest, OpeningCreatesTheItemListTableWhenMissing)
{
    exec(QStringLiteral("Drop Table SpecialFood"));
    TfrmJiuShuiTongJi window;
    window.openSteps();
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From SpecialFood")), "0");
    window.runQuery(); // empty lists: empty rankings, no error
    EXPECT_TRUE(bars(window, "qryDataGDJS_FoodSaleTop_BenZhou").isEmpty());
}

TEST_F(DrinksStatisticsTest, RankingsNetReturnsPerListWeekAndClerk)
{
    specials::addSpecialFoods(sysset->acOkSys, 0, {"X01", "X02"});
    specials::addSpecialFoods(sysset->acOkSys, 1, {"P01", "X01"});
    bill("H1", "2017-03-06", "0101");
    line("H1", "X01", 3);
    line("H1", "X01", -1);     // returned: X01 nets 2
    line("H1", "X02", 1);
    line("H1", "X02", -1);     // nets 0: left out
    line("H1", "X01", 5, "P"); // no item line
    bill("H2", "2017-03-12", "");
    line("H2", "P01", 4);      // a bill without a clerk counts for the item only
    bill("H3", "2017-03-05", "0102");
    line("H3", "X01", 1);      // last week
    bill("H4", "2017-03-13", "0101");
    line("H4", "X01", 9);      // next week

    TfrmJiuShuiTongJi window;
    window.openSteps();
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(bars(window, "qryDataGDJS_FoodSaleTop_BenZhou"), QStringList{"芝华士=2"});
    EXPECT_EQ(bars(window, "qryDataGDJS_FoodSaleTop_ShangZhou"), QStringList{"芝华士=1"});
    EXPECT_EQ(bars(window, "qryDataGDJS_ReceiveSaleTop_BenZhou"), QStringList{"张三=2"});
    EXPECT_EQ(bars(window, "qryDataGDJS_ReceiveSaleTop_ShangZhou"), QStringList{"李四=1"});
    EXPECT_EQ(bars(window, "qryDataQFDJ_FoodSaleTop_BenZhou"), (QStringList{"礼花=4", "芝华士=2"}));
    EXPECT_EQ(bars(window, "qryDataQFDJ_ReceiveSaleTop_BenZhou"), QStringList{"张三=2"});
    EXPECT_EQ(bars(window, "qryDataQFDJ_FoodSaleTop_ShangZhou"), QStringList{"芝华士=1"});
    EXPECT_EQ(bars(window, "qryDataQFDJ_ReceiveSaleTop_ShangZhou"), QStringList{"李四=1"});

    controls::QueryChartView *top = chart(window, "qryDataGDJS_ReceiveSaleTop_ShangZhou");
    EXPECT_EQ(top->chart()->title(), "订房人销售数量排行_上周");
    EXPECT_EQ(top->seriesTitles(), QStringList{"数量"});
    EXPECT_EQ(top->pointLabels(), QStringList{"1"});
    EXPECT_EQ(window.section("weeks")->label("lblBenZhou")->text(), "本周：2017-03-06 - 2017-03-12");
    EXPECT_EQ(window.section("weeks")->label("lblShangZhou")->text(), "上周：2017-02-27 - 2017-03-05");
    QLineEdit *week = window.section("weeks")->label("lblBenZhou");
    EXPECT_GE(week->maximumWidth(), week->fontMetrics().horizontalAdvance(week->text())) << "the whole range is shown";
}

TEST_F(DrinksStatisticsTest, SevenItemsShowFiveBarsThenTwo)
{
    QStringList numbers;
    bill("H1", "2017-03-08", "0101");
    for (int i = 1; i <= 7; ++i) {
        const QString no = QStringLiteral("G%1").arg(i);
        addFood({no, QStringLiteral("酒%1").arg(i), QStringLiteral("01"), 100});
        line("H1", no, 10 - i); // 9, 8, ..., 3: a strict order
        numbers << no;
    }
    specials::addSpecialFoods(sysset->acOkSys, 0, numbers);
    TfrmJiuShuiTongJi window;
    window.openSteps();
    ASSERT_TRUE(window.runQuery());
    const QString name = QStringLiteral("qryDataGDJS_FoodSaleTop_BenZhou");
    controls::QuerySectionView *section = window.section(name);
    EXPECT_EQ(bars(window, name), (QStringList{"酒1=9", "酒2=8", "酒3=7", "酒4=6", "酒5=5"}));
    section->previousPageButton()->click(); // at the first page: nothing
    EXPECT_EQ(bars(window, name).size(), 5);
    section->nextPageButton()->click();
    EXPECT_EQ(bars(window, name), (QStringList{"酒6=4", "酒7=3"}));
    section->nextPageButton()->click(); // at the last page: nothing
    EXPECT_EQ(bars(window, name), (QStringList{"酒6=4", "酒7=3"}));
    EXPECT_EQ(section->previousPageButton()->text(), "上页");
    EXPECT_EQ(section->nextPageButton()->text(), "下页");
    // Another query starts at page 1 again.
    window.runQuery();
    EXPECT_EQ(bars(window, name).size(), 5);
}

TEST_F(DrinksStatisticsTest, TheTwoActionsOpenTheirItemLists)
{
    TfrmJiuShuiTongJi window;
    QStringList captions;
    ModalRunnerScope recording([&](QDialog *dialog) {
        captions << dialog->windowTitle();
        return mrCancel;
    });
    window.button(QStringLiteral("高端酒水设置"))->click();
    window.button(QStringLiteral("气氛道具设置"))->click();
    EXPECT_EQ(captions, (QStringList{"高端酒水设置", "气氛道具设置"}));
}

} // namespace
