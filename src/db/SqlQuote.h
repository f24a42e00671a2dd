#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// The one way a value reaches SQL text: a quoted literal with single quotes doubled.
QString sqlQuote(const QString &value);
// A date as the quoted 'yyyy-MM-dd' text both engines compare with.
QString sqlDate(const QDate &date);
// A date-time as the quoted 'yyyy-MM-dd hh:mm:ss' text.
QString sqlDateTime(const QDateTime &dateTime);

// A value as an SQL literal: NULL, a flag as 1/0, a number as it is (a number that is not
// finite as NULL), a date as 'yyyy-MM-dd', a date-time as 'yyyy-MM-dd hh:mm:ss[.zzz]', anything
// else as quoted text. Binary data has no literal form and raises DbError (Other).
QString sqlLiteral(const QVariant &value);

} // namespace db
