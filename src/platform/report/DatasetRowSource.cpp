#include "platform/report/DatasetRowSource.h"

#include "db/Dataset.h"

DatasetRowSource::DatasetRowSource(db::Dataset *dataset)
    : m_dataset(dataset)
{
}

int DatasetRowSource::rowCount() const
{
    return m_dataset && m_dataset->isActive() ? m_dataset->recordCount() : 0;
}

int DatasetRowSource::fieldIndex(const QString &name) const
{
    return m_dataset ? m_dataset->fieldIndex(name) : -1;
}

QVariant DatasetRowSource::value(int row, int field) const
{
    if (!m_dataset || field < 0)
        return {};
    return m_dataset->valueAt(row, field);
}

int DatasetRowSource::currentRow() const
{
    return m_dataset ? std::max(m_dataset->currentIndex(), 0) : 0;
}
