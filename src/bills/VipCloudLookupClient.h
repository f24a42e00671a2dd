#pragma once

#include "bills/VipCardSources.h"

// The card lookups' member cloud service: commands 61110 and 61109 through the member cloud
// client, for the store chosen by LoadStoreInfo. A reply that came back is handed over as parsed
// (an unreadable one as an object without "EC", so that the caller reports it as invalid);
// nothing when no reply came.
class VipCloudLookupClient : public MemberCloudLookup
{
public:
    // Raises db::DbError when the store identity cannot be read.
    bool usesCloud() override;
    std::optional<QJsonObject> queryCardInfo(const QString &cardNo, const QString &cardId, const QString &vipId,
                                             const QString &sysDate) override;
    std::optional<QJsonObject> queryPassword(const QString &vipId) override;
};
