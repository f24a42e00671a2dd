#include "statistics/SalesTrendStatement.h"

#include "statistics/RoomKinds.h"

namespace statistics {

namespace {

QString roomKindCondition(SalesTrendStatement::RoomKind kind)
{
    switch (kind) {
    case SalesTrendStatement::RoomKind::Ktv:
        return RoomKinds::condition(QStringLiteral("0"), QStringLiteral("R_RoomType"));
    case SalesTrendStatement::RoomKind::Bar:
        return RoomKinds::condition(QStringLiteral("1"), QStringLiteral("R_RoomType"));
    case SalesTrendStatement::RoomKind::All:
        break;
    }
    return {};
}

QString bucketOf(SalesTrendStatement::Period period)
{
    switch (period) {
    case SalesTrendStatement::Period::Week:
        return QStringLiteral(" CONVERT(varchar(100), DATEADD(wk,DATEDIFF(wk,0,MT_Date),0), 23)");
    case SalesTrendStatement::Period::Month:
        return QStringLiteral(" CONVERT(varchar(7), DATEADD(M,DATEDIFF(M,0,MT_Date),0), 23)");
    case SalesTrendStatement::Period::Day:
        break;
    }
    return QStringLiteral(" MT_Date");
}

} // namespace

QString SalesTrendStatement::sql() const
{
    // Per day first, then the days summed into their bucket.
    return QStringLiteral("Select xValue, Sum(yValue) yValue From ("
                          "Select%1 xValue, Sum(MT_PayedMoney) yValue "
                          "From His_Master MT Inner Join OK_Room R On R.R_No=MT.R_No "
                          "Where (MT_Date %2) And (MT_State='O')%3 "
                          "Group By MT_Date) T "
                          "Group By xValue Order By xValue")
        .arg(bucketOf(period), range.sqlBetween(), roomKindCondition(roomKind));
}

} // namespace statistics
