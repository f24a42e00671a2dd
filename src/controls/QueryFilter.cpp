#include "controls/QueryFilter.h"

namespace controls {

QueryFilter QueryFilter::dateRange(const QString &name, const QString &beginCaption, const QString &endCaption,
                                   InitialDate initialBegin, InitialDate initialEnd)
{
    QueryFilter filter;
    filter.kind = FilterKind::DateRange;
    filter.name = name;
    filter.caption = beginCaption;
    filter.endCaption = endCaption;
    filter.initialBegin = std::move(initialBegin);
    filter.initialEnd = std::move(initialEnd);
    return filter;
}

QueryFilter QueryFilter::timeWindow(const QString &name, const QString &beginCaption, const QString &endCaption,
                                    const QString &initialBegin, const QString &initialEnd)
{
    QueryFilter filter;
    filter.kind = FilterKind::TimeWindow;
    filter.name = name;
    filter.caption = beginCaption;
    filter.endCaption = endCaption;
    filter.initialBeginText = initialBegin;
    filter.initialEndText = initialEnd;
    return filter;
}

QueryFilter QueryFilter::fixedList(const QString &name, const QString &caption, const QList<FilterChoice> &choices,
                                   const QString &sql)
{
    QueryFilter filter;
    filter.kind = FilterKind::FixedList;
    filter.name = name;
    filter.caption = caption;
    filter.choices = choices;
    filter.choicesSql = sql;
    return filter;
}

QueryFilter QueryFilter::departmentList(const QString &name, const QString &caption, const QString &allCaption)
{
    QueryFilter filter;
    filter.kind = FilterKind::DepartmentList;
    filter.name = name;
    filter.caption = caption;
    filter.choices = {{allCaption, QString()}};
    return filter;
}

QueryFilter QueryFilter::lookupBox(const QString &name, const QString &caption, const LookupSource &source)
{
    QueryFilter filter;
    filter.kind = FilterKind::Lookup;
    filter.name = name;
    filter.caption = caption;
    filter.lookup = source;
    return filter;
}

QueryFilter QueryFilter::text(const QString &name, const QString &caption, const QString &initial)
{
    QueryFilter filter;
    filter.kind = FilterKind::Text;
    filter.name = name;
    filter.caption = caption;
    filter.initialText = initial;
    return filter;
}

QueryFilter QueryFilter::radio(const QString &name, const QString &caption, const QList<FilterChoice> &choices,
                               int initialIndex)
{
    QueryFilter filter;
    filter.kind = FilterKind::RadioChoice;
    filter.name = name;
    filter.caption = caption;
    filter.choices = choices;
    filter.initialIndex = initialIndex;
    return filter;
}

QueryFilter::InitialDate QueryFilter::businessDatePlus(int days)
{
    return [days](const QDate &businessDate) { return businessDate.addDays(days); };
}

} // namespace controls
