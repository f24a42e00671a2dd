#include "db/TsqlAdapter.h"

namespace db {

// Placeholder pass-through until the tokenizer lands.
const AdaptedBatch &TsqlAdapter::adapt(const QString &tsql)
{
    auto it = m_cache.constFind(tsql);
    if (it != m_cache.constEnd())
        return *it;
    if (m_cache.size() > 4096)
        m_cache.clear();
    return *m_cache.insert(tsql, adaptUncached(tsql));
}

AdaptedBatch TsqlAdapter::adaptUncached(const QString &tsql)
{
    return {AdaptedStatement{tsql, {}, false}};
}

} // namespace db
