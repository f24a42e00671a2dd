#include "controls/TimeWindow.h"

#include "db/SqlQuote.h"

namespace controls {

namespace {

QString timeText(const QTime &time)
{
    return db::sqlQuote(time.toString(QStringLiteral("HH:mm:ss")));
}

QString between(const QString &expression, const QString &low, const QString &high)
{
    return u'(' + expression + QStringLiteral(" Between ") + low + QStringLiteral(" And ") + high + u')';
}

} // namespace

QTime TimeWindow::parseTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    QTime time = QTime::fromString(trimmed, QStringLiteral("H:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(trimmed, QStringLiteral("H:mm"));
    return time;
}

std::optional<TimeWindow> TimeWindow::fromTexts(const QString &begin, const QString &end)
{
    const QTime b = parseTime(begin);
    const QTime e = parseTime(end);
    if (!b.isValid() || !e.isValid())
        return std::nullopt;
    return TimeWindow(b, e);
}

bool TimeWindow::contains(const QTime &time) const
{
    if (!wrapsMidnight())
        return time >= m_begin && time <= m_end;
    return time >= m_begin || time <= m_end;
}

QString TimeWindow::sqlCondition(const QString &expression) const
{
    if (!wrapsMidnight())
        return between(expression, timeText(m_begin), timeText(m_end));
    return u'(' + between(expression, timeText(m_begin), QStringLiteral("'23:59:59'")) + QStringLiteral(" Or ")
         + between(expression, QStringLiteral("'00:00:00'"), timeText(m_end)) + u')';
}

} // namespace controls
