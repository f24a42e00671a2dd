#pragma once

#include "platform/report/PreparedReport.h"

#include <QString>
#include <memory>
#include <vector>

// One way of writing a prepared report to a file (PDF, CSV, HTML, Excel).
class ReportExporter
{
public:
    virtual ~ReportExporter() = default;
    // The name shown in the export menu.
    virtual QString formatName() const = 0;
    // The filter of the save dialog, e.g. "CSV文件(*.csv)".
    virtual QString fileFilter() const = 0;
    // The file extension added when the chosen name has none.
    virtual QString suffix() const = 0;
    // True when the preview opens the file once it is written.
    virtual bool opensWhenWritten() const { return false; }
    // Writes the report; false with the reason in `error`.
    virtual bool run(const PreparedReport &report, const QString &fileName, QString *error) = 0;
};

// Every exporter of the report engine, in menu order: PDF, CSV, HTML, Excel.
std::vector<std::unique_ptr<ReportExporter>> CreateReportExporters();
