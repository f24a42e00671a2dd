#pragma once

#include <QList>
#include <QString>

// Where the recordings of the caller-ID station are found here. The station stores each call's
// recording under its own Windows path ("D:\Record\20261212\0930.wav", "\\CALLPC\rec\…"); the
// setting maps path prefixes to local folders, as "prefix=folder" pairs separated by ";":
//   D:\Record=/srv/record;\\CALLPC\rec=/mnt/callpc
// A prefix matches without regard to case or to the direction of its slashes, and only whole
// folder names ("D:\Record" does not match "D:\Records\…"); the longest matching prefix is
// replaced by its folder and the rest of the path gets forward slashes. A relative folder is
// taken from the base folder given (the program's).
class RecordingPathMap
{
public:
    static RecordingPathMap parse(const QString &setting, const QString &baseFolder = {});

    // The path with its longest mapped prefix replaced; the path unchanged when none matches.
    QString mapped(const QString &recordedPath) const;
    // The file to play: the path itself when a file is there, else the mapped path when a file
    // is there; empty when neither is (the recording was deleted or moved away).
    QString localFile(const QString &recordedPath) const;

    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    struct Entry
    {
        QString prefix; // forward slashes, no slash at the end
        QString folder; // no slash at the end (unless the root itself)
    };
    QList<Entry> m_entries;
};
