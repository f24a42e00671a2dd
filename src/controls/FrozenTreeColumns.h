#pragma once

#include <QPointer>
#include <QTreeView>

namespace controls {

class BandedTreeHeader;

// The frozen columns of a grouped grid: a tree view laid over the left edge of the grid's own
// tree, sharing its model and selection and showing only its first columns, so that those stay
// in place while the grid scrolls sideways beneath them. Rows scroll, expand and collapse
// together with the grid.
class FrozenTreeColumns : public QTreeView
{
    Q_OBJECT

public:
    // `titles` is the overlay's own header (the same band rows as the grid's).
    FrozenTreeColumns(QTreeView *main, BandedTreeHeader *titles);

    // Shows the first `count` columns over the grid; 0 hides the overlay.
    void setFrozenCount(int count);
    int frozenCount() const { return m_count; }
    // Takes the grid's rows again after it was filled: the shown columns and every expanded row.
    void followMain();
    BandedTreeHeader *titles() const { return m_titles; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void copyExpansion(const QModelIndex &parent);
    void place();

    QPointer<QTreeView> m_main;
    BandedTreeHeader *m_titles = nullptr;
    int m_count = 0;
};

} // namespace controls
