#pragma once

#include <QString>

namespace controls {

class GroupedGrid;

// Writes a grouped grid to an Excel workbook (.xlsx) of one sheet as it stands: the band rows
// (the band parts of the declared captions, each band merged across its columns), the column
// captions, then every row in the order shown, group rows with their "<caption>: <value>" text
// and sums, and the grand sums last. Cells that read as numbers are written as numbers.
// False with the reason in `error` when the file cannot be written.
bool WriteGroupedGrid(const GroupedGrid &grid, const QString &fileName, QString *error = nullptr);

} // namespace controls

// The export button of a grouped grid: the save dialog ("Excel文件(*.xlsx)"), then the workbook;
// a cancelled dialog does nothing, a file that cannot be written is reported as an error.
void GroupedGridExportToXls(controls::GroupedGrid *grid);
