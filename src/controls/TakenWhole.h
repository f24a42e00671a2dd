#pragma once

#include <QVariant>

namespace controls {

// An amount read from a query result as the whole number commission arithmetic uses: the
// nearest 32-bit integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4); NULL
// (an empty sum) gives 0. Raises db::DbError (Other) for a value that is not a number or does
// not fit, rather than carrying a wrong figure into a commission.
int takenWhole(double value);
int takenWhole(const QVariant &value);

} // namespace controls
