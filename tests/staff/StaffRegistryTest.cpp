// Every staff window is opened by class name through the window registry.
#include "StaffTestSupport.h"

#include "core/WindowRegistry.h"
#include "staff/StaffWindows.h"

TEST_F(StaffWindowFixture, EveryStaffWindowIsRegisteredByItsClassName)
{
    RegisterStaffWindows();
    for (const char *className : {"TfrmRenShiDangAnView", "TfrmQueryRenShiDangAnList", "TfrmGongGuanDangAnList", "TfrmGongGuanMoTeList",
                                  "TfrmGongGuanShangTaiFenXi", "TfrmGongGuanShangTaiTongJi", "TFrmRSKaoQinTongJi", "TfrmKaoQinJiLu"})
        EXPECT_TRUE(WindowRegistry::isRegistered(QLatin1String(className))) << className;
}
