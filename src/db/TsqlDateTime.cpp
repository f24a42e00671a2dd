#include "db/TsqlDateTime.h"

#include "db/PaddedNumber.h"
#include "db/TsqlLanguage.h"

#include <algorithm>
#include <cmath>

namespace db {

namespace {

constexpr qint64 MsPerDay = 86400000;
// Days from 1970-01-01 to 1900-01-01.
constexpr qint64 EpochOffset = -25567;

constexpr qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

// Civil calendar conversions (proleptic Gregorian), days counted from 1970-01-01.
constexpr qint64 daysFromCivil(qint64 y, int m, int d)
{
    y -= m <= 2;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The bounds of the types, as days from 1900-01-01: a date is checked against them without
// working out its year.
constexpr qint64 FirstDay = daysFromCivil(1, 1, 1) - EpochOffset;
constexpr qint64 LastDay = daysFromCivil(9999, 12, 31) - EpochOffset;
constexpr qint64 FirstDateTimeDay = daysFromCivil(1753, 1, 1) - EpochOffset;

void civilFromDays(qint64 z, int &year, int &month, int &day)
{
    z += 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// A day of a month clamped to that month's length (January 31st plus a month is February's last).
TsqlDateTime fromCivilClamped(int y, int m, int d, int msec)
{
    return TsqlDateTime::fromCivil(y, m, std::min(d, daysInMonth(y, m)), msec);
}

// A cursor over date text that reads runs of digits.
class DateText
{
public:
    explicit DateText(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    void skipBlanks()
    {
        while (!atEnd() && m_text[m_pos] == u' ')
            ++m_pos;
    }
    // Digits from here: their value and how many there were.
    int digits(int &count, int maxCount = 9)
    {
        int value = 0;
        count = 0;
        while (!atEnd() && count < maxCount && m_text[m_pos].isDigit() && m_text[m_pos].unicode() < 128) {
            value = value * 10 + (m_text[m_pos].unicode() - '0');
            ++m_pos;
            ++count;
        }
        return value;
    }
    qsizetype position() const { return m_pos; }
    void setPosition(qsizetype pos) { m_pos = pos; }
    bool takeWord(QLatin1StringView word)
    {
        if (m_text.mid(m_pos).startsWith(word, Qt::CaseInsensitive)) {
            m_pos += word.size();
            return true;
        }
        return false;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// "hh:mm[:ss[.fff]][ AM|PM]" from the cursor to the end of the text.
bool parseTime(DateText &in, int &msec)
{
    int n = 0;
    int hour = in.digits(n, 2);
    if (n == 0 || !in.take(u':'))
        return false;
    const int minute = in.digits(n, 2);
    if (n != 2)
        return false;
    int second = 0;
    int millis = 0;
    if (in.take(u':')) {
        second = in.digits(n, 2);
        if (n != 2)
            return false;
        if (in.take(u':')) {
            // After a colon the number counts thousandths: 12:30:20:1 is one millisecond past.
            millis = in.digits(n, 3);
            if (n == 0)
                return false;
        } else if (in.take(u'.')) {
            // After a period one digit counts tenths, two hundredths, three thousandths.
            int fraction = in.digits(n, 9);
            if (n == 0)
                return false;
            double scaled = fraction;
            for (int i = n; i > 3; --i)
                scaled /= 10;
            for (int i = n; i < 3; ++i)
                scaled *= 10;
            millis = int(std::lround(scaled));
        }
    }
    in.skipBlanks();
    if (in.takeWord(QLatin1StringView("AM"))) {
        if (hour > 12)
            return false;
        if (hour == 12)
            hour = 0;
    } else if (in.takeWord(QLatin1StringView("PM"))) {
        if (hour > 12)
            return false;
        if (hour < 12)
            hour += 12;
    }
    in.skipBlanks();
    if (!in.atEnd() || hour > 23 || minute > 59 || second > 59)
        return false;
    msec = ((hour * 60 + minute) * 60 + second) * 1000 + millis;
    return true;
}

// The styles whose numeric dates put the (two-digit) year first: yy.mm.dd, yy/mm/dd.
bool yearFirstStyle(int style)
{
    return style == 2 || style == 11;
}

// A month named in English, in full or by its first three letters ("Dec", "December"),
// case-insensitive; 0 for none. The cursor moves past the name.
int monthName(DateText &in)
{
    static constexpr const char *months[] = {"january", "february", "march",     "april",   "may",      "june",
                                             "july",    "august",   "september", "october", "november", "december"};
    for (int m = 0; m < 12; ++m) {
        const QLatin1StringView full(months[m]);
        if (in.takeWord(full) || in.takeWord(full.left(3)))
            return m + 1;
    }
    return 0;
}

// A year of two or four digits; two digits fall in 1950 to 2049 (the two digit year cutoff
// 2049). -1 for any other count of digits.
int yearOf(int value, int digitCount)
{
    if (digitCount == 2)
        return value + (value < 50 ? 2000 : 1900);
    return digitCount == 4 ? value : -1;
}

// "[,] yy[yy]", the year after a day and a month written by name; -1 for none.
int yearAfterDayAndMonth(DateText &in)
{
    in.take(u',');
    in.skipBlanks();
    int count = 0;
    const int written = in.digits(count, 4);
    return yearOf(written, count);
}

bool dayFirstStyle(int style)
{
    switch (style) {
    case 3: case 4: case 5: case 103: case 104: case 105:
        return true;
    default:
        return false;
    }
}

// Appends `v` (0 or more) with at least `width` digits, padded with `fill` on the left. Formats
// build their text this way: a conversion runs for every row a query returns.
QString twoDigits(int v)
{
    QString out;
    out.reserve(2);
    appendPaddedNumber(out, v, 2);
    return out;
}

void appendTime(QString &out, int msec)
{
    const int seconds = msec / 1000;
    appendPaddedNumber(out, seconds / 3600, 2);
    out += u':';
    appendPaddedNumber(out, seconds / 60 % 60, 2);
    out += u':';
    appendPaddedNumber(out, seconds % 60, 2);
}

void appendDate(QString &out, int year, int month, int day)
{
    appendPaddedNumber(out, year, 4);
    out += u'-';
    appendPaddedNumber(out, month, 2);
    out += u'-';
    appendPaddedNumber(out, day, 2);
}

} // namespace

TsqlDateTime TsqlDateTime::fromCivil(int year, int month, int dayOfMonth, int msec)
{
    return {daysFromCivil(year, month, dayOfMonth) - EpochOffset, msec};
}

TsqlDateTime TsqlDateTime::fromDays(double days)
{
    const double whole = std::floor(days);
    qint64 ms = std::llround((days - whole) * double(MsPerDay));
    qint64 day = qint64(whole);
    if (ms >= MsPerDay) {
        ++day;
        ms -= MsPerDay;
    }
    return {day, int(ms)};
}

std::optional<TsqlDateTime> TsqlDateTime::parse(QStringView text, int style, bool *outOfRange)
{
    if (outOfRange)
        *outOfRange = false;
    text = text.trimmed();
    if (text.isEmpty())
        return TsqlDateTime{};
    // ISO 8601 with the time zone Z (style 127): the time is UTC, as datetime keeps it.
    if ((text.back() == u'Z' || text.back() == u'z') && text.size() > 10 && text.contains(u'T'))
        text.chop(1);
    DateText in(text);
    int n = 0;
    int year = 0, month = 0, day = 0;
    const int first = in.digits(n, 8);
    if ((n == 8 || n == 6) && (in.atEnd() || in.peek() == u' ' || in.peek() == u'T')) {
        // yyyymmdd, or yymmdd (style 12)
        year = n == 8 ? first / 10000 : yearOf(first / 10000, 2);
        month = first / 100 % 100;
        day = first % 100;
    } else if (n == 0 && (month = monthName(in)) > 0) {
        // mon dd[,] yyyy (styles 0, 100, 9, 109, 7, 107)
        in.skipBlanks();
        day = in.digits(n, 2);
        if (n == 0)
            return std::nullopt;
        year = yearAfterDayAndMonth(in);
        if (year < 0)
            return std::nullopt;
    } else if ((n == 1 || n == 2) && in.peek() == u' ') {
        // dd mon[,] yyyy (styles 6, 106, 13, 113)
        day = first;
        in.skipBlanks();
        month = monthName(in);
        if (month == 0)
            return std::nullopt;
        year = yearAfterDayAndMonth(in);
        if (year < 0)
            return std::nullopt;
    } else if ((n == 4 || (n == 2 && yearFirstStyle(style))) && (in.peek() == u'-' || in.peek() == u'/' || in.peek() == u'.')) {
        // yyyy-mm-dd, and yy.mm.dd, yy/mm/dd of the year-first styles 2 and 11
        const QChar sep = in.peek();
        in.take(sep);
        year = n == 4 ? first : yearOf(first, 2);
        month = in.digits(n, 2);
        if (n == 0 || !in.take(sep))
            return std::nullopt;
        day = in.digits(n, 2);
        if (n == 0)
            return std::nullopt;
    } else if ((n == 1 || n == 2) && (in.peek() == u'/' || in.peek() == u'-' || in.peek() == u'.')) {
        const QChar sep = in.peek();
        in.take(sep);
        const int second = in.digits(n, 2);
        if (n == 0 || !in.take(sep))
            return std::nullopt;
        year = in.digits(n, 4);
        if (n == 2)
            year += year < 50 ? 2000 : 1900;
        else if (n != 4)
            return std::nullopt;
        month = dayFirstStyle(style) ? second : first;
        day = dayFirstStyle(style) ? first : second;
    } else if ((n == 1 || n == 2) && in.peek() == u':') {
        // A time alone falls on 1900-01-01.
        in.setPosition(0);
        int msec = 0;
        if (!parseTime(in, msec))
            return std::nullopt;
        return TsqlDateTime{0, msec};
    } else {
        return std::nullopt;
    }
    int msec = 0;
    if (!in.atEnd()) {
        if (!in.take(u'T') && !in.take(u' '))
            return std::nullopt;
        in.skipBlanks();
        if (!in.atEnd() && !parseTime(in, msec))
            return std::nullopt;
    }
    // Well formed, but no day of the calendar: SQL Server's out-of-range case.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
        if (outOfRange)
            *outOfRange = true;
        return std::nullopt;
    }
    return fromCivil(year, month, day, msec);
}

void TsqlDateTime::civil(int &year, int &month, int &dayOfMonth) const
{
    civilFromDays(day + EpochOffset, year, month, dayOfMonth);
}

int TsqlDateTime::year() const
{
    int y, m, d;
    civil(y, m, d);
    return y;
}

int TsqlDateTime::weekday() const
{
    // 1900-01-01 was a Monday (2).
    return int(floorMod(day + 1, 7)) + 1;
}

int TsqlDateTime::dayOfYear() const
{
    return int(day - fromCivil(year(), 1, 1).day) + 1;
}

bool TsqlDateTime::isValid() const
{
    return day >= FirstDay && day <= LastDay && msec >= 0 && msec < MsPerDay;
}

bool TsqlDateTime::inDateTimeRange() const
{
    return isValid() && day >= FirstDateTimeDay;
}

TsqlDateTime TsqlDateTime::roundedToTicks() const
{
    // 300 ticks a second; a tick shows as the whole millisecond nearest to it.
    const qint64 ticks = (qint64(msec) * 3 + 5) / 10;
    qint64 ms = (ticks * 10 + 1) / 3;
    TsqlDateTime rounded{day, int(ms)};
    if (ms >= MsPerDay) {
        rounded.day += 1;
        rounded.msec = int(ms - MsPerDay);
    }
    return rounded;
}

QString TsqlDateTime::dateText() const
{
    int y, m, d;
    civil(y, m, d);
    QString out;
    out.reserve(10);
    appendDate(out, y, m, d);
    return out;
}

QString TsqlDateTime::timeText() const
{
    QString out;
    out.reserve(8);
    appendTime(out, msec);
    return out;
}

QString TsqlDateTime::toString() const
{
    QString out = dateText() + u' ' + timeText();
    if (msec % 1000 != 0)
        out += u'.' + QString::number(msec % 1000).rightJustified(3, u'0');
    return out;
}

std::optional<QString> TsqlDateTime::format(int style) const
{
    return format(style, TsqlLanguage::usEnglish());
}

std::optional<QString> TsqlDateTime::format(int style, const TsqlLanguage &language) const
{
    // The time styles need no calendar date.
    switch (style) {
    case 8: case 24: case 108:
        return timeText();
    case 14: case 114: {
        QString out;
        out.reserve(12);
        appendTime(out, msec);
        out += u':';
        appendPaddedNumber(out, msec % 1000, 3);
        return out;
    }
    default:
        break;
    }
    int y, m, d;
    civil(y, m, d);
    const QString yyyy = QString::number(y).rightJustified(4, u'0');
    const QString yy = twoDigits(y % 100);
    const QString mm = twoDigits(m);
    const QString dd = twoDigits(d);
    const QString ms = QString::number(msec % 1000).rightJustified(3, u'0');
    const bool century = style >= 100;
    const QString year = century ? yyyy : yy;
    switch (style) {
    case 0:
    case 100:
    case 9:
    case 109: {
        // mon dd yyyy hh:miAM, with :ss:mmm before AM/PM in styles 9 and 109
        const int hour = msec / 3600000;
        const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
        QString out = language.shortMonths[m - 1] + u' ' + QString::number(d).rightJustified(2, u' ') + u' ' + yyyy
            + u' ' + QString::number(hour12).rightJustified(2, u' ') + u':' + twoDigits(msec / 60000 % 60);
        if (style == 9 || style == 109)
            out += u':' + twoDigits(msec / 1000 % 60) + u':' + ms;
        return out + (hour < 12 ? QLatin1StringView("AM") : QLatin1StringView("PM"));
    }
    case 6: case 106:
        return dd + u' ' + language.shortMonths[m - 1] + u' ' + year;
    case 7: case 107:
        return language.shortMonths[m - 1] + u' ' + dd + QLatin1StringView(", ") + year;
    case 13: case 113: {
        // dd mon yyyy hh:mi:ss:mmm, 24 hours
        QString out = dd + u' ' + language.shortMonths[m - 1] + u' ' + yyyy + u' ';
        appendTime(out, msec);
        return out + u':' + ms;
    }
    case 22: {
        // mm/dd/yy hh:mi:ss AM
        const int hour = msec / 3600000;
        const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
        return mm + u'/' + dd + u'/' + yy + u' ' + QString::number(hour12).rightJustified(2, u' ') + u':'
            + twoDigits(msec / 60000 % 60) + u':' + twoDigits(msec / 1000 % 60) + u' '
            + (hour < 12 ? QLatin1StringView("AM") : QLatin1StringView("PM"));
    }
    case 1: case 101:
        return mm + u'/' + dd + u'/' + year;
    case 2: case 102:
        return year + u'.' + mm + u'.' + dd;
    case 3: case 103:
        return dd + u'/' + mm + u'/' + year;
    case 4: case 104:
        return dd + u'.' + mm + u'.' + year;
    case 5: case 105:
        return dd + u'-' + mm + u'-' + year;
    case 10: case 110:
        return mm + u'-' + dd + u'-' + year;
    case 11: case 111:
        return year + u'/' + mm + u'/' + dd;
    case 12: case 112:
        return year + mm + dd;
    case 20: case 120:
        return dateText() + u' ' + timeText();
    case 21: case 25: case 121:
        return dateText() + u' ' + timeText() + u'.' + ms;
    case 23:
        return dateText();
    case 126:
    case 127: // with the time zone Z for a value that has one: a datetime has none
        return dateText() + u'T' + timeText() + (msec % 1000 ? u'.' + ms : QString());
    default:
        return std::nullopt;
    }
}

std::optional<QString> TsqlDateTime::formatDate(int style, const TsqlLanguage &language) const
{
    switch (style) {
    case 0: case 100: case 9: case 109: {
        int y, m, d;
        civil(y, m, d);
        return language.shortMonths[m - 1] + u' ' + QString::number(d).rightJustified(2, u' ') + u' '
            + QString::number(y).rightJustified(4, u'0');
    }
    case 20: case 120: case 21: case 25: case 121: case 126: case 127:
        return dateText();
    case 13: case 113: {
        int y, m, d;
        civil(y, m, d);
        return twoDigits(d) + u' ' + language.shortMonths[m - 1] + u' ' + QString::number(y).rightJustified(4, u'0');
    }
    default:
        return format(style, language);
    }
}

QString TsqlDateTime::invalidStyleMessage(int style, bool toText)
{
    return QStringLiteral("%1 is not a valid style number when converting %2.")
        .arg(QString::number(style), toText ? QLatin1StringView("from datetime to a character string")
                                            : QLatin1StringView("from a character string to datetime"));
}

std::optional<TsqlDatePart> TsqlDateMath::partFromWord(QStringView word)
{
    struct Alias
    {
        const char *word;
        TsqlDatePart part;
    };
    static constexpr Alias aliases[] = {
        {"year", TsqlDatePart::Year}, {"yy", TsqlDatePart::Year}, {"yyyy", TsqlDatePart::Year},
        {"quarter", TsqlDatePart::Quarter}, {"qq", TsqlDatePart::Quarter}, {"q", TsqlDatePart::Quarter},
        {"month", TsqlDatePart::Month}, {"mm", TsqlDatePart::Month}, {"m", TsqlDatePart::Month},
        {"dayofyear", TsqlDatePart::DayOfYear}, {"dy", TsqlDatePart::DayOfYear}, {"y", TsqlDatePart::DayOfYear},
        {"day", TsqlDatePart::Day}, {"dd", TsqlDatePart::Day}, {"d", TsqlDatePart::Day},
        {"week", TsqlDatePart::Week}, {"wk", TsqlDatePart::Week}, {"ww", TsqlDatePart::Week},
        {"weekday", TsqlDatePart::Weekday}, {"dw", TsqlDatePart::Weekday}, {"w", TsqlDatePart::Weekday},
        {"hour", TsqlDatePart::Hour}, {"hh", TsqlDatePart::Hour},
        {"minute", TsqlDatePart::Minute}, {"mi", TsqlDatePart::Minute}, {"n", TsqlDatePart::Minute},
        {"second", TsqlDatePart::Second}, {"ss", TsqlDatePart::Second}, {"s", TsqlDatePart::Second},
        {"millisecond", TsqlDatePart::Millisecond}, {"ms", TsqlDatePart::Millisecond},
        {"iso_week", TsqlDatePart::IsoWeek}, {"isowk", TsqlDatePart::IsoWeek}, {"isoww", TsqlDatePart::IsoWeek},
    };
    for (const Alias &alias : aliases) {
        if (word.compare(QLatin1StringView(alias.word), Qt::CaseInsensitive) == 0)
            return alias.part;
    }
    return std::nullopt;
}

QLatin1StringView TsqlDateMath::partName(TsqlDatePart part)
{
    static constexpr const char *names[] = {"year", "quarter", "month", "dayofyear", "day", "week",
                                            "weekday", "hour", "minute", "second", "millisecond", "iso_week"};
    return QLatin1StringView(names[int(part)]);
}

std::optional<TsqlDateTime> TsqlDateMath::add(TsqlDatePart part, qint64 amount, TsqlDateTime value)
{
    TsqlDateTime result = value;
    auto addMs = [&](qint64 ms) {
        const qint64 total = value.msec + ms;
        result.day = value.day + floorDiv(total, MsPerDay);
        result.msec = int(floorMod(total, MsPerDay));
    };
    auto addMonths = [&](qint64 months) {
        int y, m, d;
        value.civil(y, m, d);
        const qint64 index = qint64(y) * 12 + (m - 1) + months;
        const qint64 newYear = floorDiv(index, 12);
        if (newYear < 1 || newYear > 9999)
            return false;
        const int newMonth = int(floorMod(index, 12)) + 1;
        result = fromCivilClamped(int(newYear), newMonth, d, value.msec);
        return true;
    };
    switch (part) {
    case TsqlDatePart::Year:
        if (!addMonths(amount * 12))
            return std::nullopt;
        break;
    case TsqlDatePart::Quarter:
        if (!addMonths(amount * 3))
            return std::nullopt;
        break;
    case TsqlDatePart::Month:
        if (!addMonths(amount))
            return std::nullopt;
        break;
    case TsqlDatePart::DayOfYear:
    case TsqlDatePart::Day:
    case TsqlDatePart::Weekday:
        result.day = value.day + amount;
        break;
    case TsqlDatePart::Week:
        result.day = value.day + amount * 7;
        break;
    case TsqlDatePart::Hour:
        addMs(amount * 3600000);
        break;
    case TsqlDatePart::Minute:
        addMs(amount * 60000);
        break;
    case TsqlDatePart::Second:
        addMs(amount * 1000);
        break;
    case TsqlDatePart::Millisecond:
        addMs(amount);
        break;
    case TsqlDatePart::IsoWeek:
        result.day = value.day + amount * 7;
        break;
    }
    if (!result.isValid())
        return std::nullopt;
    return result;
}

std::optional<qint64> TsqlDateMath::diff(TsqlDatePart part, TsqlDateTime from, TsqlDateTime to)
{
    int y1, m1, d1, y2, m2, d2;
    from.civil(y1, m1, d1);
    to.civil(y2, m2, d2);
    // Week boundaries fall on Sundays: day -1 (1899-12-31) was a Sunday.
    auto weekIndex = [](const TsqlDateTime &v) { return floorDiv(v.day + 1, 7); };
    auto msIndex = [](const TsqlDateTime &v) { return v.day * MsPerDay + v.msec; };
    switch (part) {
    case TsqlDatePart::Year:
        return qint64(y2) - y1;
    case TsqlDatePart::Quarter:
        return (qint64(y2) * 4 + (m2 - 1) / 3) - (qint64(y1) * 4 + (m1 - 1) / 3);
    case TsqlDatePart::Month:
        return (qint64(y2) * 12 + m2) - (qint64(y1) * 12 + m1);
    case TsqlDatePart::DayOfYear:
    case TsqlDatePart::Day:
    case TsqlDatePart::Weekday:
        return to.day - from.day;
    case TsqlDatePart::Week:
        return weekIndex(to) - weekIndex(from);
    case TsqlDatePart::Hour:
        return floorDiv(msIndex(to), 3600000) - floorDiv(msIndex(from), 3600000);
    case TsqlDatePart::Minute:
        return floorDiv(msIndex(to), 60000) - floorDiv(msIndex(from), 60000);
    case TsqlDatePart::Second:
        return floorDiv(msIndex(to), 1000) - floorDiv(msIndex(from), 1000);
    case TsqlDatePart::Millisecond:
        return msIndex(to) - msIndex(from);
    case TsqlDatePart::IsoWeek:
        return std::nullopt;
    }
    return std::nullopt;
}

qint64 TsqlDateMath::part(TsqlDatePart part, TsqlDateTime value)
{
    return TsqlDateMath::part(part, value, TsqlLanguage::usEnglish());
}

qint64 TsqlDateMath::part(TsqlDatePart part, TsqlDateTime value, const TsqlLanguage &language)
{
    // The time of day needs no calendar: an hour asked of every line of a month skips it.
    switch (part) {
    case TsqlDatePart::Hour:
        return value.msec / 3600000;
    case TsqlDatePart::Minute:
        return value.msec / 60000 % 60;
    case TsqlDatePart::Second:
        return value.msec / 1000 % 60;
    case TsqlDatePart::Millisecond:
        return value.msec % 1000;
    default:
        break;
    }
    int y, m, d;
    value.civil(y, m, d);
    switch (part) {
    case TsqlDatePart::Year:
        return y;
    case TsqlDatePart::Quarter:
        return (m - 1) / 3 + 1;
    case TsqlDatePart::Month:
        return m;
    case TsqlDatePart::DayOfYear:
        return value.dayOfYear();
    case TsqlDatePart::Day:
        return d;
    case TsqlDatePart::Week:
        // Week 1 holds January 1st; weeks start on Sunday.
        return *diff(TsqlDatePart::Week, TsqlDateTime::fromCivil(y, 1, 1), value) + 1;
    case TsqlDatePart::Weekday:
        return language.weekdayNumber(value.weekday());
    case TsqlDatePart::Hour:
    case TsqlDatePart::Minute:
    case TsqlDatePart::Second:
    case TsqlDatePart::Millisecond:
        break; // answered above
    case TsqlDatePart::IsoWeek: {
        // ISO 8601: weeks start on Monday; week 1 holds the year's first Thursday.
        const int isoWeekday = value.weekday() == 1 ? 7 : value.weekday() - 1;
        const TsqlDateTime thursday{value.day - isoWeekday + 4, 0};
        return (thursday.dayOfYear() - 1) / 7 + 1;
    }
    }
    return 0;
}

QString TsqlDateMath::name(TsqlDatePart part, TsqlDateTime value, const TsqlLanguage &language)
{
    if (part == TsqlDatePart::Month) {
        int y, m, d;
        value.civil(y, m, d);
        return language.months[m - 1];
    }
    if (part == TsqlDatePart::Weekday)
        return language.weekdayName(value.weekday());
    return QString::number(TsqlDateMath::part(part, value, language));
}

} // namespace db
