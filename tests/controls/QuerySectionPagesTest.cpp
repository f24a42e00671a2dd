// Sections that share a tab page, and a box of charts laid out in rows.
#include "controls/BandedResultGrid.h"
#include "controls/QueryChartView.h"
#include "controls/QuerySectionView.h"
#include "controls/QueryWindow.h"
#include "core/TSysset.h"
#include "support/DatabaseFixture.h"

#include <QChart>
#include <QLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>

#include <memory>

namespace {

// The layout of one row of charts: a row widget's own layout (or a layout standing in the column).
QLayout *rowLayout(QLayoutItem *item)
{
    return item->widget() ? item->widget()->layout() : item->layout();
}

using namespace controls;

class QuerySectionPagesTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        sysset = std::make_unique<TSysset>();
        ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
        exec(QStringLiteral("Insert Into His_Master (MT_ID, MT_Date, R_No, MT_State, MT_FoodMoney) Values "
                            "('B1', '2026-03-08', 'A01', 'O', 100), ('B2', '2026-03-08', 'A02', 'O', 300)"));
    }

    static std::function<QString(const QueryStepInput &)> fixed(const QString &sql)
    {
        return [sql](const QueryStepInput &) { return sql; };
    }

    std::unique_ptr<TSysset> sysset;
};

TEST_F(QuerySectionPagesTest, SectionsNamingOnePageShareItsTabOneUnderAnother)
{
    const QString sql = QStringLiteral("Select R_No N_房台_N, MT_FoodMoney 本周_消费_Y From His_Master Order By R_No");
    QueryWindowDescription d;
    for (const QString &day : {QStringLiteral("星期一"), QStringLiteral("星期二")}) {
        QuerySection grid = QuerySection::grid(day + QStringLiteral("grid"), {}, fixed(sql),
                                               QueryColumns::fromAliases(BandRules::LastBand, [](const QString &) { return 70; }));
        grid.place = QuerySection::Place::Tab;
        grid.tabPage = day;
        QuerySection pies = QuerySection::chartSet(
            day + QStringLiteral("pies"), {}, fixed(sql),
            QuerySection::chartPerSeries(QueryChart{QueryChart::Kind::Pie, {}, QStringLiteral("N_房台_N"), {}, {}, true, 0},
                                         [](const QStringList &fields) { return fields.filter(QStringLiteral("_Y")); }));
        pies.place = QuerySection::Place::Tab;
        pies.tabPage = day;
        d.sections << grid << pies;
    }
    QuerySection alone = QuerySection::grid(QStringLiteral("alone"), QStringLiteral("单独"), fixed(sql),
                                            QueryColumns::fromAliases(BandRules::LastBand, {}));
    alone.place = QuerySection::Place::Tab;
    d.sections << alone;
    QueryWindow window(d);

    QuerySectionView *mondayGrid = window.section(QStringLiteral("星期一grid"));
    auto *page = qobject_cast<QSplitter *>(mondayGrid->parentWidget());
    ASSERT_TRUE(page);
    auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("星期一"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("星期二"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("单独"));
    EXPECT_EQ(page->indexOf(mondayGrid), 0);
    EXPECT_EQ(page->indexOf(window.section(QStringLiteral("星期一pies"))), 1) << "the pies under the grid";
    EXPECT_EQ(window.section(QStringLiteral("星期二pies"))->parentWidget(), tabs->widget(1));

    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(window.section(QStringLiteral("星期二grid"))->dataset().recordCount(), 2);
    EXPECT_EQ(window.section(QStringLiteral("星期二pies"))->charts().size(), 1);
}

TEST_F(QuerySectionPagesTest, ChartsInRowsStandSideBySideAndARequeryLeavesNoOldRow)
{
    QString sql = QStringLiteral("Select R_No N_房台_N, MT_FoodMoney 本周_a_Y, MT_FoodMoney 本周_b_Y, MT_FoodMoney*2 上周_a_Y, "
                                 "MT_FoodMoney 上周_b_Y From His_Master Order By R_No");
    QueryWindowDescription d;
    QuerySection pies = QuerySection::chartSet(
        QStringLiteral("pies"), {}, [&sql](const QueryStepInput &) { return sql; },
        QuerySection::chartPerSeries(QueryChart{QueryChart::Kind::Pie, {}, QStringLiteral("N_房台_N"), {}, {}, true, 0},
                                     [](const QStringList &fields) { return fields.filter(QStringLiteral("_Y")); },
                                     [](const QString &field) { return field.section(QLatin1Char('_'), 0, 1); }));
    pies.chartRowOf = [](int, const QueryChart &chart) { return chart.title.startsWith(QStringLiteral("上周")) ? 1 : 0; };
    d.sections << pies;
    QueryWindow window(d);
    QuerySectionView *view = window.section(QStringLiteral("pies"));

    ASSERT_TRUE(window.runQuery());
    const QList<QueryChartView *> charts = view->charts();
    ASSERT_EQ(charts.size(), 4);
    // Each chart as "title@row:place in the row".
    QLayout *column = view->chartBox()->widget()->layout();
    QStringList places;
    for (QueryChartView *chart : charts) {
        for (int row = 0; row < column->count(); ++row) {
            if (QLayout *line = rowLayout(column->itemAt(row)); line && line->indexOf(chart) >= 0)
                places << QStringLiteral("%1@%2:%3").arg(chart->chart()->title()).arg(row).arg(line->indexOf(chart));
        }
        EXPECT_EQ(chart->size(), QSize(400, 235));
    }
    EXPECT_EQ(places, (QStringList{"本周_a@0:0", "本周_b@0:1", "上周_a@1:0", "上周_b@1:1"}));
    EXPECT_EQ(charts[2]->values(0), (QList<double>{200, 600}));

    sql = QStringLiteral("Select R_No N_房台_N, MT_FoodMoney 上周_a_Y From His_Master Order By R_No");
    ASSERT_TRUE(window.runQuery());
    ASSERT_EQ(view->charts().size(), 1);
    EXPECT_EQ(view->chartBox()->widget()->findChildren<QueryChartView *>().size(), 1);
    EXPECT_EQ(view->chartBox()->widget()->layout()->count(), 3) << "two rows (the first now empty) and the stretch";
}

} // namespace
