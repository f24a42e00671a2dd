#include "pickers/GoodsListFilters.h"

namespace pickers {

db::Dataset::FilterPredicate fieldContains(const QString &field, const QString &part)
{
    return [field, part](const db::Dataset &row) {
        return row.fieldByName(field).asString().contains(part, Qt::CaseInsensitive);
    };
}

db::Dataset::FilterPredicate fieldBeginsWith(const QString &field, const QString &prefix)
{
    return [field, prefix](const db::Dataset &row) {
        return row.fieldByName(field).asString().startsWith(prefix, Qt::CaseInsensitive);
    };
}

db::Dataset::FilterPredicate allOf(const QList<db::Dataset::FilterPredicate> &predicates)
{
    return [predicates](const db::Dataset &row) {
        for (const db::Dataset::FilterPredicate &predicate : predicates) {
            if (!predicate(row))
                return false;
        }
        return true;
    };
}

} // namespace pickers
