#include "db/FieldValue.h"
#include "db/NumberTypes.h"

#include "db/DbError.h"

#include <QLocale>
#include <QVarLengthArray>
#include <charconv>
#include <cmath>

namespace db::FieldValue {

namespace {

const qint64 kSerialEpochJulian = QDate(1899, 12, 30).toJulianDay();
constexpr qint64 kMsecsPerDay = 86400000;

[[noreturn]] void conversionError(const QVariant &value, const char *what)
{
    throw DbError(DbErrorKind::Other, QStringLiteral("'%1' is not a valid %2").arg(value.toString(), QLatin1String(what)));
}

// Reads up to `maxDigits` decimal digits at `pos`; -1 when there is none.
int readNumber(QStringView text, qsizetype &pos, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (pos < text.size() && digits < maxDigits && text[pos].isDigit()) {
        value = value * 10 + text[pos].digitValue();
        ++pos;
        ++digits;
    }
    return digits == 0 ? -1 : value;
}

std::optional<qint64> wholeNumberOf(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<double> floatOf(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A text read as a date: blank reads like NULL, anything else must parse.
QDateTime dateTimeOfText(QStringView text)
{
    if (text.trimmed().isEmpty())
        return nullDateTime(); // an empty text in a date column reads like a NULL one
    if (const auto v = parseDateTime(text))
        return *v;
    conversionError(QVariant(text.toString()), "date and time");
}

} // namespace

QDateTime nullDateTime()
{
    // Made once: a local date-time costs the C library a look at the time zone.
    static const QDateTime value(QDate(1899, 12, 30), QTime(0, 0));
    return value;
}

std::optional<QDateTime> parseDateTime(QStringView text)
{
    text = text.trimmed();
    qsizetype pos = 0;
    const int year = readNumber(text, pos, 4);
    if (year < 0 || pos >= text.size() || (text[pos] != u'-' && text[pos] != u'/'))
        return std::nullopt;
    const QChar separator = text[pos++];
    const int month = readNumber(text, pos, 2);
    if (month < 0 || pos >= text.size() || text[pos] != separator)
        return std::nullopt;
    ++pos;
    const int day = readNumber(text, pos, 2);
    const QDate date(year, month, day);
    if (day < 0 || !date.isValid())
        return std::nullopt;
    if (pos == text.size())
        return QDateTime(date, QTime(0, 0));
    if (text[pos] != u' ' && text[pos] != u'T')
        return std::nullopt;
    ++pos;
    const int hour = readNumber(text, pos, 2);
    if (hour < 0 || pos >= text.size() || text[pos] != u':')
        return std::nullopt;
    ++pos;
    const int minute = readNumber(text, pos, 2);
    int second = 0;
    int msec = 0;
    if (minute < 0)
        return std::nullopt;
    if (pos < text.size() && text[pos] == u':') {
        ++pos;
        second = readNumber(text, pos, 2);
        if (second < 0)
            return std::nullopt;
        if (pos < text.size() && text[pos] == u'.') {
            ++pos;
            const qsizetype start = pos;
            const int fraction = readNumber(text, pos, 3);
            if (fraction < 0)
                return std::nullopt;
            msec = fraction * (pos - start == 1 ? 100 : pos - start == 2 ? 10 : 1);
            while (pos < text.size() && text[pos].isDigit())
                ++pos; // finer fractions than milliseconds are dropped
        }
    }
    if (pos != text.size())
        return std::nullopt;
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

double toSerial(const QDateTime &dateTime)
{
    return double(dateTime.date().toJulianDay() - kSerialEpochJulian) + double(dateTime.time().msecsSinceStartOfDay()) / kMsecsPerDay;
}

QDateTime fromSerial(double serial)
{
    const double days = std::floor(serial);
    const qint64 msecs = qint64(std::llround((serial - days) * kMsecsPerDay));
    return QDateTime(QDate::fromJulianDay(kSerialEpochJulian + qint64(days)), QTime(0, 0)).addMSecs(msecs);
}

qint64 roundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5)
        return qint64(floor) + 1;
    if (diff < 0.5)
        return qint64(floor);
    const qint64 f = qint64(floor);
    return (f % 2 == 0) ? f : f + 1;
}

QString shortestNumber(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> numberOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    const int t = value.typeId();
    if (isFloatingType(t))
        return value.toDouble();
    if (isWholeNumberType(t))
        return double(value.toLongLong());
    switch (t) {
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QMetaType::QString:
        return floatOf(value.toString());
    case QMetaType::QDate:
        return toSerial(value.toDate().startOfDay());
    case QMetaType::QDateTime:
        return toSerial(value.toDateTime());
    default: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }
    }
}

std::optional<bool> booleanOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    const int t = value.typeId();
    if (t == QMetaType::Bool)
        return value.toBool();
    if (isWholeNumberType(t))
        return value.toLongLong() != 0;
    if (isFloatingType(t))
        return value.toDouble() != 0.0;
    if (t == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true" || text == u"t" || text == u"y" || text == u"yes" || text == u"1")
            return true;
        if (text == u"false" || text == u"f" || text == u"n" || text == u"no" || text == u"0" || text.isEmpty())
            return false;
    }
    return std::nullopt;
}

std::optional<QDateTime> dateTimeOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString:
        return parseDateTime(value.toString());
    default:
        if (isWholeNumberType(value.typeId()) || isFloatingType(value.typeId()))
            return fromSerial(value.toDouble());
        return std::nullopt;
    }
}

QString toText(const QVariant &value, FieldType type)
{
    if (value.isNull())
        return QString();
    const int t = value.typeId();
    if (t == QMetaType::QString)
        return value.toString();
    if (type == FieldType::Boolean) {
        const auto b = booleanOf(value);
        return b ? (*b ? QStringLiteral("True") : QStringLiteral("False")) : value.toString();
    }
    if (isWholeNumberType(t))
        return QString::number(value.toLongLong());
    if (isFloatingType(t))
        return QString::number(value.toDouble(), 'g', 15);
    if (t == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (t == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (t == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return type == FieldType::Date ? dt.toString(QStringLiteral("yyyy-MM-dd")) : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    if (t == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

int toInteger(const QVariant &value)
{
    if (value.isNull())
        return 0;
    const int t = value.typeId();
    if (isWholeNumberType(t))
        return int(value.toLongLong());
    if (isFloatingType(t))
        return int(roundHalfEven(value.toDouble()));
    if (t == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (t == QMetaType::QString) {
        if (const auto v = wholeNumberOf(value.toString()))
            return int(*v);
    }
    conversionError(value, "integer value");
}

double toFloat(const QVariant &value)
{
    if (value.isNull())
        return 0.0;
    if (const auto v = numberOf(value))
        return *v;
    if (value.typeId() == QMetaType::QString) {
        // A date the embedded engine keeps as text reads as its date-time serial number.
        if (const auto dt = parseDateTime(value.toString()))
            return toSerial(*dt);
    }
    conversionError(value, "floating point value");
}

bool toBoolean(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (const auto v = booleanOf(value))
        return *v;
    conversionError(value, "boolean value");
}

QDateTime toDateTime(const QVariant &value)
{
    if (value.isNull())
        return nullDateTime();
    if (value.typeId() == QMetaType::QString)
        return dateTimeOfText(value.toString());
    if (const auto v = dateTimeOf(value))
        return *v;
    conversionError(value, "date and time");
}

// --- Reads of stored values: the common shapes directly, the rest through their QVariant ---------

QString toText(const StoredValue &value, FieldType type)
{
    switch (value.kind()) {
    case StoredValue::Kind::Null:
        return QString();
    case StoredValue::Kind::Text:
        return value.text();
    case StoredValue::Kind::Integer:
        if (type != FieldType::Boolean)
            return QString::number(value.integer());
        break;
    case StoredValue::Kind::Float:
        if (type != FieldType::Boolean)
            return QString::number(value.real(), 'g', 15);
        break;
    case StoredValue::Kind::Variant:
        return toText(value.variant(), type);
    case StoredValue::Kind::Blob:
        break;
    }
    return toText(value.toVariant(), type);
}

int toInteger(const StoredValue &value)
{
    switch (value.kind()) {
    case StoredValue::Kind::Null:
        return 0;
    case StoredValue::Kind::Integer:
        return int(value.integer());
    case StoredValue::Kind::Float:
        return int(roundHalfEven(value.real()));
    case StoredValue::Kind::Variant:
        return toInteger(value.variant());
    default:
        return toInteger(value.toVariant());
    }
}

double toFloat(const StoredValue &value)
{
    switch (value.kind()) {
    case StoredValue::Kind::Null:
        return 0.0;
    case StoredValue::Kind::Integer:
        return double(value.integer());
    case StoredValue::Kind::Float:
        return value.real();
    case StoredValue::Kind::Variant:
        return toFloat(value.variant());
    default:
        return toFloat(value.toVariant());
    }
}

namespace {

// A text of an optional minus, digits and at most one point followed by digits: what the engine
// writes for sums and amounts. It is read straight from its bytes, to the double nearest to it,
// as QString::toDouble reads it. Anything else (blanks, signs, exponents) is for the long way.
std::optional<double> plainDecimalOf(QByteArrayView text)
{
    constexpr qsizetype kLongest = 40;
    if (text.isEmpty() || text.size() > kLongest)
        return std::nullopt;
    qsizetype at = text.front() == '-' ? 1 : 0;
    const qsizetype firstDigit = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == firstDigit)
        return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        const qsizetype point = ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (at == point)
            return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;
    double value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> numberOf(const StoredValue &value)
{
    switch (value.kind()) {
    case StoredValue::Kind::Null:
        return std::nullopt;
    case StoredValue::Kind::Integer:
        return double(value.integer());
    case StoredValue::Kind::Float:
        return value.real();
    case StoredValue::Kind::Text:
        if (const auto plain = plainDecimalOf(value.bytes()))
            return plain;
        return numberOf(value.toVariant());
    case StoredValue::Kind::Variant:
        return numberOf(value.variant());
    case StoredValue::Kind::Blob:
        break;
    }
    return numberOf(value.toVariant());
}

bool toBoolean(const StoredValue &value)
{
    switch (value.kind()) {
    case StoredValue::Kind::Null:
        return false;
    case StoredValue::Kind::Integer:
        return value.integer() != 0;
    case StoredValue::Kind::Float:
        return value.real() != 0.0;
    case StoredValue::Kind::Variant:
        return toBoolean(value.variant());
    default:
        return toBoolean(value.toVariant());
    }
}

QDateTime toDateTime(const StoredValue &value)
{
    switch (value.kind()) {
    case StoredValue::Kind::Null:
        return nullDateTime();
    case StoredValue::Kind::Text: {
        // Dates are short ASCII texts: widened on the stack rather than made into a QString.
        const QByteArrayView bytes = value.bytes();
        QVarLengthArray<char16_t, 32> wide(bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const uchar c = uchar(bytes[i]);
            if (c >= 0x80)
                return dateTimeOfText(value.text());
            wide[i] = c;
        }
        return dateTimeOfText(QStringView(wide.constData(), wide.size()));
    }
    case StoredValue::Kind::Variant:
        return toDateTime(value.variant());
    default:
        return toDateTime(value.toVariant());
    }
}

QVariant coerce(const QVariant &value, FieldType type)
{
    if (value.isNull() || !value.isValid())
        return QVariant();
    const bool emptyText = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
    switch (type) {
    case FieldType::String:
        return toText(value, type);
    case FieldType::Integer:
        if (emptyText)
            return QVariant();
        if (isWholeNumberType(value.typeId()))
            return QVariant(qlonglong(value.toLongLong()));
        if (value.typeId() == QMetaType::QString) {
            if (const auto v = wholeNumberOf(value.toString()))
                return QVariant(qlonglong(*v));
            conversionError(value, "integer value");
        }
        return QVariant(qlonglong(roundHalfEven(toFloat(value))));
    case FieldType::Float:
        if (emptyText)
            return QVariant();
        return QVariant(toFloat(value));
    case FieldType::Boolean:
        return QVariant(toBoolean(value));
    case FieldType::Date:
        if (emptyText)
            return QVariant();
        return QVariant(toDateTime(value).date());
    case FieldType::DateTime:
        if (emptyText)
            return QVariant();
        return QVariant(toDateTime(value));
    case FieldType::Blob:
        return value.typeId() == QMetaType::QByteArray ? value : QVariant(value.toString().toUtf8());
    }
    return value;
}

} // namespace db::FieldValue
