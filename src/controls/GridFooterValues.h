#pragma once

#include "controls/GridColumn.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;

namespace controls {

// One cell of the footer row: its kind, the number it stands for (sum or count) and its text.
struct FooterCell
{
    FooterKind kind = FooterKind::None;
    double value = 0;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The footer row of a result grid: per column a sum of the stored values of the shown rows
// (NULL and non-numbers count nothing), a row count or a fixed text, recomputed whenever the
// model's rows change. The grid, the export and the print all read it.
class GridFooterValues : public QObject
{
    Q_OBJECT

public:
    // `model` gives each cell's stored value under db::DatasetModel::ValueRole.
    explicit GridFooterValues(QAbstractItemModel *model = nullptr, QObject *parent = nullptr);

    // Follows another model (none: every sum and count is 0).
    void setModel(QAbstractItemModel *model);

    // One entry per model column, in model order.
    void setColumns(const QList<GridColumn> &columns);

    // False when no column has a footer cell.
    bool hasCells() const;
    int count() const { return int(m_cells.size()); }
    // An empty cell outside the columns.
    FooterCell cell(int column) const;
    QString text(int column) const { return cell(column).text; }
    double value(int column) const { return cell(column).value; }

    void recompute();

signals:
    void changed();

private:
    QPointer<QAbstractItemModel> m_model;
    QList<GridColumn> m_columns;
    QList<FooterCell> m_cells;
};

} // namespace controls
