#pragma once

#include <QHash>
#include <QHeaderView>

namespace controls {

// The sort mark of a column title: none, ascending (up) or descending (down).
enum class SortMarker {
    None,
    Up,
    Down,
};

// Column titles of a result grid: clickable titles that each keep a sort mark of their own, so
// that marking one column leaves the marks of the others as they are.
class ResultGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit ResultGridHeader(QWidget *parent = nullptr);

    SortMarker sortMarker(int logicalIndex) const { return m_markers.value(logicalIndex, SortMarker::None); }
    void setSortMarker(int logicalIndex, SortMarker marker);
    void clearSortMarkers();

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;

private:
    QHash<int, SortMarker> m_markers;
};

} // namespace controls
