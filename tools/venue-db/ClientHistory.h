#pragma once

#include <QDate>

namespace db {
class Connection;
}

// The regular clients of the generated venue, for the client list, the record dialog and the
// visits: the forms of address (先生, 女士, 小姐, 老板) and 500 clients, seven in ten created
// automatically and the rest entered by hand, a fifth of them members, some with a second or
// third number, birthdays this month and on 29 February, some without a birthday; their visits
// are bills of the history (date, clerk, room and consumption of the bill) and their totals,
// first and latest visit follow from those. Eight people appear twice, with the same name under
// different numbers, to be merged.
struct ClientHistoryCounts
{
    int clients = 0;
    int visits = 0;
    int mergePairs = 0;
};

// The same seed always writes the same rows. Raises db::DbError.
ClientHistoryCounts AddRegularClients(db::Connection &connection, const QDate &businessDate, unsigned seed = 32);
