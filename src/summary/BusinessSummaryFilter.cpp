#include "summary/BusinessSummaryFilter.h"

#include "controls/BillTables.h"
#include "controls/QuerySql.h"
#include "controls/TimeWindow.h"
#include "db/SqlQuote.h"

#include <QStringList>

namespace {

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

// A window that passes every time of day: equal ends (which wrap round the clock) or the box's
// full day.
bool wholeDay(const controls::TimeWindow &window)
{
    return window.begin() == window.end() || (window.begin() == QTime(0, 0) && window.end() == QTime(23, 59, 59));
}

} // namespace

SummaryFilter BuildSummaryFilter(const SummaryFilterValues &values)
{
    SummaryFilter filter;
    const bool today = values.beginDate == values.businessDate && values.endDate == values.businessDate;
    const controls::BillTables tables{!today};
    filter.masterTable = tables.master();
    filter.folioTable = tables.folio();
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
    QList<QTime> times;
    for (const TimeBox &box : boxes) {
        times << controls::TimeWindow::parseTime(box.text);
        if (!times.last().isValid()) {
            filter.error = unreadableTime(QString::fromUtf8(box.caption), box.text);
            filter.fragment.clear();
            return filter;
        }
    }

    if (!values.regionName.isEmpty())
        where += QStringLiteral(" And (RR.RR_Name=%1)").arg(controls::sqlNText(values.regionName));
    if (!values.departmentNo.isEmpty())
        where += QStringLiteral(" And (DA.DA_BuMenBianHao LIKE %1)").arg(controls::sqlLikePrefix(values.departmentNo));
    if (!values.salesman.isEmpty())
        where += QStringLiteral(" And (MT.MT_ReserveClerk=%1)").arg(controls::sqlNText(values.salesman));
    // A check-in window over the whole day passes every bill that has a check-in time: it asks
    // for one rather than converting each bill's time.
    const controls::TimeWindow checkIn(times[0], times[1]);
    where += QStringLiteral(" And ") +
             (wholeDay(checkIn) ? QStringLiteral("(MT.MT_CheckInDateTime Is Not Null)")
                                : checkIn.sqlCondition(QStringLiteral("CONVERT(varchar(100), MT.MT_CheckInDateTime, 24)")));
    // An order-time window over the whole day passes every line, with or without an input time:
    // it is left out rather than converted line by line.
    const controls::TimeWindow orderTime(times[2], times[3]);
    if (!wholeDay(orderTime)) {
        filter.lineFragment = QStringLiteral(" And ((F.F_InputTime Is Null) Or ") +
                              orderTime.sqlCondition(QStringLiteral("CONVERT(varchar(100), F.F_InputTime, 24)")) + u')';
        where += filter.lineFragment;
    }
    return filter;
}
