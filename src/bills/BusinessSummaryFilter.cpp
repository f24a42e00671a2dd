#include "bills/BusinessSummaryFilter.h"

#include "db/SqlLike.h"
#include "db/SqlQuote.h"

#include <QStringList>
#include <QTime>
#include <optional>

namespace {

// A time box's text as "hh:mm:ss"; nothing when it is empty or not a time of day.
std::optional<QString> normalisedTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const QLatin1String format : {QLatin1String("H:mm:ss"), QLatin1String("H:mm")}) {
        const QTime time = QTime::fromString(trimmed, format);
        if (time.isValid())
            return time.toString(QStringLiteral("hh:mm:ss"));
    }
    return std::nullopt;
}

QString unreadableTime(const QString &caption, const QString &text)
{
    return QStringLiteral("%1“%2”不是有效的时间!").arg(caption, text.trimmed());
}

QString consumedStates()
{
    QStringList tests;
    for (const char *state : {"R", "I", "S", "L", "O", "M"})
        tests << QStringLiteral("(MT.MT_State=%1)").arg(db::sqlQuote(QLatin1String(state)));
    return QStringLiteral(" And (") + tests.join(QStringLiteral(" Or ")) + u')';
}

} // namespace

QString TimeOfDayCondition(const QString &timeText, const QString &begin, const QString &end)
{
    if (end > begin)
        return QStringLiteral("(%1 Between %2 And %3)").arg(timeText, db::sqlQuote(begin), db::sqlQuote(end));
    return QStringLiteral("((%1 Between %2 And '23:59:59') Or (%1 Between '00:00:00' And %3))")
        .arg(timeText, db::sqlQuote(begin), db::sqlQuote(end));
}

SummaryFilter BuildSummaryFilter(const SummaryFilterValues &values)
{
    SummaryFilter filter;
    const bool today = values.beginDate == values.businessDate && values.endDate == values.businessDate;
    filter.masterTable = today ? QStringLiteral("Master") : QStringLiteral("His_Master");
    filter.folioTable = today ? QStringLiteral("Folio") : QStringLiteral("His_Folio");
    QString &where = filter.fragment;
    if (!today) {
        if (!values.beginDate.isEmpty())
            where += QStringLiteral(" And (MT.MT_Date>=%1)").arg(db::sqlQuote(values.beginDate));
        if (!values.endDate.isEmpty())
            where += QStringLiteral(" And (MT.MT_Date<=%1)").arg(db::sqlQuote(values.endDate));
    }
    if (values.cancelledRooms) {
        // A cancelled reservation or opening has nothing the other boxes could select on.
        where += QStringLiteral(" And ((MT.MT_State='X') Or (MT.MT_State='C'))");
        return filter;
    }
    where += consumedStates();

    struct TimeBox
    {
        const char *caption;
        const QString &text;
    };
    const TimeBox boxes[] = {{"开台时间始:", values.checkInBegin},
                             {"开台时间止:", values.checkInEnd},
                             {"落单时间始:", values.orderBegin},
                             {"落单时间止:", values.orderEnd}};
    QStringList times;
    for (const TimeBox &box : boxes) {
        const std::optional<QString> time = normalisedTime(box.text);
        if (!time) {
            filter.error = unreadableTime(QString::fromUtf8(box.caption), box.text);
            filter.fragment.clear();
            return filter;
        }
        times << *time;
    }

    if (!values.regionName.isEmpty())
        where += QStringLiteral(" And (RR.RR_Name=%1)").arg(db::sqlNText(values.regionName));
    if (!values.departmentNo.isEmpty())
        where += QStringLiteral(" And (DA.DA_BuMenBianHao LIKE %1)").arg(db::sqlLikePrefix(values.departmentNo));
    if (!values.salesman.isEmpty())
        where += QStringLiteral(" And (MT.MT_ReserveClerk=%1)").arg(db::sqlNText(values.salesman));
    where += QStringLiteral(" And ") +
             TimeOfDayCondition(QStringLiteral("CONVERT(varchar(100), MT.MT_CheckInDateTime, 24)"), times[0], times[1]);
    where += QStringLiteral(" And ((F.F_InputTime Is Null) Or ") +
             TimeOfDayCondition(QStringLiteral("CONVERT(varchar(100), F.F_InputTime, 24)"), times[2], times[3]) + u')';
    return filter;
}
