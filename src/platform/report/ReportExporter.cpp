#include "platform/report/ReportExporter.h"

#include "platform/report/ReportCsvExporter.h"
#include "platform/report/ReportHtmlExporter.h"
#include "platform/report/ReportPdfExporter.h"
#include "platform/report/ReportXlsxExporter.h"

std::vector<std::unique_ptr<ReportExporter>> CreateReportExporters()
{
    std::vector<std::unique_ptr<ReportExporter>> exporters;
    exporters.push_back(std::make_unique<ReportPdfExporter>());
    exporters.push_back(std::make_unique<ReportCsvExporter>());
    exporters.push_back(std::make_unique<ReportHtmlExporter>());
    exporters.push_back(std::make_unique<ReportXlsxExporter>());
    return exporters;
}
