#include "db/TsqlConstructCheck.h"

#include "db/DbError.h"
#include "db/TsqlBuiltinFunctions.h"
#include "db/TsqlDialectCheck.h"

namespace db {

namespace {

using L1 = QLatin1StringView;

bool isAnyOf(const TsqlNode &node, std::initializer_list<L1> words)
{
    for (L1 word : words) {
        if (node.is(word))
            return true;
    }
    return false;
}

// Keywords after which a list item must follow, and before which one must have stood.
bool opensList(const TsqlNode &node)
{
    return isAnyOf(node, {L1("SELECT"), L1("DISTINCT"), L1("FROM"), L1("SET"), L1("BY"), L1("VALUES"), L1("WHERE"),
                          L1("HAVING"), L1("JOIN"), L1("ON"), L1("AND"), L1("OR"), L1("NOT"), L1("AS"), L1("INTO")});
}

bool closesList(const TsqlNode &node)
{
    return isAnyOf(node, {L1("FROM"), L1("WHERE"), L1("GROUP"), L1("ORDER"), L1("HAVING"), L1("UNION"), L1("EXCEPT"),
                          L1("INTERSECT"), L1("JOIN"), L1("INNER"), L1("ON")});
}

// Words that may stand before a parenthesised list that is not a function's arguments.
bool precedesPlainList(const TsqlNode &node)
{
    return isAnyOf(node, {L1("IN"), L1("VALUES"), L1("EXISTS"), L1("AS"), L1("ON"), L1("KEY"), L1("UNIQUE"),
                          L1("CHECK"), L1("INCLUDE"), L1("WITH"), L1("ANY"), L1("ALL"), L1("SOME"), L1("OVER"),
                          L1("FROM"), L1("JOIN"), L1("SELECT"), L1("WHERE"), L1("AND"), L1("OR"), L1("NOT"),
                          L1("THEN"), L1("ELSE"), L1("WHEN"), L1("BY"), L1("UNION"), L1("INTO"), L1("TABLE"),
                          L1("REFERENCES"), L1("RETURNS"), L1("IDENTITY")});
}

bool isDbo(const TsqlNode &node)
{
    return node.isName() && node.text.compare(L1("dbo"), Qt::CaseInsensitive) == 0;
}

// The function called by the group at level[group], or empty when that group is no call:
// a name right before it that is no keyword and no table of a column list
// (INSERT INTO t (…), CREATE INDEX i ON t (…)).
QString calleeOf(const TsqlNodes &level, size_t group)
{
    if (group == 0 || !level[group - 1].isName() || precedesPlainList(level[group - 1]))
        return QString();
    size_t first = group - 1;
    if (first >= 2 && level[first - 1].isSymbol(L1(".")) && level[first - 2].isName())
        first -= 2;
    if (first > 0 && isAnyOf(level[first - 1], {L1("INTO"), L1("TABLE"), L1("ON"), L1("REFERENCES"), L1("VIEW"), L1("INDEX")}))
        return QString();
    return level[group - 1].text;
}

// The built-in function called by the group at level[group], or empty when that group is no
// call of one: an unqualified word before it that is no keyword, no table or alias naming its
// columns (INTO t (…), AS t (…), a common table expression's "name (…) AS"), and no type with
// its size where a type stands (CAST … AS, CONVERT's first argument, column definitions).
QString builtinCalleeOf(const TsqlNodes &level, size_t group, const TsqlLevelContext &context)
{
    if (group == 0 || level[group - 1].kind != TsqlNode::Word)
        return QString();
    const TsqlNode &name = level[group - 1];
    const TsqlNode *before = group >= 2 ? &level[group - 2] : nullptr;
    if (before && before->isSymbol(L1(".")))
        return QString(); // a module function (dbo.name) or a column's method
    if (TsqlBuiltinFunctions::isReservedKeyword(name.text))
        return QString();
    const bool typePosition = context.definitions || (context.typeFirst && group == 1) || (before && before->is(L1("AS")));
    if (typePosition && TsqlBuiltinFunctions::isTypeName(name.text))
        return QString();
    if (before
        && isAnyOf(*before, {L1("AS"), L1("INTO"), L1("TABLE"), L1("ON"), L1("REFERENCES"), L1("VIEW"), L1("INDEX"),
                             L1("INSERT"), L1("UPDATE"), L1("FROM"), L1("JOIN"), L1("APPLY")}))
        return QString();
    // a common table expression's "name (columns) AS (SELECT …)"
    if (group + 2 < level.size() && level[group + 1].is(L1("AS")) && level[group + 2].kind == TsqlNode::Group
        && !level[group + 2].children.empty() && level[group + 2].children.front().is(L1("SELECT")))
        return QString();
    return name.text;
}

// The arguments of a call's group: its top-level commas and one.
qsizetype argumentCount(const TsqlNodes &arguments)
{
    if (arguments.empty())
        return 0;
    qsizetype count = 1;
    for (const TsqlNode &node : arguments)
        count += node.isSymbol(L1(",")) ? 1 : 0;
    return count;
}

// The function names a CREATE/ALTER/DROP FUNCTION statement defines, past owner prefixes.
QStringList definedFunctions(const TsqlNodes &statement, size_t at, bool several)
{
    if (at + 1 < statement.size() && statement[at].is(L1("IF")) && statement[at + 1].is(L1("EXISTS")))
        at += 2;
    QStringList names;
    while (at < statement.size()) {
        if (at + 2 < statement.size() && statement[at + 1].isSymbol(L1(".")))
            at += 2;
        if (!statement[at].isName())
            break;
        names << statement[at].text;
        ++at;
        if (!several || at >= statement.size() || !statement[at].isSymbol(L1(",")))
            break;
        ++at;
    }
    if (names.isEmpty())
        failAdapter(QStringLiteral("%1 FUNCTION without a function name").arg(statement[0].text.toUpper()));
    return names;
}

} // namespace

TsqlRoutineReferences TsqlConstructCheck::check(const TsqlNodes &statement)
{
    TsqlRoutineReferences references;
    if (statement.size() >= 2 && statement[1].is(L1("FUNCTION"))) {
        // The body of a function is SQL Server's own business: only its name matters here.
        if (statement[0].is(L1("CREATE")) || statement[0].is(L1("ALTER")) || statement[0].is(L1("DROP"))) {
            references.definingVerb = statement[0].text.toUpper() + QStringLiteral(" FUNCTION");
            references.defined = definedFunctions(statement, 2, statement[0].is(L1("DROP")));
            return references;
        }
    }
    TsqlLevelContext context;
    context.definitions = statement.size() >= 2 && (statement[0].is(L1("CREATE")) || statement[0].is(L1("ALTER")))
        && statement[1].is(L1("TABLE"));
    if (statement.size() >= 2 && statement[0].is(L1("CREATE")) && statement[1].is(L1("VIEW"))) {
        for (size_t as = 2; as < statement.size(); ++as) {
            if (statement[as].is(L1("AS"))) {
                TsqlDialectCheck::checkSubquery(TsqlNodes(statement.begin() + as + 1, statement.end()));
                break;
            }
        }
    }
    checkListItems(statement);
    checkLevel(statement, references, context);
    return references;
}

void TsqlConstructCheck::checkLevel(const TsqlNodes &level, TsqlRoutineReferences &references, const TsqlLevelContext &context)
{
    const TsqlNestingGuard guard;
    TsqlDialectCheck::checkLevel(level, context.definitions);
    for (size_t i = 0; i < level.size(); ++i) {
        const TsqlNode &node = level[i];
        const TsqlNode *next = i + 1 < level.size() ? &level[i + 1] : nullptr;
        if (node.kind == TsqlNode::Group) {
            const QString callee = calleeOf(level, i);
            try {
                checkListItems(node.children);
            } catch (const DbError &) {
                if (callee.isEmpty())
                    throw;
                failAdapter(QStringLiteral("The call of %1 has an empty argument: %1%2")
                         .arg(callee, TsqlTree::write({node}).trimmed()));
            }
            if (!node.children.empty() && node.children.front().is(L1("SELECT")))
                TsqlDialectCheck::checkSubquery(node.children);
            const QString builtin = builtinCalleeOf(level, i, context);
            if (!builtin.isEmpty())
                TsqlBuiltinFunctions::checkCall(builtin, argumentCount(node.children));
            TsqlLevelContext inner;
            inner.definitions = context.definitions;
            inner.typeFirst = builtin.compare(L1("CONVERT"), Qt::CaseInsensitive) == 0;
            checkLevel(node.children, references, inner);
            continue;
        }
        if (!node.isName())
            continue;
        if (node.text.startsWith(u'#'))
            failAdapter(QStringLiteral("Temporary tables (%1) are not supported on the embedded engine").arg(node.text));
        if (node.is(L1("PIVOT")) || node.is(L1("UNPIVOT")))
            failAdapter(QStringLiteral("%1 is not supported on the embedded engine").arg(node.text.toUpper()));
        if (node.is(L1("OUTPUT")) && next && (next->is(L1("INSERTED")) || next->is(L1("DELETED"))))
            failAdapter(QStringLiteral("The OUTPUT clause is not supported on the embedded engine"));
        if (node.is(L1("FOR")) && next && (next->is(L1("XML")) || next->is(L1("JSON"))))
            failAdapter(QStringLiteral("FOR %1 is not supported on the embedded engine").arg(next->text.toUpper()));
        if (node.text.compare(L1("INFORMATION_SCHEMA"), Qt::CaseInsensitive) == 0)
            failAdapter(QStringLiteral("The INFORMATION_SCHEMA views are not supported on the embedded engine"));
        // dbo.name(…): a function the module created on SQL Server.
        if (isDbo(node) && i + 3 < level.size() && level[i + 1].isSymbol(L1(".")) && level[i + 2].isName()
            && level[i + 3].kind == TsqlNode::Group && !calleeOf(level, i + 3).isEmpty()
            && !references.called.contains(level[i + 2].text, Qt::CaseInsensitive))
            references.called << level[i + 2].text;
    }
}

// A comma with nothing on one side: first or last in its list, doubled, or against a
// keyword that opens or closes a list.
void TsqlConstructCheck::checkListItems(const TsqlNodes &level)
{
    for (size_t i = 0; i < level.size(); ++i) {
        if (!level[i].isSymbol(L1(",")))
            continue;
        const bool emptyBefore = i == 0 || level[i - 1].isSymbol(L1(",")) || opensList(level[i - 1]);
        const bool emptyAfter = i + 1 == level.size() || closesList(level[i + 1]);
        if (emptyBefore || emptyAfter)
            failAdapter(QStringLiteral("Empty item in the list: %1").arg(TsqlTree::write(level).trimmed()));
    }
}

} // namespace db
