#include "membercards/VipCardSources.h"

#include "membercards/VipCloud.h"
#include "membercards/VipPoints.h"
#include "membercards/VipStoreInfo.h"

bool VipCloudLookup::usesCloud()
{
    return UseVipCloud();
}

VipCloudReply VipCloudLookup::queryCardInfo(const QString &cardNo, const QString &cardId, const QString &vipId,
                                            const QString &sysDate)
{
    return QueryVipCardInfoAtCloud(cardNo, cardId, vipId, sysDate);
}

bool VipCloudLookup::queryPassword(const QString &vipId, QString &password)
{
    return GetVipPasswordAtCloud(vipId, password);
}

LedgerCardFigures::LedgerCardFigures(db::Connection &connection, const QString &businessDate)
    : m_connection(connection), m_businessDate(businessDate)
{
}

VipBalanceSums LedgerCardFigures::balances(const QString &vipId)
{
    return ReadVipBalances(m_connection, vipId.toLongLong(), m_businessDate);
}

int LedgerCardFigures::pointsBalance(const QString &vipId)
{
    return VipPoints(m_connection, VipServices{}, QString()).GetVipPointsBalance(vipId);
}
