#include "support/BillsFixture.h"
#include "support/VipCloudDeduction.h"
#include "membercards/VipCloud.h"
#include "membercards/VipStoreInfo.h"
#include "core/Base64.h"
#include "core/GbkText.h"
#include "platform/HttpPost.h"
#include "support/ScriptedHttpServer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <map>
#include <optional>

using Answer = ScriptedHttpServer::Answer;
using Request = ScriptedHttpServer::Request;
using Kind = VipCloudReply::Kind;

namespace {

QByteArray gbkJson(const QString &text)
{
    return toGbk(text);
}

// The record inside a 61106 request: the Base64 of the envelope's "DATA", as bytes.
QByteArray recordBytesOf(const QByteArray &request)
{
    const QJsonObject envelope = QJsonDocument::fromJson(request).object();
    EXPECT_EQ(envelope.keys(), QStringList{QStringLiteral("DATA")});
    return Base64Decode(envelope.value(QLatin1String("DATA")).toString());
}

QStringList keysInOrder(const QString &jsonText)
{
    QStringList keys;
    static const QRegularExpression key(QStringLiteral("[{,]\"(\\w+)\":"));
    for (const QRegularExpressionMatch &m : key.globalMatch(jsonText))
        keys << m.captured(1);
    return keys;
}

QString commandOf(const Request &request)
{
    return QString::fromLatin1(request.target.mid(request.target.indexOf("cmd=") + 4));
}

// A member cloud service in miniature for one card: 61102 reports its balances, 61106 moves
// them by the record's amounts. A scripted answer can replace one command's answer, with the
// deduction taken or not behind it.
class MiniCloud
{
public:
    double paid = 500;
    double gift = 100;
    std::map<QString, Answer> faults; // by command
    bool takeDespiteFault = false;
    double strayMove = 0; // moved by someone else while a deduction's answer is lost

    Answer handle(const Request &request)
    {
        const QString command = commandOf(request);
        if (command == QLatin1String("61106")) {
            const auto fault = faults.find(command);
            if (fault == faults.end() || takeDespiteFault) {
                const QJsonObject record = QJsonDocument::fromJson(fromGbk(recordBytesOf(request.body)).toUtf8()).object();
                paid -= record.value(QLatin1String("PayMoney")).toDouble();
                gift -= record.value(QLatin1String("PayOfFreeMoney")).toDouble();
            }
            paid -= strayMove;
        }
        if (const auto fault = faults.find(command); fault != faults.end())
            return fault->second;
        if (command == QLatin1String("61102"))
            return Answer::reply(gbkJson(QStringLiteral("{\"EC\":\"0\",\"YE\":%1,\"BJ\":%2,\"ZS\":%3,\"KZXG\":0,\"KZBGQ\":%3}")
                                             .arg(paid + gift)
                                             .arg(paid)
                                             .arg(gift)));
        if (command == QLatin1String("61109"))
            return Answer::reply(gbkJson(QStringLiteral("{\"EC\":\"0\",\"PW\":\"密码A\"}")));
        return Answer::reply(gbkJson(QStringLiteral("{\"EC\":\"0\",\"EM\":\"\"}")));
    }
};

class VipCloudTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        ForgetStoreInfo();
        exec(QStringLiteral("insert into Sys_SysInfo (SI_VIPWithCenter, SI_CS_ID, SI_CS_Name) values (1, 77, '一号店')"));
        server.setHandler([this](const Request &request) { return cloud.handle(request); });
        ASSERT_TRUE(server.listen());
        sysset->Settings.member.cloudHost = server.host();
        sysset->Settings.member.timeoutSeconds = 1;
    }
    void TearDown() override
    {
        ForgetStoreInfo();
        BillsFixture::TearDown();
    }

    static TVipConsumeRec deduction(double payMoney, double payOfFreeMoney) { return VipCloudDeduction(payMoney, payOfFreeMoney); }

    QStringList commandsSent() const
    {
        QStringList commands;
        for (const Request &request : server.requests)
            commands << commandOf(request);
        return commands;
    }

    // The day's error file, read as the GBK text it is.
    QString errorFileText() const
    {
        QFile file(QDir::current().filePath(QStringLiteral("err_%1.txt").arg(QDate::currentDate().toString(Qt::ISODate))));
        return file.open(QIODevice::ReadOnly) ? fromGbk(file.readAll()) : QString();
    }

    MiniCloud cloud;
    ScriptedHttpServer server;
};

} // namespace

TEST(VipCloudJsonTest, EscapesEachCharacterOnce)
{
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("王\"五\\"), QStringLiteral("王\\\"五\\\\")},
        {QStringLiteral("a/b"), QStringLiteral("a\\/b")},
        {QStringLiteral("\b\t\n\f\r"), QStringLiteral("\\b\\t\\n\\f\\r")},
        {QString(QChar(1)) + QChar(0x1F) + QChar(0x7F), QStringLiteral("\\u0001\\u001F") + QChar(0x7F)},
        {QStringLiteral("淺野"), QStringLiteral("淺野")},
        {QString(), QString()},
    };
    for (const auto &[text, escaped] : cases)
        EXPECT_EQ(JsonStringText(text), escaped) << text.toStdString();
}

TEST(VipCloudJsonTest, NumbersHaveAtMostFifteenSignificantDigits)
{
    const QList<std::pair<double, const char *>> cases = {
        {double(0.1f), "0.100000001490116"}, {12.5, "12.5"}, {100, "100"}, {-30, "-30"}, {double(-0.0f), "0"},
        {double(1234567.89f), "1234567.875"}, {1.0 / 3, "0.333333333333333"}, {0.000001, "1e-06"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(JsonNumberText(value), QLatin1String(text)) << text;
}

TEST(VipCloudJsonTest, TextsAreCutToTheirWidthAtACharacterBoundary)
{
    struct Case
    {
        QString text;
        int width;
        QString cut;
    };
    const QList<Case> cases = {
        {QStringLiteral("12345678901234567"), 16, QStringLiteral("123456789012345")},
        {QStringLiteral("a王王王王王王王王王王"), 21, QStringLiteral("a王王王王王王王王王")}, // 19 bytes: a 10th 王 needs 21
        {QStringLiteral("王王王王王王王王王王王"), 21, QStringLiteral("王王王王王王王王王王")},
        {QStringLiteral("淺野"), 5, QStringLiteral("淺野")},
        {QStringLiteral("淺野"), 4, QStringLiteral("淺")},
        {QStringLiteral("short"), 7, QStringLiteral("short")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CutToTextWidth(c.text, c.width), c.cut) << c.text.toStdString() << " " << c.width;
}

TEST(VipCloudJsonTest, QueryPatternsAsTheServiceReadsThem)
{
    EXPECT_EQ(VipBalancesRequest(QStringLiteral("10\"01"), 77, QStringLiteral("2026-12-12")),
              QByteArray(R"({"NO":"10\"01","CSID":"77","DT":"2026-12-12"})"));
    EXPECT_EQ(VipPasswordRequest(QStringLiteral("1001"), 77), QByteArray(R"({"NO":"1001","CSID":"77"})"));
    EXPECT_EQ(VipCardInfoRequest(QString(), QStringLiteral("A\\B"), QStringLiteral("1001"), 77, QStringLiteral("2026-12-12")),
              QByteArray(R"({"CNO":"","CID":"A\\B","VID":"1001", "CSID":"77","DT":"2026-12-12"})"));
}

TEST(VipCloudJsonTest, TheConsumptionRecordMemberByMemberWithTheStoreLast)
{
    TVipConsumeRec rec;
    rec.VipID = QStringLiteral("1001");
    rec.MasterID = QStringLiteral("B1");
    rec.SysDate = QStringLiteral("2026-12-12");
    rec.DateTime = QStringLiteral("2026-12-12 21:30");
    rec.Descript = QStringLiteral("取消扣款");
    rec.ClerkNo = QStringLiteral("007");
    rec.ClerkName = QStringLiteral("王\"五\\");
    rec.Note = QStringLiteral("淺野");
    rec.Location = QStringLiteral("收银");
    rec.BanCi = 2;
    rec.CashPcNo = QStringLiteral("PC1");
    rec.PayMoney = 131072.01; // every cent goes out, where a single-precision copy sends 131072.015625
    rec.PayOfFreeMoney = -12.5;
    rec.KeTouZi = true;
    rec.HuaDanFlag = -1;
    rec.RoomNo = QStringLiteral("V01");
    rec.SettleID = 5;
    rec.OldReturnImmediaPayID = 9;
    rec.CRPayID = QStringLiteral("CR12345678");
    const QString text = VipConsumeRecordText(rec, 77);
    EXPECT_EQ(text, QStringLiteral(R"({"VipID":"1001","MasterID":"B1","SysDate":"2026-12-12","DateTime":"2026-12-12 21:30",)"
                                   R"("Descript":"取消扣款","ClerkNo":"007","ClerkName":"王\"五\\","Note":"淺野","Location":"收银",)"
                                   R"("BanCi":2,"CashPcNo":"PC1","PayMoney":131072.01,"PayOfFreeMoney":-12.5,"Balance":0,)"
                                   R"("BalanceOfPayed":0,"BalanceOfFree":0,"KeTouZi":true,"HuaDanFlag":-1,"RoomNo":"V01",)"
                                   R"("SettleID":5,"ImmediaPayID":0,"ShopPayID":0,"OldReturnSettleID":0,"OldReturnImmediaPayID":9,)"
                                   R"("OldReturnShopPayID":0,"CRPayID":"CR1234","CSID":77})"));
    EXPECT_TRUE(QJsonDocument::fromJson(text.toUtf8()).isObject());
}

TEST(VipCloudJsonTest, ReadingRepliesAsOneTable)
{
    struct Case
    {
        const char *name;
        HttpReply::Outcome outcome;
        QByteArray body;
        Kind kind;
        QString code;
        QString message;
    };
    const QByteArray frozen = toGbk(QStringLiteral("{\"EC\":\"1\",\"EM\":\"卡已冻结\"}"));
    const QList<Case> cases = {
        {"success", HttpReply::Outcome::Answered, R"({"EC":"0","YE":"1"})", Kind::Success, QStringLiteral("0"), {}},
        {"signature first", HttpReply::Outcome::Answered, "\xEF\xBB\xBF{\"EC\":\"0\"}", Kind::Success, QStringLiteral("0"), {}},
        {"numeric EC", HttpReply::Outcome::Answered, R"({"EC":0})", Kind::Success, QStringLiteral("0"), {}},
        {"refused with EM", HttpReply::Outcome::Answered, frozen, Kind::Refused, QStringLiteral("1"), QStringLiteral("卡已冻结")},
        {"numeric refusal", HttpReply::Outcome::Answered, R"({"EC":3})", Kind::Refused, QStringLiteral("3"), {}},
        {"EC of 00 is no success", HttpReply::Outcome::Answered, R"({"EC":"00"})", Kind::Refused, QStringLiteral("00"), {}},
        {"no EC", HttpReply::Outcome::Answered, R"({"EM":"x"})", Kind::Invalid, {}, {}},
        // A text that does not parse as a JSON object is no reply.
        {"garbage", HttpReply::Outcome::Answered, "<html>", Kind::NoReply, {}, {}},
        {"array", HttpReply::Outcome::Answered, "[0]", Kind::NoReply, {}, {}},
        {"empty", HttpReply::Outcome::Answered, "", Kind::NoReply, {}, {}},
        {"HTTP 500", HttpReply::Outcome::HttpError, R"({"EC":"0"})", Kind::NoReply, {}, {}},
        {"time-out", HttpReply::Outcome::TimedOut, {}, Kind::NoReply, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpReply http;
        http.outcome = c.outcome;
        http.body = c.body;
        http.requestSent = true;
        const VipCloudReply reply = ReadVipCloudReply(http);
        EXPECT_EQ(reply.kind, c.kind);
        EXPECT_EQ(reply.code, c.code);
        EXPECT_EQ(reply.message, c.message);
        EXPECT_TRUE(reply.requestSent);
    }
}

TEST_F(VipCloudTest, TheEnvelopeCarriesTheRecordsGbkBytes)
{
    LoadStoreInfo(sysset->acOkSys);
    TVipConsumeRec rec = deduction(0.1, 0);
    rec.ClerkName = QStringLiteral("王\"五\\");
    rec.Note = QStringLiteral("淺野");
    QString errMsg;
    ASSERT_TRUE(VipDeductAtCloud(errMsg, rec)) << errMsg.toStdString();

    ASSERT_EQ(commandsSent(), (QStringList{"61102", "61106", "61102"}));
    const Request &request = server.requests.at(1);
    EXPECT_EQ(request.target, "/?cmd=61106");
    const QByteArray record = recordBytesOf(request.body);
    EXPECT_TRUE(record.contains("\"ClerkName\":\"\xCD\xF5\\\"\xCE\xE5\\\\\""));   // 王 \" 五 \\ in GBK
    EXPECT_TRUE(record.contains("\"Note\":\"\x9C\x5C\xD2\xB0\""));                 // 淺野: 4 bytes, no backslash added
    EXPECT_TRUE(record.contains("\"PayMoney\":0.1,"));
    EXPECT_TRUE(record.contains("\"SysDate\":\"2026-12-12\""));                   // the business date filled in
    const QStringList keys = keysInOrder(fromGbk(record));
    EXPECT_EQ(keys, (QStringList{"VipID", "MasterID", "SysDate", "DateTime", "Descript", "ClerkNo", "ClerkName", "Note",
                                 "Location", "BanCi", "CashPcNo", "PayMoney", "PayOfFreeMoney", "Balance", "BalanceOfPayed",
                                 "BalanceOfFree", "KeTouZi", "HuaDanFlag", "RoomNo", "SettleID", "ImmediaPayID", "ShopPayID",
                                 "OldReturnSettleID", "OldReturnImmediaPayID", "OldReturnShopPayID", "CRPayID", "CSID"}));
    EXPECT_TRUE(record.endsWith(",\"CSID\":77}"));
    // The balances after come from the second balance read.
    EXPECT_DOUBLE_EQ(rec.BalanceOfPayed, 499.9);
    EXPECT_DOUBLE_EQ(rec.BalanceOfFree, 100.0);
    EXPECT_DOUBLE_EQ(rec.Balance, 599.9);
}

// Each way a reply can go wrong, for a balance query (shown) and for a deduction (handed back).
TEST_F(VipCloudTest, ReplyHandlingAsOneTable)
{
    LoadStoreInfo(sysset->acOkSys);
    const QString noConnection = VipCloudText::NoConnection;
    const QString invalid = VipCloudText::InvalidReply;
    struct Case
    {
        const char *name;
        std::optional<Answer> fault; // none: the port is closed
        QString balanceMessage;      // empty: the query succeeds
        QString deductError;         // empty: the deduction succeeds
    };
    const QList<Case> cases = {
        {"signature", Answer::reply("\xEF\xBB\xBF{\"EC\":\"0\",\"YE\":1,\"BJ\":1,\"ZS\":0,\"KZXG\":0,\"KZBGQ\":0}"), {}, {}},
        {"numeric EC", Answer::reply("{\"EC\":0,\"YE\":1,\"BJ\":1,\"ZS\":0,\"KZXG\":0,\"KZBGQ\":0}"), {}, {}},
        {"EC 1 with EM", Answer::reply(toGbk(QStringLiteral("{\"EC\":\"1\",\"EM\":\"卡已冻结\"}"))), QStringLiteral("卡已冻结"),
         QStringLiteral("会员卡扣款失败！卡已冻结")},
        {"EC 2 without EM", Answer::reply("{\"EC\":\"2\"}"), QStringLiteral("会员中心返回错误:2"), QStringLiteral("会员卡扣款失败！")},
        {"no EC", Answer::reply("{\"EM\":\"x\"}"), invalid, invalid},
        {"balance keys missing", Answer::reply("{\"EC\":\"0\",\"YE\":1}"), invalid, {}},
        {"balance that is no number", Answer::reply("{\"EC\":\"0\",\"YE\":\"nan\",\"BJ\":1,\"ZS\":0,\"KZXG\":0,\"KZBGQ\":0}"),
         invalid, {}},
        {"balance beyond any card", Answer::reply("{\"EC\":\"0\",\"YE\":1,\"BJ\":1e300,\"ZS\":0,\"KZXG\":0,\"KZBGQ\":0}"),
         invalid, {}},
        {"garbage", Answer::reply("<html>"), noConnection, noConnection},
        {"HTTP 500", Answer::reply("{\"EC\":\"0\"}", 500), noConnection, noConnection},
        {"closed connection", Answer::close(), noConnection, noConnection},
        {"no answer", Answer::silence(), noConnection, noConnection},
        {"closed port", std::nullopt, noConnection, noConnection},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.fault)
            server.close();

        cloud.faults = c.fault ? std::map<QString, Answer>{{QStringLiteral("61102"), *c.fault}} : std::map<QString, Answer>{};
        messages->messages.clear();
        VipCloudBalances balances;
        const bool read = GetVipBalancesAtCloud(QStringLiteral("1001"), balances);
        EXPECT_EQ(read, c.balanceMessage.isEmpty());
        EXPECT_EQ(messages->texts(), c.balanceMessage.isEmpty() ? QStringList() : QStringList{c.balanceMessage});
        if (!read) {
            EXPECT_EQ(balances.Total, 0);
        }

        // The deduction's own answer goes wrong; the balance reads around it work.
        cloud.faults = c.fault ? std::map<QString, Answer>{{QStringLiteral("61106"), *c.fault}} : std::map<QString, Answer>{};
        cloud.takeDespiteFault = c.deductError.isEmpty(); // a service that answers success has taken it
        cloud.paid = 500;
        messages->messages.clear();
        TVipConsumeRec rec = deduction(30, 0);
        QString errMsg;
        EXPECT_EQ(VipDeductAtCloud(errMsg, rec), c.deductError.isEmpty());
        EXPECT_EQ(errMsg, c.deductError);
        EXPECT_EQ(messages->texts(), QStringList());
        const bool taken = c.deductError.isEmpty();
        EXPECT_EQ(cloud.paid, taken ? 470 : 500);
        if (taken) {
            EXPECT_DOUBLE_EQ(rec.BalanceOfPayed, 470);
        }
    }
    EXPECT_TRUE(errorFileText().isEmpty()); // every outcome above was known
}

TEST_F(VipCloudTest, ADeductionWhoseAnswerIsLostIsResolvedFromTheBalances)
{
    LoadStoreInfo(sysset->acOkSys);
    struct Case
    {
        const char *name;
        bool taken;
        double strayMove;
        bool balancesAfterReadable;
        bool result;
        bool unknown;
    };
    const QList<Case> cases = {
        {"taken", true, 0, true, true, false},
        {"not taken", false, 0, true, false, false},
        {"someone else moved the card", true, 10, true, false, true},
        {"balances not readable after", true, 0, false, false, true},
    };
    for (const Case &c : cases) {
        for (const Answer &lost : {Answer::silence(), Answer::reply("{\"EC\":\"0\"}", 502), Answer::reply("{\"EC")}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(int(lost.kind));
            cloud.paid = 500;
            cloud.gift = 100;
            cloud.faults = {{QStringLiteral("61106"), lost}};
            cloud.takeDespiteFault = c.taken;
            cloud.strayMove = c.strayMove;
            server.setHandler([&](const Request &request) {
                // The read after the deduction fails when asked to.
                if (!c.balancesAfterReadable && server.requests.size() == 3)
                    return Answer::close();
                return cloud.handle(request);
            });
            server.requests.clear();
            const QString errorsBefore = errorFileText();

            TVipConsumeRec rec = deduction(20, 15);
            QString errMsg;
            EXPECT_EQ(VipDeductAtCloud(errMsg, rec), c.result);
            EXPECT_EQ(commandsSent(), (QStringList{"61102", "61106", "61102"}));
            if (c.result) {
                EXPECT_TRUE(errMsg.isEmpty());
                EXPECT_DOUBLE_EQ(rec.BalanceOfPayed, 480);
                EXPECT_DOUBLE_EQ(rec.BalanceOfFree, 85);
                EXPECT_DOUBLE_EQ(rec.Balance, 565);
            } else if (c.unknown) {
                EXPECT_EQ(errMsg, QStringLiteral("会员卡扣款结果未知,请到会员中心核对!\n会员:1001 金额:35.00"));
                const QString added = errorFileText().mid(errorsBefore.size());
                EXPECT_TRUE(added.contains(QStringLiteral("\tVipDeduct Error:会员卡扣款结果未知,请到会员中心核对! VipID=1001 "
                                                          "MasterID=B20261212001 PayMoney=20.00 PayOfFreeMoney=15.00")))
                    << added.toStdString();
            } else {
                EXPECT_TRUE(errMsg == VipCloudText::NoConnection || errMsg == VipCloudText::InvalidReply) << errMsg.toStdString();
                EXPECT_EQ(errorFileText(), errorsBefore);
            }
        }
    }
}

TEST_F(VipCloudTest, AServiceThatDoesNotAnswerTheFirstReadIsSentNoMoney)
{
    LoadStoreInfo(sysset->acOkSys);
    for (const Answer &lost : {Answer::silence(), Answer::close(), Answer::reply("{}", 503)}) {
        SCOPED_TRACE(int(lost.kind));
        server.requests.clear();
        cloud.faults = {{QStringLiteral("61102"), lost}};
        TVipConsumeRec rec = deduction(20, 0);
        QString errMsg;
        EXPECT_FALSE(VipDeductAtCloud(errMsg, rec));
        EXPECT_EQ(errMsg, VipCloudText::NoConnection);
        EXPECT_EQ(commandsSent(), QStringList{"61102"});
    }
    // A refused read leaves the service's own answer to decide.
    cloud.faults = {{QStringLiteral("61102"), Answer::reply("{\"EC\":\"9\"}")}};
    TVipConsumeRec rec = deduction(20, 0);
    QString errMsg;
    EXPECT_TRUE(VipDeductAtCloud(errMsg, rec));
    EXPECT_EQ(cloud.paid, 480);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("会员中心返回错误:9")}); // the read of the balances after
}

TEST_F(VipCloudTest, PasswordAndCardRecordQueries)
{
    LoadStoreInfo(sysset->acOkSys);
    QString password;
    ASSERT_TRUE(GetVipPasswordAtCloud(QStringLiteral("1001"), password));
    EXPECT_EQ(password, QStringLiteral("密码A"));
    EXPECT_EQ(server.requests.constLast().body, R"({"NO":"1001","CSID":"77"})");

    cloud.faults = {{QStringLiteral("61109"), Answer::reply(toGbk(QStringLiteral("{\"EC\":\"4\",\"EM\":\"无此会员\"}")))}};
    EXPECT_FALSE(GetVipPasswordAtCloud(QStringLiteral("1001"), password));
    cloud.faults = {{QStringLiteral("61109"), Answer::reply("{\"EC\":\"0\"}")}};
    EXPECT_FALSE(GetVipPasswordAtCloud(QStringLiteral("1001"), password));
    EXPECT_EQ(messages->texts(), (QStringList{QStringLiteral("无此会员"), VipCloudText::InvalidReply}));

    // The card record's keys are read whatever "EC" says, and a refusal shows nothing.
    messages->messages.clear();
    cloud.faults = {{QStringLiteral("61110"), Answer::reply(R"({"EC":"1","CardNo":"","VipState":"0"})")}};
    const VipCloudReply refused = QueryVipCardInfoAtCloud({}, {}, QStringLiteral("1001"), QStringLiteral("2026-12-12"));
    EXPECT_EQ(refused.kind, Kind::Refused);
    EXPECT_TRUE(refused.hasKeys({QStringLiteral("CardNo"), QStringLiteral("VipState")}));
    EXPECT_EQ(server.requests.constLast().body, R"({"CNO":"","CID":"","VID":"1001", "CSID":"77","DT":"2026-12-12"})");
    EXPECT_TRUE(messages->texts().isEmpty());
    cloud.faults = {{QStringLiteral("61110"), Answer::close()}};
    EXPECT_EQ(QueryVipCardInfoAtCloud({}, {}, QStringLiteral("1001"), {}).kind, Kind::NoReply);
    EXPECT_EQ(messages->texts(), QStringList{VipCloudText::NoConnection});
}

TEST_F(VipCloudTest, TheStoreIdentityIsReadOncePerRun)
{
    // SI_CS_ID null keeps the store local even with SI_VIPWithCenter 1, and stays so when the
    // table changes during the run.
    exec(QStringLiteral("update Sys_SysInfo set SI_CS_ID = null"));
    EXPECT_FALSE(UseVipCloud());
    exec(QStringLiteral("update Sys_SysInfo set SI_CS_ID = 77"));
    EXPECT_FALSE(UseVipCloud());
    EXPECT_EQ(server.connections, 0);

    // A new run: the cloud form, held when the identity is removed.
    ForgetStoreInfo();
    EXPECT_TRUE(UseVipCloud());
    EXPECT_EQ(StoreInfo().StoreID, 77);
    EXPECT_EQ(StoreInfo().StoreName, QStringLiteral("一号店"));
    exec(QStringLiteral("delete from Sys_SysInfo"));
    EXPECT_TRUE(UseVipCloud());

    ForgetStoreInfo();
    EXPECT_FALSE(UseVipCloud()); // no row: local
}

TEST_F(VipCloudTest, AStoreNumberKeptAsTextIsReadAsANumber)
{
    // A venue whose SI_CS_ID is a text column.
    const auto storeIdText = [this](const QString &value) {
        ForgetStoreInfo();
        exec(QStringLiteral("drop table Sys_SysInfo"));
        exec(QStringLiteral("create table Sys_SysInfo (SI_VIPWithCenter int, SI_CS_ID varchar(20), SI_CS_Name varchar(50))"));
        exec(QStringLiteral("insert into Sys_SysInfo values (1, '%1', 'x')").arg(value));
    };
    storeIdText(QStringLiteral(" 79 "));
    EXPECT_TRUE(UseVipCloud());
    EXPECT_EQ(StoreInfo().StoreID, 79);
    storeIdText(QString());
    EXPECT_FALSE(UseVipCloud()); // empty: local

    // Not a number: the operation fails instead of going local, and the next one reads again.
    storeIdText(QStringLiteral("A7"));
    EXPECT_THROW(UseVipCloud(), db::DbError);
    EXPECT_FALSE(StoreInfo().StoreInfoLoaded);
    exec(QStringLiteral("update Sys_SysInfo set SI_CS_ID = '80'"));
    EXPECT_TRUE(UseVipCloud());
    EXPECT_EQ(StoreInfo().StoreID, 80);
}

TEST_F(VipCloudTest, AStoreIdentityThatCannotBeReadFailsTheOperationInsteadOfGoingLocal)
{
    exec(QStringLiteral("drop table Sys_SysInfo"));
    EXPECT_THROW(UseVipCloud(), db::DbError);
    EXPECT_FALSE(StoreInfo().StoreInfoLoaded);

    // Readable again: the next operation reads it.
    exec(QStringLiteral("create table Sys_SysInfo (SI_VIPWithCenter int, SI_CS_ID int, SI_CS_Name text)"));
    exec(QStringLiteral("insert into Sys_SysInfo values (1, 78, 'x')"));
    EXPECT_TRUE(UseVipCloud());
    EXPECT_EQ(StoreInfo().StoreID, 78);
}
