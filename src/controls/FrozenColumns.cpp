#include "controls/FrozenColumns.h"

#include <QHeaderView>
#include <QModelIndex>
#include <QScrollBar>
#include <QTableView>

namespace controls {

int FrozenColumns::width(const QHeaderView *header, int frozen)
{
    int total = 0;
    for (int visual = 0; visual < frozen && visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            total += header->sectionSize(logical);
    }
    return total;
}

int FrozenColumns::x(const QHeaderView *header, int logical, int frozen)
{
    return header->visualIndex(logical) < frozen ? header->sectionPosition(logical)
                                                 : header->sectionViewportPosition(logical);
}

int FrozenColumns::viewportLeft(const QWidget *strip, const QTableView *table)
{
    if (!table)
        return 0;
    const QWidget *window = strip->window();
    return table->viewport()->mapTo(window, QPoint(0, 0)).x() - strip->mapTo(window, QPoint(0, 0)).x();
}

void FrozenColumns::keepClearOfFrozen(QScrollBar *sideways, const QHeaderView *titles, int frozen, const QModelIndex &index,
                                      int sidewaysBefore)
{
    if (frozen <= 0 || !index.isValid())
        return;
    if (titles->visualIndex(index.column()) < frozen) {
        sideways->setValue(sidewaysBefore);
        return;
    }
    const int hiddenBy = width(titles, frozen) - titles->sectionViewportPosition(index.column());
    if (hiddenBy > 0)
        sideways->setValue(sideways->value() - hiddenBy);
}

} // namespace controls
