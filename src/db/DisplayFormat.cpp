#include "db/DisplayFormat.h"

#include "db/FieldValue.h"
#include "db/PaddedNumber.h"

#include <QTime>
#include <algorithm>
#include <optional>
#include <cmath>

namespace db {

namespace {

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

// Literal text around the digits, with its quotes removed.
QString literalText(const QString &text)
{
    QString out;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

// Digits of |value| rounded half away from zero at `decimals` places, as "123.45".
QString roundedDigits(double value, int decimals)
{
    const double magnitude = std::fabs(QString::number(value, 'g', 15).toDouble());
    const double scale = std::pow(10.0, decimals);
    const double scaled = magnitude * scale;
    if (decimals > 15 || scaled >= 9e15)
        return QString::number(magnitude, 'f', decimals);
    const qint64 whole = qint64(std::round(QString::number(scaled, 'g', 15).toDouble()));
    QString digits = QString::number(whole);
    if (decimals == 0)
        return digits;
    if (digits.size() <= decimals)
        digits = QString(decimals - digits.size() + 1, u'0') + digits;
    digits.insert(digits.size() - decimals, u'.');
    return digits;
}

// The decimal digits a section shows at most: its "0" and "#" after the point.
int shownDecimals(const QString &section)
{
    QChar quote;
    bool afterPoint = false;
    int decimals = 0;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (afterPoint && (c == u'0' || c == u'#')) {
            ++decimals;
        }
    }
    return decimals;
}

// The section of a "positive;negative;zero" format that shows `value`, and whether the sign is
// left to the number (only the first section shows a minus).
struct ChosenSection
{
    QString text;
    bool negativeSign = false;
};

ChosenSection sectionFor(double value, const QString &format)
{
    const QStringList sections = format.split(u';');
    if (value == 0.0 && sections.size() > 2 && !sections[2].isEmpty())
        return {sections[2], false};
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return {sections[1], false};
    return {sections[0], value < 0};
}

QString formatSection(double magnitude, const QString &section, bool negativeSign)
{
    qsizetype first = -1;
    qsizetype last = -1;
    QChar quote;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (isPlaceholder(c)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return literalText(section);
    const QString pattern = section.mid(first, last - first + 1);
    const qsizetype point = pattern.indexOf(u'.');
    const QString integerPart = point < 0 ? pattern : pattern.left(point);
    const QString decimalPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int minDecimals = int(decimalPart.count(u'0'));
    const int maxDecimals = minDecimals + int(decimalPart.count(u'#'));
    const int minIntegerDigits = int(integerPart.count(u'0'));
    const bool thousands = integerPart.contains(u',');

    const QString digits = roundedDigits(magnitude, maxDecimals);
    const qsizetype dot = digits.indexOf(u'.');
    QString whole = dot < 0 ? digits : digits.left(dot);
    QString fraction = dot < 0 ? QString() : digits.mid(dot + 1);
    while (fraction.size() > minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole == u"0" && minIntegerDigits == 0)
        whole.clear();
    while (whole.size() < minIntegerDigits)
        whole.prepend(u'0');
    if (thousands) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    }
    QString number = whole;
    if (!fraction.isEmpty())
        number += u'.' + fraction;
    const bool zero = !std::any_of(number.begin(), number.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (negativeSign && !zero)
        number.prepend(u'-');
    return literalText(section.left(first)) + number + literalText(section.mid(last + 1));
}

// A date and time under a format of numeric fields only (yyyy, yy, M, MM, d, dd, h, hh, H, HH,
// m, mm, s, ss, zzz) and signs, written as QDateTime::toString writes it; none for anything
// else (names of days and months, AM/PM, quoted text), which Qt's own writer handles. A grid
// writes every cell of a month's rows when it fits its columns, and Qt's writer goes through
// the locale for each.
std::optional<QString> numericDateTimeText(const QDate &date, const QTime &time, QStringView format)
{
    QString out;
    out.reserve(format.size());
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        i += run;
        const char16_t letter = c.unicode();
        if (!c.isLetter() && letter != u'\'') {
            out.append(QString(run, c));
            continue;
        }
        const bool dateField = letter == u'y' || letter == u'M' || letter == u'd';
        if (dateField ? !date.isValid() : !time.isValid())
            return std::nullopt;
        switch (letter) {
        case u'y':
            if (date.year() < 0 || date.year() > 9999 || (run != 2 && run != 4))
                return std::nullopt;
            appendPaddedNumber(out, run == 2 ? date.year() % 100 : date.year(), int(run));
            break;
        case u'M':
        case u'd':
            if (run > 2)
                return std::nullopt;
            appendPaddedNumber(out, letter == u'M' ? date.month() : date.day(), int(run));
            break;
        case u'h':
        case u'H':
        case u'm':
        case u's':
            if (run > 2)
                return std::nullopt;
            appendPaddedNumber(out, letter == u'm' ? time.minute() : letter == u's' ? time.second() : time.hour(), int(run));
            break;
        case u'z':
            if (run != 3)
                return std::nullopt;
            appendPaddedNumber(out, time.msec(), 3);
            break;
        default:
            return std::nullopt;
        }
    }
    // "h" counts twelve hours when the format has an AM/PM field, which sends it to Qt's writer.
    return out;
}

// "hh:mm:ss", as CONVERT style 108 writes a time of day; none for any other text.
std::optional<QTime> timeOfDayText(const QString &text)
{
    if (text.size() != 8 || text[2] != u':' || text[5] != u':')
        return std::nullopt;
    int parts[3];
    for (int p = 0; p < 3; ++p) {
        const char16_t tens = text[3 * p].unicode(), units = text[3 * p + 1].unicode();
        if (tens < u'0' || tens > u'9' || units < u'0' || units > u'9')
            return std::nullopt;
        parts[p] = (tens - u'0') * 10 + (units - u'0');
    }
    const QTime time(parts[0], parts[1], parts[2]);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

QString DisplayFormat::formatFloat(double value, const QString &format)
{
    if (!std::isfinite(value))
        return QString();
    if (format.isEmpty())
        return QString::number(value, 'g', 15);
    const ChosenSection section = sectionFor(value, format);
    return formatSection(std::fabs(value), section.text, section.negativeSign);
}

double DisplayFormat::roundAsShown(double value, const QString &format)
{
    if (!std::isfinite(value) || format.isEmpty())
        return QString::number(value, 'g', 15).toDouble();
    const double magnitude = roundedDigits(value, shownDecimals(sectionFor(value, format).text)).toDouble();
    return value < 0 ? -magnitude : magnitude;
}

QString DisplayFormat::text(const QVariant &value, FieldType type, const QString &format)
{
    if (value.isNull())
        return QString();
    switch (type) {
    case FieldType::Date:
    case FieldType::DateTime: {
        const auto dt = FieldValue::dateTimeOf(value);
        if (!dt)
            return value.toString();
        const QString shown = !format.isEmpty()          ? format
                              : type == FieldType::Date ? QStringLiteral("yyyy-MM-dd")
                                                        : QStringLiteral("yyyy-MM-dd hh:mm:ss");
        if (auto text = numericDateTimeText(dt->date(), dt->time(), shown))
            return *std::move(text);
        return dt->toString(shown);
    }
    case FieldType::Integer:
    case FieldType::Float: {
        if (format.isEmpty())
            return FieldValue::toText(value, type);
        const auto number = FieldValue::numberOf(value);
        return number ? formatFloat(*number, format) : value.toString();
    }
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    case FieldType::String:
        // A time of day as text ("hh:mm:ss", as CONVERT style 108 gives it) under a time format.
        if (!format.isEmpty()) {
            if (const auto time = timeOfDayText(value.toString())) {
                if (auto text = numericDateTimeText(QDate(), *time, format))
                    return *std::move(text);
                return time->toString(format);
            }
        }
        return FieldValue::toText(value, type);
    default:
        return FieldValue::toText(value, type);
    }
}

} // namespace db
