#pragma once

#include <QDate>

namespace db {
class Connection;
}

// Queued messages of the client SMS window for the regular clients already in the database:
// ordinary messages of the last days (the older ones sent) and birthday reminders for the
// clients born in the business date's month. A database without clients gets none. The same
// database and seed always get the same rows. Raises db::DbError.
struct ClientMessageCounts
{
    int ordinary = 0;
    int birthday = 0;
    int sent = 0;
};
ClientMessageCounts AddClientMessages(db::Connection &connection, const QDate &businessDate, unsigned seed);
