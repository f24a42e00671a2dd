#pragma once

#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>

// One JSON object per request the peer received (command, body as decoded, the fault applied,
// the reply), kept in memory for tests and written as one compact line each to a file or to
// standard output. Safe to use from any thread.
class MemberCloudLog
{
public:
    // "-" writes to standard output; an empty path writes nowhere. False when the file cannot be opened.
    bool setOutput(const QString &path);

    void append(const QJsonObject &entry);
    QList<QJsonObject> entries() const;
    void clear();

private:
    mutable QMutex m_mutex;
    QList<QJsonObject> m_entries;
    QFile m_file;
};
