#include "controls/BillTables.h"

namespace controls {

bool BillTables::isHistoryDate(const QDate &date, const QString &businessDate)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) != businessDate;
}

BillTables BillTables::forDate(const QDate &date, const QString &businessDate)
{
    return BillTables{isHistoryDate(date, businessDate)};
}

BillTables BillTables::forRange(const QDate &begin, const QDate &end, const QString &businessDate)
{
    return BillTables{isHistoryDate(begin, businessDate) || isHistoryDate(end, businessDate)};
}

} // namespace controls
