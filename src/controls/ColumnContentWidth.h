#pragma once

class QTableView;

namespace controls {

// The width a table view's column needs to show its title and its cells' texts without cutting
// them: the title's size hint and the widest display text of the rows, with the cell margins and
// the grid line. A long result is sampled (at most `sampleRows` rows, spread evenly from the
// first to the last) so that a query of thousands of rows is not measured line by line.
int ColumnContentWidth(const QTableView *view, int column, int sampleRows = 400);

} // namespace controls
