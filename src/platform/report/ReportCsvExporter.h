#pragma once

#include "platform/report/ReportExporter.h"

#include <QByteArray>

// Writes the texts of the report as CSV: one record per line of a page, fields separated by
// ";", quoted when they hold ";", quotes or line breaks; UTF-8 with a byte-order mark so that
// Excel reads the Chinese texts, lines ended by CR LF.
class ReportCsvExporter : public ReportExporter
{
public:
    QString formatName() const override { return QStringLiteral("CSV"); }
    QString fileFilter() const override { return QStringLiteral("CSV文件(*.csv)"); }
    QString suffix() const override { return QStringLiteral("csv"); }
    bool run(const PreparedReport &report, const QString &fileName, QString *error) override;

    static QByteArray toCsv(const PreparedReport &report);
};
