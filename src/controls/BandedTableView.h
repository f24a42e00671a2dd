#pragma once

#include <QTableView>

namespace controls {

// The table view under a banded grid's frozen band: scrolling to a cell never moves the view
// sideways for a frozen column (it is always in view), and brings a scrolling column out from
// under the frozen ones.
class BandedTableView : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

    void setFrozenColumns(int count) { m_frozenColumns = count; }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

private:
    int m_frozenColumns = 0;
};

} // namespace controls
