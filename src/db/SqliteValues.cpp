#include "db/SqliteValues.h"

#include "db/SqliteErrors.h"
#include "db/TsqlConvert.h"

#include <cmath>
#include <sqlite3.h>

namespace db::SqliteValues {

QString textOf(sqlite3_value *value)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

QString implicitText(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return TsqlConvert::floatText(sqlite3_value_double(value));
    default:
        return textOf(value);
    }
}

void resultText(sqlite3_context *context, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *context, const QString &message)
{
    SqliteErrors::raise(context, message);
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

std::optional<qint64> integerArgument(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value);
    case SQLITE_FLOAT:
        return qint64(std::trunc(sqlite3_value_double(value)));
    default:
        if (auto n = TsqlConvert::parseInteger(textOf(value)))
            return n;
        if (auto d = TsqlConvert::parseNumber(textOf(value)))
            return qint64(std::trunc(*d));
        return std::nullopt;
    }
}

} // namespace db::SqliteValues
