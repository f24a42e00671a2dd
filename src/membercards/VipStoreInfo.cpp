#include "membercards/VipStoreInfo.h"

#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/DbError.h"

namespace {

VipStoreInfo g_storeInfo;

} // namespace

void LoadStoreInfo(db::Connection &connection)
{
    if (g_storeInfo.StoreInfoLoaded)
        return;
    db::Dataset query(&connection);
    query.open(QStringLiteral("Select * from Sys_SysInfo "));
    VipStoreInfo info;
    if (!query.isEmpty()) {
        const db::Field storeId = query.fieldByName(QStringLiteral("SI_CS_ID"));
        const QString storeIdText = storeId.isNull() ? QString() : storeId.asString().trimmed();
        if (!storeIdText.isEmpty()) {
            bool ok = false;
            info.StoreID = storeIdText.toInt(&ok);
            if (!ok)
                throw db::DbError(db::DbErrorKind::Other,
                                  QStringLiteral("门店信息Sys_SysInfo的SI_CS_ID不是数字:") + storeIdText);
            info.VipWithCenter = query.fieldByName(QStringLiteral("SI_VIPWithCenter")).asInteger();
            info.StoreName = query.fieldByName(QStringLiteral("SI_CS_Name")).asString();
        }
    }
    info.StoreInfoLoaded = true;
    g_storeInfo = info;
}

bool UseVipCloud()
{
    LoadStoreInfo(Sysset->acOkSys);
    return g_storeInfo.VipWithCenter != 0;
}

const VipStoreInfo &StoreInfo()
{
    return g_storeInfo;
}

void ForgetStoreInfo()
{
    g_storeInfo = VipStoreInfo{};
}
