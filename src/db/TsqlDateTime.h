#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <optional>

namespace db {

struct TsqlLanguage;

// The date parts of DATEADD, DATEDIFF, DATEPART and DATENAME.
enum class TsqlDatePart {
    Year,
    Quarter,
    Month,
    DayOfYear,
    Day,
    Week,
    Weekday,
    Hour,
    Minute,
    Second,
    Millisecond,
    IsoWeek,
};

// A datetime as SQL Server counts it: whole days from 1900-01-01 (its date 0) and the
// milliseconds into that day. Stored values are text "yyyy-MM-dd[ hh:mm:ss[.mmm]]".
struct TsqlDateTime
{
    qint64 day = 0;
    int msec = 0;

    static TsqlDateTime fromCivil(int year, int month, int dayOfMonth, int msec = 0);
    // A number read as SQL Server reads it: days from 1900-01-01, the fraction a time of day.
    static TsqlDateTime fromDays(double days);
    // Date and/or time text: "yyyy-MM-dd", "yyyy/MM/dd", "yyyyMMdd", each with an optional
    // time after a blank or 'T' ("hh:mm[:ss[.fff]]", AM/PM allowed), a time alone (on
    // 1900-01-01), "MM/dd/yyyy" (or "dd/MM/yyyy" under styles 3/103, 4/104, 5/105), and
    // blanks (1900-01-01). Nothing for text that is not a date; `outOfRange`, when given, is
    // set for text that is well formed but names no day (2026-02-30, month 13).
    static std::optional<TsqlDateTime> parse(QStringView text, int style = -1, bool *outOfRange = nullptr);

    void civil(int &year, int &month, int &dayOfMonth) const;
    int year() const;
    // Weekday as SQL Server numbers it by default: 1 Sunday ... 7 Saturday.
    int weekday() const;
    int dayOfYear() const;
    bool isValid() const; // years 1 to 9999
    // Within the range of SQL Server's datetime: 1753-01-01 to 9999-12-31.
    bool inDateTimeRange() const;
    // The time of day in datetime's ticks of 1/300 second, shown as .000, .003 and .007:
    // 23:59:59.999 becomes the next day's 00:00:00.000.
    TsqlDateTime roundedToTicks() const;

    // "yyyy-MM-dd hh:mm:ss", with ".mmm" when the milliseconds are not 0.
    QString toString() const;
    QString dateText() const; // "yyyy-MM-dd"
    QString timeText() const; // "hh:mm:ss"
    // CONVERT(varchar, value, style); nothing for a style that is not a date style. Styles
    // 0, 100, 9 and 109 name the month in the language's short form.
    std::optional<QString> format(int style, const TsqlLanguage &language) const;
    std::optional<QString> format(int style) const;
    // The same for a value of type date, which has no time of day: the styles that show a date
    // and a time show the date alone ("2024-05-31" in style 120, "May 31 2024" in style 100).
    std::optional<QString> formatDate(int style, const TsqlLanguage &language) const;
    // What the adapter adds to a style converting a date-typed value, so that the conversion
    // knows its source had no time of day (the value itself is the same text either way).
    static constexpr int DateSourceStyle = 1000;
    // SQL Server's refusal of a style that is no date style (Msg 281), converting a datetime to
    // text or text to a datetime.
    static QString invalidStyleMessage(int style, bool toText);
};

// DATEADD, DATEDIFF, DATEPART and DATENAME with SQL Server's meaning.
class TsqlDateMath
{
public:
    // The part a T-SQL date-part word names: yy/year, m/mm/month, wk/week, d/dd/day, ...
    static std::optional<TsqlDatePart> partFromWord(QStringView word);
    static QLatin1StringView partName(TsqlDatePart part);

    // Months and years clamp to the month's last day (01-31 plus one month is 02-28/29).
    static std::optional<TsqlDateTime> add(TsqlDatePart part, qint64 amount, TsqlDateTime value);
    // The number of part boundaries crossed from `from` to `to`; weeks change on Sundays.
    static std::optional<qint64> diff(TsqlDatePart part, TsqlDateTime from, TsqlDateTime to);
    // The weekday counts from the language's first day of the week.
    static qint64 part(TsqlDatePart part, TsqlDateTime value, const TsqlLanguage &language);
    static qint64 part(TsqlDatePart part, TsqlDateTime value);
    // The language's month and weekday names, the number as text for the other parts.
    static QString name(TsqlDatePart part, TsqlDateTime value, const TsqlLanguage &language);
};

} // namespace db
