#include "controls/ResultGridHeader.h"

#include <QStyleOptionHeader>

namespace controls {

ResultGridHeader::ResultGridHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
}

void ResultGridHeader::setSortMarker(int logicalIndex, SortMarker marker)
{
    if (marker == SortMarker::None)
        m_markers.remove(logicalIndex);
    else
        m_markers.insert(logicalIndex, marker);
    updateSection(logicalIndex);
}

void ResultGridHeader::clearSortMarkers()
{
    m_markers.clear();
    viewport()->update();
}

void ResultGridHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // An up mark is an arrow pointing up, a down mark one pointing down.
    switch (sortMarker(logicalIndex)) {
    case SortMarker::None:
        option->sortIndicator = QStyleOptionHeader::None;
        break;
    case SortMarker::Up:
        option->sortIndicator = QStyleOptionHeader::SortUp;
        break;
    case SortMarker::Down:
        option->sortIndicator = QStyleOptionHeader::SortDown;
        break;
    }
}

} // namespace controls
