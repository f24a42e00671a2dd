#pragma once

#include "controls/ChartPages.h"
#include "controls/QueryWindowDescription.h"

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPointF>
#include <QPointer>

#include <memory>
#include <utility>

class QAbstractBarSeries;
class QAbstractSeries;
class QGraphicsSimpleTextItem;
class QPieSeries;

namespace db {
class DatasetModel;
}

namespace controls {

class ChartLegend;
struct ChartLegendEntry;

// The chart of a query window: reads the rows of a model (in the model's order) and draws one
// series per value field, redrawn whenever the model's rows change. With points per page it
// shows one page at a time; a click on a bar or slice answers the row of the whole result.
//
// Every text it writes stays whole: a point without a label is named "(空)", each series (and
// slice) has a colour of its own and its whole title in a legend of as many rows as it needs (a
// pie's in columns at its right), a pie is made small enough for its slices' labels, and a bar
// chart, or a line chart with its values written, whose host pages it (setPagesToFit) shows no
// more points at a time than its plot can label. A line chart without written values shows its
// whole range and labels every so many points; bars without written values have a value axis
// with numbers.
class QueryChartView : public QChartView
{
    Q_OBJECT

public:
    explicit QueryChartView(const QueryChart &description, QWidget *parent = nullptr);
    ~QueryChartView() override;

    // Follows `model` (none: an empty chart). A new result starts at the first page.
    void bind(db::DatasetModel *model);
    // Draws the rows as this kind from the next result on.
    void setKind(QueryChart::Kind kind) { m_description.kind = kind; }
    QueryChart::Kind kind() const { return m_description.kind; }
    // A new title, shown at once and kept by later redraws.
    void setTitle(const QString &title);

    // The category labels and the values of one series of the page on show.
    QStringList categories() const { return m_categories; }
    QList<double> values(int series) const;
    // The texts written at the points of the first series (empty without point labels).
    QStringList pointLabels() const { return m_pointLabels; }

    const ChartPages &pages() const { return m_pages; }
    // A new number of points per page (0 or less: every point on one page), the page on show kept
    // where it still exists. A page never holds more points than fit (setPagesToFit).
    void setPointsPerPage(int points);
    // Whether the host steps the pages ("上页"/"下页"): the chart then shows at a time only the
    // points whose labels its plot holds whole, and pages the rest (bars and lines).
    void setPagesToFit(bool fit);
    // "上页" / "下页": false at the first / last page, where nothing changes.
    bool previousPage();
    bool nextPage();
    // A click on the page's point `index`, as the mouse gives it.
    void clickPoint(int index);

    // Whether the chart follows an opened result (empty or not).
    bool hasResult() const;

    // The series of the last result (their titles) and which of them are drawn.
    QStringList seriesTitles() const;
    bool isSeriesShown(int series) const { return m_shown.value(series, false); }
    void setSeriesShown(int series, bool shown);
    // Every series shown or none, redrawn once.
    void showAllSeries(bool shown);
    // The colour a series (or, in a pie, a slice of the page) is drawn in.
    QColor colourOf(int series) const;

    // The legend under the plot: one entry per series drawn (per slice in a pie).
    const ChartLegend &legend() const { return *m_legend; }

signals:
    // A bar or slice was clicked: its row in the whole result (page offset plus point).
    void pointClicked(int row);
    // A new result was read (its series may differ from the last one's).
    void reloaded();
    // The number of pages or the page on show changed.
    void pagesChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void reload();
    void redraw();
    void drawBars(double top, double bottom);
    void drawLines(double top, double bottom);
    void drawPie();
    // Answers the legend's entries: the series' titles (with their values where the chart says).
    QList<ChartLegendEntry> drawRowBars();
    // Moves the values written by the view over their points (after a redraw or a resize).
    void placeLineLabels();
    // Writes the value 0 over a bar of none, which the chart leaves without its label.
    void writeZeroBarValues(QAbstractBarSeries *series);
    // The step between the points whose labels the category axis of a line chart writes: every
    // point's when they fit lying side by side, else every second's, third's, ...
    int fittedLineLabelStep() const;
    // Lays the legend out under the plot, in rows across the chart's width.
    void placeLegend();
    // A pie's legend stands at the right of the pie, in columns as high as the chart.
    void placePieLegend();
    // After a new plot area: the page size that fits it, the pie's size, the room above the bars.
    void followPlotArea();
    // The first point of each page that fits the plot; none when any number of points may
    // stand on a page (no fitting, no plot yet).
    QList<int> fittedPageStarts() const;
    // Takes the pages that fit the plot now, keeping the first point on show in view; whether
    // they changed.
    bool refit();
    void fitPieToLabels();
    // The highest and lowest value the value axis spans (0 at least at one end).
    std::pair<double, double> valueSpan() const;
    void keepValueLabelsInside();
    // A value as its label shows it: the amount as it is, without an exponent.
    static QString pointLabelText(double value);
    QString titleOf(int series) const;

    QueryChart m_description;
    QPointer<db::DatasetModel> m_model;
    ChartPages m_pages;
    int m_requestedPerPage = 0;
    bool m_pagesToFit = false;
    QSizeF m_fittedSize;          // the chart's size and plot width when its plot area was
    double m_fittedPlotWidth = 0; // last followed
    QStringList m_allCategories;
    QList<QList<double>> m_allValues;
    QStringList m_categories;
    QList<QList<double>> m_values;
    QStringList m_pointLabels;
    QList<bool> m_shown; // per series
    QList<QColor> m_seriesColours; // per series of the result
    QList<QColor> m_sliceColours;  // per slice of the pie on show
    QFont m_labelFont;             // axis labels and the values written at points
    std::unique_ptr<ChartLegend> m_legend;
    QMargins m_baseMargins;
    int m_lineLabelStep = 1; // a line chart's category axis labels every this many points
    struct LineLabel
    {
        QGraphicsSimpleTextItem *item;
        QAbstractSeries *series;
        QPointF point;
    };
    QList<LineLabel> m_lineLabels; // the values written by the view (lines, bars of 0)
};

} // namespace controls
