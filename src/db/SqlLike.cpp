#include "db/SqlLike.h"

#include "db/SqlQuote.h"

namespace db {

namespace {

QString escapedForLike(const QString &value)
{
    QString out;
    out.reserve(value.size() + 4);
    for (const QChar c : value) {
        if (c == u'%' || c == u'_' || c == u'[' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

QString withEscapeClause(const QString &pattern)
{
    return sqlNText(pattern) + QStringLiteral(" ESCAPE '\\'");
}

} // namespace

QString sqlNText(const QString &value)
{
    return u'N' + sqlQuote(value);
}

QString sqlLikeContains(const QString &value)
{
    return withEscapeClause(u'%' + escapedForLike(value) + u'%');
}

QString sqlLikePrefix(const QString &value)
{
    return withEscapeClause(escapedForLike(value) + u'%');
}

} // namespace db
