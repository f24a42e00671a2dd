#pragma once

#include <QVariant>

namespace controls {

// An amount read from a query result as the whole number commission arithmetic uses: rounded
// to the nearest integer, an exact half to the even neighbour (2.5 -> 2, 3.5 -> 4); NULL and
// texts that are no number give 0.
qint64 takenWhole(const QVariant &value);

} // namespace controls
