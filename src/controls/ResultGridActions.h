#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace controls {
class ResultGrid;
}

// Title-click sorting of a read-only result grid: sorts the grid's open dataset by the clicked
// column's field (the rows already read; the statement does not run again) and flips that
// column's sort mark: none or down -> up, ascending; up -> down, descending. The other columns
// keep their marks. A column that shows no field or a blob field, a grid without an open
// dataset, and a null grid are left as they are. The hourglass cursor shows while it works.
void GridEhTitleSort(controls::ResultGrid *grid, int column);

// Excel export of a read-only result grid: asks for a file name in the save dialog
// ("Excel文件(*.xlsx)"), which appends ".xlsx" unless the name already ends in exactly ".xlsx"
// before it asks whether to overwrite an existing file, and
// writes the grid's captions, all its rows in the shown order and its footer row to that
// workbook. A cancelled dialog does nothing; a file that cannot be written is reported the
// way the application reports an error that ended an action.
void GridEhExportToXls(controls::ResultGrid *grid);

namespace controls {

// The name the export writes: `chosen`, with ".xlsx" appended unless its extension is exactly
// ".xlsx" (compared with regard to case).
QString exportFileName(const QString &chosen);

// Writes a workbook to `fileName`; false with the reason in `error` when it cannot.
using WorkbookWriter = std::function<bool(const QString &fileName, QString *error)>;
// The Excel export every grid runs: asks for a file name in the save dialog ("Excel文件(*.xlsx)",
// the name ending in ".xlsx"), then writes it; a cancelled dialog does nothing, and a file that
// cannot be written is reported the way the application reports an error that ended an action.
void exportToXlsx(QWidget *parent, const WorkbookWriter &write);

} // namespace controls
