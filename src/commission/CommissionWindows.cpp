#include "commission/CommissionWindows.h"

#include "commission/frmDingFangFenJiTiCheng.h"
#include "commission/frmQueryFlower.h"
#include "commission/frmQueryHuaDanDetail.h"
#include "commission/frmXianChouDetail.h"
#include "commission/frmYeWuTiCheng.h"
#include "commission/frmZuanShiHuiZong.h"
#include "commission/frmZuanShiPaiHang.h"
#include "commission/frmDianZuanSet.h"
#include "commission/frmFood.h"
#include "commission/frmHuaDanDianTiaoSet.h"
#include "commission/frmTiChengFangAn.h"
#include "commission/frmYuanGongTiChengFangAn.h"
#include "core/WindowRegistry.h"

void RegisterCommissionWindows()
{
    // The commission reports: business commission, cash draws, tiered per-item commission (no
    // ribbon button: opened by class name), flower orders and diamonds.
    WindowRegistry::registerClass<TfrmYeWuTiCheng>(QStringLiteral("TfrmYeWuTiCheng"));
    WindowRegistry::registerClass<TfrmXianChouDetail>(QStringLiteral("TfrmXianChouDetail"));
    WindowRegistry::registerClass<TfrmDingFangFenJiTiCheng>(QStringLiteral("TfrmDingFangFenJiTiCheng"));
    WindowRegistry::registerClass<TfrmQueryFlower>(QStringLiteral("TfrmQueryFlower"));
    WindowRegistry::registerClass<TfrmQueryHuaDanDetail>(QStringLiteral("TfrmQueryHuaDanDetail"));
    WindowRegistry::registerClass<TfrmZuanShiHuiZong>(QStringLiteral("TfrmZuanShiHuiZong"));
    WindowRegistry::registerClass<TfrmZuanShiPaiHang>(QStringLiteral("TfrmZuanShiPaiHang"));
    // Commission settings: schemes and their assignment, item settings, flower and diamond shares.
    WindowRegistry::registerClass<TfrmTiChengFangAn>(QStringLiteral("TfrmTiChengFangAn"));
    WindowRegistry::registerClass<TfrmYuanGongTiChengFangAn>(QStringLiteral("TfrmYuanGongTiChengFangAn"));
    WindowRegistry::registerClass<TfrmFood>(QStringLiteral("TfrmFood"));
    WindowRegistry::registerClass<TfrmHuaDanDianTiaoSet>(QStringLiteral("TfrmHuaDanDianTiaoSet"));
    WindowRegistry::registerClass<TfrmDianZuanSet>(QStringLiteral("TfrmDianZuanSet"));
}
