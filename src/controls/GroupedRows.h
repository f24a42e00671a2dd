#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
}

namespace controls {

// One group of a grouped grid: the value of its group field, its level (0 the outermost), the
// rows of the result in it (positions in the dataset's order), the sums of the summed fields
// over those rows, and its groups one level further in.
struct RowGroup
{
    QString value;
    int level = 0;
    QList<int> rows;
    QList<double> sums; // one per summed field
    QList<RowGroup> groups;
};

// The rows of a result grouped by one or more fields, groups in the order their first row comes,
// with the sums of some fields per group and over everything (the grand footer). NULL and
// non-numbers count nothing.
class GroupedRows
{
public:
    static GroupedRows of(const db::Dataset &rows, const QStringList &groupFields, const QStringList &sumFields);

    const QList<RowGroup> &groups() const { return m_groups; }
    const QList<double> &grandSums() const { return m_grand; }

private:
    QList<RowGroup> m_groups;
    QList<double> m_grand;
};

} // namespace controls
