#include "statistics/RoomKinds.h"

namespace RoomKinds {

QString condition(const QString &code, const QString &column)
{
    if (code == QLatin1StringView("0") || code == QLatin1StringView("1") || code == QLatin1StringView("2"))
        return QStringLiteral(" And (%1=%2)").arg(column, code);
    return {};
}

} // namespace RoomKinds
