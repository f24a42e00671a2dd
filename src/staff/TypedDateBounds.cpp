#include "staff/TypedDateBounds.h"

#include "db/SqlQuote.h"

#include <QDate>

#include <algorithm>

namespace staff_dates {

QString typedDate(const controls::QueryFilterValues &values, const QString &filter, bool endBox, const QString &boxCaption)
{
    const controls::FilterValue value = values.value(filter);
    const QString typed = (endBox ? value.endText : value.beginText).trimmed();
    if (std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); })) {
        const QDate date = endBox ? value.end : value.begin; // a value set without its text
        return typed.isEmpty() && date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    }
    const QDate date = QDate::fromString(typed, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw controls::QueryInputError(QStringLiteral("“%1”不是正确的日期!").arg(boxCaption));
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString boundsCondition(const QString &column, const QString &begin, const QString &end)
{
    QString condition;
    if (!begin.isEmpty())
        condition += QStringLiteral(" And (%1>=%2)").arg(column, db::sqlQuote(begin));
    if (!end.isEmpty())
        condition += QStringLiteral(" And (%1<=%2)").arg(column, db::sqlQuote(end));
    return condition;
}

} // namespace staff_dates
