#pragma once

#include "db/TsqlNode.h"

namespace db {

class TsqlSchema;

// What SQL Server refuses when it binds a query's names, before it runs, checked on a statement
// as the console wrote it (before any rewrite), query by query (sub-queries and derived tables
// each on their own), in SQL Server's words:
// - in a grouped query (GROUP BY, HAVING, or an aggregate in the select list, HAVING or ORDER
//   BY), a column of the query's own tables that stands in the select list, HAVING or ORDER BY
//   outside an aggregate and outside an expression the GROUP BY lists: "Column 'Master.MT_Note'
//   is invalid in the select list because it is not contained in either an aggregate function
//   or the GROUP BY clause." (Msg 8120; "in the HAVING clause", "in the ORDER BY clause");
// - a select-list alias named in WHERE, GROUP BY or HAVING, where no table has a column of that
//   name: "Invalid column name 'Total'." (Msg 207);
// - with SELECT DISTINCT, an ORDER BY item that is not in the select list: "ORDER BY items must
//   appear in the select list if SELECT DISTINCT is specified." (Msg 145).
// What it cannot decide (an outer query's column, a view's columns, SELECT *, windowed
// aggregates) it lets through: it never refuses what SQL Server runs.
class TsqlGroupingCheck
{
public:
    // `schema` may be null: aliases are then not checked, and only the outermost query's
    // unqualified columns count as its own.
    static void check(const TsqlNodes &statement, const TsqlSchema *schema);
};

} // namespace db
