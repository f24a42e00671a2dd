#include "db/TsqlJoinRewriter.h"

#include "db/DbError.h"

namespace db {

namespace {

using L1 = QLatin1StringView;

bool endsFromClause(const TsqlNode &node)
{
    return node.is(L1("WHERE")) || node.is(L1("GROUP")) || node.is(L1("ORDER")) || node.is(L1("HAVING"))
        || node.is(L1("UNION")) || node.is(L1("EXCEPT")) || node.is(L1("INTERSECT")) || node.is(L1("OPTION"))
        || node.is(L1("FOR"));
}

// Length of the join operator at items[i] ([INNER | LEFT|RIGHT|FULL [OUTER] | CROSS] JOIN),
// 0 when none starts there.
size_t joinOperatorAt(const TsqlNodes &item, size_t i)
{
    size_t k = i;
    if (k < item.size() && (item[k].is(L1("LEFT")) || item[k].is(L1("RIGHT")) || item[k].is(L1("FULL")))) {
        ++k;
        if (k < item.size() && item[k].is(L1("OUTER")))
            ++k;
    } else if (k < item.size() && (item[k].is(L1("INNER")) || item[k].is(L1("CROSS")))) {
        ++k;
    }
    return k < item.size() && item[k].is(L1("JOIN")) ? k + 1 - i : 0;
}

// Whether joins in nodes[begin, end) need the rebuild: an ON closes a JOIN other than the
// one just before it, or a JOIN is left without its ON (which the rebuild refuses).
bool needsRebuild(const TsqlNodes &nodes, size_t begin, size_t end)
{
    size_t open = 0;
    for (size_t i = begin; i < end; ++i) {
        if (const size_t width = joinOperatorAt(nodes, i)) {
            if (!nodes[i].is(L1("CROSS")) && ++open > 1)
                return true;
            i += width - 1;
        } else if (nodes[i].is(L1("ON")) && open > 0) {
            --open;
        }
    }
    return open > 0;
}

// One FROM item with nested joins, rebuilt with parentheses. Each ON pops the join it closes
// off a stack of open joins; the operand built so far becomes that join's right side.
TsqlNodes parenthesisedJoins(const TsqlNodes &item)
{
    struct OpenJoin
    {
        TsqlNodes left;     // everything before the join operator
        TsqlNodes op;       // the operator's words
    };
    std::vector<OpenJoin> open;
    TsqlNodes current;          // the operand being read
    bool currentIsJoin = false; // it holds a join of its own (and needs parentheses)
    for (size_t i = 0; i < item.size();) {
        if (const size_t width = joinOperatorAt(item, i)) {
            TsqlNodes op(item.begin() + i, item.begin() + i + width);
            i += width;
            if (item[i - width].is(L1("CROSS"))) { // no ON: it binds to the operand at hand
                appendNodes(current, std::move(op));
                currentIsJoin = true;
                continue;
            }
            if (open.size() >= size_t(TsqlTree::MaxNestingDepth))
                refuseNestedTooDeeply(QStringLiteral("joins deeper than %1 levels").arg(TsqlTree::MaxNestingDepth));
            open.push_back({std::move(current), std::move(op)});
            current.clear();
            currentIsJoin = false;
            continue;
        }
        if (item[i].is(L1("ON")) && !open.empty()) {
            size_t end = i + 1;
            while (end < item.size() && !joinOperatorAt(item, end) && !item[end].is(L1("ON")))
                ++end;
            OpenJoin join = std::move(open.back());
            open.pop_back();
            TsqlNodes joined = std::move(join.left);
            appendNodes(joined, std::move(join.op));
            if (currentIsJoin && !current.empty()) {
                current.front().spaceBefore = false;
                joined.push_back(TsqlNode::group(std::move(current), true));
            } else {
                appendNodes(joined, std::move(current));
            }
            appendNodes(joined, TsqlNodes(item.begin() + i, item.begin() + end));
            current = std::move(joined);
            currentIsJoin = true;
            i = end;
            continue;
        }
        current.push_back(item[i]);
        ++i;
    }
    if (!open.empty())
        failAdapter(QStringLiteral("JOIN without ON: %1").arg(TsqlTree::write(item).trimmed()));
    return current;
}

} // namespace

void TsqlJoinRewriter::rewrite(TsqlNodes &level)
{
    for (size_t from = 0; from < level.size(); ++from) {
        if (!level[from].is(L1("FROM")))
            continue;
        size_t end = from + 1;
        while (end < level.size() && !endsFromClause(level[end]))
            ++end;
        if (!needsRebuild(level, from + 1, end)) {
            from = end - 1;
            continue;
        }
        std::vector<TsqlNodes> items = TsqlTree::splitAtCommas(TsqlNodes(level.begin() + from + 1, level.begin() + end));
        for (TsqlNodes &item : items) {
            if (needsRebuild(item, 0, item.size()))
                item = parenthesisedJoins(item);
        }
        TsqlNodes rebuilt = TsqlTree::joinWithCommas(std::move(items));
        level.erase(level.begin() + from + 1, level.begin() + end);
        level.insert(level.begin() + from + 1, std::make_move_iterator(rebuilt.begin()), std::make_move_iterator(rebuilt.end()));
        from += rebuilt.size();
    }
}

} // namespace db
