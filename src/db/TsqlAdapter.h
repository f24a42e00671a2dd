#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace db {

// One statement ready for SQLite. When guardSql is set, the statement runs only if the guard
// (a SELECT) returns at least one row, or none when guardNegated: the form of
// "IF [NOT] EXISTS (…) <statement>".
struct AdaptedStatement
{
    QString sql;
    QString guardSql;
    bool guardNegated = false;
};

using AdaptedBatch = QList<AdaptedStatement>;

// Rewrites T-SQL text, as the console writes it for SQL Server, into SQLite statements.
// A construct it cannot translate raises DbError (Database) naming the construct: it never
// hands back a silently different statement. Results are cached per statement text.
class TsqlAdapter
{
public:
    const AdaptedBatch &adapt(const QString &tsql);
    static AdaptedBatch adaptUncached(const QString &tsql);
    void clearCache() { m_cache.clear(); }

private:
    QHash<QString, AdaptedBatch> m_cache;
};

} // namespace db
