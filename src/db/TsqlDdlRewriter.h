#pragma once

#include "db/TsqlNode.h"

#include <QStringList>

namespace db {

// Rewrites the DDL forms the console runs: CREATE TABLE (identity columns become INTEGER
// PRIMARY KEY AUTOINCREMENT, text columns get COLLATE NOCASE, CLUSTERED/NONCLUSTERED and
// file-group clauses go), CREATE INDEX, ALTER TABLE … ADD/DROP COLUMN, DROP INDEX,
// TRUNCATE TABLE, CREATE VIEW, and CREATE/DROP FUNCTION of a function the engine provides
// natively (these run nothing). Anything else raises DbError naming it.
class TsqlDdlRewriter
{
public:
    static QStringList rewrite(TsqlNodes statement);

private:
    static QStringList createTable(TsqlNodes statement);
    static QStringList createIndex(TsqlNodes statement);
    static QStringList alterTable(TsqlNodes statement);
    static QStringList dropIndex(TsqlNodes statement);
    static QStringList routine(const TsqlNodes &statement, size_t nameAt, bool create);
    // One column definition: identity, text collation, clustered words.
    // `identitySeed` is 0 for a column that is no identity, else the seed of its IDENTITY.
    static void rewriteColumn(TsqlNodes &column, qint64 &identitySeed);
};

} // namespace db
