#include "bills/VipCloudLookupClient.h"

#include "bills/VipCloud.h"
#include "bills/VipStoreInfo.h"

namespace {

std::optional<QJsonObject> repliedObject(const VipCloudReply &reply)
{
    if (reply.kind == VipCloudReply::Kind::NoReply)
        return std::nullopt;
    return reply.values; // empty for a reply that is not a JSON object
}

} // namespace

bool VipCloudLookupClient::usesCloud()
{
    return UseVipCloud();
}

std::optional<QJsonObject> VipCloudLookupClient::queryCardInfo(const QString &cardNo, const QString &cardId,
                                                               const QString &vipId, const QString &sysDate)
{
    return repliedObject(
        VipCloudExchange(cmdQueryCardInfo, VipCardInfoRequest(cardNo, cardId, vipId, StoreInfo().StoreID, sysDate)));
}

std::optional<QJsonObject> VipCloudLookupClient::queryPassword(const QString &vipId)
{
    return repliedObject(VipCloudExchange(cmdQueryPassword, VipPasswordRequest(vipId, StoreInfo().StoreID)));
}
