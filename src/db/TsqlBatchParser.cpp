#include "db/TsqlBatchParser.h"

#include "db/DbError.h"

namespace db {

namespace {

using L1 = QLatin1StringView;

// Keywords that begin a statement, and so end the one before when no ";" does.
bool isStatementKeyword(const TsqlNode &node)
{
    static const L1 keywords[] = {
        L1("SELECT"), L1("INSERT"), L1("UPDATE"), L1("DELETE"), L1("SET"), L1("IF"), L1("ELSE"), L1("BEGIN"),
        L1("END"), L1("COMMIT"), L1("ROLLBACK"), L1("SAVE"), L1("CREATE"), L1("DROP"), L1("ALTER"),
        L1("TRUNCATE"), L1("DECLARE"), L1("EXEC"), L1("EXECUTE"), L1("PRINT"), L1("RETURN"), L1("WHILE"),
        L1("USE"), L1("RAISERROR"), L1("GOTO"), L1("MERGE"),
    };
    return node.isAnyOf(keywords);
}

// What has been read of the statement being collected.
struct StatementScan
{
    const TsqlNode *first = nullptr;
    const TsqlNode *previous = nullptr;
    bool sawSelect = false;
    bool sawSet = false;
    bool sawValues = false;
    int caseDepth = 0;

    bool startsWith(L1 word) const { return first && first->is(word); }

    // Whether `node` begins the next statement; keeps track of CASE … END on the way.
    bool endsBefore(const TsqlNode &node)
    {
        if (node.is(L1("CASE"))) {
            ++caseDepth;
            return false;
        }
        if (node.is(L1("END")) && caseDepth > 0) {
            --caseDepth;
            return false;
        }
        if (node.is(L1("ELSE")) && caseDepth > 0)
            return false;
        if (node.is(L1("VALUES")))
            sawValues = true;
        if (node.is(L1("GO")) && node.lineStart)
            return true;
        if (!isStatementKeyword(node))
            return false;
        if (node.is(L1("SELECT"))) {
            const bool continues = (previous && (previous->is(L1("UNION")) || previous->is(L1("ALL"))
                                                 || previous->is(L1("EXCEPT")) || previous->is(L1("INTERSECT"))))
                || ((startsWith(L1("INSERT")) || startsWith(L1("WITH"))) && !sawSelect && !sawValues);
            sawSelect = true;
            return !continues;
        }
        if (node.is(L1("SET")) && startsWith(L1("UPDATE")) && !sawSet) {
            sawSet = true;
            return false;
        }
        // ALTER TABLE … ADD CONSTRAINT … ON DELETE/UPDATE …, … DROP COLUMN …, … ALTER COLUMN …
        if (startsWith(L1("ALTER"))
            && (node.is(L1("DROP")) || node.is(L1("DELETE")) || node.is(L1("UPDATE")) || node.is(L1("SET"))
                || node.is(L1("ALTER"))))
            return false;
        return true;
    }
};

// CREATE FUNCTION, PROCEDURE, TRIGGER and VIEW take the rest of their batch.
bool takesRestOfBatch(const TsqlNodes &nodes, size_t pos)
{
    if (!(nodes[pos].is(L1("CREATE")) || nodes[pos].is(L1("ALTER"))))
        return false;
    size_t next = pos + 1;
    if (next + 1 < nodes.size() && nodes[next].is(L1("OR")) && nodes[next + 1].is(L1("ALTER")))
        next += 2;
    if (next >= nodes.size())
        return false;
    const TsqlNode &kind = nodes[next];
    return kind.is(L1("FUNCTION")) || kind.is(L1("PROCEDURE")) || kind.is(L1("PROC")) || kind.is(L1("TRIGGER"))
        || kind.is(L1("VIEW"));
}

} // namespace

TsqlBatch TsqlBatchParser::parse(TsqlNodes nodes)
{
    TsqlBatchParser parser(std::move(nodes));
    for (;;) {
        parser.skipSemicolons();
        if (parser.m_pos >= parser.m_nodes.size())
            break;
        parser.parseStatement(-1, false);
    }
    return std::move(parser.m_batch);
}

void TsqlBatchParser::fail(const QString &message) const
{
    throw DbError(DbErrorKind::Database, message, TsqlTree::write(m_nodes));
}

bool TsqlBatchParser::atWord(QLatin1StringView word, size_t offset) const
{
    return m_pos + offset < m_nodes.size() && m_nodes[m_pos + offset].is(word);
}

void TsqlBatchParser::skipSemicolons()
{
    while (m_pos < m_nodes.size()
           && (m_nodes[m_pos].isSymbol(L1(";")) || (m_nodes[m_pos].is(L1("GO")) && m_nodes[m_pos].lineStart)))
        ++m_pos;
}

void TsqlBatchParser::parseStatement(int condition, bool negated)
{
    skipSemicolons();
    if (m_pos >= m_nodes.size())
        fail(QStringLiteral("IF or ELSE without a statement to run"));
    if (atWord(L1("IF"))) {
        parseIf(condition);
    } else if (atWord(L1("BEGIN")) && (atWord(L1("TRY"), 1) || atWord(L1("CATCH"), 1))) {
        fail(QStringLiteral("BEGIN TRY/CATCH is not supported on the embedded engine"));
    } else if (atWord(L1("BEGIN")) && !atWord(L1("TRAN"), 1) && !atWord(L1("TRANSACTION"), 1)
               && !atWord(L1("DISTRIBUTED"), 1)) {
        parseBlock(condition, negated);
    } else if (atWord(L1("END"))) {
        fail(QStringLiteral("END without BEGIN"));
    } else if (atWord(L1("ELSE"))) {
        fail(QStringLiteral("ELSE without IF"));
    } else {
        m_batch.units.push_back({collectStatement(), condition, negated});
    }
}

void TsqlBatchParser::parseIf(int outerCondition)
{
    if (outerCondition >= 0)
        fail(QStringLiteral("An IF inside the body of another IF is not supported on the embedded engine"));
    ++m_pos;
    TsqlNodes condition = collectCondition();
    if (condition.empty())
        fail(QStringLiteral("IF without a condition"));
    const int id = int(m_batch.conditions.size());
    m_batch.conditions.push_back(std::move(condition));
    parseStatement(id, false);
    skipSemicolons();
    if (atWord(L1("ELSE"))) {
        ++m_pos;
        parseStatement(id, true);
    }
}

void TsqlBatchParser::parseBlock(int condition, bool negated)
{
    if (++m_blockDepth > TsqlTree::MaxNestingDepth)
        refuseNestedTooDeeply(QStringLiteral("BEGIN … END blocks deeper than %1 levels").arg(TsqlTree::MaxNestingDepth));
    ++m_pos; // BEGIN
    for (;;) {
        skipSemicolons();
        if (m_pos >= m_nodes.size())
            fail(QStringLiteral("BEGIN without END"));
        if (atWord(L1("END"))) {
            ++m_pos;
            --m_blockDepth;
            return;
        }
        parseStatement(condition, negated);
    }
}

TsqlNodes TsqlBatchParser::collectStatement()
{
    const size_t begin = m_pos;
    if (takesRestOfBatch(m_nodes, m_pos)) {
        while (m_pos < m_nodes.size() && !(m_nodes[m_pos].is(L1("GO")) && m_nodes[m_pos].lineStart))
            ++m_pos;
    } else {
        StatementScan scan;
        scan.first = &m_nodes[m_pos];
        scan.previous = scan.first;
        if (scan.first->is(L1("SELECT")))
            scan.sawSelect = true;
        ++m_pos;
        while (m_pos < m_nodes.size() && !m_nodes[m_pos].isSymbol(L1(";")) && !scan.endsBefore(m_nodes[m_pos])) {
            scan.previous = &m_nodes[m_pos];
            ++m_pos;
        }
    }
    return TsqlNodes(std::make_move_iterator(m_nodes.begin() + begin), std::make_move_iterator(m_nodes.begin() + m_pos));
}

TsqlNodes TsqlBatchParser::collectCondition()
{
    const size_t begin = m_pos;
    StatementScan scan;
    while (m_pos < m_nodes.size() && !m_nodes[m_pos].isSymbol(L1(";")) && !scan.endsBefore(m_nodes[m_pos]))
        ++m_pos;
    return TsqlNodes(std::make_move_iterator(m_nodes.begin() + begin), std::make_move_iterator(m_nodes.begin() + m_pos));
}

} // namespace db
