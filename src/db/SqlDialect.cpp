#include "db/SqlDialect.h"

namespace db {

QString SqlDialect::concat(Engine engine, const QStringList &expressions)
{
    if (expressions.isEmpty())
        return QStringLiteral("''");
    return expressions.join(engine == Engine::Sqlite ? QStringLiteral(" || ") : QStringLiteral(" + "));
}

QString SqlDialect::lastIdentityQuery(Engine engine)
{
    return engine == Engine::Sqlite ? QStringLiteral("SELECT last_insert_rowid()") : QStringLiteral("SELECT @@IDENTITY");
}

} // namespace db
