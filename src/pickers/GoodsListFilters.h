#pragma once

#include "db/Dataset.h"

#include <QString>

namespace pickers {

// Narrowings of a picker's open list, as the database compares texts: without regard to case,
// the typed text taken as it stands ("%", "_" and quotes match themselves).

// Rows whose `field` contains `part`.
db::Dataset::FilterPredicate fieldContains(const QString &field, const QString &part);
// Rows whose `field` begins with `prefix` (a category code and its whole branch).
db::Dataset::FilterPredicate fieldBeginsWith(const QString &field, const QString &prefix);
// Rows that meet every one of `predicates`; every row when there is none.
db::Dataset::FilterPredicate allOf(const QList<db::Dataset::FilterPredicate> &predicates);

} // namespace pickers
