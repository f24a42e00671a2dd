#include "statistics/ClosedDayRange.h"

#include "db/SqlQuote.h"

namespace statistics {

ClosedDayRange ClosedDayRange::of(const controls::QueryFilterValues &values, const QString &filter)
{
    const ClosedDayRange range{values.begin(filter), values.end(filter)};
    if (!range.begin.isValid())
        throw controls::QueryInputError(QStringLiteral("请输入开始日期!"));
    if (!range.end.isValid())
        throw controls::QueryInputError(QStringLiteral("请输入结束日期!"));
    return range;
}

QString ClosedDayRange::sqlBetween() const
{
    return QStringLiteral("Between %1 And %2").arg(db::sqlDate(begin), db::sqlDate(end));
}

} // namespace statistics
