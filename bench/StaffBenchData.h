#pragma once

#include <QString>

namespace db {
class Connection;
}

// The staff windows' year (a fill step of BillQueryVenue): 100 more hostesses on ticket plans
// with stars and red ribbons, so that about 150 of the staff are hostesses; the attendance and
// schedule codes; a schedule row with an attendance code for each of 400 staff on each of the
// 365 days (146 000); two punches for each day present (about 220 000); 25 000 more stage
// records with fines (about 85 000 in all); trials and one-card fines.
void fillStaffWindows(db::Connection &connection, const QString &firstDay);
