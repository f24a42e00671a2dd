#pragma once

#include "platform/report/ReportExporter.h"

// Writes the report as an Excel workbook (.xlsx), 10 report pages per worksheet: each line of
// a page becomes a row and each text a cell in the column of its left edge, with its font,
// alignment, frame and, for numbers, its number format; pictures are placed at their cells.
// The preview opens the workbook once it is written.
class ReportXlsxExporter : public ReportExporter
{
public:
    static constexpr int kPagesPerSheet = 10;

    QString formatName() const override { return QStringLiteral("Excel"); }
    QString fileFilter() const override { return QStringLiteral("Excel文件(*.xlsx)"); }
    QString suffix() const override { return QStringLiteral("xlsx"); }
    bool opensWhenWritten() const override { return true; }
    bool run(const PreparedReport &report, const QString &fileName, QString *error) override;
};
