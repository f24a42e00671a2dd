#include "controls/ChartLegend.h"

#include <QBrush>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QPen>

namespace controls {

namespace {

constexpr qreal MarkSize = 12;
constexpr qreal MarkGap = 4;     // between a mark and its title
constexpr qreal EntryGap = 14;   // between two entries of a row
constexpr qreal RowPadding = 4;  // above and below a row's tallest item
constexpr qreal LinePadding = 2; // the same in a column, whose entries stand one under another
constexpr qreal LegendZ = 20;    // over the plot's grid lines

} // namespace

ChartLegend::ChartLegend(QChart *chart)
    : m_chart(chart)
{
}

ChartLegend::~ChartLegend()
{
    qDeleteAll(m_marks);
    qDeleteAll(m_texts);
}

void ChartLegend::setEntries(const QList<Entry> &entries)
{
    qDeleteAll(m_marks);
    qDeleteAll(m_texts);
    m_marks.clear();
    m_texts.clear();
    const QFont font = m_chart->legend()->font();
    const QBrush textBrush = m_chart->legend()->labelBrush();
    for (const Entry &entry : entries) {
        auto *mark = new QGraphicsRectItem(0, 0, MarkSize, MarkSize, m_chart);
        mark->setBrush(entry.colour);
        mark->setPen(QPen(entry.colour.darker(130)));
        mark->setZValue(LegendZ);
        auto *text = new QGraphicsSimpleTextItem(entry.text, m_chart);
        text->setFont(font);
        text->setBrush(textBrush.style() == Qt::NoBrush ? QBrush(Qt::black) : textBrush);
        text->setZValue(LegendZ);
        m_marks << mark;
        m_texts << text;
    }
}

qreal ChartLegend::entryWidth(int entry) const
{
    return MarkSize + MarkGap + m_texts[entry]->boundingRect().width();
}

qreal ChartLegend::rowHeight() const
{
    return qMax(MarkSize, QFontMetricsF(m_chart->legend()->font()).height()) + 2 * RowPadding;
}

qreal ChartLegend::lineHeight() const
{
    return qMax(MarkSize, QFontMetricsF(m_chart->legend()->font()).height()) + 2 * LinePadding;
}

QList<QList<int>> ChartLegend::rowsFor(qreal width) const
{
    QList<QList<int>> rows;
    qreal x = 0;
    for (int entry = 0; entry < m_texts.size(); ++entry) {
        const qreal w = entryWidth(entry);
        // A title wider than the whole width stands alone in its row, whole.
        if (rows.isEmpty() || (x > 0 && x + EntryGap + w > width)) {
            rows.append(QList<int>());
            x = 0;
        } else if (x > 0) {
            x += EntryGap;
        }
        rows.last() << entry;
        x += w;
    }
    return rows;
}

qreal ChartLegend::heightFor(qreal width) const
{
    return rowsFor(width).size() * rowHeight();
}

void ChartLegend::placeIn(const QRectF &area)
{
    const qreal height = rowHeight();
    qreal y = area.top();
    for (const QList<int> &row : rowsFor(area.width())) {
        qreal rowWidth = 0;
        for (int entry : row)
            rowWidth += entryWidth(entry);
        rowWidth += EntryGap * (row.size() - 1);
        qreal x = area.left() + qMax(0.0, (area.width() - rowWidth) / 2);
        for (int entry : row) {
            const qreal textHeight = m_texts[entry]->boundingRect().height();
            m_marks[entry]->setPos(x, y + (height - MarkSize) / 2);
            m_texts[entry]->setPos(x + MarkSize + MarkGap, y + (height - textHeight) / 2);
            x += entryWidth(entry) + EntryGap;
        }
        y += height;
    }
}

QList<QList<int>> ChartLegend::columnsFor(qreal height) const
{
    const int perColumn = qMax(1, int(height / lineHeight()));
    QList<QList<int>> columns;
    for (int entry = 0; entry < m_texts.size(); ++entry) {
        if (entry % perColumn == 0)
            columns.append(QList<int>());
        columns.last() << entry;
    }
    return columns;
}

qreal ChartLegend::columnWidth(const QList<int> &column) const
{
    qreal width = 0;
    for (int entry : column)
        width = qMax(width, entryWidth(entry));
    return width;
}

qreal ChartLegend::widthInColumns(qreal height) const
{
    const QList<QList<int>> columns = columnsFor(height);
    qreal width = 0;
    for (const QList<int> &column : columns)
        width += columnWidth(column);
    return columns.isEmpty() ? 0 : width + EntryGap * (columns.size() - 1);
}

void ChartLegend::placeInColumns(const QRectF &area)
{
    const qreal height = lineHeight();
    qreal x = area.left();
    for (const QList<int> &column : columnsFor(area.height())) {
        qreal y = area.top();
        for (int entry : column) {
            const qreal textHeight = m_texts[entry]->boundingRect().height();
            m_marks[entry]->setPos(x, y + (height - MarkSize) / 2);
            m_texts[entry]->setPos(x + MarkSize + MarkGap, y + (height - textHeight) / 2);
            y += height;
        }
        x += columnWidth(column) + EntryGap;
    }
}

} // namespace controls
