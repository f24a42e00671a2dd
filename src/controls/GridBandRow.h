#pragma once

#include "controls/GridBand.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QTableView;

namespace controls {

class ResultGrid;

// The band row drawn above a result grid's column titles: one caption cell per band spanning
// its columns, lined up with them as they are resized and scrolled sideways; the frozen band's
// cell stays at the left edge and the others pass beneath it.
class GridBandRow : public QWidget
{
    Q_OBJECT

public:
    explicit GridBandRow(ResultGrid *grid, QWidget *parent = nullptr);

    // Leading columns that stay at the left edge.
    void setFrozenColumns(int count);
    // Draws these bands instead of the grid's (the upper row of a grid with two band rows).
    void setOwnBands(const QList<GridBand> &bands);
    // The bands this row draws.
    const QList<GridBand> &bands() const;
    // A band's cell in this widget's co-ordinates (before clipping at the frozen band).
    QRect bandRect(int band) const;
    // The part of a band's cell in view: within the table's viewport and, for a band that
    // scrolls, right of the frozen band. Empty when the band is scrolled out of view or lies
    // wholly under the frozen band. Its caption is drawn here and nowhere else.
    QRect shownBandRect(int band) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int viewportLeft() const;
    QTableView *view() const;

    QPointer<ResultGrid> m_grid;
    int m_frozenColumns = 0;
    bool m_hasOwnBands = false;
    QList<GridBand> m_ownBands;
};

} // namespace controls
