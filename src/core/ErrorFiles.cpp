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
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

void AppendDailyErrorLine(const QString &what, const QString &message)
{
    const QDateTime now = QDateTime::currentDateTime();
    QFile file(QDir::current().filePath(QStringLiteral("err_%1.txt").arg(now.toString(QStringLiteral("yyyy-MM-dd")))));
    if (!file.open(QIODevice::Append))
        return;
    file.write(toGbk(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + u'\t' + what + message + QStringLiteral("\r\n")));
}

void WriteSqlErrorLog(const QString &sql)
{
    QFile file(QDir::current().filePath(QStringLiteral("SQLError.log")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(toGbk(withCrLf(sql)));
}
