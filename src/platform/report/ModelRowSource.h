#pragma once

#include "platform/report/ReportRowSource.h"

#include <QHash>
#include <QPointer>

class QAbstractItemModel;

// Rows of any item model (a dataset model, a grid's model): a column's field name is its
// horizontal header's ReportComponent::FieldNameRole value, else its header text. Values are
// read with the edit role, so that a model that formats its display text still gives numbers.
class ModelRowSource : public ReportRowSource
{
public:
    explicit ModelRowSource(QAbstractItemModel *model);

    int rowCount() const override;
    int fieldIndex(const QString &name) const override;
    QVariant value(int row, int field) const override;

private:
    QPointer<QAbstractItemModel> m_model;
    QHash<QString, int> m_columns; // lower-case name -> column
};
