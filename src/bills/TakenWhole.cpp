#include "bills/TakenWhole.h"

#include "db/DbError.h"
#include "db/FieldValue.h"

#include <cmath>
#include <limits>

int TakenWhole(double value)
{
    // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
    const double whole = std::nearbyint(value);
    if (!std::isfinite(whole) || whole < double(std::numeric_limits<int>::min()) || whole > double(std::numeric_limits<int>::max()))
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("The amount %1 does not fit a whole number").arg(value));
    return int(whole);
}

int TakenWhole(const QVariant &value)
{
    if (value.isNull())
        return 0;
    return TakenWhole(db::FieldValue::toFloat(value));
}
