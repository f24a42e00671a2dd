#include "db/SqliteTextFunctions.h"

#include "db/DbError.h"
#include "db/SqliteValues.h"
#include "db/TsqlCollation.h"
#include "db/TsqlConvert.h"
#include "db/TsqlLike.h"

#include <QStringEncoder>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace db {

namespace {

using SqliteValues::anyNull;
using SqliteValues::implicitText;
using SqliteValues::integerArgument;
using SqliteValues::resultError;
using SqliteValues::resultText;

// Characters of the server's code page (GBK) that a varchar holds.
QByteArray inServerCodePage(QStringView text)
{
    QStringEncoder encoder("GBK");
    return encoder.isValid() ? QByteArray(encoder(text)) : text.toLatin1();
}

// ASCII(x): the code of the first character's first byte in the server's code page, NULL for
// empty text.
void asciiFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const QString text = implicitText(argv[0]);
    if (text.isEmpty())
        return sqlite3_result_null(context);
    if (text[0].unicode() < 0x80)
        return sqlite3_result_int(context, text[0].unicode());
    const QByteArray bytes = inServerCodePage(QStringView(text).left(text[0].isHighSurrogate() ? 2 : 1));
    sqlite3_result_int(context, bytes.isEmpty() ? 63 : int(quint8(bytes[0])));
}

// CHAR(n): the character of code n in the server's code page; NULL outside 0 to 255. The
// codes 128 to 255 are lead bytes of GBK's two-byte characters, no character on their own.
void charCodeFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto code = integerArgument(argv[0]);
    if (!code || *code < 0 || *code > 255)
        return sqlite3_result_null(context);
    if (*code >= 0x80)
        return resultError(context, QStringLiteral("CHAR(%1), half of a two-byte character of the server's code page, "
                                                   "is not supported on the embedded engine").arg(*code));
    const char c = char(*code);
    sqlite3_result_text(context, &c, 1, SQLITE_TRANSIENT);
}

// NCHAR(n): the UTF-16 unit n; NULL outside 0 to 65535 (the collation is not a supplementary
// character one). A lone surrogate half is no text the engine can hold.
void ncharFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto code = integerArgument(argv[0]);
    if (!code || *code < 0 || *code > 0xFFFF)
        return sqlite3_result_null(context);
    if (QChar::isSurrogate(char32_t(*code)))
        return resultError(context, QStringLiteral("NCHAR(%1), half of a surrogate pair, is not supported on the embedded engine").arg(*code));
    resultText(context, QString(QChar(char16_t(*code))));
}

// UNICODE(x): the first UTF-16 unit, NULL for empty text.
void unicodeFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const QString text = implicitText(argv[0]);
    if (text.isEmpty())
        return sqlite3_result_null(context);
    sqlite3_result_int(context, text[0].unicode());
}

template<bool Upper>
void caseFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const QString text = implicitText(argv[0]);
    resultText(context, Upper ? text.toUpper() : text.toLower());
}

// CONCAT(a, b, …): NULL counts as empty text, so the result is never NULL.
void concatFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    QString text;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) != SQLITE_NULL)
            text += implicitText(argv[i]);
    }
    resultText(context, text);
}

// CONCAT_WS(separator, a, b, …): NULL values are skipped with their separator.
void concatWsFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const QString separator = sqlite3_value_type(argv[0]) == SQLITE_NULL ? QString() : implicitText(argv[0]);
    QString text;
    bool first = true;
    for (int i = 1; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        if (!first)
            text += separator;
        text += implicitText(argv[i]);
        first = false;
    }
    resultText(context, text);
}

void reverseFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const QString text = implicitText(argv[0]);
    QString reversed;
    reversed.reserve(text.size());
    for (qsizetype i = text.size(); i-- > 0;) {
        if (i > 0 && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) { // a pair stays in order
            reversed += text[i - 1];
            reversed += text[i];
            --i;
        } else {
            reversed += text[i];
        }
    }
    resultText(context, reversed);
}

// STUFF(text, start, length, replacement): NULL for a start outside the text or a negative
// length; a length past the end deletes to the end; a NULL replacement inserts nothing.
void stuffFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (anyNull(3, argv))
        return sqlite3_result_null(context);
    const QString text = implicitText(argv[0]);
    const auto start = integerArgument(argv[1]);
    const auto length = integerArgument(argv[2]);
    if (!start || !length || *start < 1 || *start > text.size() || *length < 0)
        return sqlite3_result_null(context);
    const QString replacement = sqlite3_value_type(argv[3]) == SQLITE_NULL ? QString() : implicitText(argv[3]);
    const qsizetype from = qsizetype(*start - 1);
    const qsizetype removed = qsizetype(std::min<qint64>(*length, text.size() - from));
    resultText(context, text.left(from) + replacement + text.mid(from + removed));
}

// TRANSLATE(text, characters, translations): each character of `characters`, as the collation
// compares it, becomes the translation at its place.
void translateFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const QList<uint> from = implicitText(argv[1]).toUcs4();
    const QList<uint> to = implicitText(argv[2]).toUcs4();
    if (from.size() != to.size())
        return resultError(context, QStringLiteral("The second and third arguments of the TRANSLATE built-in function must "
                                                   "contain an equal number of characters."));
    QString result;
    for (const uint c : implicitText(argv[0]).toUcs4()) {
        char32_t out = c;
        for (qsizetype k = 0; k < from.size(); ++k) {
            if (TsqlCollation::fold(from[k]) == TsqlCollation::fold(c)) {
                out = to[k];
                break;
            }
        }
        result += QString::fromUcs4(&out, 1);
    }
    resultText(context, result);
}

// QUOTENAME(name[, quote]): the name between the delimiters, its closing delimiter doubled;
// NULL for a name over 128 characters or a character that is no delimiter.
void quotenameFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const QString name = implicitText(argv[0]);
    const QString quote = argc > 1 ? implicitText(argv[1]) : QStringLiteral("[");
    if (name.size() > 128 || quote.size() != 1)
        return sqlite3_result_null(context);
    // the quote character given, and the delimiters it stands for
    static constexpr char16_t delimiters[][3] = {{'[', '[', ']'}, {']', '[', ']'}, {'\'', '\'', '\''}, {'"', '"', '"'},
                                                 {'(', '(', ')'}, {')', '(', ')'}, {'<', '<', '>'}, {'>', '<', '>'},
                                                 {'{', '{', '}'}, {'}', '{', '}'}, {'`', '`', '`'}};
    for (const auto &delimiter : delimiters) {
        if (quote[0] != QChar(delimiter[0]))
            continue;
        const QChar close(delimiter[2]);
        QString quoted = name;
        quoted.replace(close, QString(2, close));
        return resultText(context, QChar(delimiter[1]) + quoted + close);
    }
    sqlite3_result_null(context);
}

// STRING_ESCAPE(text, 'json'): JSON's escapes for quotes, backslashes, slashes and control
// characters.
void stringEscapeFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const QString type = implicitText(argv[1]);
    if (type.compare(QLatin1StringView("json"), Qt::CaseInsensitive) != 0)
        return resultError(context, QStringLiteral("STRING_ESCAPE of type '%1' is not supported on the embedded engine").arg(type));
    QString escaped;
    for (const QChar c : implicitText(argv[0])) {
        switch (c.unicode()) {
        case '"': escaped += QLatin1StringView("\\\""); break;
        case '\\': escaped += QLatin1StringView("\\\\"); break;
        case '/': escaped += QLatin1StringView("\\/"); break;
        case '\b': escaped += QLatin1StringView("\\b"); break;
        case '\f': escaped += QLatin1StringView("\\f"); break;
        case '\n': escaped += QLatin1StringView("\\n"); break;
        case '\r': escaped += QLatin1StringView("\\r"); break;
        case '\t': escaped += QLatin1StringView("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                escaped += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                escaped += c;
        }
    }
    resultText(context, escaped);
}

// STR(x[, length[, decimals]]): x rounded to `decimals` (10 and 0 by default, at most 16),
// right-aligned in `length` characters; fewer decimals when they do not fit, and `length`
// asterisks when the whole part does not.
void strFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    double value = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        value = sqlite3_value_double(argv[0]);
    } else if (const auto parsed = TsqlConvert::parseNumber(implicitText(argv[0]))) {
        value = *parsed;
    } else {
        return resultError(context, QStringLiteral("Error converting data type varchar to float."));
    }
    const qint64 length = argc > 1 ? integerArgument(argv[1]).value_or(-1) : 10;
    const qint64 decimals = argc > 2 ? std::min<qint64>(integerArgument(argv[2]).value_or(-1), 16) : 0;
    if (length <= 0 || length > 8000 || decimals < 0)
        return sqlite3_result_null(context);
    const QString whole = TsqlConvert::fixedText(TsqlConvert::roundHalfAway(value, 0), 0);
    if (whole.size() > length)
        return resultText(context, QString(length, u'*'));
    int shown = int(std::min<qint64>(decimals, length - whole.size() - 1));
    QString text = TsqlConvert::fixedText(TsqlConvert::roundHalfAway(value, std::max(shown, 0)), std::max(shown, 0));
    if (text.size() > length)
        return resultText(context, QString(length, u'*'));
    resultText(context, text.rightJustified(length, u' '));
}

// PATINDEX(pattern, x): the first position at which x matches the LIKE pattern, 0 when none.
// A pattern without a leading % must match from the first character.
void patindexFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    QString pattern = implicitText(argv[0]);
    const QString text = implicitText(argv[1]);
    if (!pattern.startsWith(u'%'))
        return sqlite3_result_int(context, TsqlLikePattern(pattern).matches(text) ? 1 : 0);
    const TsqlLikePattern rest(QStringView(pattern).mid(1));
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (rest.matches(QStringView(text).mid(at)))
            return sqlite3_result_int64(context, at + 1);
    }
    sqlite3_result_int(context, 0);
}

// The SOUNDEX code of a letter; 0 for vowels (and Y), which separate equal codes, -1 for H
// and W, which do not.
int soundexDigit(char16_t letter)
{
    static constexpr char digits[] = "01230120022455012623010202"; // A … Z
    if (letter == 'H' || letter == 'W')
        return -1;
    return digits[letter - 'A'] - '0';
}

// SOUNDEX(x): the first letter and the codes of up to three following consonants, equal
// adjacent codes counted once, padded with zeros ("Smith" and "Smythe" are both S530).
QString soundexOf(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && !(text[i].unicode() < 0x80 && text[i].isLetter()))
        ++i;
    if (i == text.size())
        return QString();
    const char16_t first = text[i].toUpper().unicode();
    QString code(1, QChar(first));
    int last = soundexDigit(first);
    for (++i; i < text.size() && code.size() < 4; ++i) {
        const QChar c = text[i].toUpper();
        if (c.unicode() >= 0x80 || !c.isLetter())
            break;
        const int digit = soundexDigit(c.unicode());
        if (digit < 0)
            continue;
        if (digit > 0 && digit != last)
            code += QChar(u'0' + digit);
        last = digit;
    }
    return code.leftJustified(4, u'0');
}

void soundexFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    resultText(context, soundexOf(implicitText(argv[0])));
}

// DIFFERENCE(a, b): how many of the four characters of the two SOUNDEX codes agree, 0 to 4.
void differenceFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const QString a = soundexOf(implicitText(argv[0]));
    const QString b = soundexOf(implicitText(argv[1]));
    int same = 0;
    for (qsizetype k = 0; k < std::min(a.size(), b.size()); ++k)
        same += a[k] == b[k];
    sqlite3_result_int(context, same);
}

struct TextFunction
{
    const char *name;
    int argumentCount; // -1: any
    void (*function)(sqlite3_context *, int, sqlite3_value **);
};

const TextFunction TextFunctions[] = {
    {"tsql_ascii", 1, asciiFunction},
    {"tsql_char_code", 1, charCodeFunction},
    {"tsql_nchar", 1, ncharFunction},
    {"tsql_unicode", 1, unicodeFunction},
    {"tsql_lower", 1, caseFunction<false>},
    {"tsql_upper", 1, caseFunction<true>},
    {"tsql_concat", -1, concatFunction},
    {"tsql_concat_ws", -1, concatWsFunction},
    {"tsql_reverse", 1, reverseFunction},
    {"tsql_stuff", 4, stuffFunction},
    {"tsql_translate", 3, translateFunction},
    {"tsql_quotename", 1, quotenameFunction},
    {"tsql_quotename", 2, quotenameFunction},
    {"tsql_string_escape", 2, stringEscapeFunction},
    {"tsql_str", 1, strFunction},
    {"tsql_str", 2, strFunction},
    {"tsql_str", 3, strFunction},
    {"tsql_patindex", 2, patindexFunction},
    {"tsql_soundex", 1, soundexFunction},
    {"tsql_difference", 2, differenceFunction},
};

} // namespace

void registerTsqlTextFunctions(sqlite3 *handle)
{
    for (const TextFunction &entry : TextFunctions) {
        if (sqlite3_create_function_v2(handle, entry.name, entry.argumentCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       entry.function, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DbError(DbErrorKind::Database, QStringLiteral("Cannot register the function %1: %2")
                                                     .arg(QLatin1StringView(entry.name), QString::fromUtf8(sqlite3_errmsg(handle))));
    }
}

} // namespace db
