// The card lookups before a card payment: the card record in both forms, this year's birthday
// and the password to ask for (permanent, or one-time for 30 minutes of server time).
#include "support/BillsFixture.h"

#include "membercards/VipCardInfo.h"
#include "membercards/VipCardSources.h"
#include "membercards/VipCloud.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Fixed ledger figures, recording which card they were asked for.
class FixedFigures : public VipCardFigures
{
public:
    VipBalanceSums balances(const QString &vipId) override
    {
        askedFor << vipId;
        return {300, 50, 20, 80};
    }
    int pointsBalance(const QString &vipId) override
    {
        askedFor << vipId;
        return 120;
    }
    QStringList askedFor;
};

// A member cloud service answering fixed replies.
class FixedCloud : public MemberCloudLookup
{
public:
    bool usesCloud() override { return true; }
    VipCloudReply queryCardInfo(const QString &, const QString &, const QString &vipId, const QString &) override
    {
        askedVipId = vipId;
        VipCloudReply reply;
        reply.kind = cardReply ? (succeeds ? VipCloudReply::Kind::Success : VipCloudReply::Kind::Refused)
                               : VipCloudReply::Kind::NoReply;
        reply.values = cardReply.value_or(QJsonObject());
        return reply;
    }
    bool queryPassword(const QString &, QString &password) override
    {
        password = QStringLiteral("cloud-pw");
        return true;
    }
    std::optional<QJsonObject> cardReply;
    bool succeeds = true;
    QString askedVipId;
};

class VipCardLookupsTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        exec(QStringLiteral("insert into VipCardType (VCT_No, VCT_Name, VCT_KeTouZi, VCT_FangFeiXianKouKaZeng, "
                            "VCT_YeWuTiChengBiLi, VCT_XianGouLimitRoomCount, VCT_ZheKouHouBuYunXuZhiFu) "
                            "values ('01', '金卡', 1, 2, 0.05, 3, 1)"));
        exec(QStringLiteral(
            "insert into VIPCardMaster (VCM_ID, VCT_No, VCM_CardNo, VCM_CardID, VCM_GuestName, VCM_MobileNo, VCM_ValidFlag, "
            "VCM_EndDate, VCM_Birthday, VCM_PassWordMode, VCM_PassWord, VCM_IfWriteOff) values "
            "(1001, '01', 'A1001', 'CHIP1', '张三', '13800000001', 0, '2027-06-30', '1992-02-29', 0, 'stored-1001', 0), "
            "(1002, '01', 'A1002', 'CHIP2', '李四', '13800000002', 1, NULL, NULL, 1, 'stored-1002', 0)"));
    }

    FixedFigures figures;
};

TEST_F(VipCardLookupsTest, BirthdayInTheYearOfTheBusinessDate)
{
    struct Case
    {
        QDate birthday;
        QDate sysDate;
        const char *expected;
    };
    const QList<Case> cases = {
        {QDate(1992, 2, 29), QDate(2027, 3, 1), ""},
        {QDate(1992, 2, 29), QDate(2028, 1, 5), "2028-02-29"},
        {QDate(1990, 12, 31), QDate(2026, 12, 12), "2026-12-31"},
        {QDate(), QDate(2026, 12, 12), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThisYearsBirthday(c.birthday, c.sysDate), QLatin1String(c.expected)) << c.birthday.toString().toStdString();
}

TEST_F(VipCardLookupsTest, LocalRecordByMemberIdWithLedgerFigures)
{
    VipCardLookups lookups(sysset->acOkSys, figures);
    TVipCardInfoRec info;
    ASSERT_TRUE(lookups.GetVipCardInfo({}, {}, QStringLiteral("1001"), QStringLiteral("2028-01-05"), info));
    EXPECT_EQ(info.VIPMasterID, QStringLiteral("1001"));
    EXPECT_EQ(info.CardNo, QStringLiteral("A1001"));
    EXPECT_EQ(info.TypeName, QStringLiteral("金卡"));
    EXPECT_EQ(info.GuestName, QStringLiteral("张三"));
    EXPECT_TRUE(info.LimitEndDate);
    EXPECT_EQ(info.EndDate.date(), QDate(2027, 6, 30));
    EXPECT_FALSE(info.KaZengLimitEndDate);
    EXPECT_FALSE(info.KaZengEndDate.isValid());
    EXPECT_EQ(info.Birthday, QStringLiteral("2028-02-29"));
    EXPECT_TRUE(info.KeTouZi);
    EXPECT_TRUE(info.DaZheBuXiaZhang);
    EXPECT_EQ(info.FangFeiXianKouKaZeng, 2);
    EXPECT_EQ(info.XianGouLimitRoomCount, 3);
    EXPECT_DOUBLE_EQ(info.YeWuTiChengBiLi, 0.05);
    EXPECT_DOUBLE_EQ(info.Balance, 350);
    EXPECT_DOUBLE_EQ(info.BalanceOfPayed, 300);
    EXPECT_DOUBLE_EQ(info.BalanceOfKaZeng, 50);
    EXPECT_DOUBLE_EQ(info.BalanceOfXianGou, 20);
    EXPECT_EQ(info.JiFenYuE, 120);
    EXPECT_EQ(figures.askedFor, (QStringList{"1001", "1001"}));
}

TEST_F(VipCardLookupsTest, LocalLastKeyGivenDecides)
{
    struct Case
    {
        const char *cardNo;
        const char *cardId;
        const char *vipId;
        const char *found; // "" when no card
    };
    const QList<Case> cases = {
        {"A1001", "", "", "1001"},
        {"", "CHIP2", "", "1002"},
        {"A1001", "CHIP2", "", "1002"},
        {"A1001", "CHIP1", "1002", "1002"},
        {"A1002", "", "9999", ""},
        {"A1001", "", "1001 or 1=1", ""}, // a member id that is not a number matches no card
        {"", "", "", ""},
    };
    VipCardLookups lookups(sysset->acOkSys, figures);
    for (const Case &c : cases) {
        TVipCardInfoRec info;
        info.VIPMasterID = QStringLiteral("stale");
        info.CardNo = QStringLiteral("stale");
        const bool found = lookups.GetVipCardInfo(QLatin1String(c.cardNo), QLatin1String(c.cardId), QLatin1String(c.vipId),
                                                  QStringLiteral("2026-12-12"), info);
        EXPECT_EQ(found, *c.found != 0) << c.cardNo << "/" << c.cardId << "/" << c.vipId;
        EXPECT_EQ(info.VIPMasterID, QLatin1String(c.found)) << c.cardNo << "/" << c.cardId << "/" << c.vipId;
        if (!found) {
            EXPECT_TRUE(info.CardNo.isEmpty());
        }
    }
}

TEST_F(VipCardLookupsTest, CloudRecordKeepsDatesTheReplyDoesNotGive)
{
    FixedCloud cloud;
    QJsonObject reply{{QStringLiteral("EC"), QStringLiteral("0")},
                      {QStringLiteral("VIPMasterID"), QStringLiteral("1001")},
                      {QStringLiteral("CardNo"), QStringLiteral("A1001")},
                      {QStringLiteral("VipState"), 2.5}, // halves round to even
                      {QStringLiteral("JiFenYuE"), QStringLiteral("3.5")},
                      {QStringLiteral("Balance"), 250.5},
                      {QStringLiteral("KeTouZi"), QStringLiteral("true")},
                      {QStringLiteral("DuiHuanNeedPassWord"), 1},
                      {QStringLiteral("FangFeiXianKouKaZeng"), true},
                      {QStringLiteral("EndDate"), QStringLiteral("0000-00-00 00:00:00")},
                      {QStringLiteral("KaZengEndDate"), QStringLiteral("2027-01-31 00:00:00")}};
    const QStringList others = {"TypeNo", "TypeName", "GuestName", "SaleClerkName", "MobileNo", "BalanceOfPayed",
                                "BalanceOfKaZeng", "BalanceOfXianGou", "KaZengJiJiFen", "PassWordMode", "LimitEndDate",
                                "KaZengLimitEndDate", "Birthday", "ChongZhiXianFaKaFenDian", "DaZheBuXiaZhang",
                                "KaZengKeDiXiaoFei", "YeWuTiChengMode", "YeWuTiChengBiLi", "YingYeShouRuBiLi",
                                "HuaDanKouKuanBiLi", "KeKouHuaDanTiXian", "KaZengXianGouFlag", "XianGouMode",
                                "XianGouLimitRoomCount"};
    for (const QString &key : others)
        reply.insert(key, QString());
    cloud.cardReply = reply;
    VipCardLookups lookups(sysset->acOkSys, figures, &cloud);

    TVipCardInfoRec info;
    info.EndDate = QDateTime(QDate(2030, 1, 1), QTime(0, 0));
    ASSERT_TRUE(lookups.GetVipCardInfo({}, {}, QStringLiteral("1001"), QStringLiteral("2026-12-12"), info));
    EXPECT_EQ(cloud.askedVipId, QStringLiteral("1001"));
    EXPECT_EQ(info.EndDate, QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    EXPECT_EQ(info.KaZengEndDate, QDateTime(QDate(2027, 1, 31), QTime(0, 0)));
    EXPECT_EQ(info.VipState, 2);
    EXPECT_EQ(info.JiFenYuE, 4);
    EXPECT_DOUBLE_EQ(info.Balance, 250.5);
    EXPECT_TRUE(info.KeTouZi);
    EXPECT_TRUE(info.DuiHuanNeedPassWord);
    EXPECT_EQ(info.FangFeiXianKouKaZeng, 1);
    EXPECT_TRUE(figures.askedFor.isEmpty()); // the cloud form reads nothing local

    // A failed reply is read all the same, and answers false.
    reply.insert(QStringLiteral("CardNo"), QString());
    cloud.cardReply = reply;
    cloud.succeeds = false;
    EXPECT_FALSE(lookups.GetVipCardInfo({}, {}, QStringLiteral("1001"), QStringLiteral("2026-12-12"), info));
    EXPECT_TRUE(info.CardNo.isEmpty());
    EXPECT_TRUE(messages->texts().isEmpty());

    // A reply that lacks a card key is no card found.
    cloud.succeeds = true;
    reply.remove(QStringLiteral("MobileNo"));
    cloud.cardReply = reply;
    EXPECT_FALSE(lookups.GetVipCardInfo({}, {}, QStringLiteral("1001"), QStringLiteral("2026-12-12"), info));

    cloud.cardReply = std::nullopt;
    info.CardNo = QStringLiteral("kept");
    EXPECT_FALSE(lookups.GetVipCardInfo({}, {}, QStringLiteral("1001"), QStringLiteral("2026-12-12"), info));
    EXPECT_EQ(info.CardNo, QStringLiteral("kept")); // no reply writes nothing
}

TEST_F(VipCardLookupsTest, CloudRecordWithANumberNoFieldCanHoldIsAnInvalidReply)
{
    FixedCloud cloud;
    QJsonObject sound{{QStringLiteral("EC"), QStringLiteral("0")}};
    for (const char *key : {"VIPMasterID", "CardNo", "TypeNo", "TypeName", "GuestName", "SaleClerkName", "MobileNo",
                            "KaZengJiJiFen", "DuiHuanNeedPassWord", "LimitEndDate", "KaZengLimitEndDate", "EndDate",
                            "KaZengEndDate", "Birthday", "ChongZhiXianFaKaFenDian", "DaZheBuXiaZhang", "KaZengKeDiXiaoFei",
                            "FangFeiXianKouKaZeng", "KeKouHuaDanTiXian", "KeTouZi"})
        sound.insert(QLatin1String(key), QString());
    for (const char *key : {"VipState", "JiFenYuE", "PassWordMode", "YeWuTiChengMode", "KaZengXianGouFlag", "XianGouMode",
                            "XianGouLimitRoomCount", "Balance", "BalanceOfPayed", "BalanceOfKaZeng", "BalanceOfXianGou",
                            "YeWuTiChengBiLi", "YingYeShouRuBiLi", "HuaDanKouKuanBiLi"})
        sound.insert(QLatin1String(key), 0);
    VipCardLookups lookups(sysset->acOkSys, figures, &cloud);
    TVipCardInfoRec info;
    cloud.cardReply = sound;
    ASSERT_TRUE(lookups.GetVipCardInfo({}, {}, QStringLiteral("1001"), QStringLiteral("2026-12-12"), info));

    VipCloudReply invalid;
    invalid.kind = VipCloudReply::Kind::Invalid;
    const struct
    {
        const char *key;
        QJsonValue value;
    } cases[] = {
        {"VipState", QStringLiteral("nan")},
        {"VipState", 3e9},                      // beyond a 32-bit whole number
        {"VipState", QStringLiteral("-1e300")},
        {"JiFenYuE", QStringLiteral("inf")},
        {"PassWordMode", 40000},                // beyond a 16-bit whole number
        {"XianGouLimitRoomCount", -32769},
        {"Balance", QStringLiteral("nan")},
        {"BalanceOfKaZeng", 1e300},             // beyond what a single could hold
        {"HuaDanKouKuanBiLi", QStringLiteral("-inf")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + QJsonDocument(QJsonArray{c.value}).toJson(QJsonDocument::Compact).toStdString());
        QJsonObject reply = sound;
        reply.insert(QLatin1String(c.key), c.value);
        cloud.cardReply = reply;
        messages->messages.clear();
        EXPECT_FALSE(lookups.GetVipCardInfo({}, {}, QStringLiteral("1001"), QStringLiteral("2026-12-12"), info));
        EXPECT_EQ(messages->texts(), QStringList{VipCloudFailureText(invalid)});
    }

    // The largest whole numbers the fields hold are taken.
    QJsonObject largest = sound;
    largest.insert(QStringLiteral("VipState"), 2147483647.0);
    largest.insert(QStringLiteral("PassWordMode"), -32768);
    cloud.cardReply = largest;
    messages->messages.clear();
    ASSERT_TRUE(lookups.GetVipCardInfo({}, {}, QStringLiteral("1001"), QStringLiteral("2026-12-12"), info));
    EXPECT_EQ(info.VipState, 2147483647);
    EXPECT_EQ(info.PassWordMode, -32768);
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(VipCardLookupsTest, PermanentPasswordIsHandedOutAsStored)
{
    VipCardLookups lookups(sysset->acOkSys, figures);
    QString password;
    ASSERT_TRUE(lookups.GetVipPassword(QStringLiteral("1001"), password));
    EXPECT_EQ(password, QStringLiteral("stored-1001"));
    EXPECT_FALSE(lookups.GetVipPassword(QStringLiteral("9999"), password));
}

TEST_F(VipCardLookupsTest, OneTimePasswordLastsUnder30MinutesOfServerTime)
{
    struct Case
    {
        const char *sent; // relative to the server's clock
        bool handedOut;
    };
    const QList<Case> cases = {
        {"DateAdd(minute, -29, GetDate())", true},
        {"DateAdd(minute, -30, GetDate())", false},
        {"DateAdd(minute, -600, GetDate())", false},
        {"NULL", false}, // never sent
    };
    VipCardLookups lookups(sysset->acOkSys, figures);
    for (const Case &c : cases) {
        exec(QStringLiteral("update VIPCardMaster set VCM_PassWordTmp='tmp-code', VCM_PassWordDateTime=%1 where VCM_ID=1002")
                 .arg(QLatin1String(c.sent)));
        QString password;
        EXPECT_EQ(lookups.GetVipPassword(QStringLiteral("1002"), password), c.handedOut) << c.sent;
        EXPECT_EQ(password, c.handedOut ? QStringLiteral("tmp-code") : QString()) << c.sent;
    }
}

TEST_F(VipCardLookupsTest, CloudPasswordComesFromTheService)
{
    FixedCloud cloud;
    VipCardLookups lookups(sysset->acOkSys, figures, &cloud);
    QString password;
    ASSERT_TRUE(lookups.GetVipPassword(QStringLiteral("1002"), password));
    EXPECT_EQ(password, QStringLiteral("cloud-pw"));
}

} // namespace
