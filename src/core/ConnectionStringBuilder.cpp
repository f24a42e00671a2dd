#include "core/ConnectionStringBuilder.h"

#include "core/TextUtils.h"

namespace {

QString connectionValue(const QString &value)
{
    const bool needsQuotes = value.contains(u';')
                             || value.startsWith(u'"') || value.startsWith(u'\'') || value.startsWith(u'{')
                             || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsQuotes)
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString BuildConnectionString(const QString &server, const QString &database, const QString &credentials)
{
    const TSplitArray parts = SplitString(credentials, QChar(13));
    const QString password = parts.value(0);
    const QString user = parts.size() >= 2 ? parts.at(1) : QStringLiteral("sa");
    return QStringLiteral("Provider=SQLOLEDB;Password=%1;Persist Security Info=True;User ID=%2;Initial Catalog=%3;Data Source=%4")
        .arg(connectionValue(password), connectionValue(user), connectionValue(database), connectionValue(server));
}
