#include "platform/report/ReportPdfExporter.h"

#include "platform/report/ReportOutput.h"

bool ReportPdfExporter::run(const PreparedReport &report, const QString &fileName, QString *error)
{
    return ReportOutput::writePdf(report, fileName, error);
}
