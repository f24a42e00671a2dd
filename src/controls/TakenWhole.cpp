#include "controls/TakenWhole.h"

#include "db/FieldValue.h"

namespace controls {

qint64 takenWhole(const QVariant &value)
{
    const std::optional<double> number = db::FieldValue::numberOf(value);
    return number ? db::FieldValue::roundHalfEven(*number) : 0;
}

} // namespace controls
