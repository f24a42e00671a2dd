#pragma once

#include "db/ResultSet.h"
#include "db/ValueStore.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {

// Conversions of one stored value to what a field read asks for. The engines hand over
// different shapes (SQLite: dates as text, flags as integers; ODBC: QDateTime, bool), so
// every typed read, sort, locate and display goes through these.
namespace FieldValue {

// The date a NULL date reads as: 1899-12-30 00:00:00, day 0 of the date-time serials.
QDateTime nullDateTime();

// Typed reads: NULL gives "", 0, 0.0, false or nullDateTime(); a value that cannot be
// converted raises DbError (Other) naming the value.
QString toText(const QVariant &value, FieldType type);
int toInteger(const QVariant &value);
double toFloat(const QVariant &value);
bool toBoolean(const QVariant &value);
QDateTime toDateTime(const QVariant &value);

// The same reads of a stored value, each giving exactly what the read of its QVariant gives;
// numbers, NULLs and the engine's texts are read without making a QVariant.
QString toText(const StoredValue &value, FieldType type);
int toInteger(const StoredValue &value);
double toFloat(const StoredValue &value);
bool toBoolean(const StoredValue &value);
QDateTime toDateTime(const StoredValue &value);

// Non-raising forms: nullopt when the value is NULL or cannot be converted.
std::optional<double> numberOf(const QVariant &value);
// The same of a stored value; a plain decimal text ("-1234.50") is read from its bytes.
std::optional<double> numberOf(const StoredValue &value);
std::optional<bool> booleanOf(const QVariant &value);
std::optional<QDateTime> dateTimeOf(const QVariant &value);

// Parses "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss[.zzz]]" (also with "T" or "/" separators).
std::optional<QDateTime> parseDateTime(QStringView text);

// Days since 1899-12-30 with the time as the fraction (the date-time serial number).
double toSerial(const QDateTime &dateTime);
QDateTime fromSerial(double serial);

// A value turned into the stored shape of a field of `type`: text, qlonglong, double, bool,
// QDate, QDateTime. An empty text stored into a number or date field clears it (NULL).
// Raises DbError (Other) when the value does not convert.
QVariant coerce(const QVariant &value, FieldType type);

// Whole number nearest to `value`, an exact half going to the even neighbour.
qint64 roundHalfEven(double value);

// The shortest text that reads back as the same double ("12.5", "0.1").
QString shortestNumber(double value);

} // namespace FieldValue
} // namespace db
