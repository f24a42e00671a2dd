#pragma once

#include "controls/ChartFit.h"

#include <QStringList>

class QAbstractBarSeries;
class QBarCategoryAxis;
class QCategoryAxis;
class QChart;

namespace controls {

// Takes every series and axis off a chart (and frees them) so that it can be drawn again.
void ClearChartContents(QChart *chart);

// The axes of a bar chart whose values are written above its bars: the categories below, and a
// value axis from 0 (or from `bottom` when a bar goes below 0) with room above the tallest bar
// (`top`) that keeps only its grid. Answers the category axis so that the caller can style its
// labels. The category labels are kept whole (see KeepCategoryLabelsWhole).
QBarCategoryAxis *AttachLabelledBarAxes(QChart *chart, QAbstractBarSeries *series, const QStringList &categories,
                                        double top, double bottom = 0);

// The axes of a bar chart whose values are not written at its bars: the categories below, and a
// value axis from 0 (or from `bottom`) to above the tallest bar with round numbers at its ticks,
// amounts written whole ("200000", never "2e+05").
QBarCategoryAxis *AttachScaledBarAxes(QChart *chart, QAbstractBarSeries *series, const QStringList &categories,
                                      double top, double bottom = 0);

// Turns a category axis's labels upright (reading upwards) while the widest of them is wider than
// the room a category has on the chart, and back when they fit lying, so that narrow bars keep
// their whole labels ("V01") instead of cut ones ("V…"). Follows the chart's plot area as the
// window is resized and the labels' font as it is changed.
void KeepCategoryLabelsWhole(QChart *chart, QBarCategoryAxis *axis);
// The same for the categories of a line chart.
void KeepCategoryLabelsWhole(QChart *chart, QCategoryAxis *axis);

// The slots a category axis shares its width among beyond one per point: a bar chart's axis
// leaves a slot at either end, a line chart's one in all.
inline constexpr int BarAxisExtraSlots = 2;
inline constexpr int LineAxisExtraSlots = 1;
// The widths that decide how a chart's category labels stand (ChartFit.h) as the chart is laid
// out now; the upright room and the texts are the caller's.
ChartRoom CategoryRoomOf(const QChart *chart, int extraSlots);

} // namespace controls
