#include "controls/BarChartAxes.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(BarChartAxesTest, CategoryLabelsStandUpOnANarrowChartAndLieDownOnAWideOne)
{
    // The chart cuts a label wider than its category's room ("V…"): on a narrow chart the
    // labels are turned upright, and they lie again when the chart is widened.
    // Twenty rooms, as the board's consumption ranking has them.
    QStringList rooms;
    auto *set = new QBarSet(QStringLiteral("消费金额"));
    for (int room = 1; room <= 20; ++room) {
        rooms << QStringLiteral("V%1").arg(room, 2, 10, QLatin1Char('0'));
        *set << 100.0 * room;
    }
    auto *series = new QBarSeries;
    series->append(set);
    auto *chart = new QChart;
    chart->addSeries(series);
    QFont labelFont = chart->font();
    labelFont.setPixelSize(10);
    controls::AttachLabelledBarAxes(chart, series, rooms, 2000)->setLabelsFont(labelFont);
    QChartView view(chart);

    struct Case
    {
        int width;
        int angle;
    } cases[] = {{420, -90}, {1800, 0}, {420, -90}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        view.resize(c.width, 240);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(100);
        EXPECT_EQ(qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).first())->labelsAngle(), c.angle);
    }
}

} // namespace
