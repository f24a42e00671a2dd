#include "db/TsqlNode.h"

#include "db/DbError.h"
#include "db/TsqlTokenizer.h"

namespace db {

namespace {

// The value inside a delimited token: the delimiters removed and doubled closers undone.
QString unquote(QStringView text, QChar close)
{
    QStringView inner = text.mid(1, text.size() - 2);
    const QChar pair[2] = {close, close};
    if (!inner.contains(QStringView(pair, 2)))
        return inner.toString();
    QString value = inner.toString();
    value.replace(QString(pair, 2), QString(close));
    return value;
}

// A binary constant such as 0x424D: the embedded engine would read it as a hexadecimal integer,
// so it is written as the engine's blob literal. An odd count of digits gets a leading zero, as
// SQL Server reads 0x1 as the byte 0x01; a bare 0x is the empty binary value.
bool isBinaryConstant(QStringView text)
{
    return text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
}

QString binaryLiteral(QStringView text)
{
    const QStringView digits = text.mid(2);
    return QStringLiteral("X'") + (digits.size() % 2 ? QStringLiteral("0") : QString()) + digits.toString() + u'\'';
}

TsqlNode nodeOf(const TsqlToken &token, QStringView sql)
{
    TsqlNode node;
    node.spaceBefore = token.spaceBefore;
    node.lineStart = token.lineStart;
    QStringView text = token.text(sql);
    switch (token.kind) {
    case TsqlToken::Word:
        node.kind = TsqlNode::Word;
        node.text = text.toString();
        break;
    case TsqlToken::Bracketed:
        node.kind = TsqlNode::Name;
        node.text = unquote(text, u']');
        break;
    case TsqlToken::Quoted:
        node.kind = TsqlNode::Name;
        node.text = unquote(text, u'"');
        break;
    case TsqlToken::String:
        node.kind = TsqlNode::String;
        node.national = token.national;
        node.text = unquote(token.national ? text.mid(1) : text, u'\'');
        break;
    case TsqlToken::Number:
        node.kind = TsqlNode::Number;
        node.text = isBinaryConstant(text) ? binaryLiteral(text) : text.toString();
        break;
    case TsqlToken::Variable:
        node.kind = TsqlNode::Variable;
        node.text = text.toString();
        break;
    case TsqlToken::Parameter:
        node.kind = TsqlNode::Parameter;
        node.text = text.toString();
        break;
    case TsqlToken::Symbol:
        node.kind = TsqlNode::Symbol;
        node.text = text.toString();
        break;
    }
    return node;
}

bool isWordLike(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '#'
        || u == '@' || u == '$' || u >= 0x80;
}

// Whether writing `node` right after `out` would merge two tokens into one.
bool needsSeparator(const QString &out, const TsqlNode &node)
{
    if (out.isEmpty())
        return false;
    const QChar last = out.back();
    switch (node.kind) {
    case TsqlNode::Word:
    case TsqlNode::Number:
    case TsqlNode::Variable:
        return isWordLike(last) || (last == u'.' && node.kind == TsqlNode::Number);
    case TsqlNode::String:
        return last == u'\'' || isWordLike(last);
    case TsqlNode::Name:
        return last == u'"';
    case TsqlNode::Symbol:
        return (last == u'-' && node.text.startsWith(u'-')) || (last == u'/' && node.text.startsWith(u'*'));
    default:
        return false;
    }
}

void appendQuoted(QString &out, const QString &value, QChar quote)
{
    out += quote;
    if (value.contains(quote)) {
        QString escaped = value;
        escaped.replace(quote, QString(2, quote));
        out += escaped;
    } else {
        out += value;
    }
    out += quote;
}

} // namespace

thread_local int TsqlNestingGuard::s_depth = 0;

void refuseNestedTooDeeply(const QString &what)
{
    failAdapter(QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query or break it up "
                               "into smaller queries. (%1)")
                    .arg(what));
}

namespace {

// A token that may begin a run of prefix operators: a sign, ~ or NOT. Each operator of a run
// nests what follows it one level deeper; a binary + or - stands in such a run too, where it
// costs one level more than it needs, as the run ends at the next operand anyway.
bool isPrefixOperator(const TsqlToken &token, QStringView sql)
{
    if (token.kind == TsqlToken::Symbol)
        return token.length == 1 && (sql[token.start] == u'-' || sql[token.start] == u'+' || sql[token.start] == u'~');
    return token.kind == TsqlToken::Word && token.length == 3
        && token.text(sql).compare(QLatin1StringView("NOT"), Qt::CaseInsensitive) == 0;
}

bool isWordToken(const TsqlToken &token, QStringView sql, QLatin1StringView word)
{
    return token.kind == TsqlToken::Word && token.length == word.size()
        && token.text(sql).compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace

bool TsqlNode::is(QLatin1StringView word) const
{
    return kind == Word && text.size() == word.size() && text.compare(word, Qt::CaseInsensitive) == 0;
}

namespace {

TsqlNode makeNode(TsqlNode::Kind kind, QString text, bool spaceBefore)
{
    TsqlNode node;
    node.kind = kind;
    node.text = std::move(text);
    node.spaceBefore = spaceBefore;
    return node;
}

} // namespace

TsqlNode TsqlNode::word(const QString &text, bool spaceBefore)
{
    return makeNode(Word, text, spaceBefore);
}

TsqlNode TsqlNode::symbol(const QString &text, bool spaceBefore)
{
    return makeNode(Symbol, text, spaceBefore);
}

TsqlNode TsqlNode::number(qint64 value, bool spaceBefore)
{
    return makeNode(Number, QString::number(value), spaceBefore);
}

TsqlNode TsqlNode::string(const QString &value, bool spaceBefore)
{
    return makeNode(String, value, spaceBefore);
}

TsqlNode TsqlNode::group(TsqlNodes children, bool spaceBefore)
{
    TsqlNode node = makeNode(Group, QString(), spaceBefore);
    node.children = std::move(children);
    return node;
}

TsqlNodes TsqlTree::parse(QStringView sql)
{
    const QList<TsqlToken> tokens = TsqlTokenizer::tokenize(sql);
    // Open groups, innermost last; the outermost is the statement itself.
    std::vector<TsqlNodes> stack(1);
    std::vector<TsqlNode> openers;
    std::vector<bool> opensSubquery; // per open group: it starts with SELECT
    std::vector<int> openCases(1);   // per level: CASE … END open within it
    int subqueries = 0;
    int prefixRun = 0;               // prefix operators just before this token
    const auto nesting = [&] { return int(openers.size()) + openCases.back() + prefixRun; };
    for (const TsqlToken &token : tokens) {
        prefixRun = isPrefixOperator(token, sql) ? prefixRun + 1 : 0;
        if (token.kind == TsqlToken::Symbol && token.length == 1 && sql[token.start] == u'(') {
            if (nesting() >= MaxNestingDepth)
                throw DbError(DbErrorKind::Database,
                              QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query or "
                                             "break it up into smaller queries. (parentheses deeper than %1 levels)")
                                  .arg(MaxNestingDepth),
                              sql.toString());
            TsqlNode opener = TsqlNode::group({}, token.spaceBefore);
            opener.lineStart = token.lineStart;
            openers.push_back(std::move(opener));
            opensSubquery.push_back(false);
            openCases.push_back(0);
            stack.emplace_back();
        } else if (token.kind == TsqlToken::Symbol && token.length == 1 && sql[token.start] == u')') {
            if (openers.empty())
                throw DbError(DbErrorKind::Database, QStringLiteral("Unbalanced parentheses: ')' without '('"), sql.toString());
            TsqlNode group = std::move(openers.back());
            openers.pop_back();
            if (opensSubquery.back())
                --subqueries;
            opensSubquery.pop_back();
            openCases.pop_back();
            group.children = std::move(stack.back());
            stack.pop_back();
            stack.back().push_back(std::move(group));
        } else {
            if (isWordToken(token, sql, QLatin1StringView("CASE")))
                ++openCases.back();
            else if (isWordToken(token, sql, QLatin1StringView("END")) && openCases.back() > 0)
                --openCases.back();
            if (nesting() > MaxNestingDepth)
                throw DbError(DbErrorKind::Database,
                              QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query or "
                                             "break it up into smaller queries. (more than %1 levels of parentheses, "
                                             "CASE and prefix operators)")
                                  .arg(MaxNestingDepth),
                              sql.toString());
            TsqlNode node = nodeOf(token, sql);
            if (!openers.empty() && stack.back().empty() && node.is(QLatin1StringView("SELECT"))) {
                if (++subqueries > MaxSubqueryDepth)
                    throw DbError(DbErrorKind::Database,
                                  QStringLiteral("The statement nests sub-queries deeper than %1 levels").arg(MaxSubqueryDepth),
                                  sql.toString());
                opensSubquery.back() = true;
            }
            stack.back().push_back(std::move(node));
        }
    }
    if (!openers.empty())
        throw DbError(DbErrorKind::Database, QStringLiteral("Unbalanced parentheses: '(' without ')'"), sql.toString());
    return std::move(stack.front());
}

void TsqlTree::write(const TsqlNodes &nodes, QString &out)
{
    const TsqlNestingGuard guard;
    for (const TsqlNode &node : nodes) {
        if ((node.spaceBefore && !out.isEmpty() && !out.endsWith(u' ') && !out.endsWith(u'('))
            || needsSeparator(out, node))
            out += u' ';
        switch (node.kind) {
        case TsqlNode::Name:
            appendQuoted(out, node.text, u'"');
            break;
        case TsqlNode::String:
            appendQuoted(out, node.text, u'\'');
            break;
        case TsqlNode::Group:
            out += u'(';
            write(node.children, out);
            out += u')';
            break;
        default:
            out += node.text;
            break;
        }
    }
}

QString TsqlTree::write(const TsqlNodes &nodes)
{
    QString out;
    out.reserve(256);
    write(nodes, out);
    return out;
}

std::vector<TsqlNodes> TsqlTree::splitAtCommas(const TsqlNodes &nodes)
{
    std::vector<TsqlNodes> parts(1);
    for (const TsqlNode &node : nodes) {
        if (node.isSymbol(QLatin1StringView(",")))
            parts.emplace_back();
        else
            parts.back().push_back(node);
    }
    if (parts.size() == 1 && parts.front().empty())
        parts.clear();
    return parts;
}

TsqlNodes TsqlTree::joinWithCommas(std::vector<TsqlNodes> parts)
{
    TsqlNodes joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            joined.push_back(TsqlNode::symbol(QStringLiteral(",")));
        for (TsqlNode &node : parts[i])
            joined.push_back(std::move(node));
    }
    return joined;
}

} // namespace db
