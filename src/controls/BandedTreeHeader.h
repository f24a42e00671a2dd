#pragma once

#include "controls/GridBand.h"

#include <QHeaderView>
#include <QList>

namespace controls {

// The column titles of a grouped grid with band rows drawn above them inside the header itself:
// each band a caption cell spanning its columns, following resizing and sideways scrolling. The
// bands over the first `frozenColumns` columns stand still; the others pass beneath them, and
// their captions stay centred over the part still in view.
class BandedTreeHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit BandedTreeHeader(QWidget *parent = nullptr);

    // The band rows, the top one first; none leaves a plain header.
    void setBandRows(const QList<QList<GridBand>> &rows);
    const QList<QList<GridBand>> &bandRows() const { return m_rows; }
    void setFrozenColumns(int count);

    // The height of one band row, and of all of them above the titles.
    int bandLineHeight() const;
    int bandsHeight() const { return int(m_rows.size()) * bandLineHeight(); }
    // A band's cell in viewport co-ordinates (empty when none of its columns is shown), and the
    // part of it in view, where its caption is drawn.
    QRect bandRect(int row, int band) const;
    QRect shownBandRect(int row, int band) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QList<QList<GridBand>> m_rows;
    int m_frozenColumns = 0;
};

} // namespace controls
