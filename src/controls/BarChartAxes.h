#pragma once

#include <QStringList>

class QAbstractBarSeries;
class QBarCategoryAxis;
class QChart;

namespace controls {

// Takes every series and axis off a chart (and frees them) so that it can be drawn again.
void ClearChartContents(QChart *chart);

// The axes of a bar chart whose values are written above its bars: the categories below, and a
// value axis from 0 with room above the tallest bar (`top`) that keeps only its grid. Answers the
// category axis so that the caller can style its labels.
QBarCategoryAxis *AttachLabelledBarAxes(QChart *chart, QAbstractBarSeries *series, const QStringList &categories,
                                        double top);

} // namespace controls
