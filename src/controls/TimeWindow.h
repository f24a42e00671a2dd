#pragma once

#include <QString>
#include <QTime>

#include <optional>

namespace controls {

// A time-of-day window from a begin and an end text "hh:mm:ss". An end not later than the
// begin is a window across midnight (equal times take the whole day).
class TimeWindow
{
public:
    TimeWindow(const QTime &begin, const QTime &end)
        : m_begin(begin), m_end(end)
    {
    }

    // The window of two time-box texts; nothing when either is empty or not a time.
    static std::optional<TimeWindow> fromTexts(const QString &begin, const QString &end);
    // A time-box text read strictly as "hh:mm:ss" (or "hh:mm"); null when it is not a time.
    static QTime parseTime(const QString &text);

    QTime begin() const { return m_begin; }
    QTime end() const { return m_end; }
    bool wrapsMidnight() const { return m_end <= m_begin; }
    bool contains(const QTime &time) const;

    // The condition that `expression` (an "hh:mm:ss" text, e.g. CONVERT(varchar(100), X, 24))
    // lies in the window, bounds included, in parentheses.
    QString sqlCondition(const QString &expression) const;

private:
    QTime m_begin;
    QTime m_end;
};

} // namespace controls
