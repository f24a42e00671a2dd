#include "clients/ClientConditions.h"

#include "controls/QuerySql.h"
#include "db/SqlQuote.h"

#include <QStringList>

using controls::QueryFilterValues;

namespace clients {

namespace {

QString whole(double value)
{
    return QString::number(qint64(value));
}

bool ticked(const QueryFilterValues &values, QLatin1String check)
{
    return values.index(check) == 1;
}

// "(Column>=low And Column<=high)" of a ticked check box and its number pair.
QString range(const QueryFilterValues &values, QLatin1String check, QLatin1String pair, const char *column)
{
    if (!ticked(values, check))
        return {};
    const controls::FilterValue bounds = values.value(pair);
    return QStringLiteral(" And (%1>=%2 And %1<=%3)").arg(QLatin1String(column), whole(bounds.low), whole(bounds.high));
}

// A fixed list whose chosen item carries the flag's value; "<全部>" has none.
QString flag(const QueryFilterValues &values, QLatin1String list, const char *column)
{
    const QString code = values.code(list);
    if (values.index(list) <= 0 || code.isEmpty())
        return {};
    return QStringLiteral(" And (%1=%2)").arg(QLatin1String(column), whole(code.toInt()));
}

// One bracket: each filled box a prefix of any of the three numbers, the boxes joined by Or.
QString phoneGroup(const QueryFilterValues &values)
{
    QStringList boxes;
    for (QLatin1String box : {ClientFilter::Mobile1, ClientFilter::Mobile2, ClientFilter::Mobile3}) {
        const QString typed = values.text(box);
        if (typed.isEmpty())
            continue;
        const QString prefix = controls::sqlLikePrefix(typed);
        boxes << QStringLiteral("CM_PhoneNo like %1 OR CM_PhoneNo2 like %1 OR CM_PhoneNo3 like %1").arg(prefix);
    }
    if (boxes.isEmpty())
        return {};
    return QStringLiteral(" And (") + boxes.join(QStringLiteral(" Or ")) + QLatin1Char(')');
}

// Clients with a visit strictly after and / or strictly before the ticked dates.
QString visitDates(const QueryFilterValues &values)
{
    QStringList bounds;
    const QDate after = values.begin(ClientFilter::After);
    const QDate before = values.begin(ClientFilter::Before);
    if (ticked(values, ClientFilter::AfterOn) && after.isValid())
        bounds << QStringLiteral("CD_ConsumeDate>") + db::sqlDate(after);
    if (ticked(values, ClientFilter::BeforeOn) && before.isValid())
        bounds << QStringLiteral("CD_ConsumeDate<") + db::sqlDate(before);
    if (bounds.isEmpty())
        return {};
    return QStringLiteral(" And (CM_ID In (Select CM_ID From ClientDetail Where %1))").arg(bounds.join(QStringLiteral(" And ")));
}

} // namespace

QDate awaySince(const QDate &businessDate, int months)
{
    return businessDate.addMonths(-months); // Qt takes a missing day as the month's last
}

int birthdayMonth(const QueryFilterValues &values)
{
    return values.index(ClientFilter::BirthMonth) > 0 ? values.code(ClientFilter::BirthMonth).toInt() : 0;
}

int birthdayYear(const QueryFilterValues &values)
{
    return values.code(ClientFilter::BirthYear).toInt();
}

QString clientConditions(const QueryFilterValues &values, const QDate &businessDate)
{
    QString where;
    if (const QString name = values.text(ClientFilter::Name); !name.isEmpty())
        where += QStringLiteral(" And (CM_GuestName like N%1)").arg(controls::sqlLikeContains(name));
    // "订房经理:" asks for the reservation clerk of the client's latest visit, by the start of
    // the name as the other name boxes of the console do.
    if (const QString clerk = values.text(ClientFilter::ReserveClerk); !clerk.isEmpty())
        where += QStringLiteral(" And (CM_LastReserveClerk like N%1)").arg(controls::sqlLikePrefix(clerk));
    if (const int months = int(values.value(ClientFilter::Months).low); months > 0)
        where += QStringLiteral(" And (CM_LastDate<=%1)").arg(db::sqlDate(awaySince(businessDate, months)));
    where += range(values, ClientFilter::ConsumeOn, ClientFilter::Consume, "CM_TotalConsume");
    where += range(values, ClientFilter::TimesOn, ClientFilter::Times, "CM_TotalTimes");
    where += flag(values, ClientFilter::Vip, "CM_VipFlag");
    where += flag(values, ClientFilter::CreateFlag, "CM_CreateFlag");
    where += phoneGroup(values);
    if (const int month = birthdayMonth(values); month > 0)
        where += QStringLiteral(" And (Month(CM_BirthDay)=%1)").arg(month);
    where += visitDates(values);
    return where;
}

QString clientListStatement(const QString &conditions)
{
    return QStringLiteral("Select *,"
                          "Case When CM_VipFlag=1 Then N'√' Else N'' End As CM_VipFlag_Name,"
                          "Case When CM_NotAutoDel=1 Then N'√' Else N'' End As CM_NotAutoDel_Name,"
                          "Case When CM_CreateFlag=0 Then N'自动' Else N'录入' End As CM_CreateFlag_Name "
                          "From ClientMaster Where (CM_ID>0)")
           + conditions;
}

} // namespace clients
