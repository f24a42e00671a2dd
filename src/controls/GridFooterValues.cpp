#include "controls/GridFooterValues.h"

#include "db/DatasetModel.h"
#include "db/DisplayFormat.h"
#include "db/FieldValue.h"

#include <QAbstractItemModel>

namespace controls {

GridFooterValues::GridFooterValues(QAbstractItemModel *model, QObject *parent)
    : QObject(parent)
{
    setModel(model);
}

void GridFooterValues::setModel(QAbstractItemModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        const auto update = [this] { recompute(); };
        connect(model, &QAbstractItemModel::modelReset, this, update);
        // A change of colours or fonts leaves every sum as it was: a month's footer is not summed
        // again because its rows were painted another colour.
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole)
                || roles.contains(db::DatasetModel::ValueRole))
                recompute();
        });
        connect(model, &QAbstractItemModel::rowsInserted, this, update);
        connect(model, &QAbstractItemModel::rowsRemoved, this, update);
        connect(model, &QAbstractItemModel::layoutChanged, this, update);
    }
    recompute();
}

void GridFooterValues::setColumns(const QList<GridColumn> &columns)
{
    m_columns = columns;
    recompute();
}

bool GridFooterValues::hasCells() const
{
    for (const GridColumn &column : m_columns) {
        if (column.footerKind != FooterKind::None)
            return true;
    }
    return false;
}

FooterCell GridFooterValues::cell(int column) const
{
    return column >= 0 && column < m_cells.size() ? m_cells[column] : FooterCell();
}

namespace {

// The sum of a column's stored values over the model's rows; NULL and non-numbers count nothing.
// Over a dataset's model the values are read in place: the footer is summed again for every
// open, and a month's rows make a QVariant per cell expensive.
double columnSum(QAbstractItemModel *model, int column, int rows)
{
    double sum = 0;
    auto *datasetModel = qobject_cast<db::DatasetModel *>(model);
    const db::Dataset *dataset = datasetModel ? datasetModel->dataset() : nullptr;
    if (!dataset) {
        for (int row = 0; row < rows; ++row)
            sum += db::FieldValue::numberOf(model->index(row, column).data(db::DatasetModel::ValueRole)).value_or(0.0);
        return sum;
    }
    const int field = datasetModel->fieldOfColumn(column);
    if (field < 0)
        return 0;
    for (int row = 0; row < rows; ++row)
        sum += db::FieldValue::numberOf(dataset->storedValueAt(row, field)).value_or(0.0);
    return sum;
}

} // namespace

void GridFooterValues::recompute()
{
    m_cells.clear();
    const int rows = m_model ? m_model->rowCount() : 0;
    for (int c = 0; c < m_columns.size(); ++c) {
        const GridColumn &column = m_columns[c];
        FooterCell cell;
        cell.kind = column.footerKind;
        switch (column.footerKind) {
        case FooterKind::None:
            break;
        case FooterKind::Sum:
            cell.value = columnSum(m_model, c, rows);
            cell.text = db::DisplayFormat::formatFloat(cell.value, column.footerFormat);
            break;
        case FooterKind::Count:
            cell.value = rows;
            cell.text = db::DisplayFormat::formatFloat(cell.value, column.footerFormat);
            break;
        case FooterKind::Text:
            cell.text = column.footerText;
            break;
        }
        if (column.alignment & Qt::AlignHorizontal_Mask)
            cell.alignment = (column.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        else if (column.footerKind == FooterKind::Sum || column.footerKind == FooterKind::Count)
            cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
        m_cells.append(cell);
    }
    emit changed();
}

} // namespace controls
