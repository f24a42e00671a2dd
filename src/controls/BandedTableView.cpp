#include "controls/BandedTableView.h"

#include "controls/FrozenColumns.h"

#include <QHeaderView>
#include <QScrollBar>

namespace controls {

void BandedTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (m_frozenColumns <= 0 || !index.isValid())
        return;
    const QHeaderView *titles = horizontalHeader();
    if (titles->visualIndex(index.column()) < m_frozenColumns) {
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    const int hiddenBy = FrozenColumns::width(titles, m_frozenColumns) - titles->sectionViewportPosition(index.column());
    if (hiddenBy > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hiddenBy);
}

} // namespace controls
