#include "statistics/WeekComparison.h"

#include "controls/BandedLayout.h"
#include "controls/QuerySql.h"
#include "db/SqlQuote.h"

const QString WeekComparison::ThisWeekBand = QStringLiteral("本周");
const QString WeekComparison::LastWeekBand = QStringLiteral("上周");
const QString WeekComparison::WeekdayAlias = QStringLiteral("N_星期_N");

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

QString range(const QDate &monday, const QDate &sunday)
{
    return monday.toString(DateFormat) + QStringLiteral(" - ") + sunday.toString(DateFormat);
}

} // namespace

ComparedWeeks ComparedWeeks::containing(const QDate &chosen)
{
    ComparedWeeks weeks;
    weeks.monday = chosen.addDays(1 - chosen.dayOfWeek()); // QDate: Monday 1 … Sunday 7
    weeks.sunday = weeks.monday.addDays(6);
    weeks.lastMonday = weeks.monday.addDays(-7);
    weeks.lastSunday = weeks.sunday.addDays(-7);
    return weeks;
}

QString ComparedWeeks::thisWeekLabel() const
{
    return QStringLiteral("本周：") + range(monday, sunday);
}

QString ComparedWeeks::lastWeekLabel() const
{
    return QStringLiteral("上周：") + range(lastMonday, lastSunday);
}

QString ComparedWeeks::labelsSql() const
{
    return QStringLiteral("Select %1 lblBenZhou,%2 lblShangZhou").arg(controls::sqlNText(thisWeekLabel()), controls::sqlNText(lastWeekLabel()));
}

QString weekdayNameSql(const QString &dateColumn)
{
    return QStringLiteral("datename(weekday,%1)").arg(dateColumn);
}

QString weekdayNumberSql(const QString &dateColumn)
{
    return QStringLiteral("(DATEDIFF(day,0,%1)%7+1)").arg(dateColumn);
}

WeekComparison::WeekComparison(const ComparedWeeks &weeks)
    : m_weeks(weeks)
{
}

void WeekComparison::add(const WeekFigure &figure)
{
    m_figures << figure;
}

QString WeekComparison::weekSql(const WeekFigure &figure, const QDate &monday, const QDate &sunday) const
{
    return QStringLiteral("Select %1 week,%2 weekNum,Sum(%3) amount%4 And (%5 Between %6 And %7) Group By %5")
        .arg(weekdayNameSql(figure.dateColumn), weekdayNumberSql(figure.dateColumn), figure.amount, figure.rows,
             figure.dateColumn, db::sqlDate(monday), db::sqlDate(sunday));
}

QString WeekComparison::figureSql(int index) const
{
    const WeekFigure &figure = m_figures[index];
    return QStringLiteral("Select IsNull(CUR.week,PRE.week) week,IsNull(CUR.weekNum,PRE.weekNum) weekNum,"
                          "IsNull(CUR.amount,0) T%1,IsNull(PRE.amount,0) L%1 From (%2) CUR FULL OUTER JOIN (%3) PRE On CUR.week=PRE.week")
        .arg(QString::number(index), weekSql(figure, m_weeks.monday, m_weeks.sunday),
             weekSql(figure, m_weeks.lastMonday, m_weeks.lastSunday));
}

QString WeekComparison::statement() const
{
    if (m_figures.isEmpty())
        return {};
    QString chained = figureSql(0);
    for (int i = 1; i < m_figures.size(); ++i) {
        QStringList carried;
        for (int k = 0; k < i; ++k)
            carried << QStringLiteral("IsNull(A.T%1,0) T%1,IsNull(A.L%1,0) L%1").arg(k);
        chained = QStringLiteral("Select IsNull(A.week,B.week) week,IsNull(A.weekNum,B.weekNum) weekNum,%1,"
                                 "IsNull(B.T%2,0) T%2,IsNull(B.L%2,0) L%2 From (%3) A FULL OUTER JOIN (%4) B On A.week=B.week")
                      .arg(carried.join(u','), QString::number(i), chained, figureSql(i));
    }
    QStringList columns;
    const QStringList thisWeek = thisWeekAliases();
    const QStringList lastWeek = lastWeekAliases();
    for (int i = 0; i < thisWeek.size(); ++i)
        columns << QStringLiteral("C.T%1 %2").arg(QString::number(i), thisWeek[i]);
    for (int i = 0; i < lastWeek.size(); ++i)
        columns << QStringLiteral("C.L%1 %2").arg(QString::number(i), lastWeek[i]);
    return QStringLiteral("Select C.week %1,%2 From (%3) C Order By C.weekNum").arg(WeekdayAlias, columns.join(u','), chained);
}

QStringList WeekComparison::thisWeekAliases() const
{
    QStringList aliases;
    for (const WeekFigure &figure : m_figures)
        aliases << controls::bandedAlias(ThisWeekBand, figure.caption, true);
    return aliases;
}

QStringList WeekComparison::lastWeekAliases() const
{
    QStringList aliases;
    for (const WeekFigure &figure : m_figures)
        aliases << controls::bandedAlias(LastWeekBand, figure.caption, true);
    return aliases;
}

int weekRowOf(const QString &field)
{
    return field.startsWith(WeekComparison::LastWeekBand + u'_') ? 1 : 0;
}

QString weekSeriesTitle(const QString &field)
{
    return field.section(u'_', 0, 0) + u'_' + controls::shownPart(field.section(u'_', 1, 1));
}

QStringList weekFigureFields(const QStringList &fieldNames)
{
    QStringList fields;
    for (const QString &band : {WeekComparison::ThisWeekBand, WeekComparison::LastWeekBand}) {
        for (const QString &name : fieldNames) {
            if (name.startsWith(band + u'_') && name.endsWith(QStringLiteral("_Y")))
                fields << name;
        }
    }
    return fields;
}
