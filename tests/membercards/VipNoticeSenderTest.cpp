// The member notices of a committed card operation against the member-cloud peer on loopback,
// seeded with the demo store: the WeChat card messages of a card with two accounts and the
// balance push, over the card-message service of the "Member" settings.
#include "support/BillsFixture.h"

#include "messages/HttpCardMessageService.h"
#include "membercards/VipNoticeSender.h"
#include "membercards/VipStoreInfo.h"
#include "member-cloud/MemberCloudThread.h"

namespace {

class VipNoticeSenderTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        ForgetStoreInfo();
        exec(QStringLiteral("insert into Sys_SysInfo (SI_VIPWithCenter, SI_CS_ID, SI_CS_Name) values (0, 8, '星光KTV')"));
        exec(QStringLiteral("insert into VIPCardMaster (VCM_ID, VCM_CardNo, VCM_MobileNo) values (1001, '880001', '13800001001')"));
        exec(QStringLiteral("insert into VipMobileMsgSet (MMS_No, MMS_UsedFlag, MMS_Msgs) values (19, 1, 'CS:JE/YE')"));
        exec(QStringLiteral("insert into WX_MsgTemplate (WMT_ID, WMT_TemplateID, WMT_CallBack, WMT_TemplateType) "
                            "values (1, 'tpl', 'http://wx/cb?x=1', 'vipxiaofei')"));
        QString error;
        ASSERT_TRUE(peer.server()->store().loadFile(QStringLiteral(DEMO_DIR "/member-cloud-store.json"), &error))
            << error.toStdString();
        ASSERT_TRUE(peer.start({QHostAddress(QStringLiteral("127.0.0.1")), 0}));
        sysset->Settings.member.cardMessageHost = peer.server()->hostAndPort();
        sysset->Settings.member.cardMessageTimeoutSeconds = 2;
    }

    void TearDown() override
    {
        peer.stop();
        ForgetStoreInfo();
        BillsFixture::TearDown();
    }

    QStringList loggedPaths() const
    {
        QStringList paths;
        for (const QJsonObject &entry : peer.server()->log().entries())
            paths << entry.value(QStringLiteral("path")).toString();
        return paths;
    }

    MemberCloudThread peer;
    HttpCardMessageService service;
};

TEST_F(VipNoticeSenderTest, TwoWeChatAccountsThenOnePushOverHttp)
{
    VipNoticeSender notices(&sysset->acOkSys, service);
    notices.wxConsume(QStringLiteral("1001"), QStringLiteral("100"), QStringLiteral("1550"), QStringLiteral("会员消费"));
    EXPECT_EQ(rowOf(QStringLiteral("select CS_ID, WM_WXUserID from WX_Msg order by rowid")),
              (QStringList{"8", "oWx-demo-1001-a", "8", "oWx-demo-1001-b"}));
    EXPECT_EQ(loggedPaths(), (QStringList{"/baas/myself/cswxplane/getWxCardByVCMID", "/baas/myself/cswxplane/upWxCardBalance"}));

    notices.consumeSms(QStringLiteral("13800001001"), QStringLiteral("2026-12-12 20:15"), QStringLiteral("V01"), 100, 1550);
    EXPECT_EQ(scalar(QStringLiteral("select MM_Msg from MobileMsgs")), QStringLiteral("星光KTV:100/1550"));
}

TEST_F(VipNoticeSenderTest, AnUnreachableServiceStoresNothing)
{
    peer.stop();
    VipNoticeSender(&sysset->acOkSys, service)
        .wxConsume(QStringLiteral("1001"), QStringLiteral("100"), QStringLiteral("1550"), QStringLiteral("会员消费"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from WX_Msg")), QStringLiteral("0"));
}

} // namespace
