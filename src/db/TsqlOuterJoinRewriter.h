#pragma once

#include "db/TsqlNode.h"

namespace db {

// Rewrites the old outer-join operators of a select's WHERE clause: with
// "FROM A a, B b WHERE a.x *= b.y AND …" the rows of A are kept whether or not B has a match,
// which SQLite writes "FROM A a LEFT JOIN B b ON a.x = b.y WHERE …" (=* keeps the right
// side's rows). Each condition must compare qualified columns of two tables of a FROM list
// without JOIN keywords; otherwise DbError names the construct.
class TsqlOuterJoinRewriter
{
public:
    // Rewrites one level of a statement (its top level or the inside of parentheses).
    static void rewrite(TsqlNodes &level);
};

} // namespace db
