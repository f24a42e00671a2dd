#pragma once

#include "platform/report/ReportExporter.h"

class QXmlStreamWriter;

// Writes the report as HTML, one file per page: the chosen file holds page 1, the others are
// named after it with "_2", "_3" ...; each page links "第一页", "下一页", "上一页" and "最后一页",
// places its texts, lines and frames where they print, and its pictures as JPEG files beside it.
class ReportHtmlExporter : public ReportExporter
{
public:
    QString formatName() const override { return QStringLiteral("HTML"); }
    QString fileFilter() const override { return QStringLiteral("HTML文件(*.html *.htm)"); }
    QString suffix() const override { return QStringLiteral("html"); }
    bool run(const PreparedReport &report, const QString &fileName, QString *error) override;

    // The file of page `index` (from 0) when page 1 goes to `fileName`.
    static QString pageFileName(const QString &fileName, int index);

private:
    static bool writePage(const PreparedReport &report, int index, const QString &fileName, QString *error);
    static void writeNavigation(QXmlStreamWriter &xml, const QString &fileName, int index, int count);
};
