#include "controls/BarChartAxes.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QChart>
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
                                        double top)
{
    auto *axisX = new QBarCategoryAxis;
    axisX->append(categories);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto *axisY = new QValueAxis;
    // Room above the tallest bar for its value.
    axisY->setRange(0, top > 0 ? top * 1.2 : 1);
    axisY->setLabelsVisible(false);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    return axisX;
}

} // namespace controls
