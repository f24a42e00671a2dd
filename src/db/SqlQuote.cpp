#include "db/SqlQuote.h"

namespace db {

QString sqlQuote(const QString &value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'\'';
    for (const QChar c : value) {
        if (c == u'\'')
            out += u'\'';
        out += c;
    }
    out += u'\'';
    return out;
}

QString sqlDate(const QDate &date)
{
    return sqlQuote(date.toString(QStringLiteral("yyyy-MM-dd")));
}

QString sqlDateTime(const QDateTime &dateTime)
{
    return sqlQuote(dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

} // namespace db
