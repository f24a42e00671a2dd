#include "controls/GroupedRows.h"

#include "db/Dataset.h"
#include "db/FieldValue.h"

#include <QHash>

namespace controls {

namespace {

// The group at `path` (an index per level) of `groups`.
RowGroup &groupAt(QList<RowGroup> &groups, const QList<int> &path)
{
    RowGroup *group = &groups[path.first()];
    for (int level = 1; level < path.size(); ++level)
        group = &group->groups[path[level]];
    return *group;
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
    // Each group is found by the keys of its levels so far, so a row costs one look-up per level.
    QHash<QString, QList<int>> pathOf;
    for (int row = 0; row < rows.recordCount(); ++row) {
        QList<double> values;
        for (int s = 0; s < sumColumns.size(); ++s) {
            const double value = sumColumns[s] >= 0 ? db::FieldValue::numberOf(rows.valueAt(row, sumColumns[s])).value_or(0.0) : 0.0;
            values << value;
            out.m_grand[s] += value;
        }
        QString key;
        QList<int> path;
        for (int level = 0; level < groupColumns.size(); ++level) {
            const QString value = groupColumns[level] >= 0 ? rows.valueAt(row, groupColumns[level]).toString() : QString();
            key += value + u'\x1f';
            auto found = pathOf.constFind(key);
            if (found == pathOf.constEnd()) {
                QList<RowGroup> &siblings = path.isEmpty() ? out.m_groups : groupAt(out.m_groups, path).groups;
                RowGroup group;
                group.value = value;
                group.level = level;
                group.sums = QList<double>(values.size(), 0.0);
                siblings.append(group);
                found = pathOf.insert(key, path + QList<int>{int(siblings.size()) - 1});
            }
            path = *found;
            RowGroup &group = groupAt(out.m_groups, path);
            group.rows << row;
            for (int s = 0; s < values.size(); ++s)
                group.sums[s] += values[s];
        }
    }
    return out;
}

} // namespace controls
