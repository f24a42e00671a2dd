#include "controls/ResultGridActions.h"

#include "controls/ResultGrid.h"
#include "controls/SaveFileName.h"
#include "controls/XlsxExporter.h"
#include "core/BusyCursor.h"
#include "core/SaveFileDialog.h"
#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/DbError.h"

#include <stdexcept>

void GridEhTitleSort(controls::ResultGrid *grid, int column)
{
    BusyCursor busy;
    if (!grid || !grid->model())
        return;
    db::Dataset *dataset = grid->dataset();
    if (!dataset || !dataset->isActive())
        return;
    const int field = grid->model()->fieldOfColumn(column);
    if (field < 0)
        return;
    const db::FieldDef &def = dataset->fieldDefs()[field];
    if (def.type == db::FieldType::Blob)
        return;
    const bool ascending = grid->sortMarker(column) != controls::SortMarker::Up;
    try {
        dataset->setSort(def.name + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    } catch (const db::DbError &) {
        return; // a field the sort cannot name is not sorted
    }
    grid->setSortMarker(column, ascending ? controls::SortMarker::Up : controls::SortMarker::Down);
}

void GridEhExportToXls(controls::ResultGrid *grid)
{
    if (!grid)
        return;
    controls::exportToXlsx(grid, [grid](const QString &fileName, QString *error) {
        return controls::XlsxExporter::write(*grid, fileName, error);
    });
}

namespace controls {

QString exportFileName(const QString &chosen)
{
    return fileNameWithExtension(chosen, XlsxExporter::extension());
}

void exportToXlsx(QWidget *parent, const WorkbookWriter &write)
{
    const QString fileName = AskSaveFileName(parent, XlsxExporter::fileFilter(), XlsxExporter::extension());
    if (fileName.isEmpty())
        return;
    QString error;
    if (!write(fileName, &error))
        ShowExceptionMessage(std::runtime_error(error.toLocal8Bit().toStdString()));
}

} // namespace controls
