#include "controls/TakenWhole.h"

#include "db/DbError.h"
#include "db/FieldValue.h"

#include <cmath>
#include <limits>

namespace controls {

int takenWhole(double value)
{
    // Checked before rounding too, so that an infinite or huge value never reaches the integer.
    const bool nearInt = std::isfinite(value) && std::fabs(value) < 4e9;
    const qint64 whole = nearInt ? db::FieldValue::roundHalfEven(value) : 0;
    if (!nearInt || whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("The amount %1 does not fit a whole number").arg(value));
    return int(whole);
}

int takenWhole(const QVariant &value)
{
    if (value.isNull())
        return 0;
    return takenWhole(db::FieldValue::toFloat(value));
}

} // namespace controls
