#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// Whether this process holds `path` open now: one of its file descriptors (/proc/self/fd)
// names the file. A player that "closed" a file but keeps a descriptor shows here.
inline bool isOpenInThisProcess(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : descriptors.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == target)
            return true;
    }
    return false;
}
