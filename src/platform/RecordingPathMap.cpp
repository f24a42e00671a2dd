#include "platform/RecordingPathMap.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString withForwardSlashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Without slashes at the end, but "/" stays the root.
QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

RecordingPathMap RecordingPathMap::parse(const QString &setting, const QString &baseFolder)
{
    RecordingPathMap map;
    const QDir base(baseFolder.isEmpty() ? QDir::currentPath() : baseFolder);
    for (const QString &pair : setting.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString prefix = withoutTrailingSlash(withForwardSlashes(pair.left(eq).trimmed()));
        QString folder = withForwardSlashes(pair.mid(eq + 1).trimmed());
        if (prefix.isEmpty() || prefix == QLatin1String("/") || folder.isEmpty())
            continue;
        if (QDir::isRelativePath(folder))
            folder = base.filePath(folder);
        map.m_entries.append({prefix, withoutTrailingSlash(folder)});
    }
    return map;
}

QString RecordingPathMap::mapped(const QString &recordedPath) const
{
    const QString path = withForwardSlashes(recordedPath.trimmed());
    const Entry *best = nullptr;
    for (const Entry &entry : m_entries) {
        if (!path.startsWith(entry.prefix, Qt::CaseInsensitive))
            continue;
        if (path.size() > entry.prefix.size() && path.at(entry.prefix.size()) != QLatin1Char('/'))
            continue; // "D:/Record" is no prefix of "D:/Records/…"
        if (!best || entry.prefix.size() > best->prefix.size())
            best = &entry;
    }
    if (!best)
        return recordedPath;
    const QString rest = path.mid(best->prefix.size());
    return best->folder == QLatin1String("/") ? rest : best->folder + rest;
}

QString RecordingPathMap::localFile(const QString &recordedPath) const
{
    if (isFile(recordedPath))
        return recordedPath;
    const QString local = mapped(recordedPath);
    return isFile(local) ? local : QString();
}
