#include "db/TsqlOuterJoinRewriter.h"

#include "db/DbError.h"

namespace db {

namespace {

using L1 = QLatin1StringView;

// The outer-join operator at nodes[i]: *= (one token) or =* (two). Answers its width in
// nodes, 0 when there is none; `keepsLeft` tells which side's rows are all kept.
size_t outerOperator(const TsqlNodes &nodes, size_t i, bool &keepsLeft)
{
    if (nodes[i].isSymbol(L1("*="))) {
        keepsLeft = true;
        return 1;
    }
    if (nodes[i].isSymbol(L1("=")) && i + 1 < nodes.size() && nodes[i + 1].isSymbol(L1("*")) && !nodes[i + 1].spaceBefore) {
        keepsLeft = false;
        return 2;
    }
    return 0;
}

// A condition without the parentheses around it.
const TsqlNodes &unwrapped(const TsqlNodes &condition)
{
    const TsqlNodes *inner = &condition;
    while (inner->size() == 1 && inner->front().kind == TsqlNode::Group)
        inner = &inner->front().children;
    return *inner;
}

// The WHERE clause split at its top-level ANDs (not those of BETWEEN … AND or of a CASE).
std::vector<TsqlNodes> conjuncts(const TsqlNodes &nodes, size_t begin, size_t end)
{
    std::vector<TsqlNodes> parts(1);
    bool between = false;
    int caseDepth = 0;
    for (size_t i = begin; i < end; ++i) {
        const TsqlNode &node = nodes[i];
        if (node.is(L1("BETWEEN")))
            between = true;
        else if (node.is(L1("CASE")))
            ++caseDepth;
        else if (node.is(L1("END")) && caseDepth > 0)
            --caseDepth;
        if (node.is(L1("AND")) && caseDepth == 0) {
            if (between) {
                between = false;
            } else {
                parts.emplace_back();
                continue;
            }
        }
        parts.back().push_back(node);
    }
    return parts;
}

// The name a FROM item is referred to by: its alias, else its table name.
QString itemName(const TsqlNodes &item)
{
    if (item.size() >= 2 && item.back().isName() && !item.back().is(L1("AS")))
        return item.back().text;
    if (!item.empty() && item.front().isName())
        return item.front().text;
    return QString();
}

bool endsWhereClause(const TsqlNodes &level, size_t i)
{
    const TsqlNode &node = level[i];
    return (node.is(L1("GROUP")) && i + 1 < level.size() && level[i + 1].is(L1("BY")))
        || (node.is(L1("ORDER")) && i + 1 < level.size() && level[i + 1].is(L1("BY"))) || node.is(L1("HAVING"))
        || node.is(L1("UNION")) || node.is(L1("EXCEPT")) || node.is(L1("INTERSECT"));
}

bool isJoinWord(const TsqlNode &node)
{
    return node.is(L1("JOIN")) || node.is(L1("INNER")) || node.is(L1("LEFT")) || node.is(L1("RIGHT"))
        || node.is(L1("FULL")) || node.is(L1("CROSS")) || node.is(L1("OUTER"));
}

void append(TsqlNodes &to, const TsqlNodes &from, bool spaceFirst)
{
    for (size_t i = 0; i < from.size(); ++i) {
        to.push_back(from[i]);
        if (i == 0)
            to.back().spaceBefore = spaceFirst;
    }
}

} // namespace

void TsqlOuterJoinRewriter::rewrite(TsqlNodes &level)
{
    size_t from = level.size();
    size_t where = level.size();
    for (size_t i = 0; i < level.size(); ++i) {
        if (level[i].is(L1("FROM")) && from == level.size())
            from = i;
        else if (level[i].is(L1("WHERE")) && from < level.size()) {
            where = i;
            break;
        }
    }
    if (where == level.size())
        return;
    size_t whereEnd = where + 1;
    while (whereEnd < level.size() && !endsWhereClause(level, whereEnd))
        ++whereEnd;

    const std::vector<TsqlNodes> conditions = conjuncts(level, where + 1, whereEnd);
    bool any = false;
    for (const TsqlNodes &condition : conditions) {
        const TsqlNodes &inner = unwrapped(condition);
        bool keepsLeft = false;
        for (size_t i = 0; i < inner.size() && !any; ++i)
            any = outerOperator(inner, i, keepsLeft) > 0;
    }
    if (!any)
        return;

    const TsqlNodes fromList(level.begin() + from + 1, level.begin() + where);
    for (const TsqlNode &node : fromList) {
        if (isJoinWord(node))
            failAdapter(QStringLiteral("The outer join operator *= mixed with JOIN is not supported on the embedded engine"));
    }
    const std::vector<TsqlNodes> items = TsqlTree::splitAtCommas(fromList);
    std::vector<std::vector<TsqlNodes>> joinConditions(items.size());
    std::vector<TsqlNodes> kept;
    for (const TsqlNodes &condition : conditions) {
        const TsqlNodes &inner = unwrapped(condition);
        size_t at = 0;
        size_t width = 0;
        bool keepsLeft = false;
        for (; at < inner.size(); ++at) {
            width = outerOperator(inner, at, keepsLeft);
            if (width > 0)
                break;
        }
        if (width == 0) {
            kept.push_back(condition);
            continue;
        }
        const TsqlNodes left(inner.begin(), inner.begin() + at);
        const TsqlNodes right(inner.begin() + at + width, inner.end());
        const TsqlNodes &optional = keepsLeft ? right : left;
        if (optional.size() != 3 || !optional[0].isName() || !optional[1].isSymbol(L1(".")) || !optional[2].isName())
            failAdapter(QStringLiteral("The outer join operator *= needs a qualified column (table.column) on the embedded engine"));
        size_t item = 0;
        while (item < items.size() && itemName(items[item]).compare(optional[0].text, Qt::CaseInsensitive) != 0)
            ++item;
        if (item == items.size())
            failAdapter(QStringLiteral("The outer join operator *= names %1, which is not in the FROM list").arg(optional[0].text));
        TsqlNodes equality = left;
        equality.push_back(TsqlNode::symbol(QStringLiteral("="), true));
        append(equality, right, true);
        joinConditions[item].push_back(std::move(equality));
    }

    TsqlNodes rebuilt(level.begin(), level.begin() + from + 1);
    // The joins put the kept tables first; a bare "SELECT *" still lists the columns in the
    // FROM list's written order, as SQL Server does.
    if (from >= 1 && rebuilt[from - 1].isSymbol(L1("*")) && (from < 2 || !rebuilt[from - 2].isSymbol(L1(".")))) {
        TsqlNodes columns;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                columns.push_back(TsqlNode::symbol(QStringLiteral(",")));
            TsqlNode table = TsqlNode::word(itemName(items[i]), i > 0 || rebuilt[from - 1].spaceBefore);
            table.kind = TsqlNode::Name;
            columns.push_back(table);
            columns.push_back(TsqlNode::symbol(QStringLiteral(".")));
            columns.push_back(TsqlNode::symbol(QStringLiteral("*")));
        }
        rebuilt.erase(rebuilt.begin() + qsizetype(from - 1));
        rebuilt.insert(rebuilt.begin() + qsizetype(from - 1), columns.begin(), columns.end());
    }
    bool first = true;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!joinConditions[i].empty())
            continue;
        if (!first)
            rebuilt.push_back(TsqlNode::symbol(QStringLiteral(",")));
        append(rebuilt, items[i], true);
        first = false;
    }
    if (first)
        failAdapter(QStringLiteral("The outer join operator *= leaves no table whose rows are all kept"));
    for (size_t i = 0; i < items.size(); ++i) {
        if (joinConditions[i].empty())
            continue;
        rebuilt.push_back(TsqlNode::word(QStringLiteral("LEFT")));
        rebuilt.push_back(TsqlNode::word(QStringLiteral("JOIN")));
        append(rebuilt, items[i], true);
        rebuilt.push_back(TsqlNode::word(QStringLiteral("ON")));
        for (size_t c = 0; c < joinConditions[i].size(); ++c) {
            if (c > 0)
                rebuilt.push_back(TsqlNode::word(QStringLiteral("AND")));
            append(rebuilt, joinConditions[i][c], true);
        }
    }
    if (!kept.empty()) {
        rebuilt.push_back(TsqlNode::word(QStringLiteral("WHERE")));
        for (size_t c = 0; c < kept.size(); ++c) {
            if (c > 0)
                rebuilt.push_back(TsqlNode::word(QStringLiteral("AND")));
            append(rebuilt, kept[c], true);
        }
    }
    for (size_t i = whereEnd; i < level.size(); ++i)
        rebuilt.push_back(level[i]);
    level = std::move(rebuilt);
}

} // namespace db
