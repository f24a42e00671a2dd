#include "db/SqliteFunctions.h"

#include "db/DbError.h"
#include "db/ExactSum.h"
#include "db/RecentAnswers.h"
#include "db/ServerClock.h"
#include "db/SqliteCheckFunctions.h"
#include "db/SqliteErrors.h"
#include "db/SqliteTextFunctions.h"
#include "db/SqliteValues.h"
#include "db/TsqlCatalog.h"
#include "db/TsqlCollation.h"
#include "db/TsqlConvert.h"
#include "db/TsqlDateTime.h"
#include "db/TsqlLanguage.h"
#include "db/TsqlLike.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace db {

namespace {

// ---- reading arguments and setting results -------------------------------------------

using SqliteValues::anyNull;
using SqliteValues::implicitText;
using SqliteValues::integerArgument;
using SqliteValues::resultError;
using SqliteValues::resultText;
using SqliteValues::textOf;

// The text of a value for reading only. Dates, times and codes are short ASCII texts, read for
// every row of a query: those are widened on the stack instead of into a new QString.
class TextArgument
{
public:
    explicit TextArgument(sqlite3_value *value)
    {
        const auto *bytes = sqlite3_value_text(value);
        const int size = sqlite3_value_bytes(value);
        if (size <= int(std::size(m_buffer))) {
            int i = 0;
            while (i < size && bytes[i] < 0x80) {
                m_buffer[i] = char16_t(bytes[i]);
                ++i;
            }
            if (i == size) {
                m_view = QStringView(m_buffer, size);
                return;
            }
        }
        m_text = QString::fromUtf8(reinterpret_cast<const char *>(bytes), size);
        m_view = m_text;
    }
    TextArgument(const TextArgument &) = delete;
    TextArgument &operator=(const TextArgument &) = delete;

    QStringView view() const { return m_view; }

private:
    char16_t m_buffer[32];
    QString m_text;
    QStringView m_view;
};

// The server language the handle was opened with (the functions' user data).
const TsqlLanguage &languageOf(sqlite3_context *context)
{
    return *static_cast<const TsqlLanguage *>(sqlite3_user_data(context));
}

// What a date text is converted to: the datetime of DATEADD and the other date functions, or
// a date (CONVERT(date, …), which has no out-of-range case of its own).
enum class DateTarget { DateTime, Date };

// A date argument: text as stored, or a number of days from 1900-01-01. Text that is no date
// raises SQL Server's conversion error (Msg 241); well-formed text naming no day of datetime's
// range raises its out-of-range error (Msg 242).
std::optional<TsqlDateTime> dateArgument(sqlite3_context *context, sqlite3_value *value, int style = -1,
                                         DateTarget target = DateTarget::DateTime)
{
    // Texts read lately, with the date each gave: a bill's times come again on each of its lines.
    thread_local RecentAnswers<TsqlDateTime> recentDates;
    std::optional<TsqlDateTime> date;
    bool outOfRange = false;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        date = TsqlDateTime::fromDays(sqlite3_value_double(value));
        if (!date->isValid())
            date.reset();
        break;
    default: {
        RecentAnswers<TsqlDateTime>::Key key;
        key.add(style).add(target).add(QByteArrayView(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                                                       sqlite3_value_bytes(value)));
        if (const TsqlDateTime *known = recentDates.find(key))
            return *known;
        date = TsqlDateTime::parse(TextArgument(value).view(), style, &outOfRange);
        if (date && target == DateTarget::DateTime && !date->inDateTimeRange()) {
            date.reset();
            outOfRange = true;
        }
        if (date)
            recentDates.keep(key, *date);
        break;
    }
    }
    if (!date) {
        if (outOfRange && target == DateTarget::DateTime)
            resultError(context, QStringLiteral("The conversion of a varchar data type to a datetime data type resulted in an out-of-range value."));
        else
            resultError(context, QStringLiteral("Conversion failed when converting date and/or time from character string."));
    }
    return date;
}

// The date part the first argument names. The word is a constant of the statement: the part
// read from it stays with the statement (SQLite keeps auxiliary data of a constant argument)
// instead of being looked up again for every row.
std::optional<TsqlDatePart> partArgument(sqlite3_context *context, sqlite3_value **argv)
{
    if (const auto *kept = static_cast<const TsqlDatePart *>(sqlite3_get_auxdata(context, 0)))
        return *kept;
    const QString word = textOf(argv[0]);
    const auto part = TsqlDateMath::partFromWord(word);
    if (!part) {
        resultError(context, QStringLiteral("'%1' is not a recognized datepart option.").arg(word));
        return part;
    }
    sqlite3_set_auxdata(context, 0, new TsqlDatePart(*part), [](void *kept) { delete static_cast<TsqlDatePart *>(kept); });
    return part;
}

std::optional<int> styleArgument(sqlite3_value *value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    return int(sqlite3_value_int64(value));
}

// ---- dates ----------------------------------------------------------------------------

void getdateFunction(sqlite3_context *context, int, sqlite3_value **)
{
    resultText(context, ServerClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void dateaddFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto part = partArgument(context, argv);
    if (!part)
        return;
    const auto amount = integerArgument(argv[1]);
    if (!amount)
        return resultError(context, QStringLiteral("Argument data type is invalid for argument 2 of dateadd function."));
    // The number is an int. (The adapter's own datetime + number adds a fraction of days as
    // milliseconds, a float that may pass int's range; DATEADD's argument as written is an int.)
    if (sqlite3_value_type(argv[1]) == SQLITE_INTEGER
        && (*amount < std::numeric_limits<qint32>::min() || *amount > std::numeric_limits<qint32>::max()))
        return resultError(context, QStringLiteral("Arithmetic overflow error converting expression to data type int."));
    const auto date = dateArgument(context, argv[2]);
    if (!date)
        return;
    const auto result = TsqlDateMath::add(*part, *amount, *date);
    // A fourth argument says the date argument is a date: the result is a date too.
    const bool dateResult = argc > 3 && sqlite3_value_int(argv[3]) != 0;
    if (!result)
        return resultError(context, QStringLiteral("Adding a value to a '%1' column caused an overflow.")
                                        .arg(dateResult ? QStringLiteral("date") : QStringLiteral("datetime")));
    resultText(context, dateResult ? result->dateText() : result->roundedToTicks().toString());
}

void datediffFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto part = partArgument(context, argv);
    if (!part)
        return;
    const auto from = dateArgument(context, argv[1]);
    if (!from)
        return;
    const auto to = dateArgument(context, argv[2]);
    if (!to)
        return;
    const auto result = TsqlDateMath::diff(*part, *from, *to);
    if (!result)
        return resultError(context, QStringLiteral("The datepart %1 is not supported by date function datediff.")
                                        .arg(TsqlDateMath::partName(*part)));
    // DATEDIFF returns an int (Msg 535 past its range)
    if (*result < std::numeric_limits<qint32>::min() || *result > std::numeric_limits<qint32>::max())
        return resultError(context, QStringLiteral("The datediff function resulted in an overflow. The number of dateparts "
                                                   "separating two date/time instances is too large. Try to use datediff "
                                                   "with a less precise datepart."));
    sqlite3_result_int64(context, *result);
}

void datepartFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto part = partArgument(context, argv);
    if (!part)
        return;
    if (const auto date = dateArgument(context, argv[1]))
        sqlite3_result_int64(context, TsqlDateMath::part(*part, *date, languageOf(context)));
}

void datenameFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto part = partArgument(context, argv);
    if (!part)
        return;
    if (const auto date = dateArgument(context, argv[1]))
        resultText(context, TsqlDateMath::name(*part, *date, languageOf(context)));
}

template<TsqlDatePart Part>
void datePartOfFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    if (const auto date = dateArgument(context, argv[0]))
        sqlite3_result_int64(context, TsqlDateMath::part(Part, *date));
}

// ---- text -----------------------------------------------------------------------------

void lenFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    QString text = implicitText(argv[0]);
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == u' ')
        --length;
    sqlite3_result_int64(context, length);
}

template<bool FromLeft>
void leftRightFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto count = integerArgument(argv[1]);
    if (!count || *count < 0)
        return resultError(context, QStringLiteral("Invalid length parameter passed to the %1 function.")
                                        .arg(FromLeft ? QLatin1StringView("left") : QLatin1StringView("right")));
    const QString text = implicitText(argv[0]);
    resultText(context, FromLeft ? text.left(*count) : text.right(*count));
}

void substringFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto start = integerArgument(argv[1]);
    const auto length = integerArgument(argv[2]);
    if (!start || !length || *length < 0)
        return resultError(context, QStringLiteral("Invalid length parameter passed to the substring function."));
    // Positions before the first character count against the length, as in SQL Server.
    const QString text = implicitText(argv[0]);
    const qint64 first = std::max<qint64>(*start, 1);
    const qint64 end = *start + *length; // one past the last position taken
    resultText(context, end <= first ? QString() : text.mid(first - 1, end - first));
}

void charindexFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    qint64 start = 1;
    if (argc > 2)
        start = std::max<qint64>(integerArgument(argv[2]).value_or(1), 1);
    const qsizetype at = TsqlCollation::indexOf(implicitText(argv[1]), implicitText(argv[0]), start - 1);
    sqlite3_result_int64(context, at + 1);
}

void replaceFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    resultText(context, TsqlCollation::replace(implicitText(argv[0]), implicitText(argv[1]), implicitText(argv[2])));
}

void spaceFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const qint64 count = integerArgument(argv[0]).value_or(-1);
    if (count < 0)
        return sqlite3_result_null(context);
    resultText(context, QString(count, u' '));
}

void replicateFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const qint64 count = integerArgument(argv[1]).value_or(-1);
    if (count < 0)
        return sqlite3_result_null(context);
    resultText(context, implicitText(argv[0]).repeated(count));
}

bool matchesValue(const TsqlLikePattern &pattern, sqlite3_value *value)
{
    if (sqlite3_value_type(value) == SQLITE_TEXT)
        return pattern.matches(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    return pattern.matches(implicitText(value));
}

// SCOPE_IDENTITY() and @@IDENTITY: the row id the connection inserted last, NULL before any.
void identityFunction(sqlite3_context *context, int, sqlite3_value **)
{
    const sqlite3_int64 id = sqlite3_last_insert_rowid(sqlite3_context_db_handle(context));
    if (id == 0)
        return sqlite3_result_null(context);
    sqlite3_result_int64(context, id);
}

// tsql_reset_identity(table): TRUNCATE TABLE starts the table's identity at its seed again.
// The engine keeps the last number given in sqlite_sequence (which exists once the file holds
// a table that numbers its rows); a seed other than 1 stands in the table's definition as the
// comment "identity seed N" (TsqlDdlRewriter).
void resetIdentityFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    sqlite3 *handle = sqlite3_context_db_handle(context);
    sqlite3_result_null(context);
    if (sqlite3_table_column_metadata(handle, nullptr, "sqlite_sequence", "name", nullptr, nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    qint64 seed = 1;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1,
                           &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_value(statement, 1, argv[0]);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            static const QRegularExpression marker(QStringLiteral("/\\* identity seed (\\d+) \\*/"));
            const QRegularExpressionMatch found = marker.match(textOf(sqlite3_column_value(statement, 0)));
            if (found.hasMatch())
                seed = found.captured(1).toLongLong();
        }
    }
    sqlite3_finalize(statement);
    statement = nullptr;
    const char *sql = seed == 1 ? "DELETE FROM sqlite_sequence WHERE name = ?1 COLLATE NOCASE"
                                : "UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1 COLLATE NOCASE";
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_value(statement, 1, argv[0]);
        if (seed != 1)
            sqlite3_bind_int64(statement, 2, seed - 1);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
}

// tsql_like(value, pattern[, escape]): LIKE as SQL Server reads it (TsqlLikePattern). The
// pattern of a statement is mostly a constant: it is read once and kept with the statement.
void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    auto *pattern = static_cast<TsqlLikePattern *>(sqlite3_get_auxdata(context, 1));
    if (!pattern) {
        std::optional<char32_t> escape;
        if (argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
            const QString text = textOf(argv[2]);
            if (text.size() != 1)
                return resultError(context, QStringLiteral("The invalid escape character \"%1\" was specified in a LIKE predicate.").arg(text));
            escape = text[0].unicode();
        }
        pattern = new TsqlLikePattern(implicitText(argv[1]), escape);
        sqlite3_set_auxdata(context, 1, pattern, [](void *kept) { delete static_cast<TsqlLikePattern *>(kept); });
        // SQLite may drop the kept pattern at once (a pattern that is not a constant): read it again then.
        pattern = static_cast<TsqlLikePattern *>(sqlite3_get_auxdata(context, 1));
        if (!pattern) {
            const TsqlLikePattern once(implicitText(argv[1]), escape);
            return sqlite3_result_int(context, matchesValue(once, argv[0]));
        }
    }
    sqlite3_result_int(context, matchesValue(*pattern, argv[0]));
}

// tsql_round(value, length[, function[, integral digits]]): ROUND as SQL Server gives it. A
// negative length rounds to tens, hundreds …; a non-zero function cuts instead of rounding;
// halves go away from zero. An integer stays an integer. `integral digits` (precision less
// scale of a numeric argument, 0 when not known) bounds the result as the type does.
void roundFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto length = integerArgument(argv[1]);
    if (!length)
        return resultError(context, QStringLiteral("Argument data type varchar is invalid for argument 2 of round function."));
    const bool cut = argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL && sqlite3_value_double(argv[2]) != 0;
    const int integralDigits = argc > 3 ? int(sqlite3_value_int64(argv[3])) : 0;
    auto overflow = [&](double result) {
        return integralDigits > 0 && std::fabs(result) >= std::pow(10.0, integralDigits);
    };
    const int digits = int(std::clamp<qint64>(*length, -38, 38));
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        const qint64 value = sqlite3_value_int64(argv[0]);
        if (digits >= 0)
            return sqlite3_result_int64(context, value);
        if (digits < -18)
            return sqlite3_result_int64(context, 0);
        qint64 unit = 1;
        for (int i = 0; i < -digits; ++i)
            unit *= 10;
        qint64 result = value / unit * unit;
        const qint64 rest = value % unit;
        if (!cut && 2 * (rest < 0 ? -rest : rest) >= unit)
            result += value < 0 ? -unit : unit;
        if (overflow(double(result)))
            return resultError(context, QStringLiteral("Arithmetic overflow error converting expression to data type int."));
        return sqlite3_result_int64(context, result);
    }
    double value = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        value = sqlite3_value_double(argv[0]);
    } else if (const auto parsed = TsqlConvert::parseNumber(textOf(argv[0]))) {
        value = *parsed;
    } else {
        return resultError(context, QStringLiteral("Error converting data type varchar to float."));
    }
    // Rounded or cut on the decimal the value stands for: 2.675 is held as 2.67499… in binary.
    const double result = cut ? TsqlConvert::cut(value, digits) : TsqlConvert::roundHalfAway(value, digits);
    if (overflow(result))
        return resultError(context, QStringLiteral("Arithmetic overflow error converting expression to data type numeric."));
    sqlite3_result_double(context, result == 0 ? 0.0 : result);
}

// ---- conversions ----------------------------------------------------------------------

// "1234567.50" as "1,234,567.50".
QString withThousandsCommas(const QString &number)
{
    const qsizetype sign = number.startsWith(u'-') ? 1 : 0;
    qsizetype end = number.indexOf(u'.');
    if (end < 0)
        end = number.size();
    QString text = number;
    for (qsizetype at = end - 3; at > sign; at -= 3)
        text.insert(at, u',');
    return text;
}

// CONVERT(varchar(length), value, style) and CAST(value AS varchar(length)); `scale` is the
// decimals of a numeric or money value converted just before (-1 when not known). Char
// types (`Padded`) fill up to their length with blanks. A number too long for the length is
// "*" for varchar and char when it is an int, an error otherwise; for the Unicode types
// (`National`, nvarchar and nchar) an error always, as the truncation table of "CAST and
// CONVERT (Transact-SQL)" gives it.
template<bool Padded, bool National = false>
void textConversion(sqlite3_context *context, int, sqlite3_value **argv)
{
    sqlite3_value *value = argv[0];
    std::optional<int> style = styleArgument(argv[1]);
    const bool dateSource = style && *style >= TsqlDateTime::DateSourceStyle;
    if (dateSource)
        *style -= TsqlDateTime::DateSourceStyle;
    const qint64 length = sqlite3_value_int64(argv[2]);
    const int scale = int(sqlite3_value_int64(argv[3]));
    // Dates written lately, with the text each gave: a bill's times come again on each of its
    // lines, a converted column in the WHERE clause and again in the result.
    thread_local RecentAnswers<QByteArray> recentTexts;
    RecentAnswers<QByteArray>::Key memoKey;
    bool memoize = false;
    QString text;
    bool number = false;
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return sqlite3_result_null(context);
    case SQLITE_INTEGER:
        if (!Padded && scale <= 0 && !(style && *style == 1)) {
            // A whole number's digits, written straight out: an hour count converted on every
            // row of a long query need not go through a QString.
            char digits[24];
            const auto written = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(value));
            const qint64 size = written.ptr - digits;
            if (length >= 0 && size > length) {
                if (National)
                    return resultError(context, QStringLiteral("Arithmetic overflow error converting expression to data type %1.")
                                                    .arg(Padded ? QStringLiteral("nchar") : QStringLiteral("nvarchar")));
                return sqlite3_result_text(context, "*", 1, SQLITE_STATIC);
            }
            return sqlite3_result_text(context, digits, int(size), SQLITE_TRANSIENT);
        }
        number = true;
        text = scale > 0 ? TsqlConvert::fixedText(double(sqlite3_value_int64(value)), scale)
                         : QString::number(sqlite3_value_int64(value));
        break;
    case SQLITE_FLOAT:
        number = true;
        text = scale >= 0 ? TsqlConvert::fixedText(sqlite3_value_double(value), scale)
                          : TsqlConvert::floatText(sqlite3_value_double(value));
        break;
    default:
        // A date style formats text that holds a date; other text is copied as it is. The
        // adapter passes no style for a value it knows to be text, whose style SQL Server
        // ignores, and style 0 for a datetime converted without one.
        if (style) {
            // The answer depends on the text, the style, the length and the language alone.
            memoKey.add(&languageOf(context)).add(*style).add(dateSource).add(length).add(
                QByteArrayView(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value)));
            if (const QByteArray *known = recentTexts.find(memoKey))
                return sqlite3_result_text(context, known->constData(), int(known->size()), SQLITE_TRANSIENT);
            memoize = true;
            const std::optional<TsqlDateTime> date = TsqlDateTime::parse(TextArgument(value).view());
            const TsqlDateTime shown = date ? *date : TsqlDateTime();
            std::optional<QString> formatted = dateSource ? shown.formatDate(*style, languageOf(context))
                                                          : shown.format(*style, languageOf(context));
            if (!formatted)
                return resultError(context, TsqlDateTime::invalidStyleMessage(*style, true));
            if (date) {
                text = std::move(*formatted);
                break;
            }
        }
        text = textOf(value);
        break;
    }
    // money in style 1: commas between every three digits of the whole part
    if (number && style && *style == 1)
        text = withThousandsCommas(text);
    if (length >= 0 && text.size() > length) {
        if (!number)
            text.truncate(length);
        else if (National)
            return resultError(context, QStringLiteral("Arithmetic overflow error converting %1 to data type %2.")
                                            .arg(sqlite3_value_type(value) == SQLITE_INTEGER && scale <= 0
                                                     ? QStringLiteral("expression") : QStringLiteral("numeric"),
                                                 Padded ? QStringLiteral("nchar") : QStringLiteral("nvarchar")));
        else if (sqlite3_value_type(value) == SQLITE_INTEGER && scale <= 0)
            text = QStringLiteral("*");
        else
            return resultError(context, QStringLiteral("Arithmetic overflow error converting numeric to data type varchar."));
    }
    if (Padded && length > text.size())
        text += QString(length - text.size(), u' ');
    if (!memoize)
        return resultText(context, text);
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    recentTexts.keep(memoKey, utf8);
}

// How a number becomes an int: numeric and float are cut toward zero, money is rounded half
// away from zero, a datetime is its day number from 1900-01-01, rounded at noon.
enum class IntSource { Cut = 0, Rounded = 1, DateTime = 2 };

// A datetime as a number of days from 1900-01-01, its time of day the fraction.
std::optional<double> dayNumber(sqlite3_context *context, sqlite3_value *value)
{
    const auto date = dateArgument(context, value);
    if (!date)
        return std::nullopt;
    return double(date->day) + double(date->msec) / 86400000.0;
}

// tsql_int(value[, source]): `source` is an IntSource the adapter knows from the value's type.
void intConversion(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    sqlite3_value *value = argv[0];
    const auto source = argc > 1 ? IntSource(sqlite3_value_int(argv[1])) : IntSource::Cut;
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return sqlite3_result_null(context);
    if (source == IntSource::DateTime) {
        if (const auto days = dayNumber(context, value))
            sqlite3_result_int64(context, qint64(TsqlConvert::roundHalfAway(*days, 0)));
        return;
    }
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return sqlite3_result_int64(context, sqlite3_value_int64(value));
    case SQLITE_FLOAT: {
        const double number = sqlite3_value_double(value);
        return sqlite3_result_int64(context, qint64(source == IntSource::Rounded ? TsqlConvert::roundHalfAway(number, 0) : std::trunc(number)));
    }
    default:
        if (const auto n = TsqlConvert::parseInteger(textOf(value)))
            return sqlite3_result_int64(context, *n);
        resultError(context, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type int.")
                                 .arg(textOf(value)));
    }
}

// A value converted to a fixed number of decimals, rounded half away from zero. Blank text is
// 0 only where SQL Server takes it so (money); other text that is no number raises `error`.
// `integralDigits` (precision less scale, 0 for no limit) bounds the result: beyond it SQL
// Server raises an arithmetic overflow naming the source's type (`source`, or the storage's).
void decimalConversion(sqlite3_context *context, sqlite3_value *value, int scale, bool blankIsZero,
                       const QString &error, int integralDigits = 0, const QString &source = QString())
{
    double number = 0;
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return sqlite3_result_null(context);
    case SQLITE_INTEGER:
        number = double(sqlite3_value_int64(value));
        break;
    case SQLITE_FLOAT:
        number = sqlite3_value_double(value);
        break;
    default: {
        const QString text = textOf(value);
        if (blankIsZero && text.trimmed().isEmpty())
            return sqlite3_result_int64(context, 0);
        if (const auto parsed = TsqlConvert::parseNumber(text))
            number = *parsed;
        else
            return resultError(context, error);
    }
    }
    const double rounded = TsqlConvert::roundHalfAway(number, scale);
    if (integralDigits > 0 && std::fabs(rounded) >= std::pow(10.0, integralDigits)) {
        const int type = sqlite3_value_type(value);
        const QString from = !source.isEmpty()   ? source
            : type == SQLITE_INTEGER             ? QStringLiteral("int")
            : type == SQLITE_FLOAT               ? QStringLiteral("numeric")
                                                 : QStringLiteral("varchar");
        return resultError(context, QStringLiteral("Arithmetic overflow error converting %1 to data type numeric.").arg(from));
    }
    if (sqlite3_value_type(value) == SQLITE_INTEGER && rounded == number)
        return sqlite3_result_int64(context, sqlite3_value_int64(value));
    if (scale == 0)
        sqlite3_result_int64(context, qint64(rounded));
    else
        sqlite3_result_double(context, rounded);
}

// tsql_numeric(value, s[, p[, source type]]), numeric(p, s) and decimal(p, s): '' is no number here.
void numericConversion(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const int scale = int(sqlite3_value_int64(argv[1]));
    const int precision = argc > 2 ? int(sqlite3_value_int64(argv[2])) : 0;
    decimalConversion(context, argv[0], scale, false, QStringLiteral("Error converting data type varchar to numeric."),
                      precision > 0 ? precision - scale : 0, argc > 3 ? textOf(argv[3]) : QString());
}

// money: four decimals, and blank text is 0.00.
void moneyConversion(sqlite3_context *context, int, sqlite3_value **argv)
{
    decimalConversion(context, argv[0], 4, true,
                      QStringLiteral("Cannot convert a char value to money. The char value has incorrect syntax."));
}

// tsql_float(value[, source]): a source of IntSource::DateTime gives the day number.
void floatConversion(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    sqlite3_value *value = argv[0];
    if (argc > 1 && IntSource(sqlite3_value_int(argv[1])) == IntSource::DateTime && sqlite3_value_type(value) != SQLITE_NULL) {
        if (const auto days = dayNumber(context, value))
            sqlite3_result_double(context, *days);
        return;
    }
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return sqlite3_result_null(context);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_result_double(context, sqlite3_value_double(value));
    default: {
        const QString text = textOf(value);
        if (text.trimmed().isEmpty())
            return sqlite3_result_double(context, 0);
        if (const auto parsed = TsqlConvert::parseNumber(text))
            return sqlite3_result_double(context, *parsed);
        resultError(context, QStringLiteral("Error converting data type varchar to float: '%1'.").arg(text));
    }
    }
}

void bitConversion(sqlite3_context *context, int, sqlite3_value **argv)
{
    sqlite3_value *value = argv[0];
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return sqlite3_result_null(context);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_result_int(context, sqlite3_value_double(value) != 0 ? 1 : 0);
    default: {
        const QString text = textOf(value).trimmed();
        if (text.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0)
            return sqlite3_result_int(context, 1);
        if (text.compare(QLatin1StringView("false"), Qt::CaseInsensitive) == 0)
            return sqlite3_result_int(context, 0);
        if (const auto parsed = TsqlConvert::parseNumber(text))
            return sqlite3_result_int(context, *parsed != 0 ? 1 : 0);
        resultError(context, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type bit.").arg(text));
    }
    }
}

enum class DateKind { DateTime, Date, Time };

template<DateKind Kind>
void dateConversion(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto date = dateArgument(context, argv[0], styleArgument(argv[1]).value_or(-1),
                                   Kind == DateKind::DateTime ? DateTarget::DateTime : DateTarget::Date);
    if (!date)
        return;
    switch (Kind) {
    case DateKind::DateTime:
        return resultText(context, date->roundedToTicks().toString());
    case DateKind::Date:
        return resultText(context, date->dateText());
    case DateKind::Time:
        return resultText(context, date->timeText());
    }
}

// ---- operators whose meaning depends on the values' types ----------------------------

// A text operand of arithmetic with a number, converted to the number's type as SQL Server
// does (its int or float); raises SQL Server's conversion error when it does not convert.
std::optional<double> numberFromText(sqlite3_context *context, sqlite3_value *text, bool wholeNumber)
{
    const QString value = textOf(text);
    if (wholeNumber) {
        if (const auto n = TsqlConvert::parseInteger(value))
            return double(*n);
        resultError(context, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type int.").arg(value));
        return std::nullopt;
    }
    if (value.trimmed().isEmpty())
        return 0.0;
    if (const auto d = TsqlConvert::parseNumber(value))
        return d;
    resultError(context, QStringLiteral("Error converting data type varchar to float."));
    return std::nullopt;
}

bool isNumber(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// "+" where the operands' types are known only at run time: text and text concatenate,
// numbers add, and text with a number is converted to that number's type and added.
void addFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    sqlite3_value *a = argv[0];
    sqlite3_value *b = argv[1];
    if (!isNumber(a) && !isNumber(b))
        return resultText(context, textOf(a) + textOf(b));
    if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
        qint64 sum = 0;
        if (__builtin_add_overflow(sqlite3_value_int64(a), sqlite3_value_int64(b), &sum))
            return resultError(context, QStringLiteral("Arithmetic overflow error converting expression to data type int."));
        return sqlite3_result_int64(context, sum);
    }
    std::optional<double> left;
    std::optional<double> right;
    if (isNumber(a)) {
        left = sqlite3_value_double(a);
        right = isNumber(b) ? std::optional<double>(sqlite3_value_double(b))
                            : numberFromText(context, b, sqlite3_value_type(a) == SQLITE_INTEGER);
    } else {
        right = sqlite3_value_double(b);
        left = numberFromText(context, a, sqlite3_value_type(b) == SQLITE_INTEGER);
    }
    if (!left || !right)
        return;
    const bool whole = sqlite3_value_type(a) != SQLITE_FLOAT && sqlite3_value_type(b) != SQLITE_FLOAT;
    if (whole)
        return sqlite3_result_int64(context, qint64(*left + *right));
    sqlite3_result_double(context, *left + *right);
}

// "/" and "%": whole numbers divide as whole numbers (cut toward zero), a zero divisor
// raises SQL Server's error instead of giving NULL.
template<bool Modulo>
void divideFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    auto number = [&](sqlite3_value *value) -> std::optional<double> {
        return isNumber(value) ? std::optional<double>(sqlite3_value_double(value)) : numberFromText(context, value, false);
    };
    const bool whole = sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER;
    if (whole) {
        const qint64 a = sqlite3_value_int64(argv[0]);
        const qint64 b = sqlite3_value_int64(argv[1]);
        if (b == 0)
            return resultError(context, QStringLiteral("Divide by zero error encountered."));
        if (b == -1)
            return sqlite3_result_int64(context, Modulo ? 0 : -a);
        return sqlite3_result_int64(context, Modulo ? a % b : a / b);
    }
    const auto a = number(argv[0]);
    if (!a)
        return;
    const auto b = number(argv[1]);
    if (!b)
        return;
    if (*b == 0)
        return resultError(context, QStringLiteral("Divide by zero error encountered."));
    sqlite3_result_double(context, Modulo ? std::fmod(*a, *b) : *a / *b);
}

// tsql_decimal(x, s): the result of decimal arithmetic at its scale s. SQL Server's numeric is
// exact: a sum or product of decimals has exactly the decimals of its scale, which the double
// of SQLite's arithmetic only approximates (0.1 + 0.2 is 0.30000000000000004); the value is the
// decimal rounded half away from zero to s places, as the double nearest to it.
// tsql_decimal(x, s, 1): a quotient, which SQL Server cuts at its scale instead.
void decimalFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    sqlite3_value *value = argv[0];
    const int scale = int(sqlite3_value_int64(argv[1]));
    switch (sqlite3_value_type(value)) {
    case SQLITE_FLOAT:
        if (argc > 2) {
            // A quotient is cut at its scale; the double stands for the decimal only to 15
            // digits (0.3 / 0.1 is 2.9999999999999996), so it is settled there first.
            const double settled = QString::number(sqlite3_value_double(value), 'g', 15).toDouble();
            return sqlite3_result_double(context, TsqlConvert::cut(settled, scale));
        }
        return sqlite3_result_double(context, TsqlConvert::roundHalfAway(sqlite3_value_double(value), scale));
    case SQLITE_TEXT:
        if (const auto parsed = TsqlConvert::parseNumber(textOf(value)))
            return sqlite3_result_double(context, TsqlConvert::roundHalfAway(*parsed, int(sqlite3_value_int64(argv[1]))));
        return resultError(context, QStringLiteral("Error converting data type varchar to numeric."));
    default: // whole numbers and NULL are their own rounding
        return sqlite3_result_value(context, value);
    }
}

// An amount as whole ten-thousandths of money; null (with SQL Server's error set) when it does
// not convert or leaves money's range.
std::optional<qint64> moneyUnits(sqlite3_context *context, sqlite3_value *value)
{
    double amount = 0;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        amount = double(sqlite3_value_int64(value));
        break;
    case SQLITE_FLOAT:
        amount = sqlite3_value_double(value);
        break;
    default:
        if (const auto parsed = TsqlConvert::parseNumber(textOf(value))) {
            amount = *parsed;
            break;
        }
        resultError(context, QStringLiteral("Cannot convert a char value to money. The char value has incorrect syntax."));
        return std::nullopt;
    }
    const double units = std::round(amount * 1e4);
    if (!(std::fabs(units) < 9.2e18)) {
        resultError(context, QStringLiteral("Arithmetic overflow error converting expression to data type money."));
        return std::nullopt;
    }
    return qint64(units);
}

// tsql_money_divide(a, b): "/" whose type is money (money by money, or by a whole number, which
// converts to money). SQL Server keeps money in whole ten-thousandths and divides them so: the
// quotient is cut, not rounded, to four decimals (100 / 339 is 0.2949).
void moneyDivideFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto dividend = moneyUnits(context, argv[0]);
    if (!dividend)
        return;
    const auto divisor = moneyUnits(context, argv[1]);
    if (!divisor)
        return;
    if (*divisor == 0)
        return resultError(context, QStringLiteral("Divide by zero error encountered."));
    const __int128 quotient = static_cast<__int128>(*dividend) * 10000 / *divisor; // cut toward zero
    if (quotient > std::numeric_limits<qint64>::max() || quotient < std::numeric_limits<qint64>::min())
        return resultError(context, QStringLiteral("Arithmetic overflow error converting expression to data type money."));
    const qint64 units = qint64(quotient);
    if (units % 10000 == 0)
        return sqlite3_result_double(context, double(units / 10000));
    sqlite3_result_double(context, double(units) / 1e4);
}

// A date-time in the stored form of a date column where it is midnight ("yyyy-MM-dd"), as
// it is otherwise: compared as text with a date column's values, it orders as time does.
void datekeyFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto date = dateArgument(context, argv[0]);
    if (!date)
        return;
    resultText(context, date->msec == 0 ? date->dateText() : date->toString());
}

// SUM over money and numeric(p, s), exact to the scale (ExactSum): tsql_sum_money(x) sums
// money, tsql_sum_numeric(x, s) numeric of scale s.
void exactSumStep(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    sqlite3_value *value = argv[0];
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return;
    auto *sum = static_cast<ExactSum *>(sqlite3_aggregate_context(context, sizeof(ExactSum)));
    if (!sum)
        return sqlite3_result_error_nomem(context);
    const bool money = argc == 1;
    const int scale = money ? ExactSum::MoneyScale : std::clamp(int(sqlite3_value_int64(argv[1])), 0, MaxExactSumScale);
    const ExactSum::Step step = sum->add(value, scale);
    if (step != ExactSum::Step::Added)
        resultError(context, ExactSum::message(step, money));
}

void exactSumFinal(sqlite3_context *context)
{
    const auto *sum = static_cast<ExactSum *>(sqlite3_aggregate_context(context, 0));
    if (!sum || !sum->any)
        return sqlite3_result_null(context);
    if (sum->scale == 0)
        return sqlite3_result_int64(context, sum->units);
    sqlite3_result_double(context, sum->amount());
}

// ---- SQLite's round ----------------------------------------------------------------------

// SQLite's round(x, n), which the money rule writes after every money operation, prints x as
// text and reads it back on each call. A whole number is its own rounding and is answered at
// once, a double away from a half of its last decimal from the digits it would print; any other
// value goes to SQLite's own round on a private connection, so that the answers stay SQLite's to
// the last bit.
class BuiltInRound
{
public:
    // Null when the private connection cannot be had: SQLite's round then stays in place.
    static BuiltInRound *open()
    {
        auto round = std::make_unique<BuiltInRound>();
        if (sqlite3_open_v2(":memory:", &round->m_connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK
            || sqlite3_prepare_v3(round->m_connection, "SELECT round(?1, ?2)", -1, SQLITE_PREPARE_PERSISTENT, &round->m_statement,
                                  nullptr) != SQLITE_OK)
            return nullptr;
        return round.release();
    }

    BuiltInRound() = default;
    BuiltInRound(const BuiltInRound &) = delete;
    BuiltInRound &operator=(const BuiltInRound &) = delete;
    ~BuiltInRound()
    {
        sqlite3_finalize(m_statement);
        sqlite3_close(m_connection);
    }

    void answer(sqlite3_context *context, sqlite3_value **argv)
    {
        sqlite3_bind_value(m_statement, 1, argv[0]);
        sqlite3_bind_value(m_statement, 2, argv[1]);
        if (sqlite3_step(m_statement) == SQLITE_ROW)
            sqlite3_result_value(context, sqlite3_column_value(m_statement, 0));
        else
            resultError(context, QString::fromUtf8(sqlite3_errmsg(m_connection)));
        sqlite3_reset(m_statement);
    }

private:
    sqlite3 *m_connection = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

// SQLite rounds x to n decimals by printing it with n decimals, half away from zero, and reading
// the text back. For an amount that is not near a half of its last decimal the printed digits
// are those of k = |x| * 10^n rounded, and reading them back divides k by 10^n: the quotient is
// taken both ways SQLite may read it (rounded once, or through a long double) and used only when
// the two agree. Values near a half, and those that round to zero from below (SQLite gives -0.0
// back), take SQLite's own path.
std::optional<double> roundedAwayFromHalves(double x, int decimals)
{
    if (decimals < 1 || decimals > MaxExactSumScale)
        return std::nullopt;
    if (x == 0) // zero is printed unsigned, either zero
        return 0.0;
    const double scaled = std::fabs(x) * ScaleFactors[decimals];
    if (!(scaled < 1e13)) // beyond, the product's error grows towards a whole last decimal
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // The product's error is below 1e-3 of the last decimal; SQLite's own nudge upwards is smaller.
    if (std::fabs(fraction - 0.5) < 0.01)
        return std::nullopt;
    const qint64 digits = qint64(whole) + (fraction > 0.5 ? 1 : 0);
    if (digits == 0)
        return std::nullopt;
    const qint64 signedDigits = x < 0 ? -digits : digits;
    const double once = double(signedDigits) / ScaleFactors[decimals];
    const double throughLongDouble = double(static_cast<long double>(signedDigits) / static_cast<long double>(ScaleFactorsWhole[decimals]));
    if (once != throughLongDouble)
        return std::nullopt;
    return once;
}

void roundOfSqlite(sqlite3_context *context, int, sqlite3_value **argv)
{
    // SQLite's round gives a whole number x back as the double x, whatever the decimals, as long
    // as x is printed and read back exactly: far below 2^53.
    constexpr qint64 ExactlyPrinted = 1'000'000'000'000'000;
    const int valueType = sqlite3_value_type(argv[0]);
    if (sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        if (valueType == SQLITE_INTEGER) {
            const qint64 whole = sqlite3_value_int64(argv[0]);
            if (whole > -ExactlyPrinted && whole < ExactlyPrinted)
                return sqlite3_result_double(context, double(whole));
        } else if (valueType == SQLITE_FLOAT) {
            // Money arithmetic rounds after every operation, so most rounds take a double.
            if (const auto rounded = roundedAwayFromHalves(sqlite3_value_double(argv[0]), int(sqlite3_value_int64(argv[1]))))
                return sqlite3_result_double(context, *rounded);
        }
    }
    static_cast<BuiltInRound *>(sqlite3_user_data(context))->answer(context, argv);
}

// ---- registration ---------------------------------------------------------------------

int nocaseCompare(void *, int aLength, const void *a, int bLength, const void *b)
{
    return TsqlCollation::compareUtf8(static_cast<const char *>(a), aLength, static_cast<const char *>(b), bLength);
}

struct FunctionEntry
{
    const char *name;
    int argumentCount;
    void (*function)(sqlite3_context *, int, sqlite3_value **);
    bool deterministic;
};

const FunctionEntry Functions[] = {
    {"tsql_getdate", 0, getdateFunction, false},
    {"tsql_dateadd", 3, dateaddFunction, true},
    {"tsql_dateadd", 4, dateaddFunction, true},
    {"tsql_datediff", 3, datediffFunction, true},
    {"tsql_datepart", 2, datepartFunction, true},
    {"tsql_datename", 2, datenameFunction, true},
    {"tsql_year", 1, datePartOfFunction<TsqlDatePart::Year>, true},
    {"tsql_month", 1, datePartOfFunction<TsqlDatePart::Month>, true},
    {"tsql_day", 1, datePartOfFunction<TsqlDatePart::Day>, true},
    {"tsql_len", 1, lenFunction, true},
    {"tsql_left", 2, leftRightFunction<true>, true},
    {"tsql_right", 2, leftRightFunction<false>, true},
    {"tsql_substring", 3, substringFunction, true},
    {"tsql_charindex", 2, charindexFunction, true},
    {"tsql_charindex", 3, charindexFunction, true},
    {"tsql_replace", 3, replaceFunction, true},
    {"tsql_space", 1, spaceFunction, true},
    {"tsql_replicate", 2, replicateFunction, true},
    {"tsql_varchar", 4, textConversion<false>, true},
    {"tsql_char", 4, textConversion<true>, true},
    {"tsql_nvarchar", 4, textConversion<false, true>, true},
    {"tsql_nchar", 4, textConversion<true, true>, true},
    {"tsql_int", 1, intConversion, true},
    {"tsql_int", 2, intConversion, true},
    {"tsql_numeric", 2, numericConversion, true},
    {"tsql_numeric", 3, numericConversion, true},
    {"tsql_numeric", 4, numericConversion, true},
    {"tsql_money", 1, moneyConversion, true},
    {"tsql_float", 1, floatConversion, true},
    {"tsql_float", 2, floatConversion, true},
    {"tsql_round", 2, roundFunction, true},
    {"tsql_round", 3, roundFunction, true},
    {"tsql_round", 4, roundFunction, true},
    {"tsql_identity", 0, identityFunction, false},
    {"tsql_reset_identity", 1, resetIdentityFunction, false},
    {"tsql_like", 2, likeFunction, true},
    {"tsql_like", 3, likeFunction, true},
    {"tsql_bit", 1, bitConversion, true},
    {"tsql_datetime", 2, dateConversion<DateKind::DateTime>, true},
    {"tsql_date", 2, dateConversion<DateKind::Date>, true},
    {"tsql_time", 2, dateConversion<DateKind::Time>, true},
    {"tsql_add", 2, addFunction, true},
    {"tsql_divide", 2, divideFunction<false>, true},
    {"tsql_modulo", 2, divideFunction<true>, true},
    {"tsql_datekey", 1, datekeyFunction, true},
    {"tsql_decimal", 2, decimalFunction, true},
    {"tsql_decimal", 3, decimalFunction, true},
    {"tsql_money_divide", 2, moneyDivideFunction, true},
};

[[noreturn]] void failRegistration(sqlite3 *handle, const QString &what)
{
    throw DbError(DbErrorKind::Database, QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(handle))));
}

// The order of the NOCASE collation as this build gives it: 1 since full-width and half-width
// forms compare alike. An index keeps its keys in the order of the collation it was built
// under, and SQLite's seeks rely on it, so a database last opened under an earlier order has
// its NOCASE indexes rebuilt once; the file's user_version keeps the order they were built in.
constexpr int NocaseOrderVersion = 1;

void rebuildIndexesOfAnEarlierNocaseOrder(sqlite3 *handle)
{
    sqlite3_stmt *read = nullptr;
    int version = NocaseOrderVersion;
    if (sqlite3_prepare_v2(handle, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK && sqlite3_step(read) == SQLITE_ROW)
        version = sqlite3_column_int(read, 0);
    sqlite3_finalize(read);
    if (version >= NocaseOrderVersion)
        return;
    // Another station may be doing the same: the write lock makes one of them do it. A file that
    // cannot be written keeps its indexes and is rebuilt by the next station that can.
    if (sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    const QByteArray mark = QByteArray("PRAGMA user_version = ") + QByteArray::number(NocaseOrderVersion);
    const bool rebuilt = sqlite3_exec(handle, "REINDEX NOCASE", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(handle, mark.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(handle, rebuilt ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace

void registerNativeRoutine(sqlite3 *handle, const TsqlNativeRoutine &routine)
{
    const QByteArray name = routine.name.toUtf8();
    if (sqlite3_create_function_v2(handle, name.constData(), routine.argumentCount, SQLITE_UTF8, nullptr, routine.function,
                                   nullptr, nullptr, nullptr) != SQLITE_OK)
        failRegistration(handle, QStringLiteral("Cannot register the function %1").arg(routine.name));
    sqlite3_stmt *insert = nullptr;
    if (sqlite3_prepare_v2(handle, "INSERT OR IGNORE INTO temp.tsql_native_routines (name) VALUES (?)", -1, &insert, nullptr) != SQLITE_OK)
        failRegistration(handle, QStringLiteral("Cannot list the native routine %1").arg(routine.name));
    sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const int step = sqlite3_step(insert);
    sqlite3_finalize(insert);
    if (step != SQLITE_DONE)
        failRegistration(handle, QStringLiteral("Cannot list the native routine %1").arg(routine.name));
}

void registerTsqlSupport(sqlite3 *handle, const TsqlLanguage &language)
{
    void *userData = const_cast<TsqlLanguage *>(&language);
    if (sqlite3_create_collation_v2(handle, "NOCASE", SQLITE_UTF8, nullptr, nocaseCompare, nullptr) != SQLITE_OK)
        failRegistration(handle, QStringLiteral("Cannot register the NOCASE collation"));
    rebuildIndexesOfAnEarlierNocaseOrder(handle);
    for (const FunctionEntry &entry : Functions) {
        const int flags = SQLITE_UTF8 | (entry.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(handle, entry.name, entry.argumentCount, flags, userData, entry.function,
                                       nullptr, nullptr, nullptr) != SQLITE_OK)
            failRegistration(handle, QStringLiteral("Cannot register the function %1").arg(QLatin1StringView(entry.name)));
    }
    for (const auto &[name, argumentCount] : {std::pair{"tsql_sum_money", 1}, std::pair{"tsql_sum_numeric", 2}}) {
        if (sqlite3_create_function_v2(handle, name, argumentCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                                       exactSumStep, exactSumFinal, nullptr) != SQLITE_OK)
            failRegistration(handle, QStringLiteral("Cannot register the function %1").arg(QLatin1StringView(name)));
    }
    if (BuiltInRound *round = BuiltInRound::open()) {
        if (sqlite3_create_function_v2(handle, "round", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, round, roundOfSqlite, nullptr,
                                       nullptr, [](void *kept) { delete static_cast<BuiltInRound *>(kept); }) != SQLITE_OK)
            failRegistration(handle, QStringLiteral("Cannot register the function round"));
    }
    for (const QString &statement : TsqlCatalog::viewStatements()) {
        if (sqlite3_exec(handle, statement.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            failRegistration(handle, QStringLiteral("Cannot create the catalog views"));
    }
    for (const TsqlNativeRoutine &routine : TsqlCatalog::nativeRoutines())
        registerNativeRoutine(handle, routine);
    registerTsqlCheckFunctions(handle);
    registerTsqlTextFunctions(handle);
}

} // namespace db
