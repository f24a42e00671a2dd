#include "platform/report/ModelRowSource.h"

#include "core/ReportComponent.h"

#include <QAbstractItemModel>

ModelRowSource::ModelRowSource(QAbstractItemModel *model)
    : m_model(model)
{
    if (!model)
        return;
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    for (int column = model->columnCount() - 1; column >= 0; --column) {
        for (int role : {int(Qt::DisplayRole), ReportComponent::FieldNameRole}) {
            const QString name = model->headerData(column, Qt::Horizontal, role).toString().trimmed();
            if (!name.isEmpty())
                m_columns.insert(name.toLower(), column);
        }
    }
}

int ModelRowSource::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

int ModelRowSource::fieldIndex(const QString &name) const
{
    return m_columns.value(name.toLower(), -1);
}

QVariant ModelRowSource::value(int row, int field) const
{
    if (!m_model)
        return {};
    const QModelIndex index = m_model->index(row, field);
    const QVariant edit = index.data(Qt::EditRole);
    return edit.isValid() ? edit : index.data(Qt::DisplayRole);
}
