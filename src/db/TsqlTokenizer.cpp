#include "db/TsqlTokenizer.h"

#include "db/DbError.h"

namespace db {

namespace {

bool isWordStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == '#' || (u >= 0x80 && !c.isSpace());
}

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return isWordStart(c) || (u >= '0' && u <= '9') || u == '$' || u == '@';
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

[[noreturn]] void fail(const QString &what, QStringView sql)
{
    throw DbError(DbErrorKind::Database, what, sql.toString());
}

// Walks the text once, keeping the blank/comment state for the next token.
class Scanner
{
public:
    explicit Scanner(QStringView sql) : m_sql(sql), m_size(sql.size()) {}

    QList<TsqlToken> run()
    {
        QList<TsqlToken> tokens;
        tokens.reserve(m_size / 4 + 4);
        while (m_pos < m_size) {
            if (skipTrivia())
                continue;
            TsqlToken token;
            token.start = m_pos;
            token.spaceBefore = m_space;
            token.lineStart = m_lineStart;
            token.kind = scanToken(token);
            token.length = m_pos - token.start;
            tokens.append(token);
            m_space = false;
            m_lineStart = false;
        }
        return tokens;
    }

private:
    QChar at(qsizetype i) const { return i < m_size ? m_sql[i] : QChar(); }

    // Skips one run of blanks or one comment; answers whether it did.
    bool skipTrivia()
    {
        const QChar c = m_sql[m_pos];
        if (c.isSpace()) {
            if (c == u'\n')
                m_lineStart = true;
            m_space = true;
            ++m_pos;
            return true;
        }
        if (c == u'-' && at(m_pos + 1) == u'-') {
            while (m_pos < m_size && m_sql[m_pos] != u'\n')
                ++m_pos;
            m_space = true;
            return true;
        }
        if (c == u'/' && at(m_pos + 1) == u'*') {
            // T-SQL block comments nest.
            int depth = 0;
            do {
                if (m_pos + 1 >= m_size)
                    fail(QStringLiteral("Missing end comment mark '*/'."), m_sql); // SQL Server's Msg 113
                if (m_sql[m_pos] == u'/' && m_sql[m_pos + 1] == u'*') {
                    ++depth;
                    m_pos += 2;
                } else if (m_sql[m_pos] == u'*' && m_sql[m_pos + 1] == u'/') {
                    --depth;
                    m_pos += 2;
                } else {
                    ++m_pos;
                }
            } while (depth > 0);
            m_space = true;
            return true;
        }
        return false;
    }

    void skipDelimited(char16_t close)
    {
        ++m_pos; // opening character
        const qsizetype content = m_pos;
        for (;;) {
            if (m_pos >= m_size) // SQL Server's Msg 105, for a text, a [name] or a "name" alike
                fail(QStringLiteral("Unclosed quotation mark after the character string '%1'.").arg(m_sql.mid(content)), m_sql);
            if (m_sql[m_pos] == close) {
                if (at(m_pos + 1) == close) { // doubled: an escaped closing character
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return;
            }
            ++m_pos;
        }
    }

    TsqlToken::Kind scanToken(TsqlToken &token)
    {
        const QChar c = m_sql[m_pos];
        const char16_t u = c.unicode();
        if ((u == 'N' || u == 'n') && at(m_pos + 1) == u'\'') {
            token.national = true;
            ++m_pos;
            skipDelimited(u'\'');
            return TsqlToken::String;
        }
        if (u == '\'') {
            skipDelimited(u'\'');
            return TsqlToken::String;
        }
        if (u == '[') {
            skipDelimited(u']');
            return TsqlToken::Bracketed;
        }
        if (u == '"') {
            skipDelimited(u'"');
            return TsqlToken::Quoted;
        }
        if (isDigit(c) || (u == '.' && isDigit(at(m_pos + 1)))) {
            scanNumber();
            return TsqlToken::Number;
        }
        if (u == '@') {
            ++m_pos;
            if (at(m_pos) == u'@')
                ++m_pos;
            while (m_pos < m_size && isWordChar(m_sql[m_pos]))
                ++m_pos;
            return TsqlToken::Variable;
        }
        if (u == ':' && isWordStart(at(m_pos + 1))) {
            ++m_pos;
            while (m_pos < m_size && isWordChar(m_sql[m_pos]))
                ++m_pos;
            return TsqlToken::Parameter;
        }
        if (u == '?') {
            ++m_pos;
            return TsqlToken::Parameter;
        }
        if (isWordStart(c)) {
            while (m_pos < m_size && isWordChar(m_sql[m_pos]))
                ++m_pos;
            return TsqlToken::Word;
        }
        scanSymbol();
        return TsqlToken::Symbol;
    }

    void scanNumber()
    {
        if (m_sql[m_pos] == u'0' && (at(m_pos + 1) == u'x' || at(m_pos + 1) == u'X')) {
            m_pos += 2;
            while (m_pos < m_size && (isDigit(m_sql[m_pos]) || QStringView(u"abcdefABCDEF").contains(m_sql[m_pos])))
                ++m_pos;
            return;
        }
        while (m_pos < m_size && isDigit(m_sql[m_pos]))
            ++m_pos;
        if (at(m_pos) == u'.') {
            ++m_pos;
            while (m_pos < m_size && isDigit(m_sql[m_pos]))
                ++m_pos;
        }
        if ((at(m_pos) == u'e' || at(m_pos) == u'E')
            && (isDigit(at(m_pos + 1)) || ((at(m_pos + 1) == u'+' || at(m_pos + 1) == u'-') && isDigit(at(m_pos + 2))))) {
            m_pos += 2;
            while (m_pos < m_size && isDigit(m_sql[m_pos]))
                ++m_pos;
        }
    }

    void scanSymbol()
    {
        static constexpr char16_t twoChar[][2] = {
            {'<', '='}, {'>', '='}, {'<', '>'}, {'!', '='}, {'!', '<'}, {'!', '>'},
            {'+', '='}, {'-', '='}, {'*', '='}, {'/', '='}, {'|', '|'}, {':', ':'},
        };
        const char16_t u = m_sql[m_pos].unicode();
        const char16_t next = at(m_pos + 1).unicode();
        for (const auto &pair : twoChar) {
            if (pair[0] == u && pair[1] == next) {
                m_pos += 2;
                return;
            }
        }
        if (QStringView(u"(),.;=<>+-*/%&|^~:").contains(QChar(u))) {
            ++m_pos;
            return;
        }
        if (u == '$' && isDigit(at(m_pos + 1)))
            fail(QStringLiteral("Money constants ($12.50) are not supported on the embedded engine"), m_sql);
        // SQL Server's words for a character its grammar has no use for
        fail(QStringLiteral("Incorrect syntax near '%1'.").arg(QChar(u)), m_sql);
    }

    QStringView m_sql;
    qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_space = false;
    bool m_lineStart = true;
};

} // namespace

QList<TsqlToken> TsqlTokenizer::tokenize(QStringView sql)
{
    return Scanner(sql).run();
}

} // namespace db
