#include "commission/CommissionWindows.h"

#include "commission/frmDianZuanSet.h"
#include "commission/frmFood.h"
#include "commission/frmHuaDanDianTiaoSet.h"
#include "commission/frmTiChengFangAn.h"
#include "commission/frmYuanGongTiChengFangAn.h"
#include "core/WindowRegistry.h"

void RegisterCommissionWindows()
{
    // Commission settings: schemes and their assignment, item settings, flower and diamond shares.
    WindowRegistry::registerClass<TfrmTiChengFangAn>(QStringLiteral("TfrmTiChengFangAn"));
    WindowRegistry::registerClass<TfrmYuanGongTiChengFangAn>(QStringLiteral("TfrmYuanGongTiChengFangAn"));
    WindowRegistry::registerClass<TfrmFood>(QStringLiteral("TfrmFood"));
    WindowRegistry::registerClass<TfrmHuaDanDianTiaoSet>(QStringLiteral("TfrmHuaDanDianTiaoSet"));
    WindowRegistry::registerClass<TfrmDianZuanSet>(QStringLiteral("TfrmDianZuanSet"));
}
