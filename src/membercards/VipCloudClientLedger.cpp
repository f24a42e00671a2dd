#include "membercards/VipCloudClientLedger.h"

#include "membercards/VipCloud.h"
#include "membercards/VipStoreInfo.h"
#include "db/DbError.h"

bool VipCloudClientLedger::loadStoreInfo(QString &errMsg, bool &cloud)
{
    try {
        cloud = UseVipCloud();
        return true;
    } catch (const db::DbError &e) {
        errMsg = e.message();
        return false;
    }
}

bool VipCloudClientLedger::cardDeduct(QString &errMsg, TVipConsumeRec &rec)
{
    return VipDeductAtCloud(errMsg, rec);
}

std::optional<VipBalanceSums> VipCloudClientLedger::queryBalances(const QString &vipId)
{
    VipCloudBalances balances;
    if (!GetVipBalancesAtCloud(vipId, balances))
        return std::nullopt;
    VipBalanceSums sums;
    sums.paid = balances.Paid;
    sums.gift = balances.Gift;
    sums.limited = balances.Limited;
    sums.giftAllDates = balances.GiftAllDates;
    return sums;
}
