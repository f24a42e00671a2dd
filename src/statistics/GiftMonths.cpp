#include "statistics/GiftMonths.h"

#include "bills/BillMoney.h"

GiftMonthRange CurrentGiftMonth(const QDate &businessDate, int resetDay)
{
    return {GiftPeriodStart(businessDate, resetDay), businessDate, GiftAccountPeriod(businessDate, resetDay)};
}

GiftMonthRange PreviousGiftMonth(const QDate &businessDate, int resetDay)
{
    const QDate lastDay = GiftPeriodStart(businessDate, resetDay).addDays(-1);
    return {GiftPeriodStart(lastDay, resetDay), lastDay, GiftAccountPeriod(lastDay, resetDay)};
}
