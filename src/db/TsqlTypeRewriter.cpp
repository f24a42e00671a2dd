#include "db/TsqlTypeRewriter.h"

#include "db/DbError.h"
#include "db/SqliteFunctions.h"
#include "db/TsqlConvert.h"
#include "db/TsqlDateTime.h"
#include "db/TsqlLike.h"
#include "db/TsqlSchema.h"
#include "db/TsqlTypeChecks.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace db {

namespace {

using L1 = QLatin1StringView;
using Type = TsqlValueType;

// Words that end or join expressions: never a column, a value or a function's name.
bool isKeyword(const TsqlNode &node)
{
    static const L1 keywords[] = {
        L1("SELECT"), L1("DISTINCT"), L1("ALL"), L1("FROM"), L1("WHERE"), L1("GROUP"), L1("ORDER"), L1("BY"),
        L1("HAVING"), L1("AND"), L1("OR"), L1("NOT"), L1("AS"), L1("ON"), L1("JOIN"), L1("INNER"), L1("OUTER"),
        L1("LEFT"), L1("RIGHT"), L1("FULL"), L1("CROSS"), L1("UNION"), L1("EXCEPT"), L1("INTERSECT"), L1("IN"),
        L1("EXISTS"), L1("BETWEEN"), L1("LIKE"), L1("ESCAPE"), L1("IS"), L1("WHEN"), L1("THEN"), L1("ELSE"),
        L1("END"), L1("INSERT"), L1("INTO"), L1("VALUES"), L1("UPDATE"), L1("SET"), L1("DELETE"), L1("ASC"),
        L1("DESC"), L1("COLLATE"), L1("LIMIT"), L1("OFFSET"), L1("WITH"), L1("OVER"), L1("PARTITION"),
        L1("DEFAULT"), L1("TOP"), L1("GLOB"), L1("CAST"),
    };
    return node.isAnyOf(keywords);
}

bool isClauseEnd(const TsqlNode &node)
{
    return node.is(L1("WHERE")) || node.is(L1("GROUP")) || node.is(L1("ORDER")) || node.is(L1("HAVING"))
        || node.is(L1("UNION")) || node.is(L1("EXCEPT")) || node.is(L1("INTERSECT")) || node.is(L1("LIMIT"))
        || node.is(L1("SET")) || node.is(L1("VALUES")) || node.is(L1("SELECT"));
}

bool isComparison(const TsqlNode &node)
{
    static const L1 operators[] = {L1("="), L1("<>"), L1("!="), L1("<"), L1(">"), L1("<="), L1(">="), L1("!<"), L1("!>")};
    if (node.kind != TsqlNode::Symbol)
        return false;
    for (L1 op : operators) {
        if (node.text == op)
            return true;
    }
    return false;
}

bool isArithmetic(const TsqlNode &node)
{
    return node.kind == TsqlNode::Symbol
        && (node.text == u"+" || node.text == u"-" || node.text == u"*" || node.text == u"/" || node.text == u"%"
            || TsqlTypeChecks::isBitwise(node));
}

// One expression of a level (an operand run: values joined by arithmetic), or one node
// between expressions (keywords, commas, comparison operators, groups that are not values).
struct Segment
{
    TsqlNodes nodes;
    bool expression = false;
    Type type;
    bool column = false;   // a bare column reference: compares by its own collation
    bool collated = false; // carries an explicit COLLATE

    bool isRaw(L1 word) const { return !expression && nodes.size() == 1 && nodes[0].is(word); }
    bool isRawSymbol(L1 symbol) const { return !expression && nodes.size() == 1 && nodes[0].isSymbol(symbol); }
    bool isStringLiteral() const { return expression && nodes.size() == 1 && nodes[0].kind == TsqlNode::String; }
    bool isNumberLiteral() const { return expression && nodes.size() == 1 && nodes[0].kind == TsqlNode::Number; }
    bool isText() const { return expression && type.kind == Type::Text; }
};

using Segments = std::vector<Segment>;

TsqlNodes flatten(Segments segments)
{
    TsqlNodes nodes;
    for (Segment &segment : segments) {
        for (TsqlNode &node : segment.nodes)
            nodes.push_back(std::move(node));
    }
    return nodes;
}

// Segments split at raw commas.
std::vector<Segments> splitAtCommas(Segments segments)
{
    std::vector<Segments> parts(1);
    for (Segment &segment : segments) {
        if (segment.isRawSymbol(L1(",")))
            parts.emplace_back();
        else
            parts.back().push_back(std::move(segment));
    }
    return parts;
}

Segments joinWithCommas(std::vector<Segments> parts)
{
    Segments joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            Segment comma;
            comma.nodes = singleNode(TsqlNode::symbol(QStringLiteral(",")));
            joined.push_back(std::move(comma));
        }
        for (Segment &segment : parts[i])
            joined.push_back(std::move(segment));
    }
    return joined;
}

// name(arguments…) keeping the blank before the first argument's place.
TsqlNodes call(const QString &name, std::vector<TsqlNodes> arguments, bool spaceBefore)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (!arguments[i].empty())
            arguments[i].front().spaceBefore = i > 0;
    }
    TsqlNodes nodes;
    nodes.push_back(TsqlNode::word(name, spaceBefore));
    nodes.push_back(TsqlNode::group(TsqlTree::joinWithCommas(std::move(arguments))));
    return nodes;
}

bool leadingSpace(const TsqlNodes &nodes)
{
    return !nodes.empty() && nodes.front().spaceBefore;
}

// The nodes as one operand: a single node as it is, several in parentheses.
TsqlNodes parenthesised(TsqlNodes nodes)
{
    if (nodes.size() <= 1)
        return nodes;
    const bool space = leadingSpace(nodes);
    nodes.front().spaceBefore = false;
    return singleNode(TsqlNode::group(std::move(nodes), space));
}

void collateNocase(Segment &segment)
{
    if (!segment.expression || segment.collated)
        return;
    segment.nodes = parenthesised(std::move(segment.nodes));
    segment.nodes.push_back(TsqlNode::word(QStringLiteral("COLLATE")));
    segment.nodes.push_back(TsqlNode::word(QStringLiteral("NOCASE")));
    segment.collated = true;
    segment.column = false;
}

Type literalNumberType(const QString &text)
{
    if (text.contains(u'e', Qt::CaseInsensitive))
        return {Type::Float};
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0) {
        // a whole number beyond int's range is a decimal constant, numeric(digits, 0)
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok);
        if (ok && (whole > std::numeric_limits<qint32>::max() || whole < std::numeric_limits<qint32>::min()))
            return {Type::Numeric, 0, int(text.size())};
        return {Type::Int};
    }
    // 12.50 is numeric(4, 2), 0.1 numeric(1, 1)
    const int scale = int(text.size() - dot - 1);
    QStringView integral = QStringView(text).left(dot);
    while (!integral.isEmpty() && integral.front() == u'0')
        integral = integral.mid(1);
    return {Type::Numeric, scale, std::max(1, int(integral.size()) + scale)};
}

// ---- the statement's tables ----------------------------------------------------------------

// The tables a statement names (at any level) and their aliases, for resolving columns.
class TableScope
{
public:
    TableScope(const TsqlSchema *schema, const TsqlNodes &statement) : m_schema(schema)
    {
        if (m_schema)
            collect(statement);
    }

    // A FROM item that is a sub-query: its select list, typed once the scope is complete.
    struct DerivedTable
    {
        QString alias;
        TsqlNodes query;
    };
    std::vector<DerivedTable> takeDerivedTables() { return std::move(m_pendingDerived); }
    void addDerivedColumn(const QString &alias, const QString &column, Type type)
    {
        m_derived[alias.toLower()].insert(column.toLower(), type);
    }

    Type column(const TsqlNode *qualifier, const TsqlNode &name) const
    {
        if (!m_schema)
            return {};
        if (qualifier) {
            const QString key = qualifier->text.toLower();
            const auto derived = m_derived.constFind(key);
            if (derived != m_derived.constEnd()) {
                const auto found = derived->constFind(name.text.toLower());
                return found != derived->constEnd() ? *found : m_schema->uniqueColumnType(name.text);
            }
            for (auto it = m_aliases.constFind(key); it != m_aliases.constEnd() && it.key() == key; ++it) {
                const Type type = m_schema->columnType(*it, name.text);
                if (type.kind != Type::Unknown)
                    return type;
            }
            const Type type = m_schema->columnType(qualifier->text, name.text);
            if (type.kind != Type::Unknown)
                return type;
        } else {
            for (const QString &table : m_tables) {
                const Type type = m_schema->columnType(table, name.text);
                if (type.kind != Type::Unknown)
                    return type;
            }
            // an unqualified column of a derived table
            const QString key = name.text.toLower();
            for (const auto &columns : m_derived) {
                const auto found = columns.constFind(key);
                if (found != columns.constEnd())
                    return *found;
            }
        }
        return m_schema->uniqueColumnType(name.text);
    }

private:
    void collect(const TsqlNodes &level)
    {
        bool inFrom = false;
        for (size_t i = 0; i < level.size(); ++i) {
            const TsqlNode &node = level[i];
            if (node.kind == TsqlNode::Group) {
                collect(node.children);
                continue;
            }
            if (node.is(L1("FROM")) || node.is(L1("JOIN")) || node.is(L1("UPDATE")) || node.is(L1("INTO"))) {
                inFrom = node.is(L1("FROM"));
                addItem(level, i + 1);
            } else if (inFrom && node.isSymbol(L1(","))) {
                addItem(level, i + 1);
            } else if (isClauseEnd(node) || node.is(L1("ON"))) {
                inFrom = false;
            }
        }
    }

    // "table [AS] alias" or "(select …) [AS] alias" at level[at].
    void addItem(const TsqlNodes &level, size_t at)
    {
        if (at < level.size() && level[at].kind == TsqlNode::Group && !level[at].children.empty()
            && level[at].children.front().is(L1("SELECT"))) {
            size_t alias = at + 1;
            if (alias < level.size() && level[alias].is(L1("AS")))
                ++alias;
            if (alias < level.size() && level[alias].isName() && !isKeyword(level[alias]))
                m_pendingDerived.push_back({level[alias].text, level[at].children});
            return;
        }
        if (at >= level.size() || !level[at].isName() || isKeyword(level[at]))
            return;
        size_t next = at + 1;
        while (next + 1 < level.size() && level[next].isSymbol(L1(".")) && level[next + 1].isName())
            next += 2; // owner.table: the last part names the table
        const QString table = level[next - 1].text.toLower();
        if (!m_schema->hasTable(table))
            return;
        if (!m_tables.contains(table))
            m_tables.append(table);
        m_aliases.insert(table, table);
        if (next < level.size() && level[next].is(L1("AS")))
            ++next;
        if (next < level.size() && level[next].isName() && !isKeyword(level[next]))
            m_aliases.insert(level[next].text.toLower(), table);
    }

    const TsqlSchema *m_schema;
    QStringList m_tables;
    QMultiHash<QString, QString> m_aliases;
    std::vector<DerivedTable> m_pendingDerived;
    QHash<QString, QHash<QString, Type>> m_derived; // alias → column → type
};

// ---- the rewriter -------------------------------------------------------------------------

void convertText(Segment &segment, Type type);
void assign(Type target, Segment &value);

// The name SQL Server's messages give a type; null when not known.
const char *typeName(Type type)
{
    switch (type.kind) {
    case Type::Text:
        return "varchar";
    case Type::Bit:
        return "bit";
    case Type::Int:
        return "int";
    case Type::Money:
        return "money";
    case Type::Numeric:
        return "numeric";
    case Type::Float:
        return "float";
    default:
        return nullptr;
    }
}

// A text value cut to `length` characters, as a value stored in (or taking the type of) a
// varchar(length) is: a literal here, anything else when the statement runs.
void cutToLength(Segment &segment, int length)
{
    const bool space = leadingSpace(segment.nodes);
    if (segment.isStringLiteral()) {
        segment.nodes[0].text.truncate(length);
    } else {
        std::vector<TsqlNodes> args;
        args.push_back(std::move(segment.nodes));
        args.push_back(singleNode(TsqlNode::word(QStringLiteral("NULL"))));
        args.push_back(singleNode(TsqlNode::number(length)));
        args.push_back(singleNode(TsqlNode::number(-1)));
        segment.nodes = call(QStringLiteral("tsql_varchar"), std::move(args), space);
        segment.column = false;
    }
    segment.type = {Type::Text, 0, 0, length};
}

// The value wrapped in the run-time conversion to `target`, as SQL Server converts a value of
// `source`'s type: money rounds to an int where other numbers are cut; '' is 0 for int and
// money but raises an error for numeric.
void wrapInConversion(Segment &segment, Type target, Type source)
{
    const bool space = leadingSpace(segment.nodes);
    QString function;
    std::vector<TsqlNodes> args;
    args.push_back(std::move(segment.nodes));
    switch (target.kind) {
    case Type::Int:
        function = QStringLiteral("tsql_int");
        if (source.kind == Type::Money)
            args.push_back(singleNode(TsqlNode::number(1)));
        break;
    case Type::Bit: // 'true' and 'false' are bits too
        function = QStringLiteral("tsql_bit");
        break;
    case Type::Money:
        function = QStringLiteral("tsql_money");
        break;
    case Type::Numeric: // rounded to its scale
        function = QStringLiteral("tsql_numeric");
        args.push_back(singleNode(TsqlNode::number(target.scale)));
        break;
    case Type::Date:
    case Type::DateTime:
        function = target.kind == Type::Date ? QStringLiteral("tsql_date") : QStringLiteral("tsql_datetime");
        args.push_back(singleNode(TsqlNode::word(QStringLiteral("NULL"))));
        break;
    default:
        function = QStringLiteral("tsql_float");
        break;
    }
    segment.nodes = call(function, std::move(args), space);
    segment.type = target;
    segment.column = false;
}

// A value where SQL Server expects text (LIKE, the text functions), converted as SQL Server
// converts it implicitly: a datetime in style 0 ("Dec 12 2026 11:30PM"), money with two
// decimals, numeric(p, s) with s. Other values read as their text already.
TsqlNodes implicitText(Segment segment)
{
    const Type type = segment.type;
    if (type.kind != Type::DateTime && type.kind != Type::Money && type.kind != Type::Numeric)
        return std::move(segment.nodes);
    const bool space = leadingSpace(segment.nodes);
    std::vector<TsqlNodes> args;
    args.push_back(std::move(segment.nodes));
    args.push_back(singleNode(type.kind == Type::DateTime ? TsqlNode::number(0) : TsqlNode::word(QStringLiteral("NULL"))));
    args.push_back(singleNode(TsqlNode::number(-1)));
    args.push_back(singleNode(TsqlNode::number(type.kind == Type::Money ? 2 : type.kind == Type::Numeric ? type.scale : -1)));
    return call(QStringLiteral("tsql_varchar"), std::move(args), space);
}

// CONVERT of a number to text with a style (`style` and `scale` are the style and decimals
// arguments of tsql_varchar): money takes style 1 (commas every three digits, two decimals)
// and 2 or 126 (four decimals); SQL Server's other number styles are not used here.
void numberStyle(Type source, Segments &style, Segments &scale)
{
    const int code = style.size() == 1 && style[0].isNumberLiteral() ? style[0].nodes[0].text.toInt() : -1;
    const bool money = source.kind == Type::Money;
    if (money && (code == 2 || code == 126) && scale.size() == 1 && scale[0].isNumberLiteral())
        scale[0].nodes[0].text = QStringLiteral("4");
    if (money && code == 1)
        return;
    Segment none;
    none.expression = true;
    none.nodes = singleNode(TsqlNode::word(QStringLiteral("NULL"), true));
    style = Segments{std::move(none)};
}

// A number taking the type of the value it stands in for (IsNull's replacement): cut to an int
// (money rounded), rounded to money's four decimals or to a numeric's scale, 1 for any bit that
// is not 0. A literal is converted here.
void convertNumber(Segment &segment, Type target)
{
    const Type from = segment.type;
    if (!(from.isNumber() || from.kind == Type::Unknown) || !target.isNumber() || target.kind == Type::Float)
        return;
    const int fromScale = from.kind == Type::Money ? 4 : from.kind == Type::Numeric ? from.scale : 0;
    const bool exact = from.kind == Type::Int || from.kind == Type::Bit || from.kind == Type::Money || from.kind == Type::Numeric;
    switch (target.kind) {
    case Type::Int:
        if (from.kind == Type::Int || from.kind == Type::Bit)
            return;
        break;
    case Type::Money:
        if (exact && fromScale <= 4)
            return;
        break;
    case Type::Numeric:
        if (exact && fromScale <= target.scale)
            return;
        break;
    default: // bit
        if (from.kind == Type::Bit)
            return;
        break;
    }
    if (segment.isNumberLiteral()) {
        if (const auto number = TsqlConvert::parseNumber(segment.nodes[0].text)) {
            QString text;
            switch (target.kind) {
            case Type::Int:
                text = QString::number(qint64(std::trunc(*number)));
                break;
            case Type::Money:
                text = TsqlConvert::fixedText(*number, 4);
                break;
            case Type::Numeric:
                text = TsqlConvert::fixedText(*number, target.scale);
                break;
            default:
                text = *number != 0 ? QStringLiteral("1") : QStringLiteral("0");
                break;
            }
            segment.nodes[0].text = text;
            segment.type = target;
            return;
        }
    }
    wrapInConversion(segment, target, from);
}

std::vector<std::pair<QString, Type>> selectItems(const Segments &segments);

class TypePass
{
public:
    explicit TypePass(const TableScope &scope) : m_scope(scope) {}

    void rewriteLevel(TsqlNodes &level) { level = flatten(analyse(std::move(level))); }
    // The name and type of each item of a select list (the query is consumed).
    std::vector<std::pair<QString, Type>> selectListTypes(TsqlNodes query);

private:
    Segments analyse(TsqlNodes level);
    bool startsValue(const TsqlNodes &level, size_t i) const;
    size_t parseRun(TsqlNodes &level, size_t i, Segment &run);
    size_t parseValue(TsqlNodes &level, size_t i, Segment &value);
    void typeCall(Segment &value);
    Segment combine(Segment left, const TsqlNode &op, Segment right);

    void compareSimpleCase(Segments &inner);
    void unifyCompoundTypes(Segments &segments);
    void rewriteComparisons(Segments &segments);
    void convertInList(Segment &tested, Segment &list);
    void compare(Segment &left, Segment &right, bool collate);
    void rewriteGrouping(Segments &segments);
    void rewriteInsertValues(Segments &segments);

    const TableScope &m_scope;
};

bool TypePass::startsValue(const TsqlNodes &level, size_t i) const
{
    // signs before a value: skipped in one pass, so that a run of them costs linear time
    while (i < level.size() && level[i].kind == TsqlNode::Symbol
           && (level[i].text == u"-" || level[i].text == u"+" || level[i].text == u"~"))
        ++i;
    if (i >= level.size())
        return false;
    const TsqlNode &node = level[i];
    switch (node.kind) {
    case TsqlNode::Number:
    case TsqlNode::String:
    case TsqlNode::Variable:
    case TsqlNode::Parameter:
    case TsqlNode::Group:
        return true;
    case TsqlNode::Name:
    case TsqlNode::Word:
        if (node.kind == TsqlNode::Word && isKeyword(node))
            return node.is(L1("CASE")) || node.is(L1("CAST"));
        // t.* is a list of columns, not a value
        return !(i + 2 < level.size() && level[i + 1].isSymbol(L1(".")) && level[i + 2].isSymbol(L1("*")));
    case TsqlNode::Symbol:
        return false;
    }
    return false;
}

Segments TypePass::analyse(TsqlNodes level)
{
    const TsqlNestingGuard guard;
    Segments segments;
    for (size_t i = 0; i < level.size();) {
        if (startsValue(level, i)) {
            Segment run;
            i = parseRun(level, i, run);
            segments.push_back(std::move(run));
            continue;
        }
        Segment raw;
        if (level[i].kind == TsqlNode::Group)
            rewriteLevel(level[i].children);
        raw.nodes = singleNode(std::move(level[i]));
        segments.push_back(std::move(raw));
        ++i;
    }
    unifyCompoundTypes(segments);
    rewriteComparisons(segments);
    rewriteGrouping(segments);
    rewriteInsertValues(segments);
    return segments;
}

// The select items of the select whose SELECT is segments[at]: the index of each item's value.
std::vector<size_t> selectItemIndexes(const Segments &segments, size_t at)
{
    std::vector<size_t> items;
    size_t j = at + 1;
    if (j < segments.size() && (segments[j].isRaw(L1("DISTINCT")) || segments[j].isRaw(L1("ALL"))))
        ++j;
    if (j < segments.size() && segments[j].isRaw(L1("TOP")))
        j += 2;
    while (j < segments.size() && segments[j].expression) {
        items.push_back(j);
        size_t next = j + 1;
        if (next < segments.size() && segments[next].isRaw(L1("AS")))
            next += 2;
        else if (next < segments.size() && segments[next].expression)
            ++next;
        if (next < segments.size() && segments[next].isRawSymbol(L1(",")))
            j = next + 1;
        else
            break;
    }
    return items;
}

// CASE operand WHEN value THEN … (inner holds what stands between CASE and END): SQL Server
// evaluates "operand = value" for each WHEN, so each value meets the operand as "=" meets it,
// by type precedence ('1' WHEN 1 is true) and, for text no column's collation governs,
// without regard to case. Where the operand itself must be converted for some WHEN (text
// meeting a number or a date), the CASE is written in its searched form, one comparison per
// WHEN.
void TypePass::compareSimpleCase(Segments &inner)
{
    std::vector<size_t> values; // the WHEN values
    for (size_t k = 1; k + 1 < inner.size(); ++k) {
        if (inner[k].isRaw(L1("WHEN")) && inner[k + 1].expression)
            values.push_back(k + 1);
    }
    bool operandConverts = false;
    for (size_t at : values) {
        Segment operand = inner[0];
        Segment value = inner[at];
        compare(operand, value, false);
        if (operand.type.kind != inner[0].type.kind || operand.nodes.size() != inner[0].nodes.size())
            operandConverts = true;
    }
    if (!operandConverts) {
        for (size_t at : values) {
            Segment operand = inner[0];
            compare(operand, inner[at], false);
        }
        if (!inner[0].column && inner[0].isText())
            collateNocase(inner[0]);
        return;
    }
    // CASE WHEN operand = value THEN … WHEN operand = value THEN … [ELSE …]
    Segments searched;
    const Segment operand = std::move(inner[0]);
    for (size_t k = 1; k < inner.size(); ++k) {
        const bool value = std::find(values.begin(), values.end(), k) != values.end();
        if (!value) {
            searched.push_back(std::move(inner[k]));
            continue;
        }
        Segment left = operand;
        left.nodes.front().spaceBefore = true;
        Segment right = std::move(inner[k]);
        compare(left, right, true);
        Segment equals;
        equals.nodes = singleNode(TsqlNode::symbol(QStringLiteral("="), true));
        right.nodes.front().spaceBefore = true;
        searched.push_back(std::move(left));
        searched.push_back(std::move(equals));
        searched.push_back(std::move(right));
    }
    inner = std::move(searched);
}

// UNION [ALL], EXCEPT and INTERSECT: a column's type is the highest of that column's types
// over all the selects, and each select's value converts to it ('0002' meeting an int is 2).
void TypePass::unifyCompoundTypes(Segments &segments)
{
    std::vector<std::vector<size_t>> selects;
    bool compound = false;
    std::optional<size_t> firstSelect;
    for (size_t k = 0; k < segments.size(); ++k) {
        const Segment &segment = segments[k];
        if (segment.isRaw(L1("UNION")) || segment.isRaw(L1("EXCEPT")) || segment.isRaw(L1("INTERSECT"))) {
            if (!compound && firstSelect)
                selects.push_back(selectItemIndexes(segments, *firstSelect));
            compound = true;
        } else if (segment.isRaw(L1("SELECT"))) {
            if (compound)
                selects.push_back(selectItemIndexes(segments, k));
            else
                firstSelect = k;
        }
    }
    if (!compound || selects.size() < 2)
        return;
    const size_t columns = selects.front().size();
    for (const auto &items : selects) {
        if (items.size() != columns)
            return; // SELECT * or a count SQLite itself refuses
    }
    for (size_t c = 0; c < columns; ++c) {
        std::optional<Type> type;
        for (const auto &items : selects)
            type = type ? Type::higher(*type, segments[items[c]].type) : segments[items[c]].type;
        if (!type || type->kind == Type::Unknown || type->kind == Type::Null)
            continue;
        // Every select's value converts to the column's type, and has it: what reads the
        // column (a derived table's reader, a sub-query's) sees the type of the whole.
        for (const auto &items : selects) {
            Segment &item = segments[items[c]];
            if (type->isNumber() || type->isDate())
                assign(*type, item);
            item.type = *type;
        }
    }
}

// value (op value)*: multiplicative operators bind first, then + and -, left to right.
size_t TypePass::parseRun(TsqlNodes &level, size_t i, Segment &run)
{
    std::vector<Segment> values(1);
    std::vector<TsqlNode> operators;
    i = parseValue(level, i, values.back());
    while (i + 1 < level.size() && isArithmetic(level[i]) && startsValue(level, i + 1)) {
        // Each operator may wrap the run so far in one more call (tsql_add, a money rounding),
        // so a run nests as deep as it is long.
        if (operators.size() >= size_t(TsqlTree::MaxNestingDepth))
            refuseNestedTooDeeply(QStringLiteral("more than %1 operators in one expression").arg(TsqlTree::MaxNestingDepth));
        operators.push_back(level[i]);
        values.emplace_back();
        i = parseValue(level, i + 1, values.back());
    }
    if (operators.empty()) {
        run = std::move(values.front());
        return i;
    }
    std::vector<Segment> terms;
    std::vector<TsqlNode> additive;
    terms.push_back(std::move(values[0]));
    for (size_t k = 0; k < operators.size(); ++k) {
        const TsqlNode &op = operators[k];
        if (op.text == u"*" || op.text == u"/" || op.text == u"%") {
            terms.back() = combine(std::move(terms.back()), op, std::move(values[k + 1]));
        } else {
            additive.push_back(op);
            terms.push_back(std::move(values[k + 1]));
        }
    }
    run = std::move(terms[0]);
    for (size_t k = 0; k < additive.size(); ++k)
        run = combine(std::move(run), additive[k], std::move(terms[k + 1]));
    return i;
}

// One value at level[i]: a literal, a column, a call, CASE … END, a parenthesised
// expression or sub-query, with an optional sign before and COLLATE after.
size_t TypePass::parseValue(TsqlNodes &level, size_t i, Segment &value)
{
    const TsqlNestingGuard guard;
    value.expression = true;
    TsqlNode &node = level[i];
    switch (node.kind) {
    case TsqlNode::Symbol: { // a sign, or ~
        TsqlNode sign = std::move(node);
        const size_t end = parseValue(level, i + 1, value);
        if (sign.text == u"~" && value.type.kind == Type::Bit) {
            // ~ of a bit is the other bit (1 for 0, 0 for any other value), not the
            // complement of a whole number
            const bool space = sign.spaceBefore;
            TsqlNodes test = parenthesised(std::move(value.nodes));
            test.front().spaceBefore = false;
            test.push_back(TsqlNode::symbol(QStringLiteral("=")));
            test.push_back(TsqlNode::number(0));
            value.nodes = singleNode(TsqlNode::group(std::move(test), space));
        } else {
            value.nodes.insert(value.nodes.begin(), std::move(sign));
        }
        value.column = false;
        return end;
    }
    case TsqlNode::Number:
        value.type = literalNumberType(node.text);
        value.nodes = singleNode(std::move(node));
        ++i;
        break;
    case TsqlNode::String:
        value.type = {Type::Text};
        value.nodes = singleNode(std::move(node));
        ++i;
        break;
    case TsqlNode::Variable:
    case TsqlNode::Parameter:
        value.nodes = singleNode(std::move(node));
        ++i;
        break;
    case TsqlNode::Group: {
        const bool query = !node.children.empty() && node.children.front().is(L1("SELECT"));
        Segments inner = analyse(std::move(node.children));
        if (!query && inner.size() == 1 && inner[0].expression) {
            value.type = inner[0].type;
        } else if (query) { // a scalar sub-query has the type of its one item
            const auto items = selectItems(inner);
            if (items.size() == 1)
                value.type = items[0].second;
        }
        node.children = flatten(std::move(inner));
        value.nodes = singleNode(std::move(node));
        ++i;
        break;
    }
    case TsqlNode::Word:
    case TsqlNode::Name:
        if (node.is(L1("CASE"))) {
            size_t end = i + 1;
            for (int depth = 1; end < level.size(); ++end) {
                if (level[end].is(L1("CASE")))
                    ++depth;
                else if (level[end].is(L1("END")) && --depth == 0)
                    break;
            }
            if (end == level.size())
                failAdapter(QStringLiteral("CASE without END"));
            Segments inner = analyse(TsqlNodes(std::make_move_iterator(level.begin() + i + 1),
                                               std::make_move_iterator(level.begin() + end)));
            if (!inner.empty() && inner[0].expression && (inner.size() < 2 || inner[1].isRaw(L1("WHEN"))))
                compareSimpleCase(inner);
            // SQL Server's type of a CASE: the highest of its results' types.
            std::optional<Type> type;
            for (size_t k = 0; k + 1 < inner.size(); ++k) {
                if ((inner[k].isRaw(L1("THEN")) || inner[k].isRaw(L1("ELSE"))) && inner[k + 1].expression)
                    type = type ? Type::higher(*type, inner[k + 1].type) : inner[k + 1].type;
            }
            value.type = type.value_or(Type());
            // Each result converts to the CASE's type: text meeting a number becomes the number.
            if (value.type.isNumber() || value.type.isDate()) {
                for (size_t k = 0; k + 1 < inner.size(); ++k) {
                    if ((inner[k].isRaw(L1("THEN")) || inner[k].isRaw(L1("ELSE"))) && inner[k + 1].expression)
                        assign(value.type, inner[k + 1]);
                }
            }
            value.nodes.push_back(std::move(level[i]));
            for (TsqlNode &n : flatten(std::move(inner)))
                value.nodes.push_back(std::move(n));
            value.nodes.push_back(std::move(level[end]));
            i = end + 1;
            break;
        }
        if (i + 1 < level.size() && level[i + 1].kind == TsqlNode::Group && node.kind == TsqlNode::Word) {
            value.nodes.push_back(std::move(level[i]));
            value.nodes.push_back(std::move(level[i + 1]));
            i += 2;
            typeCall(value);
            break;
        }
        {
            size_t end = i + 1;
            while (end + 1 < level.size() && level[end].isSymbol(L1(".")) && level[end + 1].isName())
                end += 2;
            const TsqlNode *qualifier = end - i >= 3 ? &level[end - 3] : nullptr;
            value.type = node.is(L1("NULL")) ? Type{Type::Null} : m_scope.column(qualifier, level[end - 1]);
            value.column = value.type.kind != Type::Unknown && value.type.kind != Type::Null;
            for (size_t k = i; k < end; ++k)
                value.nodes.push_back(std::move(level[k]));
            i = end;
        }
        break;
    }
    if (i + 1 < level.size() && level[i].is(L1("COLLATE")) && level[i + 1].isName()) {
        value.nodes.push_back(std::move(level[i]));
        value.nodes.push_back(std::move(level[i + 1]));
        value.collated = true;
        value.column = false;
        i += 2;
    }
    return i;
}

// The type of a call (value.nodes is the name and its argument group) and the argument
// conversions SQL Server makes.
void TypePass::typeCall(Segment &value)
{
    TsqlNode &name = value.nodes[0];
    TsqlNode &group = value.nodes[1];
    if (name.is(L1("CAST"))) { // CAST(x AS type) written by this pass: already typed
        rewriteLevel(group.children);
        return;
    }
    std::vector<Segments> args = splitAtCommas(analyse(std::move(group.children)));
    auto argType = [&](size_t k) { return k < args.size() && args[k].size() == 1 ? args[k][0].type : Type(); };
    auto is = [&](const char *word) { return name.text.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0; };
    auto isAnyOf = [&](std::initializer_list<const char *> words) {
        for (const char *word : words) {
            if (is(word))
                return true;
        }
        return false;
    };

    auto numberArg = [](qint64 n) {
        Segment segment;
        segment.expression = true;
        segment.nodes = singleNode(TsqlNode::number(n, true));
        return Segments{std::move(segment)};
    };
    auto textArg = [](const QString &text) {
        Segment segment;
        segment.expression = true;
        segment.nodes = singleNode(TsqlNode::string(text, true));
        return Segments{std::move(segment)};
    };
    auto nullArg = [] {
        Segment segment;
        segment.expression = true;
        segment.nodes = singleNode(TsqlNode::word(QStringLiteral("NULL"), true));
        return Segments{std::move(segment)};
    };

    if (is("tsql_dateadd")) {
        // DATEADD returns its date argument's type: a date stays a date, and has no time to add to.
        value.type = {Type::DateTime};
        if (argType(2).kind == Type::Date && args.size() == 3) {
            const QString part = args[0].size() == 1 && args[0][0].isStringLiteral() ? args[0][0].nodes[0].text : QString();
            static const QStringList timeParts{QStringLiteral("hour"), QStringLiteral("minute"), QStringLiteral("second"),
                                               QStringLiteral("millisecond")};
            if (timeParts.contains(part))
                failAdapter(QStringLiteral("The datepart %1 is not supported by date function dateadd for data type date.").arg(part));
            args.push_back(numberArg(1));
            value.type = {Type::Date};
        }
    } else if (isAnyOf({"tsql_getdate", "tsql_datetime"})) {
        value.type = {Type::DateTime};
    } else if (is("tsql_date")) {
        value.type = {Type::Date};
    } else if (isAnyOf({"tsql_varchar", "tsql_char", "tsql_nvarchar", "tsql_nchar"})) {
        const Type converted = argType(0);
        value.type = {Type::Text};
        if (args.size() == 4 && args[2].size() == 1 && args[2][0].isNumberLiteral())
            value.type.length = args[2][0].nodes[0].text.toInt();
        // money shows two decimals as text, numeric(p, s) its s decimals
        if (args.size() == 4 && args[3].size() == 1 && args[3][0].isNumberLiteral() && args[3][0].nodes[0].text == u"-1") {
            if (converted.kind == Type::Money)
                args[3][0].nodes[0].text = QStringLiteral("2");
            else if (converted.kind == Type::Numeric)
                args[3][0].nodes[0].text = QString::number(converted.scale);
        }
        // A style applies to a date source only; a datetime without one takes style 0.
        if (args.size() == 4 && args[1].size() == 1) {
            const bool noStyle = args[1][0].isRaw(L1("NULL")) || (args[1][0].nodes.size() == 1 && args[1][0].nodes[0].is(L1("NULL")));
            if (converted.kind == Type::Text && !noStyle)
                args[1] = nullArg();
            else if (converted.kind == Type::DateTime && noStyle)
                args[1] = numberArg(0);
            else if (converted.kind == Type::Date && !noStyle && args[1][0].isNumberLiteral())
                args[1] = numberArg(args[1][0].nodes[0].text.toInt() + TsqlDateTime::DateSourceStyle);
            else if (converted.isNumber() && !noStyle)
                numberStyle(converted, args[1], args[3]);
        }
    } else if (isAnyOf({"tsql_left", "tsql_right", "tsql_substring", "tsql_replace", "tsql_replicate", "tsql_upper",
                        "tsql_lower", "ltrim", "rtrim", "trim", "tsql_reverse", "tsql_stuff", "tsql_translate",
                        "tsql_quotename", "tsql_string_escape", "tsql_soundex", "tsql_concat", "tsql_concat_ws",
                        "group_concat"})) {
        value.type = {Type::Text};
        // The text a datetime, money or numeric argument stands for, as SQL Server converts it.
        const size_t textArguments = isAnyOf({"tsql_concat", "tsql_concat_ws"}) ? args.size() : is("tsql_replace") ? 3u : 1u;
        for (size_t k = 0; k < args.size() && k < textArguments; ++k) {
            if (args[k].size() == 1 && args[k][0].expression)
                args[k][0].nodes = implicitText(std::move(args[k][0]));
        }
    } else if (isAnyOf({"tsql_space", "tsql_datename", "tsql_time", "tsql_str", "tsql_char_code", "tsql_nchar"})) {
        value.type = {Type::Text};
    } else if (isAnyOf({"tsql_int", "tsql_float"}) && args.size() == 1) {
        // money and datetime round to an int where numeric and float are cut; a datetime is
        // its day number; a date converts to no number at all.
        const Type source = argType(0);
        const bool toInt = is("tsql_int");
        if (source.kind == Type::Date)
            failAdapter(QStringLiteral("Explicit conversion from data type date to %1 is not allowed.")
                            .arg(toInt ? QStringLiteral("int") : QStringLiteral("float")));
        if (source.kind == Type::DateTime)
            args.push_back(numberArg(2));
        else if (source.kind == Type::Money && toInt)
            args.push_back(numberArg(1));
        value.type = {toInt ? Type::Int : Type::Float};
    } else if (is("tsql_round") && !args.empty()) {
        // ROUND keeps its argument's type (text is read as float); numeric keeps its precision,
        // so a result that outgrows it overflows.
        value.type = argType(0).kind == Type::Text ? Type{Type::Float} : argType(0);
        if (args.size() == 2)
            args.push_back(numberArg(0));
        if (value.type.kind == Type::Numeric && args.size() == 3)
            args.push_back(numberArg((value.type.precision > 0 ? value.type.precision : 18) - value.type.scale));
    } else if (isAnyOf({"tsql_int", "tsql_len", "tsql_datediff", "tsql_datepart", "tsql_year", "tsql_month", "tsql_day",
                        "tsql_charindex", "count", "last_insert_rowid", "tsql_identity", "changes", "length", "tsql_like",
                        "tsql_ascii", "tsql_unicode", "tsql_patindex", "tsql_difference"})) {
        value.type = {Type::Int};
        // LEN, CHARINDEX … read their text arguments as SQL Server converts them.
        const size_t textArguments = isAnyOf({"tsql_len", "tsql_ascii", "tsql_unicode"})                     ? 1
            : isAnyOf({"tsql_charindex", "tsql_patindex", "tsql_difference"}) ? 2
                                                                              : 0;
        for (size_t k = 0; k < args.size() && k < textArguments; ++k) {
            if (args[k].size() == 1 && args[k][0].expression)
                args[k][0].nodes = implicitText(std::move(args[k][0]));
        }
    } else if (is("tsql_float")) {
        value.type = {Type::Float};
    } else if (is("tsql_bit")) {
        value.type = {Type::Bit};
    } else if (is("tsql_money")) {
        value.type = {Type::Money};
    } else if (is("tsql_numeric")) {
        auto literal = [&](size_t k) {
            return k < args.size() && args[k].size() == 1 && args[k][0].isNumberLiteral() ? args[k][0].nodes[0].text.toInt() : 0;
        };
        value.type = {Type::Numeric, literal(1), literal(2)};
        // An overflow names the source's type, as SQL Server's message does.
        if (args.size() == 3) {
            if (const char *source = typeName(argType(0)))
                args.push_back(textArg(QString::fromLatin1(source)));
        }
    } else if (is("ifnull") && args.size() == 2) {
        // IsNull's result has its first argument's type and length: the replacement converts
        // to it and is cut to the length.
        const Type first = argType(0);
        value.type = first.kind == Type::Unknown || first.kind == Type::Null ? argType(1) : first;
        if (first.kind != Type::Unknown && first.kind != Type::Null && args[1].size() == 1 && args[1][0].expression) {
            assign(first, args[1][0]);
            convertNumber(args[1][0], first);
            const Type replacement = args[1][0].type;
            const bool fits = replacement.kind == Type::Text && replacement.length > 0 && replacement.length <= first.length;
            if (first.kind == Type::Text && first.length > 0 && !fits)
                cutToLength(args[1][0], first.length);
        }
    } else if (is("coalesce") && args.size() >= 2) {
        // COALESCE's result has the highest type of all its arguments: each converts to it.
        std::optional<Type> type;
        for (size_t k = 0; k < args.size(); ++k)
            type = type ? Type::higher(*type, argType(k)) : argType(k);
        value.type = type.value_or(Type());
        if (value.type.kind != Type::Unknown && value.type.kind != Type::Null) {
            for (Segments &arg : args) {
                if (arg.size() == 1 && arg[0].expression)
                    assign(value.type, arg[0]);
            }
        }
    } else if (isAnyOf({"sum", "min", "max", "abs"}) && !args.empty()) {
        Segments &arg = args[0];
        value.type = arg.size() == 1 ? arg[0].type : arg.size() == 2 && arg[0].isRaw(L1("DISTINCT")) ? arg[1].type : Type();
        if (is("sum"))
            TsqlTypeChecks::checkAggregateOperand(name.text, value.type);
        // SUM of decimal(p, s) is decimal(38, s) ("SUM (Transact-SQL)")
        if (is("sum") && value.type.kind == Type::Numeric)
            value.type.precision = 38;
        if (is("sum") && value.type.kind == Type::Money) {
            name.text = QStringLiteral("tsql_sum_money");
        } else if (is("sum") && value.type.kind == Type::Numeric && arg.size() == 1 && value.type.scale <= MaxExactSumScale) {
            // numeric sums exactly to its scale, as money does (DISTINCT takes one argument only)
            name.text = QStringLiteral("tsql_sum_numeric");
            Segment scale;
            scale.expression = true;
            scale.nodes = singleNode(TsqlNode::number(value.type.scale, true));
            args.push_back(Segments{std::move(scale)});
        } else if (isAnyOf({"min", "max"}) && value.type.kind == Type::Text && !arg.back().column && !arg.back().collated && arg.back().isText()) {
            // text orders as it compares: without regard to case
            collateNocase(arg.back());
        }
    } else if (is("avg") && !args.empty()) {
        const Segments &arg = args[0];
        value.type = arg.size() == 1 ? arg[0].type : arg.size() == 2 && arg[0].isRaw(L1("DISTINCT")) ? arg[1].type : Type();
        TsqlTypeChecks::checkAggregateOperand(name.text, value.type);
        if (value.type.kind == Type::Int || value.type.kind == Type::Bit) {
            // AVG of an int is an int, cut toward zero.
            group.children = flatten(joinWithCommas(std::move(args)));
            TsqlNodes inner;
            const bool space = name.spaceBefore;
            name.spaceBefore = false;
            inner.push_back(std::move(name));
            inner.push_back(std::move(group));
            inner.push_back(TsqlNode::word(QStringLiteral("AS")));
            inner.push_back(TsqlNode::word(QStringLiteral("INTEGER")));
            value.nodes = TsqlNodes();
            value.nodes.push_back(TsqlNode::word(QStringLiteral("CAST"), space));
            value.nodes.push_back(TsqlNode::group(std::move(inner)));
            value.type = {Type::Int};
            return;
        }
        if (value.type.kind == Type::Numeric) {
            // AVG of decimal(p, s) is decimal(38, max(s, 6)) ("AVG (Transact-SQL)"), the
            // quotient cut at that scale as a decimal division is.
            group.children = flatten(joinWithCommas(std::move(args)));
            value.type = {Type::Numeric, std::max(value.type.scale, 6), 38};
            const bool space = name.spaceBefore;
            std::vector<TsqlNodes> decimalArgs;
            decimalArgs.push_back(std::move(value.nodes));
            decimalArgs.push_back(singleNode(TsqlNode::number(value.type.scale)));
            decimalArgs.push_back(singleNode(TsqlNode::number(1)));
            value.nodes = call(QStringLiteral("tsql_decimal"), std::move(decimalArgs), space);
            return;
        }
        if (value.type.kind == Type::Money) { // AVG of money is money, four decimals
            group.children = flatten(joinWithCommas(std::move(args)));
            const bool space = name.spaceBefore;
            std::vector<TsqlNodes> roundArgs;
            roundArgs.push_back(std::move(value.nodes));
            roundArgs.push_back(singleNode(TsqlNode::number(4)));
            value.nodes = call(QStringLiteral("round"), std::move(roundArgs), space);
            return;
        }
    }
    QVarLengthArray<Type, 8> argumentTypes;
    for (size_t k = 0; k < args.size(); ++k)
        argumentTypes.push_back(argType(k));
    group.children = flatten(joinWithCommas(std::move(args)));
    TsqlTypeChecks::checkCall(value.nodes, value.type, std::span<const Type>(argumentTypes.data(), size_t(argumentTypes.size())));
}

namespace {

Type withConstantDigits(const Segment &segment)
{
    Type type = segment.type;
    if (type.kind == Type::Int && segment.isNumberLiteral()) {
        QStringView digits(segment.nodes[0].text);
        while (digits.size() > 1 && digits.front() == u'0')
            digits = digits.mid(1);
        type.precision = int(digits.size());
    }
    return type;
}

} // namespace

Segment TypePass::combine(Segment left, const TsqlNode &op, Segment right)
{
    Segment result;
    result.expression = true;
    const bool space = leadingSpace(left.nodes);
    // Text meeting a number or a datetime converts to that type, as SQL Server's precedence
    // has it: '12' + 3 is 15, and 'x' + a datetime is no concatenation but a failed conversion.
    for (const Segment *text : {&left, &right}) {
        const Segment &other = text == &left ? right : left;
        if (text->isStringLiteral() && other.type.kind == Type::DateTime && !TsqlDateTime::parse(text->nodes[0].text.trimmed()))
            failAdapter(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    }
    if (left.type.kind == Type::Text && (right.type.isNumber() || right.type.kind == Type::DateTime))
        convertText(left, right.type);
    else if (right.type.kind == Type::Text && (left.type.isNumber() || left.type.kind == Type::DateTime))
        convertText(right, left.type);
    // An int constant meeting a decimal converts to numeric(its digits, 0), as SQL Server types
    // it: 1.0 / 3 is numeric(7, 6) and shows 0.333333.
    const Type lt = withConstantDigits(left);
    const Type rt = withConstantDigits(right);
    auto native = [&](Type type, const TsqlNode &writtenOp) {
        result.type = type;
        result.nodes = std::move(left.nodes);
        result.nodes.push_back(writtenOp);
        for (TsqlNode &n : right.nodes)
            result.nodes.push_back(std::move(n));
    };
    // A number added to a datetime counts days; its fraction is a time of day (0.5 is 12 hours),
    // so a number that is not an integer is added in milliseconds.
    auto days = [&](TsqlNodes amount, Type amountType, bool negate) {
        const bool whole = amountType.kind == Type::Int || amountType.kind == Type::Bit;
        if (negate || !whole) {
            amount = parenthesised(std::move(amount));
            if (negate)
                amount.insert(amount.begin(), TsqlNode::symbol(QStringLiteral("-")));
        }
        if (!whole) {
            amount.push_back(TsqlNode::symbol(QStringLiteral("*")));
            amount.push_back(TsqlNode::number(86400000));
            std::vector<TsqlNodes> roundArgs;
            roundArgs.push_back(std::move(amount));
            amount = call(QStringLiteral("round"), std::move(roundArgs), false);
        }
        std::vector<TsqlNodes> args;
        args.push_back(singleNode(TsqlNode::string(whole ? QStringLiteral("day") : QStringLiteral("millisecond"))));
        args.push_back(std::move(amount));
        args.push_back(std::move(left.nodes));
        result.nodes = call(QStringLiteral("tsql_dateadd"), std::move(args), space);
        result.type = {Type::DateTime};
    };
    auto clash = [&](Type::Kind date) {
        failAdapter(QStringLiteral("Operand type clash: %1 is incompatible with int")
                 .arg(date == Type::Date ? QStringLiteral("date") : QStringLiteral("datetime")));
    };

    if (TsqlTypeChecks::isBitwise(op)) {
        result.type = Type::higher(lt, rt).kind == Type::Bit ? Type{Type::Bit} : Type{Type::Int};
        result.nodes = TsqlTypeChecks::bitwise(std::move(left.nodes), op, std::move(right.nodes));
        return result;
    }
    if (op.text == u"+" || op.text == u"-") {
        const bool add = op.text == u"+";
        if (lt.kind == Type::Date && rt.isNumber())
            clash(Type::Date);
        if (lt.kind == Type::DateTime && rt.isNumber()) {
            days(std::move(right.nodes), rt, !add);
            return result;
        }
        if (add && rt.kind == Type::DateTime && lt.isNumber()) {
            std::swap(left, right);
            days(std::move(right.nodes), lt, false);
            return result;
        }
        if (lt.isDate() && rt.isDate())
            failAdapter(QStringLiteral("Adding or subtracting two date-time values is not supported on the embedded engine"));
        const bool textual = (lt.kind == Type::Text || lt.kind == Type::Null) && (rt.kind == Type::Text || rt.kind == Type::Null);
        if (add && textual) {
            native({Type::Text}, TsqlNode::symbol(QStringLiteral("||"), op.spaceBefore));
            return result;
        }
        const bool numeric = (lt.isNumber() || lt.kind == Type::Null) && (rt.isNumber() || rt.kind == Type::Null);
        if (numeric || !add) {
            native(Type::arithmetic(lt, rt, add ? '+' : '-'), op);
        } else {
            std::vector<TsqlNodes> args;
            args.push_back(std::move(left.nodes));
            args.push_back(std::move(right.nodes));
            result.nodes = call(QStringLiteral("tsql_add"), std::move(args), space);
            result.type = Type::arithmetic(lt, rt, '+');
        }
    } else { // * / %
        const Type type = Type::arithmetic(lt, rt, char(op.text.at(0).unicode()));
        const bool exact = type.kind == Type::Money || type.kind == Type::Numeric;
        if (op.text == u"/" && type.kind == Type::Money) {
            // money divided by money or a whole number: the quotient cut to ten-thousandths
            std::vector<TsqlNodes> args;
            args.push_back(std::move(left.nodes));
            args.push_back(std::move(right.nodes));
            result.nodes = call(QStringLiteral("tsql_money_divide"), std::move(args), space);
            result.type = type;
            return result;
        }
        if (op.text == u"*") {
            native(type, op);
        } else if (right.isNumberLiteral() && TsqlConvert::parseNumber(right.nodes[0].text).value_or(0) != 0) {
            // A money or numeric value may be stored as a whole number: divide as decimals.
            if (exact && op.text == u"/" && !right.nodes[0].text.contains(u'.'))
                right.nodes[0].text += QStringLiteral(".0");
            native(type, op);
        } else {
            TsqlNodes dividend = std::move(left.nodes);
            if (exact && op.text == u"/") {
                dividend.front().spaceBefore = false;
                dividend.push_back(TsqlNode::word(QStringLiteral("AS")));
                dividend.push_back(TsqlNode::word(QStringLiteral("REAL")));
                TsqlNodes cast;
                cast.push_back(TsqlNode::word(QStringLiteral("CAST")));
                cast.push_back(TsqlNode::group(std::move(dividend)));
                dividend = std::move(cast);
            }
            std::vector<TsqlNodes> args;
            args.push_back(std::move(dividend));
            args.push_back(std::move(right.nodes));
            result.nodes = call(op.text == u"/" ? QStringLiteral("tsql_divide") : QStringLiteral("tsql_modulo"), std::move(args), space);
            result.type = type;
        }
    }
    if (result.type.kind == Type::Int && op.text != u"/" && op.text != u"%")
        TsqlTypeChecks::checkIntegerResult(result.nodes, op.text.at(0));
    if (result.type.kind == Type::Money) { // money keeps four decimals
        std::vector<TsqlNodes> args;
        args.push_back(std::move(result.nodes));
        args.push_back(singleNode(TsqlNode::number(4)));
        result.nodes = call(QStringLiteral("round"), std::move(args), space);
    } else if (result.type.kind == Type::Numeric) { // decimal arithmetic is exact at its scale
        std::vector<TsqlNodes> args;
        args.push_back(std::move(result.nodes));
        args.push_back(singleNode(TsqlNode::number(result.type.scale)));
        if (op.text == u"/")
            args.push_back(singleNode(TsqlNode::number(1))); // a quotient is cut at its scale
        result.nodes = call(QStringLiteral("tsql_decimal"), std::move(args), space);
    }
    return result;
}

// A literal or expression of text converted to `type`, as SQL Server converts the text side
// of a comparison or of IsNull: literals are converted here, so a column on the other side
// keeps its index.
void convertText(Segment &segment, Type type)
{
    const bool space = leadingSpace(segment.nodes);
    if (segment.isStringLiteral()) {
        const QString text = segment.nodes[0].text.trimmed();
        if (type.isNumber()) {
            if (text.isEmpty() && type.kind != Type::Numeric) {
                segment.nodes[0] = TsqlNode::number(0, space);
                segment.type = type;
                return;
            }
            const bool whole = !text.isEmpty() && TsqlConvert::parseInteger(text).has_value() && (type.kind != Type::Bit || text == u"0" || text == u"1");
            if ((whole || (type.kind != Type::Int && type.kind != Type::Bit && TsqlConvert::parseNumber(text))) && !text.startsWith(u'+')) {
                TsqlNode number = TsqlNode::word(text, space);
                number.kind = TsqlNode::Number;
                segment.nodes[0] = number;
                segment.type = type;
                return;
            }
        } else if (type.isDate()) {
            if (const auto date = TsqlDateTime::parse(text)) {
                segment.nodes[0] = TsqlNode::string(type.kind == Type::Date ? date->dateText() : date->roundedToTicks().toString(), space);
                segment.type = type;
                return;
            }
        }
    }
    wrapInConversion(segment, type, {Type::Text});
}

// A value stored into (or standing in for) a value of `target`'s type, as SQL Server
// converts it: text to a number, text or the other date kind to the target's date kind.
void assign(Type target, Segment &value)
{
    const bool convertible = (target.isNumber() && value.type.kind == Type::Text)
        || (target.isDate() && (value.type.kind == Type::Text || (value.type.isDate() && value.type.kind != target.kind)));
    if (convertible)
        convertText(value, target);
}

// A value written to a column of `target`'s type (INSERT … VALUES, UPDATE … SET): converted as
// assign() does, and money kept to four decimals as SQL Server's money stores it.
void store(Type target, Segment &value)
{
    assign(target, value);
    if (target.kind == Type::Bit && value.type.kind != Type::Bit && value.type.kind != Type::Null) {
        convertNumber(value, target); // a bit holds 1 for every value that is not 0
        return;
    }
    if (target.kind != Type::Money || value.type.kind == Type::Money || value.type.kind == Type::Int
        || value.type.kind == Type::Bit || value.type.kind == Type::Null)
        return;
    if (value.type.kind == Type::Numeric && value.type.scale <= 4)
        return;
    const bool space = leadingSpace(value.nodes);
    if (value.isNumberLiteral()) {
        if (const auto number = TsqlConvert::parseNumber(value.nodes[0].text)) {
            value.nodes[0].text = TsqlConvert::fixedText(*number, 4);
            value.type = target;
            return;
        }
    }
    std::vector<TsqlNodes> args;
    args.push_back(std::move(value.nodes));
    value.nodes = call(QStringLiteral("tsql_money"), std::move(args), space);
    value.type = target;
    value.column = false;
}

// Brings two compared values to SQL Server's common type; `collate` adds NOCASE to a text
// comparison that no column's collation governs.
void TypePass::compare(Segment &left, Segment &right, bool collate)
{
    const Type lt = left.type;
    const Type rt = right.type;
    if (lt.kind == Type::Text && (rt.isNumber() || rt.isDate())) {
        convertText(left, rt);
        return;
    }
    if (rt.kind == Type::Text && (lt.isNumber() || lt.isDate())) {
        convertText(right, lt);
        return;
    }
    // A date against a datetime compares as time points: the datetime side in the date
    // column's stored form (date alone at midnight), or the date side as a datetime.
    if (lt.isDate() && rt.isDate() && lt.kind != rt.kind) {
        Segment &date = lt.kind == Type::Date ? left : right;
        Segment &other = lt.kind == Type::Date ? right : left;
        const bool space = leadingSpace(date.column ? other.nodes : date.nodes);
        std::vector<TsqlNodes> args;
        if (date.column) {
            args.push_back(std::move(other.nodes));
            other.nodes = call(QStringLiteral("tsql_datekey"), std::move(args), space);
            other.column = false;
        } else {
            args.push_back(std::move(date.nodes));
            args.push_back(singleNode(TsqlNode::word(QStringLiteral("NULL"))));
            date.nodes = call(QStringLiteral("tsql_datetime"), std::move(args), space);
            date.type = {Type::DateTime};
        }
        return;
    }
    // A value of unknown type (a sub-query, a derived table's column) meeting a date column
    // is read in the column's stored form, as SQL Server converts it to the column's type.
    if ((left.column && lt.isDate() && rt.kind == Type::Unknown) || (right.column && rt.isDate() && lt.kind == Type::Unknown)) {
        Segment &date = left.column && lt.isDate() ? left : right;
        Segment &other = &date == &left ? right : left;
        const bool space = leadingSpace(other.nodes);
        std::vector<TsqlNodes> args;
        args.push_back(std::move(other.nodes));
        if (date.type.kind == Type::DateTime)
            args.push_back(singleNode(TsqlNode::word(QStringLiteral("NULL"))));
        other.nodes = call(date.type.kind == Type::Date ? QStringLiteral("tsql_datekey") : QStringLiteral("tsql_datetime"),
                           std::move(args), space);
        other.type = date.type;
        return;
    }
    if (!collate || left.collated || right.collated)
        return;
    const bool text = lt.kind == Type::Text || rt.kind == Type::Text;
    const bool columnCollation = (left.column && lt.kind == Type::Text) || (right.column && rt.kind == Type::Text);
    if (text && !columnCollation)
        collateNocase(right);
}

// The ASCII text of a LIKE pattern's literal start up to its first wildcard character, folded
// as the collation folds it: every value the pattern matches begins with text that compares
// equal to it under NOCASE (case and width aside), so it lies in the NOCASE range from the
// prefix up to the prefix with its last character raised by one, which an index can answer.
QString indexablePrefix(const QString &pattern, const std::optional<char32_t> &escape)
{
    const QString prefix = TsqlLikePattern(pattern, escape).literalPrefix();
    qsizetype n = 0;
    while (n < prefix.size() && prefix[n].unicode() >= 0x20 && prefix[n].unicode() < 0x7F)
        ++n;
    return prefix.left(n);
}

// `tested COLLATE NOCASE >= 'prefix' AND tested COLLATE NOCASE < 'prefiy'`: the rows a LIKE
// on that prefix can match, as an index on the column (declared NOCASE) narrows them.
TsqlNodes prefixRange(const TsqlNodes &tested, const QString &prefix)
{
    QString above = prefix;
    above.back() = QChar(char16_t(above.back().unicode() + 1));
    TsqlNodes range;
    auto bound = [&](const char *op, const QString &text) {
        TsqlNodes column = tested;
        column.front().spaceBefore = !range.empty();
        for (TsqlNode &node : column)
            range.push_back(std::move(node));
        range.push_back(TsqlNode::word(QStringLiteral("COLLATE")));
        range.push_back(TsqlNode::word(QStringLiteral("NOCASE")));
        range.push_back(TsqlNode::symbol(QString::fromLatin1(op), true));
        range.push_back(TsqlNode::string(text, true));
    };
    bound(">=", prefix);
    range.push_back(TsqlNode::word(QStringLiteral("AND")));
    bound("<", above);
    return range;
}

// value [NOT] LIKE pattern [ESCAPE c] at segments[k] (the LIKE) becomes tsql_like, which reads
// the pattern as SQL Server does; a column tested against a literal pattern that starts with
// plain text is first narrowed to the NOCASE range of that text, so that its index still
// serves.
void rewriteLike(Segments &segments, size_t k)
{
    const bool negated = k > 1 && segments[k - 1].isRaw(L1("NOT"));
    const size_t at = negated ? k - 2 : k - 1;
    if (k == 0 || (negated && k < 2) || !segments[at].expression || k + 1 >= segments.size() || !segments[k + 1].expression)
        return;
    const bool escaped = k + 3 < segments.size() && segments[k + 2].isRaw(L1("ESCAPE")) && segments[k + 3].expression;
    Segment &tested = segments[at];
    Segment &pattern = segments[k + 1];
    const bool space = leadingSpace(tested.nodes);
    QString prefix;
    if (!negated && tested.column && tested.isText() && pattern.isStringLiteral()) {
        std::optional<char32_t> escape;
        if (escaped && segments[k + 3].isStringLiteral() && segments[k + 3].nodes[0].text.size() == 1)
            escape = segments[k + 3].nodes[0].text[0].unicode();
        if (!escaped || escape)
            prefix = indexablePrefix(pattern.nodes[0].text, escape);
    }
    TsqlNodes range;
    if (!prefix.isEmpty())
        range = prefixRange(tested.nodes, prefix);
    std::vector<TsqlNodes> args;
    args.push_back(implicitText(std::move(tested)));
    args.push_back(std::move(pattern.nodes));
    if (escaped)
        args.push_back(std::move(segments[k + 3].nodes));
    Segment like;
    like.expression = true;
    like.nodes = call(QStringLiteral("tsql_like"), std::move(args), !prefix.isEmpty() ? false : !negated && space);
    if (!range.empty()) {
        range.push_back(TsqlNode::word(QStringLiteral("AND"), true));
        like.nodes.front().spaceBefore = true;
        for (TsqlNode &node : like.nodes)
            range.push_back(std::move(node));
        like.nodes = singleNode(TsqlNode::group(std::move(range), space));
    }
    if (negated) {
        like.nodes.front().spaceBefore = true;
        like.nodes.insert(like.nodes.begin(), TsqlNode::word(QStringLiteral("NOT"), space));
    }
    const size_t last = escaped ? k + 3 : k + 1;
    segments[at] = std::move(like);
    segments.erase(segments.begin() + qsizetype(at + 1), segments.begin() + qsizetype(last + 1));
}

// `x IN (a, b, …)` is `x = a OR x = b …`: text meeting a number converts to the number, as in a
// comparison. The list's literals decide: text tested against number literals, or text
// literals against a number.
void TypePass::convertInList(Segment &tested, Segment &list)
{
    if (!tested.expression || list.nodes.size() != 1 || list.nodes[0].kind != TsqlNode::Group)
        return;
    TsqlNodes &items = list.nodes[0].children;
    if (items.empty() || items.front().is(L1("SELECT")))
        return;
    std::optional<Type> numberType;
    for (const TsqlNode &item : items) {
        if (item.kind == TsqlNode::Number && !item.text.startsWith(u'X'))
            numberType = numberType ? Type::higher(*numberType, literalNumberType(item.text)) : literalNumberType(item.text);
    }
    if (tested.isText() && numberType) {
        convertText(tested, *numberType);
        return;
    }
    if (!tested.type.isNumber())
        return;
    for (TsqlNode &item : items) {
        if (item.kind != TsqlNode::String)
            continue;
        Segment value;
        value.expression = true;
        value.type = {Type::Text};
        value.nodes = singleNode(item);
        convertText(value, tested.type);
        if (value.nodes.size() == 1) {
            value.nodes[0].spaceBefore = item.spaceBefore;
            item = std::move(value.nodes[0]);
        }
    }
}

void TypePass::rewriteComparisons(Segments &segments)
{
    for (size_t k = 0; k < segments.size(); ++k) {
        if (segments[k].isRaw(L1("LIKE")))
            rewriteLike(segments, k);
    }
    bool assignments = false; // inside UPDATE … SET: "=" assigns
    for (size_t k = 0; k < segments.size(); ++k) {
        Segment &segment = segments[k];
        if (segment.expression)
            continue;
        if (segment.isRaw(L1("SET"))) {
            assignments = true;
        } else if (segment.isRaw(L1("WHERE")) || segment.isRaw(L1("FROM"))) {
            assignments = false;
        } else if (k > 0 && k + 1 < segments.size() && isComparison(segment.nodes[0]) && segments[k - 1].expression
                   && segments[k + 1].expression) {
            if (assignments && segment.nodes[0].isSymbol(L1("="))) {
                store(segments[k - 1].type, segments[k + 1]); // the value takes the column's type
            } else {
                compare(segments[k - 1], segments[k + 1], true);
            }
        } else if (segment.isRaw(L1("BETWEEN")) && k > 0 && k + 3 < segments.size() && segments[k + 1].expression
                   && segments[k + 2].isRaw(L1("AND")) && segments[k + 3].expression) {
            const size_t at = segments[k - 1].isRaw(L1("NOT")) && k > 1 ? k - 2 : k - 1; // [NOT] BETWEEN
            if (!segments[at].expression)
                continue;
            // Bounds take the tested value's type; the tested value is converted once.
            Segment tested = segments[at];
            compare(tested, segments[k + 1], true);
            Segment again = segments[at];
            compare(again, segments[k + 3], true);
            if (tested.nodes.size() != segments[at].nodes.size() || tested.type.kind != segments[at].type.kind)
                segments[at] = std::move(tested);
        } else if (segment.isRaw(L1("IN")) && k > 0) {
            Segment &tested = segments[k - 1].isRaw(L1("NOT")) && k > 1 ? segments[k - 2] : segments[k - 1];
            if (k + 1 < segments.size())
                convertInList(tested, segments[k + 1]);
            if (tested.isText() && !tested.column)
                collateNocase(tested);
        }
    }
}

// GROUP BY and ORDER BY items and the select items of DISTINCT and UNION selects that are
// text expressions group and sort by NOCASE, as text columns do; so does a select item whose
// alias ORDER BY names (SQL Server sorts it by its collation, SQLite by its bytes).
void TypePass::rewriteGrouping(Segments &segments)
{
    auto needsCollation = [](const Segment &s) { return s.isText() && !s.column && !s.collated; };
    bool compound = false;
    QStringList orderedNames; // bare names in ORDER BY: aliases of select items, or columns
    for (size_t k = 0; k < segments.size(); ++k) {
        const Segment &segment = segments[k];
        if (segment.isRaw(L1("UNION")) || segment.isRaw(L1("EXCEPT")) || segment.isRaw(L1("INTERSECT")))
            compound = true;
        if (segment.isRaw(L1("ORDER")) && k + 1 < segments.size() && segments[k + 1].isRaw(L1("BY"))) {
            for (size_t j = k + 2; j < segments.size(); ++j) {
                const Segment &term = segments[j];
                if (term.expression && term.nodes.size() == 1 && term.nodes[0].isName())
                    orderedNames << term.nodes[0].text;
                else if (!term.expression && !term.isRawSymbol(L1(",")) && !term.isRaw(L1("ASC")) && !term.isRaw(L1("DESC")))
                    break;
            }
        }
    }
    for (size_t k = 0; k < segments.size(); ++k) {
        // ORDER BY sorts text as it compares; a compound select sorts by its result columns
        const bool orderBy = segments[k].isRaw(L1("ORDER")) && !compound;
        if ((segments[k].isRaw(L1("GROUP")) || orderBy) && k + 1 < segments.size() && segments[k + 1].isRaw(L1("BY"))) {
            for (size_t j = k + 2; j < segments.size(); ++j) {
                if (!segments[j].expression) {
                    if (segments[j].isRawSymbol(L1(",")) || segments[j].isRaw(L1("ASC")) || segments[j].isRaw(L1("DESC")))
                        continue;
                    break;
                }
                if (needsCollation(segments[j]))
                    collateNocase(segments[j]);
            }
            continue;
        }
        if (!segments[k].isRaw(L1("SELECT")))
            continue;
        size_t j = k + 1;
        const bool distinct = j < segments.size() && segments[j].isRaw(L1("DISTINCT"));
        if (!distinct && !compound && orderedNames.isEmpty())
            continue;
        if (distinct)
            ++j;
        // each item: value [[AS] alias]
        while (j < segments.size()) {
            Segment &item = segments[j];
            if (!item.expression)
                break;
            size_t next = j + 1;
            bool aliased = false;
            if (next < segments.size() && segments[next].isRaw(L1("AS"))) {
                aliased = true;
                next += 2;
            } else if (next < segments.size() && segments[next].expression) {
                aliased = true;
                ++next;
            }
            const bool ordered = aliased && orderedNames.contains(segments[next - 1].nodes.back().text, Qt::CaseInsensitive);
            if (needsCollation(item) && (distinct || compound || ordered)) {
                // keep the name the column would have had without the COLLATE
                const QString name = TsqlTree::write(item.nodes).trimmed();
                collateNocase(item);
                if (!aliased) {
                    TsqlNode alias = TsqlNode::word(name);
                    alias.kind = TsqlNode::Name;
                    item.nodes.push_back(TsqlNode::word(QStringLiteral("AS")));
                    item.nodes.push_back(alias);
                }
            }
            if (next < segments.size() && segments[next].isRawSymbol(L1(",")))
                j = next + 1;
            else
                break;
        }
    }
}

// INSERT INTO t (columns) VALUES (…), …: a value is stored as SQL Server stores it in its
// column: text into a number column as the number ('' as 0), a date-time into a date column
// as the date alone, a date into a date-time column at midnight in full.
void TypePass::rewriteInsertValues(Segments &segments)
{
    if (segments.size() < 5 || !segments[0].isRaw(L1("INSERT")) || !segments[1].isRaw(L1("INTO")))
        return;
    const Segment &target = segments[2];
    if (target.nodes.size() != 2 || !target.nodes[0].isName() || target.nodes[1].kind != TsqlNode::Group || !segments[3].isRaw(L1("VALUES")))
        return;
    std::vector<Type> types;
    for (const TsqlNodes &column : TsqlTree::splitAtCommas(target.nodes[1].children))
        types.push_back(column.size() == 1 ? m_scope.column(&target.nodes[0], column[0]) : Type());
    for (size_t k = 4; k < segments.size(); ++k) {
        if (segments[k].nodes.size() != 1 || segments[k].nodes[0].kind != TsqlNode::Group)
            continue;
        std::vector<TsqlNodes> values = TsqlTree::splitAtCommas(segments[k].nodes[0].children);
        if (values.size() != types.size())
            continue;
        for (size_t v = 0; v < values.size(); ++v) {
            Segment value;
            value.expression = true;
            value.nodes = std::move(values[v]);
            if (value.isStringLiteral()) {
                value.type = {Type::Text};
            } else if (value.nodes.size() == 2 && value.nodes[1].kind == TsqlNode::Group
                       && (value.nodes[0].is(L1("TSQL_GETDATE")) || value.nodes[0].is(L1("TSQL_DATEADD")))) {
                value.type = {Type::DateTime};
            }
            store(types[v], value);
            values[v] = std::move(value.nodes);
        }
        segments[k].nodes[0].children = TsqlTree::joinWithCommas(std::move(values));
    }
}

// The items of the select list that `segments` begins with: each item's name (its alias, or
// a bare column's own name; empty for an unnamed expression) and type.
std::vector<std::pair<QString, Type>> selectItems(const Segments &segments)
{
    std::vector<std::pair<QString, Type>> items;
    size_t j = 1;
    if (j < segments.size() && (segments[j].isRaw(L1("DISTINCT")) || segments[j].isRaw(L1("ALL"))))
        ++j;
    while (j < segments.size() && segments[j].expression) {
        const Segment &item = segments[j];
        size_t next = j + 1;
        QString name;
        if (next + 1 < segments.size() && segments[next].isRaw(L1("AS")) && !segments[next + 1].nodes.empty()) {
            name = segments[next + 1].nodes.back().text;
            next += 2;
        } else if (next < segments.size() && segments[next].expression) {
            name = segments[next].nodes.back().text;
            ++next;
        } else if (item.column) {
            name = item.nodes.back().text;
        }
        items.emplace_back(name, item.type);
        if (next < segments.size() && segments[next].isRawSymbol(L1(",")))
            j = next + 1;
        else
            break;
    }
    return items;
}

std::vector<std::pair<QString, Type>> TypePass::selectListTypes(TsqlNodes query)
{
    return selectItems(analyse(std::move(query)));
}

} // namespace

void TsqlTypeRewriter::rewrite(TsqlNodes &statement, const TsqlSchema *schema)
{
    TableScope scope(schema, statement);
    TypePass pass(scope);
    // Derived tables from the innermost out, so that one may select from another.
    std::vector<TableScope::DerivedTable> derived = scope.takeDerivedTables();
    for (auto table = derived.rbegin(); table != derived.rend(); ++table) {
        for (const auto &[column, type] : pass.selectListTypes(std::move(table->query))) {
            if (!column.isEmpty())
                scope.addDerivedColumn(table->alias, column, type);
        }
    }
    pass.rewriteLevel(statement);
}

} // namespace db
