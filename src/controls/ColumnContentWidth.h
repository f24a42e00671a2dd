#pragma once

#include <QList>

class QTableView;

namespace controls {

// The widths table view columns need to show their titles and every cell's text without cutting
// them: the title's size hint and the widest display text of all rows, with the cell margins and
// the grid line. A text is measured to the fraction of a pixel and rounded up, as the view cuts
// a text that is wider than its cell by any part of a pixel ("12129…" for "1212901"). Each
// distinct text is first estimated by its characters' advances, each asked of the font once; only
// the texts whose estimate comes near the widest one are measured, and texts that differ only in
// their digits are measured once, with the font's widest digit in every place.
// One width per column asked for, in the same order; the rows are read once for all of them.
QList<int> ColumnContentWidths(const QTableView *view, const QList<int> &columns);

} // namespace controls
