#include "controls/QueryFilter.h"

namespace controls {

namespace {

// The fields every kind of filter has; each factory below adds what its kind needs.
QueryFilter filterOf(FilterKind kind, const QString &name, const QString &caption)
{
    QueryFilter filter;
    filter.kind = kind;
    filter.name = name;
    filter.caption = caption;
    return filter;
}

} // namespace

QueryFilter QueryFilter::dateRange(const QString &name, const QString &beginCaption, const QString &endCaption,
                                   InitialDate initialBegin, InitialDate initialEnd)
{
    QueryFilter filter = filterOf(FilterKind::DateRange, name, beginCaption);
    filter.endCaption = endCaption;
    filter.initialBegin = std::move(initialBegin);
    filter.initialEnd = std::move(initialEnd);
    return filter;
}

QueryFilter QueryFilter::date(const QString &name, const QString &caption, InitialDate initial, bool todayButton)
{
    QueryFilter filter = filterOf(FilterKind::Date, name, caption);
    filter.initialBegin = std::move(initial);
    filter.todayButton = todayButton;
    return filter;
}

QueryFilter QueryFilter::timeWindow(const QString &name, const QString &beginCaption, const QString &endCaption,
                                    const QString &initialBegin, const QString &initialEnd)
{
    QueryFilter filter = filterOf(FilterKind::TimeWindow, name, beginCaption);
    filter.endCaption = endCaption;
    filter.initialBeginText = initialBegin;
    filter.initialEndText = initialEnd;
    return filter;
}

QueryFilter QueryFilter::fixedList(const QString &name, const QString &caption, const QList<FilterChoice> &choices,
                                   const QString &sql)
{
    QueryFilter filter = filterOf(FilterKind::FixedList, name, caption);
    filter.choices = choices;
    filter.choicesSql = sql;
    return filter;
}

QueryFilter QueryFilter::departmentList(const QString &name, const QString &caption, const QString &allCaption)
{
    QueryFilter filter = filterOf(FilterKind::DepartmentList, name, caption);
    filter.choices = {{allCaption, QString()}};
    return filter;
}

QueryFilter QueryFilter::lookupBox(const QString &name, const QString &caption, const LookupSource &source)
{
    QueryFilter filter = filterOf(FilterKind::Lookup, name, caption);
    filter.lookup = source;
    return filter;
}

QueryFilter QueryFilter::text(const QString &name, const QString &caption, const QString &initial)
{
    QueryFilter filter = filterOf(FilterKind::Text, name, caption);
    filter.initialText = initial;
    return filter;
}

QueryFilter QueryFilter::radio(const QString &name, const QString &caption, const QList<FilterChoice> &choices,
                               int initialIndex)
{
    QueryFilter filter = filterOf(FilterKind::RadioChoice, name, caption);
    filter.choices = choices;
    filter.initialIndex = initialIndex;
    return filter;
}

QueryFilter QueryFilter::editableList(const QString &name, const QString &caption, const QList<FilterChoice> &choices,
                                      const QString &sql)
{
    QueryFilter filter = fixedList(name, caption, choices, sql);
    filter.editable = true;
    return filter;
}

QueryFilter QueryFilter::check(const QString &name, const QString &caption, bool ticked)
{
    QueryFilter filter = filterOf(FilterKind::Check, name, caption);
    filter.initialLow = ticked ? 1 : 0;
    return filter;
}

QueryFilter QueryFilter::number(const QString &name, const QString &caption, int minimum, int maximum, int initial)
{
    QueryFilter filter = filterOf(FilterKind::Number, name, caption);
    filter.minimum = minimum;
    filter.maximum = maximum;
    filter.initialLow = initial;
    return filter;
}

QueryFilter QueryFilter::numberRange(const QString &name, const QString &caption, const QString &endCaption, double minimum,
                                     double maximum, int decimals, double initialLow, double initialHigh)
{
    QueryFilter filter = filterOf(FilterKind::NumberRange, name, caption);
    filter.endCaption = endCaption;
    filter.minimum = minimum;
    filter.maximum = maximum;
    filter.decimals = decimals;
    filter.initialLow = initialLow;
    filter.initialHigh = initialHigh;
    return filter;
}

QueryFilter::InitialDate QueryFilter::businessDatePlus(int days)
{
    return [days](const QDate &businessDate) { return businessDate.addDays(days); };
}

} // namespace controls
