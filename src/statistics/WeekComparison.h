#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The weekly comparisons of the analyses: a chosen date stands for its week, Monday to Sunday,
// compared weekday by weekday with the seven days before.
struct ComparedWeeks
{
    QDate monday;
    QDate sunday;
    QDate lastMonday;
    QDate lastSunday;

    // The week of `chosen`: its Monday from the ISO weekday (Monday 1 … Sunday 7) computed here,
    // never by the server, so a chosen Sunday belongs to the week that began six days earlier.
    static ComparedWeeks containing(const QDate &chosen);

    // "本周：2017-03-06 - 2017-03-12" and "上周：2017-02-27 - 2017-03-05".
    QString thisWeekLabel() const;
    QString lastWeekLabel() const;
    // A one-row statement that shows the two labels (fields lblBenZhou, lblShangZhou).
    QString labelsSql() const;
};

// The weekday of a date column in SQL: its name in the server's language, and its number,
// Monday 1 … Sunday 7, counted from 1900-01-01 (a Monday) so that it does not depend on the
// server's first day of the week (DATEPART(weekday) would give Saturday and Sunday the same 7).
QString weekdayNameSql(const QString &dateColumn);
QString weekdayNumberSql(const QString &dateColumn);

// One figure of a weekly comparison: the rows it sums per date and the amount of a row.
struct WeekFigure
{
    QString caption;    // the column caption under "本周" and "上周" ("营业额", a way's name)
    QString dateColumn; // the date the rows belong to ("M.MT_Date", "D.DJ_DanJuRiQi")
    QString rows;       // " From … Where …": the rows of any date (the week's range is added)
    QString amount;     // summed per date ("F.F_Price*F.F_Quantity")
};

// The statement of a weekly comparison. Each figure is summed per date over this week (CUR) and
// over last week (PRE), the two joined on the weekday name by FULL OUTER JOIN; the figures are
// chained by FULL OUTER JOIN on the weekday name in the order added. Weekday name and number are
// taken from whichever side has the row and a missing figure is 0, so a weekday with rows of
// only one figure or only one week still has its name and its place. The result: "N_星期_N",
// then every figure's "本周_<caption>_Y", then every figure's "上周_<caption>_Y", ordered Monday
// to Sunday. Captions reach the aliases through controls::bandedAlias only.
class WeekComparison
{
public:
    explicit WeekComparison(const ComparedWeeks &weeks);

    void add(const WeekFigure &figure);
    const QList<WeekFigure> &figures() const { return m_figures; }

    // Empty without figures.
    QString statement() const;
    // The shown aliases, bracketed, in column order ("[本周_营业额_Y]", …).
    QStringList thisWeekAliases() const;
    QStringList lastWeekAliases() const;

    static const QString ThisWeekBand; // "本周"
    static const QString LastWeekBand; // "上周"
    static const QString WeekdayAlias; // "N_星期_N"

private:
    // One figure's two weeks joined: week, weekNum and its columns T<index>, L<index>.
    QString figureSql(int index) const;
    QString weekSql(const WeekFigure &figure, const QDate &monday, const QDate &sunday) const;

    ComparedWeeks m_weeks;
    QList<WeekFigure> m_figures;
};

// The week a field of a weekly comparison belongs to: 0 for "本周_…", 1 for "上周_…" (a
// chart's or a tick box's row), 0 for any other field.
int weekRowOf(const QString &field);
// "本周_营业额_Y" → "本周_营业额": the title of a series, pie or tick box of a figure.
QString weekSeriesTitle(const QString &field);
// The figures' fields of a result in column order ("本周_…_Y", then "上周_…_Y").
QStringList weekFigureFields(const QStringList &fieldNames);
