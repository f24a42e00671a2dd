#include "controls/BandedTreeHeader.h"

#include "controls/FrozenColumns.h"

#include <QPainter>

#include <optional>

namespace controls {

BandedTreeHeader::BandedTreeHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // The band cells span sections, so every scroll or resize repaints the whole strip.
    connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
}

void BandedTreeHeader::setBandRows(const QList<QList<GridBand>> &rows)
{
    m_rows = rows;
    updateGeometry();
    viewport()->update();
}

void BandedTreeHeader::setFrozenColumns(int count)
{
    m_frozenColumns = count;
    viewport()->update();
}

int BandedTreeHeader::bandLineHeight() const
{
    return fontMetrics().height() + 6;
}

QSize BandedTreeHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.rheight() += bandsHeight();
    return size;
}

QRect BandedTreeHeader::bandRect(int row, int band) const
{
    if (row < 0 || row >= m_rows.size() || band < 0 || band >= m_rows[row].size())
        return {};
    const GridBand &b = m_rows[row][band];
    std::optional<int> left;
    int width = 0;
    for (int column = b.firstColumn; column < b.firstColumn + b.columnCount && column < count(); ++column) {
        if (isSectionHidden(column))
            continue;
        if (!left)
            left = FrozenColumns::x(this, column, m_frozenColumns);
        width += sectionSize(column);
    }
    if (!left || width <= 0)
        return {};
    return QRect(*left, row * bandLineHeight(), width, bandLineHeight());
}

QRect BandedTreeHeader::shownBandRect(int row, int band) const
{
    const QRect cell = bandRect(row, band);
    if (cell.isEmpty())
        return {};
    const bool frozen = m_rows[row][band].firstColumn < m_frozenColumns;
    const int shownLeft = frozen ? 0 : FrozenColumns::width(this, m_frozenColumns);
    return cell & QRect(shownLeft, cell.top(), viewport()->width() - shownLeft, cell.height());
}

void BandedTreeHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The column's own title takes the part of the header under the band rows.
    QHeaderView::paintSection(painter, rect.adjusted(0, bandsHeight(), 0, 0), logicalIndex);
}

void BandedTreeHeader::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    if (m_rows.isEmpty())
        return;
    QPainter painter(viewport());
    painter.fillRect(QRect(0, 0, viewport()->width(), bandsHeight()), palette().button());
    for (int row = 0; row < m_rows.size(); ++row) {
        for (int band = 0; band < m_rows[row].size(); ++band) {
            const QRect shown = shownBandRect(row, band);
            if (shown.isEmpty())
                continue;
            // Nothing of a band is drawn outside its part in view, so that a band passing under
            // the frozen ones never draws over them.
            painter.setClipRect(shown);
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(bandRect(row, band).adjusted(0, 0, -1, -1));
            const QRect textRect = shown.adjusted(2, 0, -3, 0);
            if (textRect.width() <= 0)
                continue;
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine,
                             painter.fontMetrics().elidedText(m_rows[row][band].caption, Qt::ElideRight, textRect.width()));
        }
    }
}

} // namespace controls
