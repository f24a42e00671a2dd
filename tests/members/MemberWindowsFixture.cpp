#include "MemberWindowsFixture.h"

#include "members/MemberWindows.h"

void MemberWindowsFixture::SetUp()
{
    BillsFixture::SetUp();
    // Branches and gift drinks belong to the member schema of subsystem 4; a database made
    // without them gets them here.
    connection.executeNative(QStringLiteral("CREATE TABLE IF NOT EXISTS Sys_BranchList (SBL_No text COLLATE NOCASE PRIMARY KEY, "
                                            "SBL_Name text COLLATE NOCASE)"));
    connection.executeNative(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Vip_FreeFoodDetail (VCM_ID int, FD_No varchar(6) COLLATE NOCASE, VFFD_Count int, "
        "VFFD_Flag varchar(1) COLLATE NOCASE, VFFD_CancelFlag bit DEFAULT 0, VFFD_SysDate date, VFFD_DateTime datetime, "
        "VFFD_Descript text COLLATE NOCASE, VFFD_RoomNo text COLLATE NOCASE, VFFD_ClerkName text COLLATE NOCASE)"));
    // The shared module reads the schema when it connects.
    ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
    exec(QStringLiteral("insert into VipCardType (VCT_No, VCT_Name) values ('01', '金卡')"));
    exec(QStringLiteral("insert into VIPCardMaster (VCM_ID, VCT_No, VCM_CardNo, VCM_GuestName, VCM_MobileNo, VCM_Birthday, "
                        "VCM_DX_YouHuiTongZhi, VCM_DX_JieShouShengRiZhuFu, VCM_IfWriteOff) values "
                        "(1001, '01', 'A1001', '王五', '13800000001', '1990-05-10', 1, 1, 0), "
                        "(1002, '01', 'A1002', '张三', NULL, NULL, 0, 0, 0)"));
    sysset->OperatorName = QStringLiteral("王经理");
    RegisterMemberWindows();
}

QString MemberWindowsFixture::memberStatement()
{
    return QStringLiteral("Select VCM.*,VCT.VCT_Name From VIPCardMaster VCM Left Outer Join VipCardType VCT On VCT.VCT_No=VCM.VCT_No");
}
