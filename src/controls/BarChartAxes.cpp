#include "controls/BarChartAxes.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QValueAxis>

namespace controls {

void ClearChartContents(QChart *chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

QBarCategoryAxis *AttachLabelledBarAxes(QChart *chart, QAbstractBarSeries *series, const QStringList &categories,
                                        double top, double bottom)
{
    auto *axisX = new QBarCategoryAxis;
    axisX->append(categories);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto *axisY = new QValueAxis;
    // Room above the tallest bar for its value, and below the lowest one (a loss) for its own.
    axisY->setRange(bottom < 0 ? bottom * 1.2 : 0, top > 0 ? top * 1.2 : 1);
    axisY->setLabelsVisible(false);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    KeepCategoryLabelsWhole(chart, axisX);
    return axisX;
}

void KeepCategoryLabelsWhole(QChart *chart, QBarCategoryAxis *axis)
{
    const auto fit = [chart, axis] {
        const int count = axis->count();
        if (count == 0 || chart->plotArea().width() <= 0)
            return;
        const QFontMetrics metrics(axis->labelsFont());
        int widest = 0;
        for (const QString &label : axis->categories())
            widest = qMax(widest, metrics.horizontalAdvance(label));
        // The chart gives a label the plot width shared by one slot more than there are
        // categories, less a padding either side and the margins of its text item, and cuts a
        // wider one.
        const bool lying = widest + 20 <= chart->plotArea().width() / (count + 1);
        axis->setLabelsAngle(lying ? 0 : -90);
    };
    fit();
    QObject::connect(chart, &QChart::plotAreaChanged, axis, fit);
    QObject::connect(axis, &QAbstractAxis::labelsFontChanged, axis, fit);
}

} // namespace controls
