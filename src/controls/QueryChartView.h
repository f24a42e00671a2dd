#pragma once

#include "controls/ChartPages.h"
#include "controls/QueryWindowDescription.h"

#include <QChartView>
#include <QPointF>
#include <QPointer>

class QAbstractSeries;
class QGraphicsSimpleTextItem;

namespace db {
class DatasetModel;
}

namespace controls {

// The chart of a query window: reads the rows of a model (in the model's order) and draws one
// series per value field, redrawn whenever the model's rows change. With points per page it
// shows one page at a time; a click on a bar or slice answers the row of the whole result.
class QueryChartView : public QChartView
{
    Q_OBJECT

public:
    explicit QueryChartView(const QueryChart &description, QWidget *parent = nullptr);

    // Follows `model` (none: an empty chart). A new result starts at the first page.
    void bind(db::DatasetModel *model);
    // Draws the rows as this kind from the next result on.
    void setKind(QueryChart::Kind kind) { m_description.kind = kind; }
    QueryChart::Kind kind() const { return m_description.kind; }

    // The category labels and the values of one series of the page on show.
    QStringList categories() const { return m_categories; }
    QList<double> values(int series) const;
    // The texts written at the points of the first series (empty without point labels).
    QStringList pointLabels() const { return m_pointLabels; }

    const ChartPages &pages() const { return m_pages; }
    // A new number of points per page (0 or less: every point on one page), the page on show kept
    // where it still exists.
    void setPointsPerPage(int points);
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

signals:
    // A bar or slice was clicked: its row in the whole result (page offset plus point).
    void pointClicked(int row);
    // A new result was read (its series may differ from the last one's).
    void reloaded();

private:
    void reload();
    void redraw();
    void drawBars(double top, double bottom);
    void drawLines(double top, double bottom);
    void drawPie();
    void drawRowBars();
    // Moves the lines' value labels over their points (after a redraw or a resize).
    void placeLineLabels();
    // A value as its label shows it: the amount as it is, without an exponent.
    static QString pointLabelText(double value);
    QString titleOf(int series) const;

    QueryChart m_description;
    QPointer<db::DatasetModel> m_model;
    ChartPages m_pages;
    QStringList m_allCategories;
    QList<QList<double>> m_allValues;
    QStringList m_categories;
    QList<QList<double>> m_values;
    QStringList m_pointLabels;
    QList<bool> m_shown; // per series
    struct LineLabel
    {
        QGraphicsSimpleTextItem *item;
        QAbstractSeries *series;
        QPointF point;
    };
    QList<LineLabel> m_lineLabels; // the value labels of the lines on show
};

} // namespace controls
