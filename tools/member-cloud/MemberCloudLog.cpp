#include "member-cloud/MemberCloudLog.h"

#include <QJsonDocument>
#include <QMutexLocker>

#include <cstdio>

bool MemberCloudLog::setOutput(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    if (m_file.isOpen())
        m_file.close();
    if (path.isEmpty())
        return true;
    if (path == QLatin1String("-"))
        return m_file.open(stdout, QIODevice::WriteOnly);
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void MemberCloudLog::append(const QJsonObject &entry)
{
    QMutexLocker lock(&m_mutex);
    m_entries.append(entry);
    if (m_file.isOpen()) {
        m_file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
        m_file.flush();
    }
}

QList<QJsonObject> MemberCloudLog::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

void MemberCloudLog::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}
