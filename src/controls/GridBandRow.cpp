#include "controls/GridBandRow.h"

#include "controls/FrozenColumns.h"
#include "controls/ResultGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace controls {

GridBandRow::GridBandRow(ResultGrid *grid, QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto repaint = [this] { update(); };
    QHeaderView *header = grid->view()->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    connect(grid->view()->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(grid, &ResultGrid::bandsChanged, this, repaint);
}

QTableView *GridBandRow::view() const
{
    return m_grid ? m_grid->view() : nullptr;
}

void GridBandRow::setFrozenColumns(int count)
{
    m_frozenColumns = count;
    update();
}

QSize GridBandRow::sizeHint() const
{
    const QTableView *table = view();
    const int height = table && table->horizontalHeader()->height() > 0 ? table->horizontalHeader()->height()
                                                                       : fontMetrics().height() + 8;
    return QSize(100, height);
}

int GridBandRow::viewportLeft() const
{
    return FrozenColumns::viewportLeft(this, view());
}

QRect GridBandRow::bandRect(int band) const
{
    if (!m_grid || band < 0 || band >= m_grid->bands().size())
        return {};
    const QHeaderView *header = view()->horizontalHeader();
    const GridBand &b = m_grid->bands()[band];
    int left = -1;
    int width = 0;
    for (int column = b.firstColumn; column < b.firstColumn + b.columnCount && column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        if (left < 0)
            left = FrozenColumns::x(header, column, m_frozenColumns);
        width += header->sectionSize(column);
    }
    if (left < 0)
        return {};
    return QRect(viewportLeft() + left, 0, width, height());
}

void GridBandRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    if (!m_grid)
        return;
    const QTableView *table = view();
    const int left = viewportLeft();
    const int right = left + table->viewport()->width();
    const int frozenRight = left + FrozenColumns::width(table->horizontalHeader(), m_frozenColumns);
    for (int band = 0; band < m_grid->bands().size(); ++band) {
        const QRect cell = bandRect(band);
        if (cell.isEmpty())
            continue;
        const bool frozen = m_grid->bands()[band].firstColumn < m_frozenColumns;
        const int clipLeft = frozen ? left : frozenRight;
        if (cell.right() < clipLeft || cell.left() > right)
            continue;
        const QRect visible(clipLeft, 0, right - clipLeft, height());
        painter.setClipRect(visible);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        // The caption is centred over the part of the band in view, so that it stays readable
        // while the band is partly scrolled away.
        const QRect textRect = cell.intersected(visible).adjusted(2, 0, -3, 0);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(m_grid->bands()[band].caption, Qt::ElideRight, textRect.width()));
    }
}

} // namespace controls
