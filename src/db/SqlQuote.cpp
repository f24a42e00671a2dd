#include "db/SqlQuote.h"

#include "db/NumberTypes.h"

#include "db/DbError.h"
#include "db/FieldValue.h"

#include <cmath>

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

QString sqlLiteral(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    if (isWholeNumberType(value.typeId()))
        return QString::number(value.toLongLong());
    if (isFloatingType(value.typeId())) {
        const double d = value.toDouble();
        return std::isfinite(d) ? FieldValue::shortestNumber(d) : QStringLiteral("NULL");
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return sqlDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time().msec() != 0)
            return sqlQuote(dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
        return sqlDateTime(dt);
    }
    case QMetaType::QByteArray:
        throw DbError(DbErrorKind::Other, QStringLiteral("Binary data cannot be written as SQL text"));
    default:
        return sqlQuote(value.toString());
    }
}

} // namespace db
