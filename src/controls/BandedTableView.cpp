#include "controls/BandedTableView.h"

#include "controls/FrozenColumns.h"

#include <QHeaderView>
#include <QScrollBar>

namespace controls {

void BandedTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    FrozenColumns::keepClearOfFrozen(horizontalScrollBar(), horizontalHeader(), m_frozenColumns, index, sideways);
}

} // namespace controls
