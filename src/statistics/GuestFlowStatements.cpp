#include "statistics/GuestFlowStatements.h"

#include "controls/QuerySql.h"
#include "db/SqlQuote.h"

#include <QStringList>

namespace GuestFlowStatements {

namespace {

QString dateText(const QDate &date)
{
    return db::sqlQuote(date.toString(QStringLiteral("yyyy-MM-dd")));
}

// The hour of `time` lies in the day part; the hours go in as texts, which SQL Server compares
// with DATEPART's number as numbers.
QString inPart(const QString &time, const DayPart &part)
{
    return QStringLiteral(" And DATEPART(HOUR,%1)>=%2 And DATEPART(HOUR,%1)<%3")
        .arg(time, db::sqlQuote(QStringLiteral("%1").arg(part.begin, 2, 10, QLatin1Char('0'))),
             db::sqlQuote(QStringLiteral("%1").arg(part.end, 2, 10, QLatin1Char('0'))));
}

// One statement of three rows: per day part, `value` summed for the bills of each day into the
// columns `current` and `previous`, over `from` with `where`, the part tested on `time`.
QString perPart(const QList<DayPart> &parts, const QDate &day, const QDate &dayBefore, const QString &value,
                const QString &current, const QString &previous, const QString &from, const QString &where,
                const QString &time, bool withOrder)
{
    QStringList selects;
    for (int p = 0; p < parts.size(); ++p) {
        QString select = QStringLiteral(" select %1 as name,").arg(controls::sqlNText(parts[p].name));
        if (withOrder)
            select += QStringLiteral(" %1 as seq,").arg(p);
        select += QStringLiteral(" SUM(case when MT_Date=%1 then %2 else 0 end) %3, SUM(case when MT_Date=%4 then %2 else 0 end) %5")
                      .arg(dateText(day), value, current, dateText(dayBefore), previous);
        select += from + QStringLiteral(" Where ") + where + QStringLiteral(" And (MT_Date=%1 OR MT_Date=%2)").arg(dateText(day), dateText(dayBefore))
                  + inPart(time, parts[p]);
        selects << select;
    }
    return selects.join(QStringLiteral(" union all"));
}

} // namespace

QString nonRevenueWays()
{
    return QStringLiteral("select PW_No,PW_Name from PayWay where PW_NotSum=1");
}

QString comparison(const QList<DayPart> &parts, const QDate &day, const QDate &dayBefore, const QList<PayWay> &ways)
{
    const QString lines = QStringLiteral(" from His_Folio F,His_Master MT");
    const QString lineMoney = QStringLiteral("F_Quantity*F_Price*F_DisRate");
    const QString lineTime = QStringLiteral("F_InputTime");
    // Inner column names stand for the shown aliases until the last select, so that no way's
    // name has to be a valid SQL name.
    struct Figure
    {
        QString current, previous, currentAlias, previousAlias, statement;
    };
    QList<Figure> figures;
    figures << Figure{QStringLiteral("KC"), QStringLiteral("KP"), QStringLiteral("本周_开房次_Y"), QStringLiteral("上周_开房次_Y"),
                      perPart(parts, day, dayBefore, QStringLiteral("1"), QStringLiteral("KC"), QStringLiteral("KP"),
                              QStringLiteral(" from His_Master"), QStringLiteral("MT_State<>'C'"),
                              QStringLiteral("MT_CheckInDateTime"), true)};
    figures << Figure{QStringLiteral("XC"), QStringLiteral("XP"), QStringLiteral("本周_消费额_Y"), QStringLiteral("上周_消费额_Y"),
                      perPart(parts, day, dayBefore, lineMoney, QStringLiteral("XC"), QStringLiteral("XP"), lines,
                              QStringLiteral("F.MT_ID=MT.MT_ID And F_Flag='N'"), lineTime, false)};
    figures << Figure{QStringLiteral("SC"), QStringLiteral("SP"), QStringLiteral("本周_收款额_Y"), QStringLiteral("上周_收款额_Y"),
                      perPart(parts, day, dayBefore, lineMoney, QStringLiteral("SC"), QStringLiteral("SP"), lines,
                              QStringLiteral("F.MT_ID=MT.MT_ID And F_Flag='P' And FD_No in (select PW_No from PayWay where PW_NotSum=0)"),
                              lineTime, false)};
    const QStringList ownCaptions = {QStringLiteral("开房次"), QStringLiteral("消费额"), QStringLiteral("收款额")};
    const PayWayColumns current(ways, QStringLiteral("本周"), QStringLiteral("PWC"), ownCaptions);
    const PayWayColumns previous(ways, QStringLiteral("上周"), QStringLiteral("PWP"), ownCaptions);
    for (int w = 0; w < ways.size(); ++w) {
        const PayWayColumn &c = current.columns()[w];
        const PayWayColumn &p = previous.columns()[w];
        figures << Figure{c.inner, p.inner, c.alias, p.alias,
                          perPart(parts, day, dayBefore, lineMoney, c.inner, p.inner, lines,
                                  QStringLiteral("F.MT_ID=MT.MT_ID And F_Flag='P' And ") + PayWayColumns::codeIs(ways[w], QStringLiteral("FD_No")),
                                  lineTime, false)};
    }

    // The openings give the three rows; each further figure is joined to them by day part.
    QString chained = figures.first().statement;
    QStringList carried = {figures.first().current, figures.first().previous};
    for (int f = 1; f < figures.size(); ++f) {
        carried << figures[f].current << figures[f].previous; // each name is A's or B's alone
        chained = QStringLiteral("Select A.name, A.seq, %1 From ( %2 )A Left join ( %3 )B ON A.name=B.name")
                      .arg(carried.join(QStringLiteral(", ")), chained, figures[f].statement);
    }
    QStringList shown;
    for (const Figure &figure : figures)
        shown << figure.current + u' ' + figure.currentAlias;
    for (const Figure &figure : figures)
        shown << figure.previous + u' ' + figure.previousAlias;
    return QStringLiteral("Select name as N_场次_N, %1 From ( %2 )C Order By seq").arg(shown.join(QStringLiteral(", ")), chained);
}

} // namespace GuestFlowStatements
