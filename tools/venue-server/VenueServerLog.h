#pragma once

#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>

// What the venue server received and sent, one line per datagram, stream request and
// acknowledgement: kept in memory for tests and written to a file or to standard output.
// Safe to use from any thread.
class VenueServerLog
{
public:
    VenueServerLog() = default;

    // "-" writes to standard output; an empty path writes nowhere. False when the file cannot be opened.
    bool setOutput(const QString &path);

    void append(const QString &line);
    QStringList lines() const;
    void clear();

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
    QFile m_file;
};
