#include "statistics/AmountColumns.h"

#include "controls/GroupedGrid.h"
#include "controls/QuerySectionView.h"

#include <QHeaderView>

namespace statistics {

controls::GridColumn moneyColumn(const QString &field, const QString &caption, int width)
{
    return controls::GridColumn(field, caption, QStringLiteral("0.00")).withSum(QStringLiteral("0")).withWidth(width);
}

void widenToAmounts(controls::GroupedGrid &grid)
{
    QHeaderView *header = grid.header();
    for (int column = 1; column < grid.columnCount(); ++column) {
        const int declared = header->sectionSize(column);
        grid.resizeColumnToContents(column);
        if (header->sectionSize(column) < declared)
            header->resizeSection(column, declared);
    }
}

void keepAmountsWhole(controls::QuerySectionView &section)
{
    QObject::connect(&section, &controls::QuerySectionView::shown, &section, [&section] {
        if (section.groupedGrid())
            widenToAmounts(*section.groupedGrid());
    });
}

} // namespace statistics
