#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace db {

struct TsqlNode;
using TsqlNodes = std::vector<TsqlNode>;

// One element of a statement as the rewriter sees it: a token, or a parenthesised group
// holding the elements between "(" and ")". Literals and names keep their unquoted value
// and are quoted again when written, in SQLite's form.
struct TsqlNode
{
    enum Kind : quint8 {
        Word,      // identifier or keyword, written as is
        Name,      // [name] or "name": written as "name"
        String,    // text literal: written as 'text' (an N prefix is dropped)
        Number,
        Variable,  // @name, @@name
        Parameter, // :name, ?
        Symbol,
        Group,     // ( children )
    };

    Kind kind = Symbol;
    bool spaceBefore = false;
    bool lineStart = false;
    bool national = false; // String: written N'…', nvarchar (UTF-16, two bytes a unit)
    QString text;
    TsqlNodes children;

    // A keyword or identifier spelled `word` (any case); `word` is upper-case ASCII.
    bool is(QLatin1StringView word) const;
    // Whether it is any of `words` (upper-case ASCII keywords).
    template <size_t N>
    bool isAnyOf(const QLatin1StringView (&words)[N]) const
    {
        for (QLatin1StringView word : words) {
            if (is(word))
                return true;
        }
        return false;
    }
    bool isSymbol(QLatin1StringView symbol) const { return kind == Symbol && text == symbol; }
    bool isName() const { return kind == Word || kind == Name; }

    static TsqlNode word(const QString &text, bool spaceBefore = true);
    static TsqlNode symbol(const QString &text, bool spaceBefore = false);
    static TsqlNode number(qint64 value, bool spaceBefore = false);
    static TsqlNode string(const QString &value, bool spaceBefore = false);
    static TsqlNode group(TsqlNodes children, bool spaceBefore = false);
};

// Builds and writes node trees.
class TsqlTree
{
public:
    // Deepest nesting a statement may take: open parentheses of any kind, open CASE … END, and
    // a run of prefix operators (-, +, ~, NOT), counted together at each token; and, among the
    // parentheses, sub-queries (a group that starts with SELECT). SQL Server stops at 32 nested
    // sub-queries; 256 levels is far beyond any statement the console writes, and keeps every
    // recursive walk of the tree (rewrites, writing, copying) well within the stack.
    static constexpr int MaxNestingDepth = 256;
    static constexpr int MaxSubqueryDepth = 32;

    // Tokenizes T-SQL text and nests it by parentheses, in time linear in its length. Raises
    // DbError (Database) on unbalanced parentheses, on nesting beyond the limits above (SQL
    // Server's Msg 191) and on what the tokenizer refuses.
    static TsqlNodes parse(QStringView sql);
    // Writes nodes as SQLite text: one blank where the source had blanks, names in double
    // quotes, literals in single quotes.
    static QString write(const TsqlNodes &nodes);
    static void write(const TsqlNodes &nodes, QString &out);
    // The nodes of a group split at its top-level commas.
    static std::vector<TsqlNodes> splitAtCommas(const TsqlNodes &nodes);
    // Nodes joined with commas, the reverse of splitAtCommas.
    static TsqlNodes joinWithCommas(std::vector<TsqlNodes> parts);
};

// SQL Server's refusal of a statement nested beyond its limits (Msg 191), naming what was too deep.
[[noreturn]] void refuseNestedTooDeeply(const QString &what);

// One budget of depth shared by every recursive walk of the adapter (building the tree, the
// checks, the rewrites, writing it out): each walk holds a guard per level it descends, and a
// statement that would take the walks deeper than MaxDepth levels in all is refused with Msg 191
// instead of running out of stack. The tree's own limits keep every statement within it; what a
// rewrite adds (a run of operators, each wrapping the run so far) is bounded here.
class TsqlNestingGuard
{
public:
    static constexpr int MaxDepth = 8 * TsqlTree::MaxNestingDepth;

    TsqlNestingGuard()
    {
        if (++s_depth > MaxDepth) {
            --s_depth;
            refuseNestedTooDeeply(QStringLiteral("more than %1 levels of recursion").arg(MaxDepth));
        }
    }
    ~TsqlNestingGuard() { --s_depth; }
    TsqlNestingGuard(const TsqlNestingGuard &) = delete;
    TsqlNestingGuard &operator=(const TsqlNestingGuard &) = delete;

private:
    static thread_local int s_depth;
};

// The nodes of `from` moved onto the end of `to`.
inline void appendNodes(TsqlNodes &to, TsqlNodes from)
{
    for (TsqlNode &node : from)
        to.push_back(std::move(node));
}

// A node list of one node.
inline TsqlNodes singleNode(TsqlNode node)
{
    TsqlNodes nodes;
    nodes.push_back(std::move(node));
    return nodes;
}

} // namespace db
