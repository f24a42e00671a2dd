#pragma once

#include <QDate>

class RecordingPathMap;

namespace db {
class Connection;
}

struct CallLogDemoCounts
{
    int calls = 0;
    int recorded = 0;
    int billsNumbered = 0;
};

// The call log of the demo venue: the guests of a few open bills of today and of some reserved
// closed bills (six regular callers with several bills each) get mobile numbers where they had
// none, and the caller-ID station logs calls of today and yesterday from those numbers, from
// the number every demo bill carries, from unknown and from withheld (empty) numbers. Most calls
// have a recording under the station's Windows paths ("D:\Record\…", "\\CALLPC\rec\…"). The same
// seed always writes the same rows. Raises db::DbError.
CallLogDemoCounts AddCallLogDemo(db::Connection &connection, const QDate &businessDate, quint32 seed);

// Writes the recordings the logged calls name, where `paths` maps them to (a few seconds of a
// tone each, PCM and A-law in turn); the second recorded call of the day before `businessDate`
// is left out, as a recording moved away. Answers the files written, or -1 when one could not
// be written. Raises db::DbError.
int WriteCallLogRecordings(db::Connection &connection, const RecordingPathMap &paths, const QDate &businessDate);
