#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

// Fills the {name} marks of a bench generator's statement: QString::arg would take printf's
// %02d for a mark too.
inline QString withValues(QString sql, std::initializer_list<std::pair<const char *, QString>> values)
{
    for (const auto &[name, value] : values)
        sql.replace(QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}'), value);
    return sql;
}
