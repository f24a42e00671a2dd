#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class QChart;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

namespace controls {

// One entry of a chart legend: a series' (or slice's) title and colour.
struct ChartLegendEntry
{
    QString text;
    QColor colour;
};

// The legend of a query chart: a colour mark and the whole title of each series (or slice), in as
// many centred rows as the width needs. The chart's own legend shares one row among all entries
// and cuts every title to its share ("本周…" eighteen times); this one never cuts a title.
class ChartLegend
{
public:
    using Entry = ChartLegendEntry;

    explicit ChartLegend(QChart *chart);
    ~ChartLegend();
    ChartLegend(const ChartLegend &) = delete;
    ChartLegend &operator=(const ChartLegend &) = delete;

    void setEntries(const QList<Entry> &entries);
    int count() const { return int(m_texts.size()); }

    // The height the entries take in rows across `width` (0 without entries).
    qreal heightFor(qreal width) const;
    // Puts the entries in their rows from the top of `area`, each row centred in its width.
    void placeIn(const QRectF &area);

    // The width the entries take in columns `height` high, each column as wide as its widest
    // entry (0 without entries): a pie's legend beside it, which the number of slices does not
    // make taller than the chart.
    qreal widthInColumns(qreal height) const;
    // Puts the entries in such columns from the top left of `area`.
    void placeInColumns(const QRectF &area);

    // An entry's title item, in the chart's co-ordinates.
    const QGraphicsSimpleTextItem *text(int entry) const { return m_texts.value(entry); }

private:
    // The rows across `width`: the entries of each row, in order.
    QList<QList<int>> rowsFor(qreal width) const;
    // The columns `height` high: the entries of each column, in order.
    QList<QList<int>> columnsFor(qreal height) const;
    qreal columnWidth(const QList<int> &column) const;
    qreal entryWidth(int entry) const;
    qreal rowHeight() const;
    qreal lineHeight() const; // of an entry in a column

    QChart *m_chart;
    QList<QGraphicsRectItem *> m_marks;
    QList<QGraphicsSimpleTextItem *> m_texts;
};

} // namespace controls
