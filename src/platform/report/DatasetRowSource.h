#pragma once

#include "platform/report/ReportRowSource.h"

#include <QPointer>

namespace db {
class Dataset;
}

// Rows of a dataset as it shows them (after its filter and sort), with all of its fields;
// texts outside its data band read its current record.
class DatasetRowSource : public ReportRowSource
{
public:
    explicit DatasetRowSource(db::Dataset *dataset);

    int rowCount() const override;
    int fieldIndex(const QString &name) const override;
    QVariant value(int row, int field) const override;
    int currentRow() const override;

private:
    QPointer<db::Dataset> m_dataset;
};
