#pragma once

#include "membercards/VipServices.h"

// The member cloud client (store identity, 61106, 61102) as the card deduction uses it.
class VipCloudClientLedger : public VipCloudLedger
{
public:
    bool loadStoreInfo(QString &errMsg, bool &cloud) override;
    bool cardDeduct(QString &errMsg, TVipConsumeRec &rec) override;
    std::optional<VipBalanceSums> queryBalances(const QString &vipId) override;
};
