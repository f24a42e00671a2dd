#include "controls/BarChartAxes.h"

#include "controls/ChartFit.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>

namespace controls {

void ClearChartContents(QChart *chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

namespace {

QBarCategoryAxis *AttachBarAxes(QChart *chart, QAbstractBarSeries *series, const QStringList &categories, QValueAxis *axisY)
{
    auto *axisX = new QBarCategoryAxis;
    axisX->append(categories);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    KeepCategoryLabelsWhole(chart, axisX);
    return axisX;
}

} // namespace

QBarCategoryAxis *AttachLabelledBarAxes(QChart *chart, QAbstractBarSeries *series, const QStringList &categories,
                                        double top, double bottom)
{
    auto *axisY = new QValueAxis;
    // Room above the tallest bar for its value, and below the lowest one (a loss) for its own.
    axisY->setRange(bottom < 0 ? bottom * 1.2 : 0, top > 0 ? top * 1.2 : 1);
    axisY->setLabelsVisible(false);
    return AttachBarAxes(chart, series, categories, axisY);
}

QBarCategoryAxis *AttachScaledBarAxes(QChart *chart, QAbstractBarSeries *series, const QStringList &categories,
                                      double top, double bottom)
{
    auto *axisY = new QValueAxis;
    axisY->setRange(bottom < 0 ? bottom : 0, top > 0 ? top : 1);
    axisY->applyNiceNumbers(); // ticks at round numbers, the tallest bar below the top one
    const double step = (axisY->max() - axisY->min()) / std::max(1, axisY->tickCount() - 1);
    axisY->setLabelFormat(step >= 1 && step == std::floor(step) ? QStringLiteral("%.0f") : QStringLiteral("%g"));
    return AttachBarAxes(chart, series, categories, axisY);
}

namespace {

// Turns an axis's labels upright while the widest does not fit lying in its category's room.
void KeepAxisLabelsWhole(QChart *chart, QAbstractAxis *axis, int extraSlots, std::function<QStringList()> labelsOf)
{
    const auto fit = [chart, axis, extraSlots, labelsOf] {
        const QStringList labels = labelsOf();
        if (labels.isEmpty() || chart->plotArea().width() <= 0)
            return;
        const QFontMetricsF metrics(axis->labelsFont());
        double widest = 0;
        for (const QString &label : labels)
            widest = qMax(widest, metrics.horizontalAdvance(label));
        axis->setLabelsAngle(chart_fit::labelsLie(CategoryRoomOf(chart, extraSlots), widest, int(labels.size())) ? 0 : -90);
    };
    fit();
    QObject::connect(chart, &QChart::plotAreaChanged, axis, fit);
    QObject::connect(axis, &QAbstractAxis::labelsFontChanged, axis, fit);
}

} // namespace

ChartRoom CategoryRoomOf(const QChart *chart, int extraSlots)
{
    ChartRoom room;
    room.axisWidth = chart->size().width() - chart->margins().left() - chart->margins().right();
    room.extraSlots = extraSlots;
    room.plotWidth = chart->plotArea().width();
    return room;
}

void KeepCategoryLabelsWhole(QChart *chart, QBarCategoryAxis *axis)
{
    KeepAxisLabelsWhole(chart, axis, BarAxisExtraSlots, [axis] { return axis->categories(); });
}

void KeepCategoryLabelsWhole(QChart *chart, QCategoryAxis *axis)
{
    KeepAxisLabelsWhole(chart, axis, LineAxisExtraSlots, [axis] { return axis->categoriesLabels(); });
}

} // namespace controls
