#pragma once

#include "BusinessHistory.h"

namespace db {
class Connection;
}

struct StaffHistoryCounts
{
    int staff = 0;
    int schedules = 0;
    int punches = 0;
    int stageRecords = 0;
};

// The staff windows' side of the generated venue: a hostess department on three levels with
// trial months; about 300 staff of every class and status with cards, shift plans, directors,
// stars, red ribbons and bitmap, JPEG or no photos; the lookup lists of the personnel file; the
// attendance and schedule codes; schedules of the history's two months (the days after the
// business date without attendance) with the punches of the days present; stage records of
// the generated hostesses up to the business date (some cancelled, fines of the three kinds),
// trials and one-card fines. The same spec always writes the same rows. Raises db::DbError.
StaffHistoryCounts AddStaffHistory(db::Connection &connection, const BusinessHistorySpec &spec);
