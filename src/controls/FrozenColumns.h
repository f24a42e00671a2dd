#pragma once

class QAbstractItemView;
class QHeaderView;
class QModelIndex;
class QScrollBar;
class QTableView;
class QWidget;

namespace controls {

// Where the columns of a table view stand when its first `frozen` columns (in visual order)
// stay at the left edge of the viewport and the others scroll sideways beneath them: the
// geometry the band row, the footer and the frozen overlay share.
struct FrozenColumns
{
    // The width the frozen columns take at the left of the viewport.
    static int width(const QHeaderView *header, int frozen);
    // X of a column's left edge in viewport co-ordinates.
    static int x(const QHeaderView *header, int logical, int frozen);
    // How far right of `strip`'s left edge the table's viewport begins (the row header's width
    // and the frame), for a strip drawn above or below the table; 0 without a table.
    static int viewportLeft(const QWidget *strip, const QTableView *table);
    // After a view scrolled to `index` (its own scrollTo), keeps the grid's sideways position
    // (`sidewaysBefore`) for a frozen column, always in view, and brings a scrolling column out
    // from under the frozen ones.
    static void keepClearOfFrozen(QScrollBar *sideways, const QHeaderView *titles, int frozen, const QModelIndex &index,
                                  int sidewaysBefore);
};

} // namespace controls
