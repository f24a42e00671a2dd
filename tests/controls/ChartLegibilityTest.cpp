// What a query chart writes must be read whole: its category labels, the values at its points,
// its legend and its slices' labels, every series in a colour of its own, and a point without a
// label under a name of its own. The chart is drawn at a window's size and its scene read back.
#include "controls/ChartColours.h"
#include "controls/ChartFit.h"
#include "controls/ChartLegend.h"
#include "controls/QueryChartView.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "support/DatabaseFixture.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>
#include <QTest>
#include <QValueAxis>

#include <memory>

namespace {

using controls::QueryChart;
using controls::QueryChartView;

// A text the chart wrote where it can be seen, in the view's co-ordinates.
struct ShownText
{
    QString text;
    QRectF rect;
};

QString plainOf(const QGraphicsItem *item)
{
    if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
        return text->toPlainText();
    if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
        return simple->text();
    return {};
}

QList<ShownText> shownTexts(const QueryChartView &view)
{
    QList<ShownText> out;
    for (const QGraphicsItem *item : view.scene()->items()) {
        if (!item->isVisible() || (!dynamic_cast<const QGraphicsTextItem *>(item) && !dynamic_cast<const QGraphicsSimpleTextItem *>(item)))
            continue;
        QString text = plainOf(item).remove(QChar(0x200B));
        if (text.trimmed().isEmpty())
            continue;
        out.append({text, view.mapFromScene(item->sceneBoundingRect()).boundingRect()});
    }
    return out;
}

bool cut(const QString &text)
{
    return text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026)) || text.contains(QChar(0x22EE));
}

// The colours the chart draws its series (or a pie's slices) in.
QList<QColor> drawnColours(const QChart &chart)
{
    QList<QColor> colours;
    for (QAbstractSeries *series : chart.series()) {
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(series)) {
            for (QBarSet *set : bars->barSets())
                colours << set->color();
        } else if (auto *line = qobject_cast<QLineSeries *>(series)) {
            colours << line->color();
        } else if (auto *pie = qobject_cast<QPieSeries *>(series)) {
            for (QPieSlice *slice : pie->slices())
                colours << slice->color();
        }
    }
    return colours;
}

class ChartLegibilityTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        connection.executeNative(QStringLiteral("CREATE TABLE Points (Pos integer, Name text, A REAL, B REAL)"));
    }

    void addPoint(int pos, const QVariant &name, double a, double b = 0)
    {
        connection.executeNative(QStringLiteral("INSERT INTO Points VALUES (%1, %2, %3, %4)")
                                     .arg(pos)
                                     .arg(name.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + name.toString() + QLatin1Char('\''))
                                     .arg(a, 0, 'f', 2)
                                     .arg(b, 0, 'f', 2));
    }

    // The chart drawing the points in their order, shown at `size` and paged to fit as a section
    // with page buttons has it.
    QueryChartView &showChart(const QueryChart &description, QSize size, const QString &columns = QStringLiteral("*"))
    {
        rows = std::make_unique<db::Dataset>(&connection);
        rows->open(QStringLiteral("Select %1 From Points Order By Pos").arg(columns));
        model = std::make_unique<db::DatasetModel>(rows.get());
        chart = std::make_unique<QueryChartView>(description);
        chart->setPagesToFit(true);
        chart->bind(model.get());
        chart->resize(size);
        chart->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        settle();
        return *chart;
    }

    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(20);
            QCoreApplication::processEvents();
        }
    }

    // Every text of the chart whole and inside it; the category labels of the page all there, in
    // order, and the values written at the points apart from each other.
    void expectWholeTexts(const QueryChartView &view, const std::string &where)
    {
        SCOPED_TRACE(where);
        const QRectF inside = QRectF(view.viewport()->rect()).adjusted(-1, -1, 1, 1);
        QStringList texts;
        for (const ShownText &shown : shownTexts(view)) {
            EXPECT_FALSE(cut(shown.text)) << "cut: " << shown.text.toStdString();
            EXPECT_TRUE(inside.contains(shown.rect)) << shown.text.toStdString() << " outside the chart";
            texts << shown.text;
        }
        // Bars name each point below it, lines the points their axis labels (one bar per series
        // has no category label; a pie names its slices with their shares).
        QStringList labelled;
        if (view.kind() == QueryChart::Kind::Bar)
            labelled = view.categories();
        if (auto *axis = qobject_cast<QCategoryAxis *>(view.chart()->axes(Qt::Horizontal).value(0)))
            labelled = axis->categoriesLabels().replaceInStrings(QString(QChar(0x200B)), QString());
        for (const QString &category : std::as_const(labelled))
            EXPECT_TRUE(texts.contains(category)) << "no whole label " << category.toStdString();
        QList<ShownText> values;
        for (const ShownText &shown : shownTexts(view)) {
            if (view.pointLabels().contains(shown.text) && !view.categories().contains(shown.text))
                values << shown;
        }
        for (int i = 0; i < values.size(); ++i) {
            for (int j = i + 1; j < values.size(); ++j)
                EXPECT_FALSE(values[i].rect.adjusted(1, 1, -1, -1).intersects(values[j].rect.adjusted(1, 1, -1, -1)))
                    << "values written over each other: " << values[i].text.toStdString() << ", " << values[j].text.toStdString();
        }
    }

    std::unique_ptr<db::Dataset> rows;
    std::unique_ptr<db::DatasetModel> model;
    std::unique_ptr<QueryChartView> chart;
};

QueryChart bars(const QStringList &values, const QStringList &titles)
{
    return QueryChart{QueryChart::Kind::Bar, QStringLiteral("房台消费排行"), QStringLiteral("Name"), values, titles, /*pointLabels*/ true, 0};
}

TEST_F(ChartLegibilityTest, ABarChartShowsAtATimeTheBarsItCanLabelAndPagesTheRest)
{
    // A day of 76 bills, the biggest six digits, ranked as the business summary ranks them; and
    // the drinks ranking's long item names.
    struct Case
    {
        const char *name;
        QStringList labels;
        QSize size;
    };
    QStringList rooms;
    for (int i = 1; i <= 76; ++i)
        rooms << QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0'));
    QStringList items;
    for (int i = 1; i <= 30; ++i)
        items << QStringLiteral("芝华士%1年苏格兰威士忌(700ml)").arg(i);
    const Case cases[] = {{"76 rooms, 1280 wide", rooms, QSize(1240, 300)},
                          {"76 rooms, 1024 wide", rooms, QSize(980, 260)},
                          {"30 long item names", items, QSize(980, 300)},
                          {"30 long item names, a low chart", items, QSize(980, 200)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        connection.executeNative(QStringLiteral("DELETE FROM Points"));
        for (int i = 0; i < c.labels.size(); ++i)
            addPoint(i, c.labels[i], 987654 - i * 12345.0);
        QueryChartView &view = showChart(bars({QStringLiteral("A")}, {QStringLiteral("消费金额")}), c.size);
        ASSERT_GT(view.pages().pageCount(), 1) << "not every bar can be labelled at once";
        EXPECT_GE(view.categories().size(), 2) << "a page holds more than one bar";
        QStringList seen;
        for (int page = 0; page < view.pages().pageCount(); ++page) {
            expectWholeTexts(view, "page " + std::to_string(page));
            seen << view.categories();
            view.nextPage();
            settle();
        }
        EXPECT_EQ(seen, c.labels) << "the pages together show every bar once, in order";
    }
}

TEST_F(ChartLegibilityTest, EverySeriesHasItsOwnColourAndItsWholeTitleInTheLegend)
{
    // Eighteen lines of two weeks' figures, as the overall analysis draws them; five single bars
    // with their counts in their titles, two of them asked for in one colour.
    QStringList fields;
    QStringList titles;
    for (int week = 0; week < 2; ++week) {
        for (int figure = 0; figure < 9; ++figure) {
            fields << (figure % 2 ? QStringLiteral("A") : QStringLiteral("B"));
            titles << QStringLiteral("%1_%2").arg(week ? QStringLiteral("上周") : QStringLiteral("本周"),
                                                 QStringList{"消费额", "赠送额", "营业额", "挂账", "免单", "高端酒水销售额",
                                                             "气氛道具销售额", "采购费用", "活动费用"}[figure]);
        }
    }
    const QStringList days{"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    for (int i = 0; i < days.size(); ++i)
        addPoint(i, days[i], 68367.25 * (i + 1), 145.75 * i);
    QueryChart lines{QueryChart::Kind::Line, QStringLiteral("营业额"), QStringLiteral("Name"), fields, titles, false, 10};
    QueryChart counts{QueryChart::Kind::RowBars, QStringLiteral("出勤上台分析"), QString(),
                      {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")},
                      {QStringLiteral("总人数:"), QStringLiteral("出勤:"), QStringLiteral("上台:"), QStringLiteral("离台:"), QStringLiteral("领红带:")}};
    counts.valueInTitles = true;
    counts.colours = {QColor(255, 0, 0), QColor(0, 128, 128), QColor(0, 128, 0), QColor(0, 128, 0), QColor(0, 128, 0)};
    struct Case
    {
        const char *name;
        QueryChart chart;
        QSize size;
        int series;
    } cases[] = {{"18 lines, 1280 wide", lines, QSize(1200, 320), 18},
                 {"18 lines, 1024 wide", lines, QSize(960, 300), 18},
                 {"5 bars beside a grid", counts, QSize(260, 300), 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QueryChartView &view = showChart(c.chart, c.size);
        const QList<QColor> colours = drawnColours(*view.chart());
        ASSERT_EQ(colours.size(), c.series);
        QSet<QRgb> distinct;
        for (const QColor &colour : colours)
            distinct.insert(colour.rgb());
        EXPECT_EQ(distinct.size(), c.series) << "two series share a colour";
        expectWholeTexts(view, c.name);
        ASSERT_EQ(view.legend().count(), c.series);
        QList<QRectF> entries;
        const QRectF plot = view.chart()->plotArea();
        for (int s = 0; s < c.series; ++s) {
            const QGraphicsSimpleTextItem *text = view.legend().text(s);
            EXPECT_EQ(text->text(), view.seriesTitles()[s] + (c.chart.valueInTitles ? view.pointLabels().value(s) : QString()));
            const QRectF rect = text->sceneBoundingRect();
            EXPECT_GE(rect.top(), plot.bottom()) << "the legend stands under the plot";
            for (const QRectF &other : std::as_const(entries))
                EXPECT_FALSE(rect.intersects(other)) << "legend entries over each other";
            entries << rect;
        }
    }
    // The colours asked for stand where they are not taken yet.
    EXPECT_EQ(drawnColours(*chart->chart()).mid(0, 3), (QList<QColor>{QColor(255, 0, 0), QColor(0, 128, 128), QColor(0, 128, 0)}));
}

TEST_F(ChartLegibilityTest, APieIsMadeSmallEnoughForItsSlicesLabels)
{
    // The report groups of the drinks, the biggest slice at the right where its label runs out.
    const QStringList groups{"洋酒类", "啤酒类", "红酒类", "小吃果盘", "香烟", "饮料", "其他"};
    const double money[] = {523400, 88000, 61000, 12000, 9000, 4200, 800};
    for (int i = 0; i < groups.size(); ++i)
        addPoint(i, groups[i], money[i]);
    const QueryChart pie{QueryChart::Kind::Pie, QStringLiteral("酒水分类汇总"), QStringLiteral("Name"), {QStringLiteral("A")},
                         {QStringLiteral("酒水分类汇总")}, true, 0};
    for (const QSize size : {QSize(340, 300), QSize(480, 360)}) {
        SCOPED_TRACE(size.width());
        QueryChartView &view = showChart(pie, size);
        expectWholeTexts(view, "pie");
        QStringList shown;
        for (const ShownText &text : shownTexts(view))
            shown << text.text;
        // Every slice is named with its share in the legend; the biggest also at the slice.
        for (const QString &label : view.pointLabels())
            EXPECT_TRUE(shown.contains(label)) << "slice not named whole: " << label.toStdString();
        EXPECT_EQ(shown.count(view.pointLabels().first()), 2) << "the biggest slice keeps its own label";
        EXPECT_EQ(view.legend().count(), groups.size());
    }
}

TEST_F(ChartLegibilityTest, APointWithoutALabelKeepsItsOwnPlaceUnderItsOwnName)
{
    // The gifts without a giver come first; the axis drops an empty category, so every bar after
    // it would stand one place to the left, under the name before it ("郑经理 89").
    addPoint(0, QVariant(), 89);
    addPoint(1, QStringLiteral("郑经理"), 48);
    addPoint(2, QStringLiteral("   "), 30);
    addPoint(3, QStringLiteral("王经理"), 12);
    for (const QueryChart::Kind kind : {QueryChart::Kind::Bar, QueryChart::Kind::Line, QueryChart::Kind::Pie}) {
        SCOPED_TRACE(int(kind));
        QueryChart description = bars({QStringLiteral("A")}, {QStringLiteral("赠送金额")});
        description.kind = kind;
        QueryChartView &view = showChart(description, QSize(700, 300));
        EXPECT_EQ(view.categories(), (QStringList{"(空)", "郑经理", "(空)", "王经理"}));
        EXPECT_EQ(view.values(0), (QList<double>{89, 48, 30, 12}));
        if (kind == QueryChart::Kind::Bar) {
            const auto *axis = qobject_cast<QBarCategoryAxis *>(view.chart()->axes(Qt::Horizontal).value(0));
            ASSERT_TRUE(axis);
            ASSERT_EQ(axis->count(), 4) << "one category per bar";
            EXPECT_EQ(axis->at(1), QStringLiteral("郑经理")) << "48 stands under its giver";
        }
        expectWholeTexts(view, "kind");
    }
}

TEST_F(ChartLegibilityTest, BarsWithoutTheirValuesAreReadAgainstANumberedValueAxis)
{
    // The reservation ranking's close amounts, and the time-slot analysis's nine counts a slot:
    // drawn without values at the bars, they are read against the numbers of the value axis.
    struct Case
    {
        const char *name;
        int points;
        QStringList fields;
        double top;
    } cases[] = {{"seven clerks of close amounts", 7, {QStringLiteral("A")}, 993442},
                 {"eight slots of two counts", 8, {QStringLiteral("A"), QStringLiteral("B")}, 12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        connection.executeNative(QStringLiteral("DELETE FROM Points"));
        for (int i = 0; i < c.points; ++i)
            addPoint(i, QStringLiteral("P%1").arg(i), c.top - i * c.top / 40, i % 3);
        QueryChart description = bars(c.fields, c.fields);
        description.pointLabels = false;
        QueryChartView &view = showChart(description, QSize(980, 300));
        const auto *axis = qobject_cast<QValueAxis *>(view.chart()->axes(Qt::Vertical).value(0));
        ASSERT_TRUE(axis);
        EXPECT_TRUE(axis->labelsVisible());
        EXPECT_GE(axis->max(), c.top) << "the tallest bar within the axis";
        // The numbers stand left of the plot, whole, and none in an exponent ("1e+06").
        QStringList numbers;
        for (const ShownText &shown : shownTexts(view)) {
            bool number = false;
            shown.text.toDouble(&number);
            if (number && shown.rect.right() <= view.chart()->plotArea().left() + 1)
                numbers << shown.text;
            EXPECT_FALSE(shown.text.contains(u'e')) << shown.text.toStdString();
        }
        EXPECT_GE(numbers.size(), 3) << numbers.join(u' ').toStdString();
        expectWholeTexts(view, c.name);
    }
}

TEST_F(ChartLegibilityTest, ABarOfNoneHasItsZeroWritten)
{
    // The last room of the business summary's ranking has consumed nothing yet: its bar has no
    // height, and the chart leaves such a bar without its value.
    addPoint(0, QStringLiteral("A01"), 1280);
    addPoint(1, QStringLiteral("A09"), 310);
    addPoint(2, QStringLiteral("A17"), 0);
    QueryChartView &view = showChart(bars({QStringLiteral("A")}, {QStringLiteral("消费金额")}), QSize(700, 300));
    ASSERT_EQ(view.categories(), (QStringList{"A01", "A09", "A17"}));
    const auto *axis = qobject_cast<QBarCategoryAxis *>(view.chart()->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(axis);
    QRectF room;
    QList<ShownText> zeros;
    for (const ShownText &shown : shownTexts(view)) {
        if (shown.text == QLatin1String("A17"))
            room = shown.rect;
        if (shown.text == QLatin1String("0"))
            zeros << shown;
    }
    ASSERT_FALSE(room.isNull());
    ASSERT_EQ(zeros.size(), 1) << "the bar of A17 is written 0, once";
    EXPECT_LT(zeros[0].rect.bottom(), room.top()) << "above its room's name";
    EXPECT_NEAR(zeros[0].rect.center().x(), room.center().x(), room.width());
    expectWholeTexts(view, "zero");
}

TEST_F(ChartLegibilityTest, ALineOfARangeShowsTheWholeRangeAndLabelsEverySoManyDays)
{
    // The profit analysis's two weeks and a month of days: every day on one page, the axis
    // naming as many days as its labels hold lying side by side, evenly, the first among them.
    for (const int days : {14, 31}) {
        SCOPED_TRACE(days);
        connection.executeNative(QStringLiteral("DELETE FROM Points"));
        QStringList dates;
        for (int i = 0; i < days; ++i) {
            dates << QDate(2026, 11, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
            addPoint(i, dates.last(), 50000 + 1000 * (i % 7), 20000 + 500 * i);
        }
        QueryChart lines{QueryChart::Kind::Line, QStringLiteral("营业利润"), QStringLiteral("Name"), {QStringLiteral("A"), QStringLiteral("B")},
                         {QStringLiteral("营业收入"), QStringLiteral("经营毛利")}, /*pointLabels*/ false, 0};
        QueryChartView &view = showChart(lines, QSize(980, 260));
        EXPECT_EQ(view.pages().pageCount(), 1);
        EXPECT_EQ(view.categories(), dates);
        EXPECT_EQ(view.values(0).size(), days);
        auto *axis = qobject_cast<QCategoryAxis *>(view.chart()->axes(Qt::Horizontal).value(0));
        ASSERT_TRUE(axis);
        const QStringList labels = axis->categoriesLabels();
        ASSERT_GE(labels.size(), 3);
        EXPECT_EQ(labels.first(), dates.first());
        const int step = int(dates.indexOf(labels[1]));
        for (int i = 0; i < labels.size(); ++i)
            EXPECT_EQ(labels[i], dates.value(i * step)) << "every " << step << " days";
        EXPECT_EQ(axis->labelsAngle(), 0) << "the dates lie";
        QList<QRectF> written;
        for (const ShownText &shown : shownTexts(view)) {
            if (!dates.contains(shown.text))
                continue;
            for (const QRectF &other : std::as_const(written))
                EXPECT_FALSE(shown.rect.intersects(other)) << "dates written over each other";
            written << shown.rect;
        }
        EXPECT_EQ(written.size(), labels.size());
        expectWholeTexts(view, "line");
    }
}

TEST_F(ChartLegibilityTest, APieOfManySlicesNamesThemBesideItWithinItsHeight)
{
    // A manager's gifts of a month: 57 items, the pie in a tab of a window at 1024 x 768. Its
    // legend does not make the chart taller than the tab, and names every item with its share.
    for (int i = 0; i < 57; ++i)
        addPoint(i, QStringLiteral("赠送项目%1号").arg(i + 1), 5000.0 / (i + 1));
    const QueryChart pie{QueryChart::Kind::Pie, QStringLiteral("赠送分析"), QStringLiteral("Name"), {QStringLiteral("A")},
                         {QStringLiteral("赠送金额")}, true, 0};
    QueryChartView &view = showChart(pie, QSize(980, 330));
    EXPECT_LE(view.minimumHeight(), 330);
    EXPECT_LE(view.height(), 330);
    ASSERT_EQ(view.legend().count(), 57);
    const QRectF plot = view.chart()->plotArea();
    EXPECT_GE(plot.width(), 200) << "the pie keeps its room";
    for (int i = 0; i < view.legend().count(); ++i) {
        const QGraphicsSimpleTextItem *text = view.legend().text(i);
        EXPECT_TRUE(text->text().endsWith(u'%')) << text->text().toStdString();
        EXPECT_FALSE(text->sceneBoundingRect().intersects(plot)) << "the legend beside the pie";
    }
    expectWholeTexts(view, "57 slices");
}

TEST(ChartFitTest, APageTakesThePointsWhoseLabelsAndValuesFitLyingOrUpright)
{
    using controls::ChartRoom;
    using controls::PointTexts;
    namespace fit = controls::chart_fit;
    // An axis and a plot 1000 wide, 100 below the plot for upright labels of line height 16. A
    // bar chart's axis gives each of n labels 1000 / (n + 2), a line chart's 1000 / (n + 1); the
    // points stand 1000 / n apart.
    const ChartRoom bars{1000, 2, 1000, 100, 16, 1};
    ChartRoom lowBars = bars;
    lowBars.uprightRoom = 20;
    ChartRoom lines = lowBars;
    lines.extraSlots = 1;
    ChartRoom threeSeries = bars;
    threeSeries.valuesPerPoint = 3;
    const ChartRoom narrow{50, 2, 50, 0, 16, 1};
    struct Case
    {
        const char *name;
        ChartRoom room;
        QList<PointTexts> points;
        int mostPerPage;
        QList<int> starts;
    };
    const QList<PointTexts> rooms(40, PointTexts{30, 50});   // "V01", "987654"
    const QList<PointTexts> labelsOnly(40, PointTexts{30, 0});
    QList<PointTexts> names(12, PointTexts{60, 0});          // short item names
    names[5].label = 200;                                    // and one long one
    const Case cases[] = {
        {"the values decide: 56 a point", bars, rooms, 0, {0, 17, 34}},
        {"at most 10 a page", bars, rooms, 10, {0, 10, 20, 30}},
        {"upright labels take 16 and their padding", bars, labelsOnly, 0, {0, 25}},
        {"no room for upright labels: they lie", lowBars, labelsOnly, 0, {0, 18, 36}},
        {"a line chart's axis has a slot less", lines, labelsOnly, 0, {0, 19, 38}},
        {"three series' values side by side", threeSeries, QList<PointTexts>(10, PointTexts{30, 40}), 0, {0, 7}},
        {"a long name too wide to stand upright closes its page early", bars, names, 0, {0, 5, 7}},
        {"a point too wide stands alone", narrow, QList<PointTexts>(3, PointTexts{60, 0}), 0, {0, 1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fit::pageStarts(c.room, c.points, c.mostPerPage), c.starts);
    }
    EXPECT_TRUE(fit::labelsLie(bars, 30, 18));
    EXPECT_FALSE(fit::labelsLie(bars, 30, 19));
}

TEST(ChartColoursTest, ColoursAreDistinctAndTheAskedOnesStandWhereFree)
{
    for (int count : {1, 5, 18, 60}) {
        const QList<QColor> colours = controls::distinctChartColours(count);
        QSet<QRgb> distinct;
        for (const QColor &c : colours)
            distinct.insert(c.rgb());
        EXPECT_EQ(distinct.size(), count);
    }
    const QList<QColor> asked{Qt::red, QColor(), Qt::red, Qt::blue};
    const QList<QColor> colours = controls::distinctChartColours(4, asked);
    EXPECT_EQ(colours[0], QColor(Qt::red));
    EXPECT_EQ(colours[3], QColor(Qt::blue));
    EXPECT_NE(colours[2], QColor(Qt::red)) << "a colour already taken is not given twice";
}

} // namespace
