#include "core/ErrorFiles.h"

#include "core/GbkText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

QString withCrLf(const QString &text)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    QStringList lines = normalized.split(u'\n');
    // A text that already ends with a line break has no empty last line.
    if (lines.size() > 1 && lines.constLast().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

void AppendDailyErrorLine(const QString &what, const QString &message)
{
    const QDateTime now = QDateTime::currentDateTime();
    QFile file(QDir::current().filePath(QStringLiteral("err_%1.txt").arg(now.toString(QStringLiteral("yyyy-MM-dd")))));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return;
    // The new line starts on a line of its own, also after a file whose last line has no end.
    QByteArray lead;
    if (file.size() > 0 && file.seek(file.size() - 1) && file.read(1) != "\n")
        lead = "\r\n";
    file.write(lead + toGbk(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + u'\t' + what + message + QStringLiteral("\r\n")));
}

void WriteSqlErrorLog(const QString &sql)
{
    QFile file(QDir::current().filePath(QStringLiteral("SQLError.log")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(toGbk(withCrLf(sql)));
}
