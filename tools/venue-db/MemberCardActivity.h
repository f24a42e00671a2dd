#pragma once

#include <QDate>

namespace db {
class Connection;
}

// What the member card view shows of the demo's first member cards beyond their top-ups:
// spending on bills of the history and of the business date (each with its bill), points
// earned and exchanged, stored wine (whole, opened and taken), operation log rows, gift drinks,
// and queued messages of the member SMS window (ordinary and birthday, some already sent) and
// of the lost-member query (queued with a time of day). The same database always gets the same
// rows. Raises db::DbError.
struct MemberCardActivityCounts
{
    int cards = 0;
    int ledgerRows = 0;
    int storedWine = 0;
    int logRows = 0;
    int messages = 0;
};
MemberCardActivityCounts AddMemberCardActivity(db::Connection &connection, const QDate &businessDate);
