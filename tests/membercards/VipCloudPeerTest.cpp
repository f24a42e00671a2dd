// The member cloud client against the member-cloud peer on loopback: the envelope as the peer
// logs it, each way a reply can go wrong, and a deduction whose answer is lost.
#include "support/BillsFixture.h"
#include "support/VipCloudDeduction.h"
#include "membercards/VipCloud.h"
#include "membercards/VipCardSources.h"
#include "membercards/VipStoreInfo.h"
#include "support/BillsFixture.h"
#include "support/VipCloudDeduction.h"
#include "membercards/VipCardInfo.h"
#include "core/Base64.h"
#include "core/Money.h"
#include "core/GbkText.h"
#include "member-cloud/MemberCloudThread.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThread>
#include <QTcpServer>

namespace {

const char StoreJson[] = R"({
  "CSID": 8,
  "cards": [
    {"VIPMasterID": "1001", "CardNo": "88001001", "GuestName": "王五", "PassWord": "abc",
     "BalanceOfPayed": 500, "BalanceOfKaZeng": 100, "BalanceOfKaZengAllDates": 130, "BalanceOfXianGou": 20,
     "WeChat": [{"WVM_WXUserID": "oWx-1", "WVM_WXKB_CardCode": "880001001"}]},
    {"VIPMasterID": "1002", "CardNo": "88001002", "VipState": 1, "BalanceOfPayed": 50}
  ]
})";

class VipCloudPeerTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        ForgetStoreInfo();
        exec(QStringLiteral("insert into Sys_SysInfo (SI_VIPWithCenter, SI_CS_ID, SI_CS_Name) values (1, 8, '一号店')"));
        QString error;
        ASSERT_TRUE(peer.server()->store().loadJson(StoreJson, &error)) << error.toStdString();
        ASSERT_TRUE(peer.start()) << peer.server()->errorString().toStdString();
        sysset->Settings.member.cloudHost = peer.server()->hostAndPort();
        sysset->Settings.member.timeoutSeconds = 1;
    }
    void TearDown() override
    {
        peer.stop();
        ForgetStoreInfo();
        BillsFixture::TearDown();
    }

    static TVipConsumeRec deduction(double payMoney, double payOfFreeMoney) { return VipCloudDeduction(payMoney, payOfFreeMoney); }

    void fault(const QString &text)
    {
        QString error;
        ASSERT_TRUE(peer.server()->faults().setFromText(text, &error)) << error.toStdString();
    }

    double paid() const { return peer.server()->store().cardByVipId(QStringLiteral("1001"))->paid; }

    // The peer's log, once it holds `count` entries (it logs on its own thread).
    QList<QJsonObject> logEntries(qsizetype count)
    {
        QElapsedTimer waited;
        waited.start();
        while (peer.server()->log().entries().size() < count && waited.elapsed() < 5000)
            QThread::msleep(5);
        return peer.server()->log().entries();
    }

    QStringList commandsLogged()
    {
        QStringList commands;
        for (const QJsonObject &entry : peer.server()->log().entries())
            commands << entry.value(QLatin1String("command")).toVariant().toString();
        return commands;
    }

    MemberCloudThread peer;
};

} // namespace

TEST_F(VipCloudPeerTest, TheLoggedEnvelopeCarriesTheEscapedGbkRecord)
{
    LoadStoreInfo(sysset->acOkSys);
    TVipConsumeRec rec = deduction(0.1, 0);
    rec.ClerkName = QStringLiteral("王\"五\\");
    rec.Note = QStringLiteral("淺野");
    QString errMsg;
    ASSERT_TRUE(VipDeductAtCloud(errMsg, rec)) << errMsg.toStdString();

    const QList<QJsonObject> log = logEntries(3);
    ASSERT_EQ(log.size(), 3);
    const QJsonObject deduct = log.at(1);
    ASSERT_EQ(deduct.value(QLatin1String("command")).toVariant().toString(), QStringLiteral("61106"));
    const QJsonObject envelope =
        QJsonDocument::fromJson(deduct.value(QLatin1String("body")).toString().toUtf8()).object();
    const QByteArray record = Base64Decode(envelope.value(QLatin1String("DATA")).toString());
    EXPECT_TRUE(record.contains("\"ClerkName\":\"\xCD\xF5\\\"\xCE\xE5\\\\\",")); // GBK bytes of the escaped name
    EXPECT_TRUE(record.contains("\"Note\":\"\x9C\x5C\xD2\xB0\",")); // 4 GBK bytes, the 0x5C not escaped
    EXPECT_TRUE(record.contains(",\"PayMoney\":0.1,"));
    EXPECT_TRUE(record.startsWith("{\"VipID\":\"1001\",\"MasterID\":"));
    EXPECT_TRUE(record.endsWith(",\"CRPayID\":\"\",\"CSID\":8}"));

    // The peer read back exactly what was meant.
    const QJsonObject parsed = deduct.value(QLatin1String("request")).toObject();
    EXPECT_EQ(parsed.value(QLatin1String("ClerkName")).toString(), QStringLiteral("王\"五\\"));
    EXPECT_EQ(parsed.value(QLatin1String("Note")).toString(), QStringLiteral("淺野"));
    EXPECT_EQ(parsed.value(QLatin1String("CSID")).toInt(), 8);
    EXPECT_NEAR(paid(), 499.9, 0.001);
    EXPECT_DOUBLE_EQ(rec.BalanceOfPayed, 499.9);
    EXPECT_DOUBLE_EQ(rec.BalanceOfFree, 100);
}

// Each fault of the peer, for a balance query (shown) and a deduction (handed back).
TEST_F(VipCloudPeerTest, ReplyHandlingAsOneTable)
{
    LoadStoreInfo(sysset->acOkSys);
    const QString noConnection = VipCloudText::NoConnection;
    const QString invalid = VipCloudText::InvalidReply;
    struct Case
    {
        const char *fault; // nullptr: the port is closed
        QString balanceMessage; // empty: the query succeeds
        QString deductError;    // empty: the deduction is made
    };
    const QList<Case> cases = {
        {"bom", {}, {}},
        {"numeric-ec", {}, {}},
        {"error:卡已冻结", QStringLiteral("卡已冻结"), QStringLiteral("会员卡扣款失败！卡已冻结")},
        {"error-no-em,code=7", QStringLiteral("会员中心返回错误:7"), QStringLiteral("会员卡扣款失败！")},
        {"no-ec", invalid, invalid},
        {"garbage", noConnection, noConnection}, // a reply that does not parse is no reply
        {"http-500", noConnection, noConnection},
        {"close", noConnection, noConnection},
        {"no-answer", noConnection, noConnection},
        {nullptr, noConnection, noConnection},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault ? c.fault : "closed port");
        if (!c.fault) {
            QTcpServer probe; // a free port on the peer's address, with nothing listening
            ASSERT_TRUE(probe.listen(peer.server()->address(), 0));
            sysset->Settings.member.cloudHost = peer.server()->address().toString() + u':' + QString::number(probe.serverPort());
        }

        peer.server()->faults().clearAll();
        if (c.fault)
            fault(QStringLiteral("61102=") + QString::fromUtf8(c.fault));
        messages->messages.clear();
        VipCloudBalances balances;
        EXPECT_EQ(GetVipBalancesAtCloud(QStringLiteral("1001"), balances), c.balanceMessage.isEmpty());
        EXPECT_EQ(messages->texts(), c.balanceMessage.isEmpty() ? QStringList() : QStringList{c.balanceMessage});
        if (c.balanceMessage.isEmpty()) {
            EXPECT_DOUBLE_EQ(balances.Total, paid() + 100);
            EXPECT_DOUBLE_EQ(balances.GiftAllDates, 130);
            EXPECT_DOUBLE_EQ(balances.Limited, 20);
        }

        peer.server()->faults().clearAll();
        if (c.fault)
            fault(QStringLiteral("61106=") + QString::fromUtf8(c.fault));
        const double paidBefore = c.fault ? paid() : 0;
        messages->messages.clear();
        TVipConsumeRec rec = deduction(30, 0);
        QString errMsg;
        EXPECT_EQ(VipDeductAtCloud(errMsg, rec), c.deductError.isEmpty());
        EXPECT_EQ(errMsg, c.deductError);
        EXPECT_TRUE(messages->texts().isEmpty());
        if (c.fault) {
            EXPECT_EQ(paid(), c.deductError.isEmpty() ? paidBefore - 30 : paidBefore);
        }
    }
    EXPECT_TRUE(errorLines().isEmpty()); // every outcome above was known
}

TEST_F(VipCloudPeerTest, ADeductionWhoseAnswerIsLostIsTakenOrNotAsThePeerDid)
{
    LoadStoreInfo(sysset->acOkSys);
    for (const char *lost : {"no-answer", "close", "http-500", "garbage", "no-ec"}) {
        for (const bool applied : {true, false}) {
            SCOPED_TRACE(lost);
            SCOPED_TRACE(applied);
            fault(QStringLiteral("61106=%1%2,times=1").arg(QLatin1String(lost), applied ? QStringLiteral(",applied") : QString()));
            const double before = paid();
            TVipConsumeRec rec = deduction(20, 15);
            QString errMsg;
            EXPECT_EQ(VipDeductAtCloud(errMsg, rec), applied) << errMsg.toStdString();
            EXPECT_EQ(paid(), applied ? before - 20 : before);
            if (applied) {
                EXPECT_DOUBLE_EQ(rec.BalanceOfPayed, before - 20);
            } else {
                EXPECT_TRUE(errMsg == VipCloudText::NoConnection || errMsg == VipCloudText::InvalidReply) << errMsg.toStdString();
            }
        }
    }
    EXPECT_TRUE(errorLines().isEmpty()); // each outcome was resolved
}

TEST_F(VipCloudPeerTest, AmountsAndBalancesKeepEveryCentFrom131072Up)
{
    LoadStoreInfo(sysset->acOkSys);
    auto card = *peer.server()->store().cardByVipId(QStringLiteral("1001"));
    card.paid = 262144.03;
    peer.server()->store().putCard(card);

    TVipConsumeRec rec = deduction(131072.01, 0);
    QString errMsg;
    ASSERT_TRUE(VipDeductAtCloud(errMsg, rec)) << errMsg.toStdString();
    EXPECT_EQ(MoneyCents(paid()), 13107202);
    EXPECT_DOUBLE_EQ(rec.BalanceOfPayed, 131072.02);
    EXPECT_DOUBLE_EQ(rec.Balance, 131172.02);

    // The card record the payment dialog reads.
    TVipCardInfoRec info;
    ASSERT_TRUE(GetVipCardInfo({}, {}, QStringLiteral("1001"), QStringLiteral("2026-12-12"), info));
    EXPECT_DOUBLE_EQ(info.BalanceOfPayed, 131072.02);
    EXPECT_DOUBLE_EQ(info.Balance, 131172.02);
}

TEST_F(VipCloudPeerTest, ALostAnswerIsResolvedToTheCentOnALargeGiftBalance)
{
    LoadStoreInfo(sysset->acOkSys);
    auto card = *peer.server()->store().cardByVipId(QStringLiteral("1001"));
    card.paid = 5000;
    card.gift = card.giftAllDates = 79108.27;
    peer.server()->store().putCard(card);
    fault(QStringLiteral("61106=no-answer,applied,times=1"));

    TVipConsumeRec rec = deduction(811.35, 1016.65);
    QString errMsg;
    EXPECT_TRUE(VipDeductAtCloud(errMsg, rec)) << errMsg.toStdString();
    EXPECT_TRUE(errMsg.isEmpty());
    EXPECT_DOUBLE_EQ(rec.BalanceOfPayed, 4188.65);
    EXPECT_DOUBLE_EQ(rec.BalanceOfFree, 78091.62);
    EXPECT_TRUE(errorLines().isEmpty()); // no outcome left unknown
}

TEST_F(VipCloudPeerTest, ALocalStoreSendsNothing)
{
    exec(QStringLiteral("update Sys_SysInfo set SI_CS_ID = null"));
    EXPECT_FALSE(UseVipCloud());
    exec(QStringLiteral("update Sys_SysInfo set SI_CS_ID = 8"));
    EXPECT_FALSE(UseVipCloud()); // the form chosen at the first operation holds for the run
    EXPECT_TRUE(logEntries(0).isEmpty());
}

TEST_F(VipCloudPeerTest, TheCardLookupsCommandsAsReplied)
{
    VipCloudLookup lookup;
    ASSERT_TRUE(lookup.usesCloud());
    const VipCloudReply card = lookup.queryCardInfo({}, {}, QStringLiteral("1001"), QStringLiteral("2026-12-12"));
    ASSERT_TRUE(card.succeeded());
    EXPECT_EQ(card.text(QStringLiteral("CardNo")), QStringLiteral("88001001"));
    EXPECT_EQ(card.text(QStringLiteral("GuestName")), QStringLiteral("王五"));
    QString password;
    ASSERT_TRUE(lookup.queryPassword(QStringLiteral("1001"), password));
    EXPECT_EQ(password, QStringLiteral("abc"));
    EXPECT_TRUE(messages->texts().isEmpty());

    // A refusal is a reply the lookups read on; an unreadable or lost one is not, and is shown.
    struct Case
    {
        const char *fault;
        VipCloudReply::Kind kind;
        bool shown;
    };
    for (const Case &c : {Case{"error:无此卡", VipCloudReply::Kind::Refused, false},
                          Case{"garbage", VipCloudReply::Kind::NoReply, true},
                          Case{"no-ec", VipCloudReply::Kind::Invalid, true},
                          Case{"http-500", VipCloudReply::Kind::NoReply, true},
                          Case{"no-answer", VipCloudReply::Kind::NoReply, true}}) {
        SCOPED_TRACE(c.fault);
        messages->messages.clear();
        fault(QStringLiteral("61110=") + QString::fromUtf8(c.fault));
        const VipCloudReply reply = lookup.queryCardInfo({}, {}, QStringLiteral("1001"), {});
        EXPECT_EQ(reply.kind, c.kind);
        EXPECT_EQ(!messages->texts().isEmpty(), c.shown);
    }
}
