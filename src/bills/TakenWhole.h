#pragma once

#include <QVariant>

// A commission figure read from a query as a whole number: the nearest 32-bit integer, an exact
// half going to the even neighbour (2.5 gives 2, 3.5 gives 4); NULL (an empty sum) gives 0.
// Raises db::DbError (Other) for a value that is not a number or does not fit.
int TakenWhole(double value);
int TakenWhole(const QVariant &value);
