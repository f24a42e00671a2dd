#pragma once

#include "platform/report/ReportExporter.h"

class QIODevice;

// The report file of the preview's "保存" and "载入": a prepared report saved with its pages
// as they are shown, so that it can be shown, printed and exported again without its layout,
// queries or database.
class PreparedReportFile : public ReportExporter
{
public:
    QString formatName() const override { return QStringLiteral("报表文件"); }
    QString fileFilter() const override { return QStringLiteral("报表文件(*.rmp)"); }
    QString suffix() const override { return QStringLiteral("rmp"); }
    bool run(const PreparedReport &report, const QString &fileName, QString *error) override;
    // The file's bytes written to an open device; false when the device takes them not all.
    static bool write(const PreparedReport &report, QIODevice &device);

    // Reads a report file written by run(); false with the reason in `error` when the file
    // cannot be read or is not a report file.
    static bool read(const QString &fileName, PreparedReport &report, QString *error);
    // The same from an open, random-access device; `fileName` names it in the reasons. A file
    // whose sizes no layout can give or whose fonts name no family is damaged.
    static bool read(QIODevice &device, const QString &fileName, PreparedReport &report, QString *error);
};
