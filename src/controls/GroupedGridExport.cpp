#include "controls/GroupedGridExport.h"

#include "controls/GroupedGrid.h"
#include "controls/ResultGridActions.h"

#include <QTreeWidgetItemIterator>
#include <xlsxwriter.h>


namespace controls {

namespace {

// The header of each column split into its band parts and its caption, padded at the top so
// that every caption stands in the last header row.
QList<QStringList> headerRows(const GroupedGrid &grid)
{
    QList<QStringList> columns;
    qsizetype depth = 1;
    for (int c = 0; c < grid.columnCount(); ++c) {
        columns << grid.columnHeader(c);
        depth = std::max(depth, columns.last().size());
    }
    QList<QStringList> rows(depth, QStringList());
    for (QStringList &parts : columns) {
        while (parts.size() < depth)
            parts.prepend(QString());
        for (qsizetype r = 0; r < depth; ++r)
            rows[r] << parts[r];
    }
    return rows;
}

} // namespace

bool WriteGroupedGrid(const GroupedGrid &grid, const QString &fileName, QString *error)
{
    lxw_workbook *book = workbook_new(fileName.toUtf8().constData());
    if (!book) {
        if (error)
            *error = QStringLiteral("无法创建文件 %1").arg(fileName);
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *centred = workbook_add_format(book);
    format_set_align(centred, LXW_ALIGN_CENTER);
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);

    const QList<QStringList> header = headerRows(grid);
    for (int r = 0; r < header.size(); ++r) {
        const QStringList &cells = header[r];
        for (int c = 0; c < cells.size();) {
            // A band spans the columns after it with the same caption under the same bands above.
            int last = c;
            const bool isBand = r + 1 < header.size();
            while (isBand && last + 1 < cells.size() && cells[last + 1] == cells[c] && !cells[c].isEmpty()) {
                bool sameAbove = true;
                for (int up = 0; up < r; ++up)
                    sameAbove = sameAbove && header[up][last + 1] == header[up][c];
                if (!sameAbove)
                    break;
                ++last;
            }
            const QByteArray text = cells[c].toUtf8();
            if (last > c)
                worksheet_merge_range(sheet, lxw_row_t(r), lxw_col_t(c), lxw_row_t(r), lxw_col_t(last), text.constData(), centred);
            else
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), text.constData(), isBand ? centred : nullptr);
            c = last + 1;
        }
    }
    lxw_row_t row = lxw_row_t(header.size());
    for (QTreeWidgetItemIterator it(const_cast<GroupedGrid *>(&grid)); *it; ++it, ++row) {
        const QTreeWidgetItem *item = *it;
        const bool groupRow = GroupedGrid::rowOf(item) < 0;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QString text = item->text(c);
            if (text.isEmpty())
                continue;
            bool isNumber = false;
            const double number = text.toDouble(&isNumber);
            if (isNumber && !(c == 0 && groupRow))
                worksheet_write_number(sheet, row, lxw_col_t(c), number, groupRow ? bold : nullptr);
            else
                worksheet_write_string(sheet, row, lxw_col_t(c), text.toUtf8().constData(), groupRow ? bold : nullptr);
        }
    }
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(closed));
        return false;
    }
    return true;
}

} // namespace controls

void GroupedGridExportToXls(controls::GroupedGrid *grid)
{
    if (!grid)
        return;
    controls::exportToXlsx(grid, [grid](const QString &fileName, QString *error) {
        return controls::WriteGroupedGrid(*grid, fileName, error);
    });
}
