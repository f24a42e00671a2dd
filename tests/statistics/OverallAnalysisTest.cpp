// "总体分析" driven as the manager uses it: the figures of a day, the tick boxes that choose the
// chart's lines, the list tables made at opening and the activity goods list.
#include "WeekFixture.h"

#include "controls/BandedResultGrid.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "statistics/frmZongTiFenXi.h"

#include <QChart>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

class OverallAnalysisTest : public WeekFixture
{
protected:
    void SetUp() override
    {
        WeekFixture::SetUp();
        // Wednesday 2017-03-08: consumption 600 + 200 at half price + 2 × 150 of a high-end drink.
        addLine(QStringLiteral("Z1"), QStringLiteral("2017-03-08"), QStringLiteral("N"), QStringLiteral("000001"), 600, 1);
        addLine(QStringLiteral("Z1"), QStringLiteral("2017-03-08"), QStringLiteral("N"), QStringLiteral("000002"), 200, 1, 0.5);
        addLine(QStringLiteral("Z1"), QStringLiteral("2017-03-08"), QStringLiteral("N"), QStringLiteral("000009"), 150, 2);
        addLine(QStringLiteral("Z1"), QStringLiteral("2017-03-08"), QStringLiteral("F"), QStringLiteral("000001"), 100, 1);
        addLine(QStringLiteral("Z1"), QStringLiteral("2017-03-08"), QStringLiteral("F"), QStringLiteral("000002"), 50, 1, 1, 1); // automatic
        addLine(QStringLiteral("Z1"), QStringLiteral("2017-03-08"), QStringLiteral("P"), QStringLiteral("01"), 900, 1);
        // Stock: 50 of activity goods and 150 of others issued, 30 of the others given back;
        // a stock-in never counts; Thursday has only a cost.
        addDocument(1, QStringLiteral("2017-03-08"), 2, -1, {{7, 50}, {8, 150}});
        addDocument(2, QStringLiteral("2017-03-08"), 2, 1, {{8, 30}});
        addDocument(3, QStringLiteral("2017-03-08"), 1, 1, {{7, 999}});
        addDocument(4, QStringLiteral("2017-03-09"), 2, -1, {{8, 40}});
    }

    void addDocument(int id, const QString &date, int category, int direction, std::initializer_list<std::pair<int, double>> lines)
    {
        insert(QStringLiteral("CK_DanJu"), {{"DJ_ID", id}, {"DJ_DanJuRiQi", date}, {"DJ_DanJuLeiBie", category},
                                            {"DJ_FangXiang", direction}, {"DJ_JieZhuanBiaoZhi", 0}});
        for (const auto &[good, amount] : lines)
            insert(QStringLiteral("CK_DanJuMingXi"), {{"DJ_ID", id}, {"HP_No", good}, {"DJMX_ShuLiang", 1}, {"DJMX_JinE", amount}});
    }

    // Opens the window as the main window does (its opening steps), then puts the lists in.
    void fillLists(TfrmZongTiFenXi &window)
    {
        window.openSteps();
        exec(QStringLiteral("insert into SpecialFood (SF_FoodNo, SF_FoodType) values ('000009', 0);"
                            "insert into SpecialHuoPin (SHP_HuoPinNo, SHP_HuoPinType) values (7, 0)"));
    }

    static bool query(TfrmZongTiFenXi &window, const QDate &date)
    {
        window.filterBar()->setDates(QStringLiteral("date"), date, date);
        return window.runQuery();
    }
};

TEST_F(OverallAnalysisTest, ADaysFiguresGiftsWithoutAutomaticOnesAndCostsLessWhatWasGivenBack)
{
    TfrmZongTiFenXi window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("总体分析"));
    fillLists(window);
    ASSERT_TRUE(query(window, QDate(2017, 3, 12)));
    EXPECT_EQ(window.section(QStringLiteral("weeks"))->label(QStringLiteral("lblBenZhou"))->text(),
              QStringLiteral("本周：2017-03-06 - 2017-03-12"));
    const QStringList captions = gridCaptions(window);
    EXPECT_EQ(captions.mid(0, 9), (QStringList{"/星期", "本周/消费额", "本周/赠送额", "本周/营业额", "本周/挂账", "本周/高端酒水销售额",
                                               "本周/气氛道具销售额", "本周/采购费用", "本周/活动费用"}));
    EXPECT_EQ(captions.size(), 17);
    EXPECT_EQ(gridRows(window), (QStringList{"星期三|1000|100|900|0|300|0|170|50|0|0|0|0|0|0|0|0",
                                             "星期四|0|0|0|0|0|0|40|0|0|0|0|0|0|0|0|0"}))
        << "a weekday with a cost alone keeps its name";
    for (int column = 0; column < window.grid()->layout().columns.size(); ++column) {
        const QString caption = window.grid()->layout().columns[column].caption;
        const int least = caption == QStringLiteral("高端酒水销售额") || caption == QStringLiteral("气氛道具销售额") ? 100 : 60;
        EXPECT_GE(window.grid()->columnWidth(column), least) << caption.toStdString();
    }
}

TEST_F(OverallAnalysisTest, TickBoxesChooseTheLinesOfTheChartOneRowPerWeek)
{
    TfrmZongTiFenXi window;
    fillLists(window);
    controls::QuerySectionView *chart = window.section(QStringLiteral("chartYingYeE"));
    EXPECT_TRUE(chart->tickAllButton()->isHidden()) << "shown after the first query";
    ASSERT_TRUE(query(window, QDate(2017, 3, 8)));
    EXPECT_FALSE(chart->tickAllButton()->isHidden());
    EXPECT_EQ(chart->tickAllButton()->text(), QStringLiteral("&A全选"));
    EXPECT_EQ(chart->tickNoneButton()->text(), QStringLiteral("&N全不选"));

    const QList<QCheckBox *> ticks = chart->seriesTicks();
    ASSERT_EQ(ticks.size(), 16);
    EXPECT_EQ(ticks[0]->text(), QStringLiteral("本周_消费额"));
    EXPECT_EQ(ticks[8]->text(), QStringLiteral("上周_消费额"));
    EXPECT_EQ(ticks[0]->parentWidget(), ticks[7]->parentWidget());
    EXPECT_NE(ticks[0]->parentWidget(), ticks[8]->parentWidget()) << "a row of boxes per week";
    for (QCheckBox *box : ticks)
        EXPECT_TRUE(box->isChecked());
    controls::QueryChartView *lines = chart->chart();
    EXPECT_EQ(lines->chart()->series().size(), 16);

    chart->tickNoneButton()->click();
    EXPECT_TRUE(lines->chart()->series().isEmpty());
    EXPECT_EQ(lines->chart()->title(), QStringLiteral("营业额"));
    ticks[2]->click(); // 本周_营业额
    ASSERT_EQ(lines->chart()->series().size(), 1);
    EXPECT_EQ(lines->chart()->series().first()->name(), QStringLiteral("本周_营业额"));
    EXPECT_EQ(lines->values(2), (QList<double>{900, 0}));
    chart->tickAllButton()->click();
    EXPECT_EQ(lines->chart()->series().size(), 16);
}

TEST_F(OverallAnalysisTest, OpeningMakesTheListTablesOnceAndTheGoodsListOpensByItsClass)
{
    TfrmZongTiFenXi window;
    window.openSteps();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SpecialHuoPin")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SpecialFood")), QStringLiteral("0"));
    exec(QStringLiteral("insert into SpecialHuoPin (SHP_HuoPinNo, SHP_HuoPinType) values (7, 0)"));
    TfrmZongTiFenXi again;
    again.openSteps();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SpecialHuoPin")), QStringLiteral("1")) << "an existing list stays";
    EXPECT_TRUE(messages->texts().isEmpty());

    QStringList opened;
    WindowOpener opener;
    opener.create = [](QWidget *owner) { return new QDialog(owner); };
    opener.prepare = [&opened](QDialog *, const QString &argument) { opened << argument; };
    WindowRegistry::registerWindow(QStringLiteral("TfrmSpecialCKHuoPinSet"), opener);
    ModalRunnerScope noLoop([](QDialog *) { return 0; });
    ASSERT_NE(window.button(QStringLiteral("活动物品设置")), nullptr);
    window.button(QStringLiteral("活动物品设置"))->click();
    WindowRegistry::unregisterWindow(QStringLiteral("TfrmSpecialCKHuoPinSet"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("0")}) << "the activity goods list, type 0";
}

} // namespace
