#include "commission/BeginDateTables.h"

#include "controls/QuerySection.h"
#include "db/SqlQuote.h"

BeginDateTables BeginDateTables::of(const controls::QueryFilterValues &values, const QString &dateFilter,
                                    const controls::QueryContext &context, const QString &billAlias)
{
    const QDate begin = values.begin(dateFilter);
    const QDate end = values.end(dateFilter);
    BeginDateTables out;
    out.tables = controls::BillTables::forDate(begin, context.businessDate);
    if (!out.tables.history)
        return out;
    if (begin.isValid())
        out.dateCondition += QStringLiteral(" And (%1.MT_Date>=%2)").arg(billAlias, db::sqlQuote(begin.toString(QStringLiteral("yyyy-MM-dd"))));
    if (end.isValid())
        out.dateCondition += QStringLiteral(" And (%1.MT_Date<=%2)").arg(billAlias, db::sqlQuote(end.toString(QStringLiteral("yyyy-MM-dd"))));
    return out;
}
