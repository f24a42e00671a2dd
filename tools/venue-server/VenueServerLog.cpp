/*
 * Collects log lines in memory and copies them to a file or standard output while one is set,
 * under one mutex so that several threads can append.
 */
#include "venue-server/VenueServerLog.h"

#include <QMutexLocker>

#include <cstdio>

bool VenueServerLog::setOutput(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    if (m_file.isOpen())
        m_file.close();
    if (path.isEmpty())
        return true;
    if (path == QLatin1String("-"))
        return m_file.open(stdout, QIODevice::WriteOnly | QIODevice::Text);
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void VenueServerLog::append(const QString &line)
{
    QMutexLocker lock(&m_mutex);
    m_lines.append(line);
    if (m_file.isOpen()) {
        m_file.write(line.toUtf8() + '\n');
        // Flushed after each line so the output can be followed while the server runs.
        m_file.flush();
    }
}

QStringList VenueServerLog::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

void VenueServerLog::clear()
{
    QMutexLocker lock(&m_mutex);
    // Lines already written to the output stay there.
    m_lines.clear();
}
