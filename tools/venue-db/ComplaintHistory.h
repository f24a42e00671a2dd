#pragma once

#include "BusinessHistory.h"

namespace db {
class Connection;
}

struct ComplaintHistoryCounts
{
    int reports = 0;
    int comments = 0;
    int songRequests = 0;
    int hostessComplaints = 0;
};

// The complaint windows' side of the generated venue, over the six weeks up to the business
// date: complaint reports on the rooms of the board with counters of every kind (most rooms now
// and then, a few often), a comment on about every third, reported by the staff of the personnel
// files (a few by a number without a file, a few blank); requests for missing songs, some of
// them asked for again and again; complaints about the generated hostesses, whose photos are
// bitmaps, JPEG images or none. Needs the staff history first. The same spec always writes the
// same rows. Raises db::DbError.
ComplaintHistoryCounts AddComplaintHistory(db::Connection &connection, const BusinessHistorySpec &spec);
