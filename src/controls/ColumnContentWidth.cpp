#include "controls/ColumnContentWidth.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace controls {

int ColumnContentWidth(const QTableView *view, int column, int sampleRows)
{
    const QAbstractItemModel *model = view->model();
    if (!model || column < 0 || column >= model->columnCount())
        return 0;
    int widest = view->horizontalHeader()->sectionSizeHint(column);
    const int rows = model->rowCount();
    const int samples = qMin(rows, qMax(1, sampleRows));
    // The item delegate keeps a focus-frame margin and one pixel on each side of the text.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1)
                        + (view->showGrid() ? 1 : 0);
    const QFontMetrics metrics(view->font());
    for (int sample = 0; sample < samples; ++sample) {
        const int row = samples == rows ? sample : int(qint64(sample) * (rows - 1) / qMax(1, samples - 1));
        const QString text = model->data(model->index(row, column), Qt::DisplayRole).toString();
        if (!text.isEmpty())
            widest = qMax(widest, metrics.horizontalAdvance(text) + margins);
    }
    return widest;
}

} // namespace controls
