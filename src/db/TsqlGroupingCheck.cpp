#include "db/TsqlGroupingCheck.h"

#include "db/DbError.h"
#include "db/TsqlSchema.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace db {

namespace {

using L1 = QLatin1StringView;

// A query's tokens in one flat list: groups as an opening and a closing token, a qualified name
// (t.c, dbo.t.c) as one token carrying its qualifier. Two expressions are the same expression
// when their tokens are, qualifiers aside (SQL Server matches `R_No` with `MT.R_No` once both
// are bound to the same column; telling two tables' columns of one name apart is left to it).
struct GroupingToken
{
    enum Role : quint8 { Leaf, Open, Close };
    Role role = Leaf;
    const TsqlNode *node = nullptr;      // the token, or the group it opens or closes
    const TsqlNode *qualifier = nullptr; // t of t.c
    size_t partner = 0;                  // Open: index of its Close; Close: of its Open
};
using GroupingTokens = std::vector<GroupingToken>;

void appendGroupingTokens(const TsqlNodes &nodes, size_t begin, size_t end, GroupingTokens &out)
{
    const TsqlNestingGuard guard;
    for (size_t i = begin; i < end; ++i) {
        const TsqlNode &node = nodes[i];
        if (node.kind == TsqlNode::Group) {
            const size_t open = out.size();
            out.push_back({GroupingToken::Open, &node, nullptr, 0});
            appendGroupingTokens(node.children, 0, node.children.size(), out);
            out[open].partner = out.size();
            out.push_back({GroupingToken::Close, &node, nullptr, open});
            continue;
        }
        const TsqlNode *qualifier = nullptr;
        while (i + 2 < end && nodes[i].isName() && nodes[i + 1].isSymbol(L1("."))
               && (nodes[i + 2].isName() || nodes[i + 2].isSymbol(L1("*")))) {
            qualifier = &nodes[i];
            i += 2;
        }
        out.push_back({GroupingToken::Leaf, &nodes[i], qualifier, 0});
    }
}

bool sameGroupingToken(const GroupingToken &a, const GroupingToken &b)
{
    if (a.role != b.role)
        return false;
    if (a.role != GroupingToken::Leaf)
        return true;
    const TsqlNode &x = *a.node;
    const TsqlNode &y = *b.node;
    if (x.isName() && y.isName())
        return x.text.compare(y.text, Qt::CaseInsensitive) == 0;
    return x.kind == y.kind && x.text == y.text;
}

bool isLeafWord(const GroupingToken &token, L1 word)
{
    return token.role == GroupingToken::Leaf && !token.qualifier && token.node->is(word);
}

// Words that are never a column where they stand in an expression.
bool isGroupingKeyword(const TsqlNode &node)
{
    static const L1 keywords[] = {
        L1("SELECT"), L1("DISTINCT"), L1("ALL"), L1("TOP"), L1("PERCENT"), L1("FROM"), L1("WHERE"), L1("GROUP"),
        L1("BY"), L1("HAVING"), L1("ORDER"), L1("ASC"), L1("DESC"), L1("AND"), L1("OR"), L1("NOT"), L1("AS"),
        L1("ON"), L1("JOIN"), L1("INNER"), L1("OUTER"), L1("LEFT"), L1("RIGHT"), L1("FULL"), L1("CROSS"),
        L1("APPLY"), L1("UNION"), L1("EXCEPT"), L1("INTERSECT"), L1("IN"), L1("EXISTS"), L1("BETWEEN"),
        L1("LIKE"), L1("ESCAPE"), L1("IS"), L1("NULL"), L1("CASE"), L1("WHEN"), L1("THEN"), L1("ELSE"),
        L1("END"), L1("COLLATE"), L1("OVER"), L1("PARTITION"), L1("WITH"), L1("CURRENT_TIMESTAMP"),
        L1("DEFAULT"), L1("ANY"), L1("SOME"), L1("INTO"), L1("TIES"), L1("ROWS"), L1("RANGE"),
        L1("UNBOUNDED"), L1("PRECEDING"), L1("FOLLOWING"), L1("CURRENT"), L1("ROW"), L1("OPTION"), L1("FOR"),
    };
    return node.kind == TsqlNode::Word && node.isAnyOf(keywords);
}

bool isTsqlAggregateName(const TsqlNode &node)
{
    static const L1 aggregates[] = {
        L1("COUNT"), L1("SUM"), L1("AVG"), L1("MIN"), L1("MAX"), L1("COUNT_BIG"), L1("STDEV"), L1("STDEVP"),
        L1("VAR"), L1("VARP"), L1("CHECKSUM_AGG"), L1("STRING_AGG"), L1("GROUPING"), L1("GROUPING_ID"),
    };
    return node.kind == TsqlNode::Word && node.isAnyOf(aggregates);
}

// Functions whose first argument names a type or a date part, never a column.
bool takesWordFirst(const TsqlNode &node)
{
    static const L1 functions[] = {
        L1("CONVERT"), L1("TRY_CONVERT"), L1("DATEADD"), L1("DATEDIFF"), L1("DATEDIFF_BIG"), L1("DATEPART"),
        L1("DATENAME"), L1("DATETRUNC"), L1("DATE_BUCKET"),
    };
    return node.kind == TsqlNode::Word && node.isAnyOf(functions);
}

// A range [begin, end) of a query's tokens.
struct GroupingRange
{
    size_t begin = 0;
    size_t end = 0;
    size_t size() const { return end - begin; }
    bool empty() const { return begin >= end; }
};

struct GroupingSource
{
    QString table; // as written; empty for a derived table
    QString alias; // as written; empty without one
    const TsqlNodes *derived = nullptr; // a derived table's query
    QStringList columns;                // a derived table's column names
    bool anyColumns = false;            // a derived table whose columns are not known (SELECT *)
};

struct GroupingItem
{
    GroupingRange expression;
    QString alias;      // as written; empty without one
    QString outputName; // the alias, or a bare column's name
    bool star = false;
};

class GroupingQuery
{
public:
    GroupingQuery(const TsqlNodes &level, size_t select, size_t end, bool outermost, bool compound)
        : m_level(&level), m_select(select), m_outermost(outermost), m_compound(compound)
    {
        m_tokens.reserve(end - select + 8);
        appendGroupingTokens(level, select, end, m_tokens);
        parseClauses();
        readSources();
    }

    // Output names of the select list: what a derived table of this query calls its columns.
    QStringList outputNames(bool &anyColumns) const
    {
        QStringList names;
        for (const GroupingItem &item : m_items) {
            anyColumns = anyColumns || item.star;
            if (!item.outputName.isEmpty())
                names << item.outputName;
        }
        return names;
    }
    // Whether this is the first query of `level`: the one that names a derived table's columns.
    bool startsLevel(const TsqlNodes *level) const { return m_level == level && m_select == 0; }
    bool isOutermost() const { return m_outermost; }
    std::vector<GroupingSource> &sources() { return m_sources; }

    void checkAliases(const TsqlSchema &schema, const QStringList &derivedNames) const;
    void checkGrouping(const TsqlSchema *schema) const;
    void checkDistinctOrder() const;


private:
    void parseClauses();
    void readSources();
    size_t skipGroup(size_t at) const { return m_tokens[at].role == GroupingToken::Open ? m_tokens[at].partner + 1 : at + 1; }
    std::vector<GroupingRange> splitAtCommas(GroupingRange range) const;
    bool isColumn(size_t at) const;
    bool isSubquery(size_t at) const
    {
        return m_tokens[at].role == GroupingToken::Open && at + 1 < m_tokens.size() && isLeafWord(m_tokens[at + 1], L1("SELECT"));
    }
    // The aggregate call starting at `at` (its name), not windowed: the index past its arguments.
    std::optional<size_t> aggregateEnd(size_t at) const;
    bool windowedAt(size_t at) const;
    bool sameExpression(GroupingRange a, GroupingRange b) const;
    bool ownsColumn(const GroupingToken &token, const TsqlSchema *schema, QString &display) const;
    void checkExpression(GroupingRange range, const std::vector<GroupingRange> &grouped, const TsqlSchema *schema,
                         const char *clause) const;
    bool isGrouped() const;
    GroupingRange withoutDirection(GroupingRange item) const;
    bool namesSelectItem(GroupingRange item) const;

    GroupingTokens m_tokens;
    const TsqlNodes *m_level;
    size_t m_select;
    bool m_outermost;
    bool m_compound;
    bool m_distinct = false;
    std::vector<GroupingItem> m_items;
    GroupingRange m_from, m_where, m_groupBy, m_having, m_orderBy;
    std::vector<GroupingSource> m_sources;
};

std::vector<GroupingRange> GroupingQuery::splitAtCommas(GroupingRange range) const
{
    std::vector<GroupingRange> parts;
    size_t start = range.begin;
    for (size_t i = range.begin; i < range.end; i = skipGroup(i)) {
        if (m_tokens[i].role == GroupingToken::Leaf && m_tokens[i].node->isSymbol(L1(","))) {
            parts.push_back({start, i});
            start = i + 1;
        }
    }
    if (start < range.end)
        parts.push_back({start, range.end});
    return parts;
}

void GroupingQuery::parseClauses()
{
    size_t at = 1; // past SELECT
    const size_t end = m_tokens.size();
    if (at < end && isLeafWord(m_tokens[at], L1("DISTINCT"))) {
        m_distinct = true;
        ++at;
    } else if (at < end && isLeafWord(m_tokens[at], L1("ALL"))) {
        ++at;
    }
    if (at < end && isLeafWord(m_tokens[at], L1("TOP"))) {
        at = at + 1 < end ? skipGroup(at + 1) : end;
        if (at < end && isLeafWord(m_tokens[at], L1("PERCENT")))
            ++at;
        if (at + 1 < end && isLeafWord(m_tokens[at], L1("WITH")) && isLeafWord(m_tokens[at + 1], L1("TIES")))
            at += 2;
    }
    // Where each clause starts; each ends where the next one starts.
    struct Clause
    {
        L1 word;
        bool by;
        GroupingRange *range;
    };
    GroupingRange into;
    Clause clauses[] = {{L1("INTO"), false, &into},        {L1("FROM"), false, &m_from},
                        {L1("WHERE"), false, &m_where},    {L1("GROUP"), true, &m_groupBy},
                        {L1("HAVING"), false, &m_having},  {L1("ORDER"), true, &m_orderBy}};
    std::vector<size_t> starts;
    GroupingRange *open = nullptr;
    size_t selectEnd = end;
    for (size_t i = at; i < end; i = skipGroup(i)) {
        if (m_tokens[i].role != GroupingToken::Leaf)
            continue;
        for (Clause &clause : clauses) {
            if (!isLeafWord(m_tokens[i], clause.word) || (clause.by && !(i + 1 < end && isLeafWord(m_tokens[i + 1], L1("BY")))))
                continue;
            if (open)
                open->end = i;
            else
                selectEnd = i;
            open = clause.range;
            open->begin = i + (clause.by ? 2 : 1);
            open->end = end;
        }
        if (isLeafWord(m_tokens[i], L1("OPTION")) || isLeafWord(m_tokens[i], L1("FOR"))) {
            if (open)
                open->end = i;
            else
                selectEnd = i;
            break;
        }
    }
    for (GroupingRange part : splitAtCommas({at, selectEnd})) {
        GroupingItem item;
        item.expression = part;
        const GroupingToken &first = m_tokens[part.begin];
        const GroupingToken &last = m_tokens[part.end - 1];
        if (part.size() == 1 && first.role == GroupingToken::Leaf && first.node->isSymbol(L1("*"))) {
            item.star = true;
        } else if (part.size() >= 3 && first.role == GroupingToken::Leaf && !first.qualifier
                   && (first.node->isName() || first.node->kind == TsqlNode::String) && !isGroupingKeyword(*first.node)
                   && m_tokens[part.begin + 1].role == GroupingToken::Leaf && m_tokens[part.begin + 1].node->isSymbol(L1("="))) {
            item.alias = first.node->text; // alias = expression
            item.expression.begin += 2;
        } else if (part.size() >= 2 && last.role == GroupingToken::Leaf && !last.qualifier
                   && ((last.node->isName() && !isGroupingKeyword(*last.node)) || last.node->kind == TsqlNode::String)) {
            const GroupingToken &before = m_tokens[part.end - 2];
            const bool as = isLeafWord(before, L1("AS"));
            const bool afterValue = before.role == GroupingToken::Close || isLeafWord(before, L1("END"))
                || (before.role == GroupingToken::Leaf && before.node->kind != TsqlNode::Symbol && !isGroupingKeyword(*before.node));
            if (as || afterValue) {
                item.alias = last.node->text;
                item.expression.end -= as ? 2 : 1;
            }
        }
        if (!item.alias.isEmpty())
            item.outputName = item.alias;
        else if (item.expression.size() == 1 && isColumn(item.expression.begin))
            item.outputName = m_tokens[item.expression.begin].node->text;
        m_items.push_back(std::move(item));
    }
}

void GroupingQuery::readSources()
{
    if (m_from.empty())
        return;
    bool expectItem = true;
    for (size_t i = m_from.begin; i < m_from.end; i = skipGroup(i)) {
        const GroupingToken &token = m_tokens[i];
        if (token.role == GroupingToken::Leaf && (token.node->isSymbol(L1(",")) || isLeafWord(token, L1("JOIN"))
                                                  || isLeafWord(token, L1("APPLY")))) {
            expectItem = true;
            continue;
        }
        if (!expectItem)
            continue;
        expectItem = false;
        GroupingSource source;
        size_t next = i + 1;
        if (isSubquery(i)) {
            source.derived = &token.node->children;
            next = token.partner + 1;
        } else if (token.role == GroupingToken::Leaf && token.node->isName() && !isGroupingKeyword(*token.node)) {
            source.table = token.node->text;
        } else {
            continue;
        }
        if (next < m_from.end && isLeafWord(m_tokens[next], L1("AS")))
            ++next;
        if (next < m_from.end && m_tokens[next].role == GroupingToken::Leaf && m_tokens[next].node->isName()
            && !m_tokens[next].qualifier && !isGroupingKeyword(*m_tokens[next].node))
            source.alias = m_tokens[next].node->text;
        m_sources.push_back(std::move(source));
    }
}

bool GroupingQuery::isColumn(size_t at) const
{
    const GroupingToken &token = m_tokens[at];
    if (token.role != GroupingToken::Leaf || !token.node->isName() || isGroupingKeyword(*token.node))
        return false;
    if (at + 1 < m_tokens.size() && m_tokens[at + 1].role == GroupingToken::Open)
        return false; // a call, or a type with its size
    if (at >= 1 && (isLeafWord(m_tokens[at - 1], L1("AS")) || isLeafWord(m_tokens[at - 1], L1("COLLATE"))))
        return false; // a type or a collation
    if (at >= 2 && m_tokens[at - 1].role == GroupingToken::Open && m_tokens[at - 2].role == GroupingToken::Leaf
        && takesWordFirst(*m_tokens[at - 2].node))
        return false; // CONVERT's type, DATEADD's date part
    return true;
}

bool GroupingQuery::windowedAt(size_t at) const
{
    if (at + 1 >= m_tokens.size() || m_tokens[at + 1].role != GroupingToken::Open)
        return false;
    const size_t after = m_tokens[at + 1].partner + 1;
    return after < m_tokens.size() && isLeafWord(m_tokens[after], L1("OVER"));
}

std::optional<size_t> GroupingQuery::aggregateEnd(size_t at) const
{
    const GroupingToken &token = m_tokens[at];
    if (token.role != GroupingToken::Leaf || token.qualifier || !isTsqlAggregateName(*token.node) || at + 1 >= m_tokens.size()
        || m_tokens[at + 1].role != GroupingToken::Open || windowedAt(at))
        return std::nullopt;
    const size_t end = m_tokens[at + 1].partner + 1;
    // STRING_AGG's WITHIN GROUP (ORDER BY …) orders the rows the aggregate reads: its columns
    // belong to the aggregate, not to the grouped row.
    if (end + 2 < m_tokens.size() && isLeafWord(m_tokens[end], L1("WITHIN")) && isLeafWord(m_tokens[end + 1], L1("GROUP"))
        && m_tokens[end + 2].role == GroupingToken::Open)
        return m_tokens[end + 2].partner + 1;
    return end;
}

bool GroupingQuery::sameExpression(GroupingRange a, GroupingRange b) const
{
    if (a.size() != b.size() || a.empty())
        return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (!sameGroupingToken(m_tokens[a.begin + k], m_tokens[b.begin + k]))
            return false;
    }
    return true;
}

// Whether a column belongs to this query's own sources, and its name as SQL Server's message
// gives it (the table's name, not the alias). A column no source of this query holds is an
// outer query's, which a grouped sub-query may name freely.
bool GroupingQuery::ownsColumn(const GroupingToken &token, const TsqlSchema *schema, QString &display) const
{
    const QString &name = token.node->text;
    auto named = [&](const GroupingSource &source) {
        return (source.table.isEmpty() ? source.alias : source.table) + u'.' + name;
    };
    if (token.qualifier) {
        const QString &qualifier = token.qualifier->text;
        for (const GroupingSource &source : m_sources) {
            if (source.alias.compare(qualifier, Qt::CaseInsensitive) == 0
                || source.table.compare(qualifier, Qt::CaseInsensitive) == 0) {
                display = named(source);
                return true;
            }
        }
        return false;
    }
    bool maybe = false;
    for (const GroupingSource &source : m_sources) {
        if (!source.table.isEmpty()) {
            if (schema && schema->hasTable(source.table)) {
                if (schema->hasColumn(source.table, name)) {
                    display = named(source);
                    return true;
                }
            } else {
                maybe = true;
            }
        } else if (source.columns.contains(name, Qt::CaseInsensitive)) {
            display = named(source);
            return true;
        } else {
            maybe = maybe || source.anyColumns;
        }
    }
    if (maybe && m_outermost) {
        display = name;
        return true;
    }
    return false;
}

// Each column of `range` outside aggregates, sub-queries and the expressions GROUP BY lists.
void GroupingQuery::checkExpression(GroupingRange range, const std::vector<GroupingRange> &grouped,
                                    const TsqlSchema *schema, const char *clause) const
{
    std::vector<bool> covered(range.size(), false);
    for (GroupingRange expression : grouped) {
        for (size_t at = range.begin; at + expression.size() <= range.end; ++at) {
            if (sameExpression({at, at + expression.size()}, expression))
                std::fill(covered.begin() + (at - range.begin), covered.begin() + (at - range.begin + expression.size()), true);
        }
    }
    for (size_t at = range.begin; at < range.end;) {
        if (covered[at - range.begin]) {
            ++at;
            continue;
        }
        if (isSubquery(at)) {
            at = m_tokens[at].partner + 1;
            continue;
        }
        if (const auto end = aggregateEnd(at)) {
            at = *end;
            continue;
        }
        if (windowedAt(at))
            return; // a windowed function's own rules are SQL Server's business
        QString display;
        if (isColumn(at) && ownsColumn(m_tokens[at], schema, display))
            failAdapter(QStringLiteral("Column '%1' is invalid in the %2 because it is not contained in either an "
                                       "aggregate function or the GROUP BY clause.")
                            .arg(display, QLatin1StringView(clause)));
        ++at;
    }
}

bool GroupingQuery::isGrouped() const
{
    if (!m_groupBy.empty() || !m_having.empty())
        return true;
    for (GroupingRange range : {GroupingRange{m_items.empty() ? 0 : m_items.front().expression.begin,
                                              m_items.empty() ? 0 : m_items.back().expression.end},
                                m_orderBy}) {
        for (size_t at = range.begin; at < range.end;) {
            if (isSubquery(at)) {
                at = m_tokens[at].partner + 1;
                continue;
            }
            if (aggregateEnd(at))
                return true;
            ++at;
        }
    }
    return false;
}

GroupingRange GroupingQuery::withoutDirection(GroupingRange item) const
{
    if (item.size() > 1 && (isLeafWord(m_tokens[item.end - 1], L1("ASC")) || isLeafWord(m_tokens[item.end - 1], L1("DESC"))))
        --item.end;
    return item;
}

// An ORDER BY item that names a select item: its position, its alias or output name, or the
// same expression.
bool GroupingQuery::namesSelectItem(GroupingRange item) const
{
    const GroupingToken &first = m_tokens[item.begin];
    if (item.size() == 1 && first.role == GroupingToken::Leaf && first.node->kind == TsqlNode::Number)
        return true;
    for (const GroupingItem &selected : m_items) {
        if (item.size() == 1 && first.role == GroupingToken::Leaf && !first.qualifier && first.node->isName()
            && selected.outputName.compare(first.node->text, Qt::CaseInsensitive) == 0)
            return true;
        if (sameExpression(item, selected.expression))
            return true;
    }
    return false;
}

void GroupingQuery::checkGrouping(const TsqlSchema *schema) const
{
    if (!isGrouped())
        return;
    const std::vector<GroupingRange> grouped = splitAtCommas(m_groupBy);
    for (const GroupingItem &item : m_items) {
        if (item.star)
            continue; // which of its columns SQL Server names first is the schema's order
        checkExpression(item.expression, grouped, schema, "select list");
    }
    checkExpression(m_having, grouped, schema, "HAVING clause");
    if (m_compound)
        return;
    for (GroupingRange order : splitAtCommas(m_orderBy)) {
        order = withoutDirection(order);
        if (!namesSelectItem(order))
            checkExpression(order, grouped, schema, "ORDER BY clause");
    }
}

void GroupingQuery::checkDistinctOrder() const
{
    if (!m_distinct || m_compound || m_orderBy.empty())
        return;
    for (const GroupingItem &item : m_items) {
        if (item.star)
            return;
    }
    for (GroupingRange order : splitAtCommas(m_orderBy)) {
        if (!namesSelectItem(withoutDirection(order)))
            failAdapter(QStringLiteral("ORDER BY items must appear in the select list if SELECT DISTINCT is specified."));
    }
}

void GroupingQuery::checkAliases(const TsqlSchema &schema, const QStringList &derivedNames) const
{
    for (const GroupingItem &item : m_items) {
        if (item.alias.isEmpty() || schema.hasColumnAnywhere(item.alias) || derivedNames.contains(item.alias, Qt::CaseInsensitive))
            continue;
        for (GroupingRange clause : {m_where, m_groupBy, m_having}) {
            for (size_t at = clause.begin; at < clause.end;) {
                if (isSubquery(at)) {
                    at = m_tokens[at].partner + 1;
                    continue;
                }
                const GroupingToken &token = m_tokens[at];
                if (!token.qualifier && isColumn(at) && token.node->text.compare(item.alias, Qt::CaseInsensitive) == 0)
                    failAdapter(QStringLiteral("Invalid column name '%1'.").arg(token.node->text));
                ++at;
            }
        }
    }
}

// Every query of a level and of the groups within it: each top-level SELECT up to the next one
// or to UNION, EXCEPT or INTERSECT.
void collectGroupingQueries(const TsqlNodes &level, bool outermost, std::vector<GroupingQuery> &queries)
{
    const TsqlNestingGuard guard;
    bool compound = false;
    for (const TsqlNode &node : level)
        compound = compound || node.is(L1("UNION")) || node.is(L1("EXCEPT")) || node.is(L1("INTERSECT"));
    for (size_t i = 0; i < level.size(); ++i) {
        if (level[i].kind == TsqlNode::Group) {
            collectGroupingQueries(level[i].children, false, queries);
            continue;
        }
        if (!level[i].is(L1("SELECT")))
            continue;
        size_t end = i + 1;
        while (end < level.size()
               && !(level[end].is(L1("SELECT")) || level[end].is(L1("UNION")) || level[end].is(L1("EXCEPT"))
                    || level[end].is(L1("INTERSECT"))))
            ++end;
        queries.emplace_back(level, i, end, outermost, compound);
    }
}

} // namespace

void TsqlGroupingCheck::check(const TsqlNodes &statement, const TsqlSchema *schema)
{
    std::vector<GroupingQuery> queries;
    collectGroupingQueries(statement, true, queries);
    if (queries.empty())
        return;
    // A derived table's columns are what the first query of its group selects; the names a
    // nested query selects may stand for a column in WHERE, so no alias of that name is refused.
    QStringList derivedNames;
    bool sourcesKnown = schema != nullptr && !statement.front().is(L1("WITH"));
    for (GroupingQuery &query : queries) {
        for (GroupingSource &source : query.sources()) {
            if (source.derived) {
                source.anyColumns = true;
                for (const GroupingQuery &inner : queries) {
                    if (inner.startsLevel(source.derived)) {
                        source.anyColumns = false;
                        source.columns = inner.outputNames(source.anyColumns);
                        break;
                    }
                }
            } else if (schema && !schema->hasTable(source.table)) {
                sourcesKnown = false; // a view: its columns are not known here
            }
        }
        if (!query.isOutermost()) {
            bool any = false;
            derivedNames << query.outputNames(any);
        }
    }
    for (const GroupingQuery &query : queries) {
        if (sourcesKnown)
            query.checkAliases(*schema, derivedNames);
        query.checkGrouping(schema);
        query.checkDistinctOrder();
    }
}

} // namespace db
