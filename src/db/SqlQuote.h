#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {

// The one way a value reaches SQL text: a quoted literal with single quotes doubled.
QString sqlQuote(const QString &value);
// A date as the quoted 'yyyy-MM-dd' text both engines compare with.
QString sqlDate(const QDate &date);
// A date-time as the quoted 'yyyy-MM-dd hh:mm:ss' text.
QString sqlDateTime(const QDateTime &dateTime);

} // namespace db
