#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace commission {

// A tier's performance range [minimum, maximum) of a commission scheme.
struct TierRange
{
    qint64 minimum = 0;
    qint64 maximum = 0;
};

// Why a tier cannot be stored beside the scheme's other tiers: its minimum is not below its
// maximum, or its range shares amounts with another's (ranges that only touch, [0,100) and
// [100,200), do not). Empty when it can.
QString tierRefusal(const TierRange &tier, const QList<TierRange> &others);

// The ranges of the tiers of scheme `schemeId` but tier `exceptTierId` (null: none left out).
// Raises DbError.
QList<TierRange> storedTiers(db::Connection &connection, qint64 schemeId, const QVariant &exceptTierId);

} // namespace commission
