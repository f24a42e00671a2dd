#pragma once

#include <QList>
#include <QStringView>

namespace db {

// One significant token of T-SQL text: where it lies in the source and what kind it is.
// Blanks and comments are not tokens; they only set spaceBefore/lineStart on the next one.
struct TsqlToken
{
    enum Kind : quint8 {
        Word,      // identifier or keyword: MT_ID, select, #temp
        Bracketed, // [name]
        Quoted,    // "name"
        String,    // 'text' or N'text'
        Number,    // 12, 1.5, 2e3, .5
        Variable,  // @name or @@name
        Parameter, // :name or ?
        Symbol,    // operator or punctuation: ( ) , . ; = <> ...
    };

    Kind kind = Symbol;
    bool national = false;    // an N'…' literal
    bool spaceBefore = false; // blanks or a comment stand between it and the token before
    bool lineStart = false;   // first token of its line
    qsizetype start = 0;
    qsizetype length = 0;

    QStringView text(QStringView source) const { return source.mid(start, length); }
};

// Splits T-SQL text into tokens. Raises DbError (Database) on an unterminated literal,
// bracketed name or comment and on a character that T-SQL does not use.
class TsqlTokenizer
{
public:
    static QList<TsqlToken> tokenize(QStringView sql);
};

} // namespace db
