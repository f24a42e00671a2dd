#pragma once

#include <QString>

namespace controls {

class ResultGrid;

// Writes a result grid to an Excel workbook (.xlsx) of one sheet: the band captions (when the
// grid has bands, each merged across its columns), the column captions, the rows
// in the order the grid shows them, and the footer row; only the columns the grid shows, in
// their on-screen order. Numbers are written as numbers rounded as the grid shows them and dates
// as dates, each with the column's format (a summed column of fractional numbers without one
// takes the money format "0.00"); texts as texts. A footer sum is the sum of the numbers
// written, under the same format, so that a sum taken in Excel equals it.
class XlsxExporter
{
public:
    // The save dialog's filter and the extension every written file ends in.
    static QString fileFilter() { return QStringLiteral("Excel文件(*.xlsx)"); }
    static QString extension() { return QStringLiteral(".xlsx"); }
    // The format of amounts that the grid shows without a format of their own.
    static QString moneyFormat() { return QStringLiteral("0.00"); }

    // False with the reason in `error` when the file cannot be written.
    static bool write(const ResultGrid &grid, const QString &fileName, QString *error = nullptr);

    // The Excel number format for a grid column's number format ("" when it has none Excel
    // would read the same way), and for a date format (Qt's letters, or the default date
    // or date-time form when empty).
    static QString excelNumberFormat(const QString &format);
    static QString excelDateFormat(const QString &format, bool withTime);
};

} // namespace controls
