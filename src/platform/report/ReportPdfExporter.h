#pragma once

#include "platform/report/ReportExporter.h"

// Saves the report as a PDF file, page for page as it prints.
class ReportPdfExporter : public ReportExporter
{
public:
    QString formatName() const override { return QStringLiteral("PDF"); }
    QString fileFilter() const override { return QStringLiteral("PDF文件(*.pdf)"); }
    QString suffix() const override { return QStringLiteral("pdf"); }
    bool run(const PreparedReport &report, const QString &fileName, QString *error) override;
};
