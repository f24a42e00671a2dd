#pragma once

#include <QDate>

namespace db {
class Connection;
}

struct StoredWineHistoryCounts
{
    int cards = 0;
    int lines = 0;
    int taken = 0;
    int confiscated = 0;
};

// The demo's stored wine over the three months up to the business date: three bars that keep
// it, card types, storable drinks in three categories, cards ("D" and five digits) of whole
// and opened bottles, taken (some at another bar, some with an exchange or a re-store),
// re-stored, expired, confiscated and cancelled lines, and cancelled cards. Bars, types and
// drinks are added when missing; the same seed always writes the same rows. Raises db::DbError.
StoredWineHistoryCounts GenerateStoredWineHistory(db::Connection &connection, const QDate &businessDate,
                                                  quint32 seed = 20261201);
