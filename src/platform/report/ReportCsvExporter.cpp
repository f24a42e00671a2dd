#include "platform/report/ReportCsvExporter.h"

#include "platform/report/ReportTextRows.h"

#include <QSaveFile>

namespace {

QString quoted(const QString &field)
{
    if (!field.contains(u';') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    QString out = field;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

} // namespace

QByteArray ReportCsvExporter::toCsv(const PreparedReport &report)
{
    QString text;
    for (const PreparedPage &page : report.pages) {
        for (const ReportTextRows::Row &row : ReportTextRows::of(page)) {
            QStringList fields;
            for (const PreparedItem *item : row)
                fields << quoted(item->text);
            text += fields.join(u';');
            text += QStringLiteral("\r\n");
        }
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool ReportCsvExporter::run(const PreparedReport &report, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(toCsv(report)) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("无法写入文件%1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}
