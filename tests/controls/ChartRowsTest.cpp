// Series and charts laid out in rows: tick boxes in one row per week, charts of a chart set side
// by side drawing the window's own grid, series titled by a rule, labels of a given width.
#include "controls/BandedResultGrid.h"
#include "controls/QueryChartView.h"
#include "controls/QuerySectionView.h"
#include "controls/QueryWindow.h"
#include "core/TSysset.h"
#include "support/DatabaseFixture.h"
#include "support/MessageRecorder.h"

#include <QChart>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

using namespace controls;

// Three weekdays of two weeks' figures, as a weekly comparison gives them.
class ChartRowsTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        sysset = std::make_unique<TSysset>();
        ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
    }

    static QueryWindowDescription weeks()
    {
        QueryWindowDescription d;
        d.statement = [](const QueryFilterValues &, const QueryContext &) {
            return QStringLiteral("Select 'Mon' N_星期_N, 10 本周_消费额_Y, 1 本周_挂账_Y, 20 上周_消费额_Y, 2 上周_挂账_Y "
                                  "Union All Select 'Tue', 30, 3, 40, 4 Union All Select 'Wed', 50, 5, 60, 6");
        };
        d.columns = QueryColumns::fromAliases(BandRules::LastBand, [](const QString &) { return 60; });
        return d;
    }
    static QString titleOf(const QString &field) { return field.section(u'_', 0, 1); }
    static QStringList figures(const QStringList &names) { return names.filter(QStringLiteral("_Y")); }
    // A line per figure of the window's grid, ticked on and off by boxes in a row per week.
    static QuerySection weekLines()
    {
        QueryChart lines;
        lines.kind = QueryChart::Kind::Line;
        lines.title = QStringLiteral("营业额");
        lines.labelField = QStringLiteral("N_星期_N");
        lines.valueFieldsOf = figures;
        lines.seriesTitleOf = titleOf;
        lines.seriesTicks = true;
        lines.tickRowOf = [](const QString &title) { return title.startsWith(QStringLiteral("上周")) ? 1 : 0; };
        QuerySection chart = QuerySection::chartSection(QStringLiteral("lines"), {}, lines);
        chart.chartOf = QuerySection::windowGrid();
        return chart;
    }

    // A pie per figure of the window's grid, in the rows `rowOf` gives.
    static QuerySection weekPies(std::function<int(int, const QueryChart &)> rowOf)
    {
        QueryChart pie;
        pie.kind = QueryChart::Kind::Pie;
        pie.labelField = QStringLiteral("N_星期_N");
        pie.pointLabels = true;
        QuerySection pies = QuerySection::chartSet(QStringLiteral("pies"), {}, {}, QuerySection::chartPerSeries(pie, figures, titleOf));
        pies.chartOf = QuerySection::windowGrid();
        pies.chartRowOf = std::move(rowOf);
        return pies;
    }

    std::unique_ptr<TSysset> sysset;
    MessageRecorder messages;
};

TEST_F(ChartRowsTest, TickBoxesStandInOneRowPerWeekAndTheirButtonsShowOnceThereIsAResult)
{
    QueryWindowDescription d = weeks();
    d.sections = {weekLines()};
    QueryWindow window(d);
    QuerySectionView *view = window.section(QStringLiteral("lines"));
    EXPECT_TRUE(view->tickAllButton()->isHidden()) << "nothing to tick before the first query";
    EXPECT_TRUE(view->tickNoneButton()->isHidden());

    ASSERT_TRUE(window.runQuery());
    EXPECT_FALSE(view->tickAllButton()->isHidden());
    QStringList titles;
    for (QCheckBox *box : view->seriesTicks())
        titles << box->text();
    EXPECT_EQ(titles, (QStringList{"本周_消费额", "本周_挂账", "上周_消费额", "上周_挂账"}));
    EXPECT_EQ(view->chart()->seriesTitles(), titles);
    const QList<QCheckBox *> ticks = view->seriesTicks();
    EXPECT_EQ(ticks[0]->parentWidget(), ticks[1]->parentWidget());
    EXPECT_EQ(ticks[2]->parentWidget(), ticks[3]->parentWidget());
    EXPECT_NE(ticks[0]->parentWidget(), ticks[2]->parentWidget()) << "last week's boxes have a row of their own";
    EXPECT_LT(ticks[0]->parentWidget()->y(), ticks[2]->parentWidget()->y() + 1);

    ticks[1]->click();
    EXPECT_EQ(view->chart()->chart()->series().size(), 3);
    view->tickNoneButton()->click();
    EXPECT_TRUE(view->chart()->chart()->series().isEmpty());
    EXPECT_EQ(view->chart()->chart()->title(), QStringLiteral("营业额"));
    view->tickAllButton()->click();
    EXPECT_EQ(view->chart()->chart()->series().size(), 4);

    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(view->seriesTicks().size(), 4) << "the boxes of a query replace the last query's";
    EXPECT_EQ(view->findChildren<QCheckBox *>().size(), 4);
}

// Nine figures a week: the boxes wrap onto further lines within a 1024 pixel window instead of
// widening it past the screen after the query.
TEST_F(ChartRowsTest, ManyTickBoxesWrapWithinTheWindow)
{
    QueryWindowDescription d;
    QStringList thisWeek;
    QStringList lastWeek;
    for (const char *figure : {"消费额", "赠送额", "营业额", "免单", "高端酒水销售额", "气氛道具销售额", "采购费用", "活动费用", "其他"}) {
        thisWeek << QStringLiteral("1 本周_%1_Y").arg(QString::fromUtf8(figure));
        lastWeek << QStringLiteral("2 上周_%1_Y").arg(QString::fromUtf8(figure));
    }
    d.statement = [select = QStringLiteral("Select 'Mon' N_星期_N, ") + (thisWeek + lastWeek).join(QStringLiteral(", "))](
                      const QueryFilterValues &, const QueryContext &) { return select; };
    d.columns = QueryColumns::fromAliases(BandRules::LastBand, [](const QString &) { return 60; });
    d.sections = {weekLines()};
    QueryWindow window(d);
    window.resize(1024, 700);
    window.show();
    ASSERT_TRUE(window.runQuery());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_LE(window.minimumSizeHint().width(), 1024);
    EXPECT_EQ(window.width(), 1024);
    QuerySectionView *view = window.section(QStringLiteral("lines"));
    ASSERT_EQ(view->seriesTicks().size(), 18);
    QSet<int> tops;
    const QList<QCheckBox *> ticks = view->seriesTicks();
    QList<QWidget *> pieces(ticks.begin(), ticks.end());
    pieces << view->tickNoneButton();
    for (QWidget *piece : std::as_const(pieces)) {
        const QRect at(piece->mapTo(&window, QPoint(0, 0)), piece->size());
        EXPECT_LE(at.right(), window.width()) << piece->property("text").toString().toStdString();
        tops << at.top();
    }
    EXPECT_GE(tops.size(), 3) << "each week's boxes take more than one line";
}

TEST_F(ChartRowsTest, AChartSetDrawsTheWindowsGridSideBySideInTheRowsItsRuleGives)
{
    QueryWindowDescription d = weeks();
    QuerySection pies = weekPies([](int, const QueryChart &chart) { return chart.title.startsWith(QStringLiteral("上周")) ? 1 : 0; });
    QuerySection labels = QuerySection::labelGroup(QStringLiteral("labels"), {}, [](const QueryStepInput &) {
        return QStringLiteral("Select N'本周：2017-03-06 - 2017-03-12' wide, 'x' narrow");
    }, {{QStringLiteral("wide"), {}, QStringLiteral("wide"), {}, {}, 220}, {QStringLiteral("narrow"), {}, QStringLiteral("narrow"), {}, {}, 0}});
    d.sections = {labels, pies};
    QueryWindow window(d);
    QuerySectionView *view = window.section(QStringLiteral("pies"));
    EXPECT_EQ(window.section(QStringLiteral("labels"))->label(QStringLiteral("wide"))->maximumWidth(), 220);
    EXPECT_EQ(window.section(QStringLiteral("labels"))->label(QStringLiteral("narrow"))->maximumWidth(), 90);

    ASSERT_TRUE(window.runQuery());
    const QList<QueryChartView *> charts = view->charts();
    ASSERT_EQ(charts.size(), 4);
    EXPECT_EQ(charts[2]->chart()->title(), QStringLiteral("上周_消费额"));
    EXPECT_EQ(charts[2]->values(0), (QList<double>{20, 40, 60})) << "the rows of the window's grid, with no query of its own";
    EXPECT_EQ(charts[0]->parentWidget(), charts[1]->parentWidget());
    EXPECT_NE(charts[0]->parentWidget(), charts[2]->parentWidget());
    QLayout *row = charts[0]->parentWidget()->layout();
    ASSERT_TRUE(row);
    EXPECT_LT(row->indexOf(charts[0]), row->indexOf(charts[1])) << "side by side, in column order";

    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(view->chartBox()->widget()->findChildren<QueryChartView *>().size(), 4) << "made anew, nothing of the old ones stays";
}

TEST_F(ChartRowsTest, AChartSetRowWrapsWithinItsBox)
{
    // Six pies of one week in one row, as the revenue analysis has them, in a window at 1024 x
    // 768: the row wraps onto further lines inside the box, each pie whole in its width.
    QueryWindowDescription d = weeks();
    d.statement = [](const QueryFilterValues &, const QueryContext &) {
        return QStringLiteral("Select 'Mon' N_星期_N, 10 本周_a_Y, 1 本周_b_Y, 2 本周_c_Y, 20 上周_a_Y, 2 上周_b_Y, 3 上周_c_Y "
                              "Union All Select 'Tue', 30, 3, 4, 40, 4, 5");
    };
    QuerySection pies = weekPies([](int, const QueryChart &) { return 0; });
    d.sections = {pies};
    QueryWindow window(d);
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.runQuery());
    QTest::qWait(50);
    QScrollArea *box = window.section(QStringLiteral("pies"))->chartBox();
    const QList<QueryChartView *> charts = window.section(QStringLiteral("pies"))->charts();
    ASSERT_EQ(charts.size(), 6);
    QSet<int> lines;
    for (QueryChartView *chart : charts) {
        const QRect inBox(chart->mapTo(box->widget(), QPoint(0, 0)), chart->size());
        EXPECT_LE(inBox.right(), box->viewport()->width()) << chart->chart()->title().toStdString() << " cut at the box's edge";
        lines.insert(inBox.top());
    }
    EXPECT_GT(lines.size(), 1) << "wrapped onto further lines";
    EXPECT_LT(charts[0]->x(), charts[1]->x()) << "side by side, in column order";
}

} // namespace
