#include "controls/GroupedRows.h"

#include "db/Dataset.h"
#include "db/FieldValue.h"

#include <QHash>

namespace controls {

namespace {

// Places one row into the groups at `level` and further in, adding its values to each sum.
void place(QList<RowGroup> &groups, QList<QHash<QString, int>> &indexes, int level, int row, const QStringList &keys,
           const QList<double> &values)
{
    QHash<QString, int> &index = indexes[level];
    auto found = index.find(keys[level]);
    if (found == index.end()) {
        RowGroup group;
        group.value = keys[level];
        group.level = level;
        group.sums = QList<double>(values.size(), 0.0);
        groups.append(group);
        found = index.insert(keys[level], int(groups.size()) - 1);
    }
    RowGroup &group = groups[*found];
    group.rows << row;
    for (int s = 0; s < values.size(); ++s)
        group.sums[s] += values[s];
    if (level + 1 < keys.size()) {
        // The groups further in are indexed per parent group.
        QList<QHash<QString, int>> inner(keys.size());
        for (int i = 0; i < group.groups.size(); ++i)
            inner[level + 1].insert(group.groups[i].value, i);
        place(group.groups, inner, level + 1, row, keys, values);
    }
}

} // namespace

GroupedRows GroupedRows::of(const db::Dataset &rows, const QStringList &groupFields, const QStringList &sumFields)
{
    GroupedRows out;
    out.m_grand = QList<double>(sumFields.size(), 0.0);
    if (!rows.isActive() || groupFields.isEmpty())
        return out;
    QList<int> groupColumns, sumColumns;
    for (const QString &field : groupFields)
        groupColumns << rows.fieldIndex(field);
    for (const QString &field : sumFields)
        sumColumns << rows.fieldIndex(field);
    QList<QHash<QString, int>> indexes(groupFields.size());
    for (int row = 0; row < rows.recordCount(); ++row) {
        QStringList keys;
        for (int column : groupColumns)
            keys << (column >= 0 ? rows.valueAt(row, column).toString() : QString());
        QList<double> values;
        for (int s = 0; s < sumColumns.size(); ++s) {
            const double value = sumColumns[s] >= 0 ? db::FieldValue::numberOf(rows.valueAt(row, sumColumns[s])).value_or(0.0) : 0.0;
            values << value;
            out.m_grand[s] += value;
        }
        place(out.m_groups, indexes, 0, row, keys, values);
    }
    return out;
}

} // namespace controls
