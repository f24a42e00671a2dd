// The member-cloud peer over real loopback HTTP: each command over its store, the card-message
// paths, each scripted fault, the log line, and the program as scripts/demo starts it.
#include "core/Base64.h"
#include "core/GbkText.h"
#include "member-cloud/MemberCloudThread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The tests connect here, so the peer has to listen on this address. It is repeated in the Host
// header of postRequest and in the --bind argument of the program test, which have to change with
// it.
const QHostAddress kPeerAddress(QStringLiteral("127.0.0.3"));

// Three cards: 1 normal with gifts and two WeChat accounts, 2 that may go below zero, 3 lost,
// 4 stopped.
const char kStoreJson[] = R"({
  "cards": [
    {"VIPMasterID": "1", "CardNo": "1001", "CardID": "C1", "PassWord": "0123", "GuestName": "王五",
     "TypeName": "金卡", "BalanceOfPayed": 100, "BalanceOfKaZeng": 60, "BalanceOfKaZengAllDates": 90,
     "BalanceOfXianGou": 15, "JiFenYuE": 300, "EndDate": "2030-01-31 00:00:00", "LimitEndDate": true,
     "WeChat": [{"WVM_WXUserID": "wx-a", "WVM_WXKB_CardCode": "K1"}, {"WVM_WXUserID": "wx-b", "WVM_WXKB_CardCode": "K1"}]},
    {"VIPMasterID": "2", "CardNo": "1002", "CardID": "C2", "BalanceOfPayed": 10},
    {"VIPMasterID": "3", "CardNo": "1003", "VipState": 1, "BalanceOfPayed": 50},
    {"VIPMasterID": "4", "CardNo": "1004", "VipState": 2, "BalanceOfPayed": 50}
  ]
})";

// What came back on one connection.
struct RawExchange
{
    // When false, nothing was sent and the other fields keep their defaults.
    bool connected = false;
    QByteArray bytes; // everything received
    // Tells a peer that hung up from one that kept the connection open without sending; both can
    // leave bytes empty.
    bool closedByPeer = false;

    // The code stands after the nine characters "HTTP/1.1 ", so "HTTP/1.1 404 ..." gives 404. The
    // answer is 0 when nothing came back or it did not start that way, which the fault cases use
    // as "no reply".
    int status() const { return bytes.startsWith("HTTP/1.1 ") ? bytes.mid(9, 3).toInt() : 0; }
    QByteArray body() const
    {
        // The body is whatever follows the first empty line. Content-Length is not consulted,
        // because exchange has already read up to the close or the quiet limit.
        const qsizetype end = bytes.indexOf("\r\n\r\n");
        return end < 0 ? QByteArray() : bytes.mid(end + 4);
    }
    // The body read as the member cloud service's GBK JSON.
    QJsonObject gbkJson() const { return QJsonDocument::fromJson(fromGbk(body()).toUtf8()).object(); }
};

// Sends one raw HTTP request and reads until the peer closes the connection, or until nothing
// arrives for `quietMs`.
RawExchange exchange(quint16 port, const QByteArray &request, int quietMs = 5000)
{
    RawExchange result;
    QTcpSocket socket;
    socket.connectToHost(kPeerAddress, port);
    result.connected = socket.waitForConnected(5000);
    if (!result.connected)
        return result;
    socket.write(request);
    socket.waitForBytesWritten(5000);
    // quietMs limits each wait for more bytes, not the whole exchange. The wait also ends when the
    // peer disconnects, so a reply followed by a close does not use up the limit.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(quietMs))
        result.bytes += socket.readAll();
    // Bytes that arrived together with the close can still be buffered when the loop ends.
    result.bytes += socket.readAll();
    // Read after the loop: a socket still connected here means that the wait ran out.
    result.closedByPeer = socket.state() != QAbstractSocket::ConnectedState;
    return result;
}

QByteArray postRequest(const QByteArray &target, const QByteArray &body)
{
    // The length is counted on the encoded bytes, so a GBK body has to be converted before it is
    // passed in.
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.3\r\nContent-Type: application/json\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray commandTarget(int command)
{
    return "/?cmd=" + QByteArray::number(command);
}

// A consumption record as the console writes it (key order, CSID last), GBK, in its envelope.
QByteArray deductEnvelope(const QString &vipId, const QString &payMoney, const QString &payOfFreeMoney, bool mayGoNegative = false,
                          const QString &clerkName = QStringLiteral("张三"))
{
    // The amounts are put in without quotes and become JSON numbers exactly as the caller spelled
    // them, which lets a test send 100.01 or 0.100000001490116 digit for digit. clerkName goes in
    // unescaped, so a caller who wants a quote or backslash in it must pass the JSON escapes. The
    // five values are filled in by one arg() call, so a percent sign inside one of them is not
    // taken for a placeholder.
    const QString record = QStringLiteral(R"({"VipID":"%1","MasterID":"M0001","SysDate":"2026-12-12","DateTime":"2026-12-12 21:30",)"
                                          R"("Descript":"会员消费","ClerkNo":"007","ClerkName":"%2","Note":"","Location":"收银","BanCi":1,)"
                                          R"("CashPcNo":"01","PayMoney":%3,"PayOfFreeMoney":%4,"Balance":0,"BalanceOfPayed":0,"BalanceOfFree":0,)"
                                          R"("KeTouZi":%5,"HuaDanFlag":0,"RoomNo":"A08","SettleID":0,"ImmediaPayID":0,"ShopPayID":0,)"
                                          R"("OldReturnSettleID":0,"OldReturnImmediaPayID":0,"OldReturnShopPayID":0,"CRPayID":"","CSID":8})")
                               .arg(vipId, clerkName, payMoney, payOfFreeMoney, mayGoNegative ? QStringLiteral("true") : QStringLiteral("false"));
    // The envelope adds nine bytes before the Base64 text and two after it. The log test cuts the
    // text out by these lengths.
    return "{\"DATA\":\"" + Base64Encode(toGbk(record)).toLatin1() + "\"}";
}

// Each test runs its own peer on its own thread, with the cards of kStoreJson. Requests go over
// HTTP through post and the query helpers, while server() gives direct access to the store, the
// faults and the log, so that a test can prepare a state or check an effect that the reply does
// not show.
class MemberCloudTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        // Loaded before the peer starts, so no request can meet an empty store.
        ASSERT_TRUE(peer.server()->store().loadJson(kStoreJson, &error)) << qPrintable(error);
        ASSERT_TRUE(peer.start()) << qPrintable(peer.server()->errorString());
    }

    MemberCloudServer *server() const { return peer.server(); }

    RawExchange post(const QByteArray &target, const QByteArray &body, int quietMs = 5000)
    {
        return exchange(server()->port(), postRequest(target, body), quietMs);
    }

    // Pattern A, B and C requests as the console writes them.
    QJsonObject queryBalances(const QString &vipId)
    {
        // The member id travels under the key "NO" here, whereas the card query uses "VID".
        return post(commandTarget(61102), toGbk(QStringLiteral(R"({"NO":"%1","CSID":"8","DT":"2026-12-12"})").arg(vipId))).gbkJson();
    }
    QJsonObject queryCardInfo(const QString &cardNo, const QString &cardId, const QString &vipId)
    {
        // The three search keys are sent every time, and one that is not given is an empty string.
        // The lookup has to treat empty as absent.
        return post(commandTarget(61110),
                    toGbk(QStringLiteral(R"({"CNO":"%1","CID":"%2","VID":"%3", "CSID":"8","DT":"2026-12-12"})").arg(cardNo, cardId, vipId)))
            .gbkJson();
    }

    // The log entries, waiting for the count to reach `count` (the peer logs on its own thread).
    QList<QJsonObject> logEntries(int count)
    {
        QElapsedTimer waited;
        waited.start();
        // A reply can reach the test before its log entry is written, so the count is polled every
        // 10 ms. After 5 seconds the entries present are returned even if there are fewer; callers
        // that index into the list should check its size first.
        while (server()->log().entries().size() < count && waited.elapsed() < 5000)
            QThread::msleep(10);
        return server()->log().entries();
    }

    MemberCloudThread peer;
};

TEST_F(MemberCloudTest, QueryBalancesAnswersTheFourBalancesAndTheTotal)
{
    const QJsonObject reply = queryBalances(QStringLiteral("1"));
    EXPECT_EQ(reply.value(QStringLiteral("EC")).toString(), QStringLiteral("0"));
    // 100 paid and 60 in gifts give 160. The 90 of KZBGQ counts gifts of all dates and is not part
    // of the total.
    EXPECT_EQ(reply.value(QStringLiteral("YE")).toDouble(), 160); // paid + gifts valid today
    EXPECT_EQ(reply.value(QStringLiteral("BJ")).toDouble(), 100);
    EXPECT_EQ(reply.value(QStringLiteral("ZS")).toDouble(), 60);
    EXPECT_EQ(reply.value(QStringLiteral("KZXG")).toDouble(), 15);
    EXPECT_EQ(reply.value(QStringLiteral("KZBGQ")).toDouble(), 90);

    // An unknown member is refused inside the JSON, with EC "1" and a message for the console to
    // show.
    const QJsonObject unknown = queryBalances(QStringLiteral("99"));
    EXPECT_EQ(unknown.value(QStringLiteral("EC")).toString(), QStringLiteral("1"));
    EXPECT_FALSE(unknown.value(QStringLiteral("EM")).toString().isEmpty());
}

TEST_F(MemberCloudTest, QueryPasswordAnswersTheStoredPassword)
{
    const QJsonObject reply = post(commandTarget(61109), R"({"NO":"1","CSID":"8"})").gbkJson();
    EXPECT_EQ(reply.value(QStringLiteral("EC")).toString(), QStringLiteral("0"));
    // The password is text: as a number it would lose its leading zero.
    EXPECT_EQ(reply.value(QStringLiteral("PW")).toString(), QStringLiteral("0123"));
    EXPECT_EQ(post(commandTarget(61109), R"({"NO":"99","CSID":"8"})").gbkJson().value(QStringLiteral("EC")).toString(), QStringLiteral("1"));
}

TEST_F(MemberCloudTest, QueryCardInfoFindsTheCardByTheLastGivenKeyAndAnswersEveryRecordKey)
{
    struct Case
    {
        const char *cardNo;
        const char *cardId;
        const char *vipId;
        const char *expectedVipId; // "" when no card is found
    };
    // When several keys are given, the last one in the order card number, chip id, member id
    // decides alone. The row with 1001 and 99 shows that there is no falling back: card 1001
    // exists, yet the lookup fails because member 99 does not.
    const Case cases[] = {
        {"1001", "", "", "1"},
        {"", "C2", "", "2"},
        {"", "", "1", "1"},
        {"1001", "C2", "", "2"}, // the chip id is given after the card number
        {"1002", "C2", "1", "1"}, // the member id last of all
        {"1001", "", "99", ""}, // a given member id that matches no card
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(QLatin1String(c.cardNo), QLatin1String(c.cardId), QLatin1String(c.vipId)).toStdString());
        const QJsonObject reply = queryCardInfo(QLatin1String(c.cardNo), QLatin1String(c.cardId), QLatin1String(c.vipId));
        const bool found = *c.expectedVipId != '\0';
        EXPECT_EQ(reply.value(QStringLiteral("EC")).toString(), found ? QStringLiteral("0") : QStringLiteral("1"));
        // A failed lookup carries the keys too, with empty values.
        for (const QString &key : MemberCloudStore::recordKeys())
            EXPECT_TRUE(reply.contains(key)) << qPrintable(key);
        // On a failed lookup the expected id is the empty string, so this also checks that no
        // other card's id slips into the refusal.
        EXPECT_EQ(reply.value(QStringLiteral("VIPMasterID")).toString(), QLatin1String(c.expectedVipId));
    }
    // The loop above takes its keys from the same list as the reply and could not notice one
    // missing from both; the fixed count does.
    EXPECT_EQ(MemberCloudStore::recordKeys().size(), 34);

    const QJsonObject card = queryCardInfo(QString(), QString(), QStringLiteral("1"));
    EXPECT_EQ(card.value(QStringLiteral("GuestName")).toString(), QStringLiteral("王五"));
    EXPECT_EQ(card.value(QStringLiteral("Balance")).toDouble(), 160);
    EXPECT_EQ(card.value(QStringLiteral("JiFenYuE")).toDouble(), 300);
    EXPECT_EQ(card.value(QStringLiteral("EndDate")).toString(), QStringLiteral("2030-01-31 00:00:00"));
    // Card 1 has no KaZengEndDate in the store, and a missing date is answered as this zero date
    // rather than as an empty text.
    EXPECT_EQ(card.value(QStringLiteral("KaZengEndDate")).toString(), QStringLiteral("0000-00-00 00:00:00"));
    EXPECT_TRUE(card.value(QStringLiteral("LimitEndDate")).toBool());
}

TEST_F(MemberCloudTest, RepliesAreGbkEncoded)
{
    // The request is plain ASCII, so the test depends on the encoding of the reply alone.
    const QByteArray body = post(commandTarget(61110), R"({"CNO":"","CID":"","VID":"1", "CSID":"8","DT":"2026-12-12"})").body();
    EXPECT_TRUE(body.contains(toGbk(QStringLiteral("王五"))));
    // The name is four bytes in GBK and six in UTF-8. Checking that the second form is absent
    // rules out a reply carrying both.
    EXPECT_FALSE(body.contains(QStringLiteral("王五").toUtf8()));
}

TEST_F(MemberCloudTest, CardDeductMovesTheBalancesOrRefuses)
{
    struct Case
    {
        const char *name;
        const char *vipId;
        const char *payMoney;
        const char *payOfFreeMoney;
        bool mayGoNegative;
        const char *expectedMessage; // "" when taken
        double paidAfter;
        double giftAfter;
    };
    // Amounts are subtracted, so a refund is sent as a negative one: 100 - (-12.5) = 112.5 and 60
    // - (-10) = 70. The case "single 0.1" sends 0.1 as a 32-bit float looks once widened to a
    // double. Plain subtraction would leave 99.8999999985, too far from 99.9 for EXPECT_DOUBLE_EQ,
    // so the amount has to be rounded. The lost card is refused although its record allows a
    // negative balance, so that permission does not override the card's state.
    const Case cases[] = {
        {"paid and gift", "1", "30", "20", false, "", 70, 40},
        {"whole balances", "1", "100", "60", false, "", 0, 0},
        {"paid short", "1", "100.01", "0", false, "余额不足", 100, 60},
        {"gift short", "1", "0", "61", false, "余额不足", 100, 60},
        {"refund", "1", "-12.5", "-10", false, "", 112.5, 70},
        {"single 0.1", "1", "0.100000001490116", "0", false, "", 99.9, 60},
        {"below zero allowed", "2", "25", "0", true, "", -15, 0},
        {"lost card", "3", "1", "0", true, "会员卡已挂失", 50, 0},
        {"stopped card", "4", "1", "0", false, "会员卡已停用", 50, 0},
        {"unknown card", "99", "1", "0", false, "会员卡不存在", 0, 0},
    };
    QString error;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one peer, so the store is loaded again to give each the starting
        // balances.
        ASSERT_TRUE(server()->store().loadJson(kStoreJson, &error));
        const QJsonObject reply =
            post(commandTarget(61106), deductEnvelope(QLatin1String(c.vipId), QLatin1String(c.payMoney), QLatin1String(c.payOfFreeMoney), c.mayGoNegative))
                .gbkJson();
        const bool taken = *c.expectedMessage == '\0';
        EXPECT_EQ(reply.value(QStringLiteral("EC")).toString(), taken ? QStringLiteral("0") : QStringLiteral("1"));
        if (!taken) {
            EXPECT_EQ(reply.value(QStringLiteral("EM")).toString(), QString::fromUtf8(c.expectedMessage));
        }
        // The balances are compared for refused cases as well, which must leave the card as it
        // was. The unknown card has nothing to compare, and its two zeros are not used.
        if (const std::optional<MemberCloudStore::Card> card = server()->store().cardByVipId(QLatin1String(c.vipId))) {
            EXPECT_DOUBLE_EQ(card->paid, c.paidAfter);
            EXPECT_DOUBLE_EQ(card->gift, c.giftAfter);
        }
    }
}

TEST_F(MemberCloudTest, CardDeductLowersTheGiftsOfAllDatesWithTheValidOnes)
{
    // Card 1 starts with 60 in valid gifts, contained in 90 of all dates. Taking 25 must lower
    // both, to 35 and 65, and the total becomes 100 + 35 = 135.
    post(commandTarget(61106), deductEnvelope(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("25")));
    const QJsonObject reply = queryBalances(QStringLiteral("1"));
    EXPECT_EQ(reply.value(QStringLiteral("ZS")).toDouble(), 35);
    EXPECT_EQ(reply.value(QStringLiteral("KZBGQ")).toDouble(), 65);
    EXPECT_EQ(reply.value(QStringLiteral("YE")).toDouble(), 135);
}

TEST_F(MemberCloudTest, EachLogLineHoldsTheCommandTheDecodedRecordAndTheReply)
{
    // A GBK name with a quote and a backslash escaped in the record, and a GBK character whose
    // second byte is 0x5C ("淺" is 9C 5C) left as it is.
    const QString clerk = QStringLiteral(R"(王\"五\\淺野)");
    // 0x5C is also the ASCII backslash. Reading the JSON escapes on the GBK bytes would take half
    // of the character for an escape, so the record has to be decoded to text before it is parsed.
    const QByteArray envelope = deductEnvelope(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"), false, clerk);
    post(commandTarget(61106), envelope);
    queryBalances(QStringLiteral("1"));

    const QList<QJsonObject> entries = logEntries(2);
    ASSERT_EQ(entries.size(), 2);
    const QJsonObject deduct = entries.at(0);
    EXPECT_EQ(deduct.value(QStringLiteral("command")).toString(), QStringLiteral("61106"));
    EXPECT_EQ(deduct.value(QStringLiteral("path")).toString(), QStringLiteral("/?cmd=61106"));
    // The envelope is Base64 inside ASCII JSON, so Latin-1 brings back its exact bytes.
    EXPECT_EQ(deduct.value(QStringLiteral("body")).toString().toLatin1(), envelope);
    // The record text as sent, key order kept, and its bytes those the console Base64-encoded.
    const QString record = deduct.value(QStringLiteral("record")).toString();
    EXPECT_TRUE(record.startsWith(QStringLiteral(R"({"VipID":"1","MasterID":"M0001",)")));
    EXPECT_TRUE(record.endsWith(QStringLiteral(R"("CRPayID":"","CSID":8})")));
    // Cuts off the nine bytes before the Base64 text and the two after it, 11 in all. Encoding the
    // logged record again must give the same text, which shows that logging did not reformat it.
    EXPECT_EQ(Base64Encode(toGbk(record)).toLatin1(), envelope.mid(9, envelope.size() - 11));
    // "record" keeps the escapes as sent, while "request" holds the parsed values, so the name
    // appears here with a bare quote and a single backslash.
    EXPECT_EQ(deduct.value(QStringLiteral("request")).toObject().value(QStringLiteral("ClerkName")).toString(), QStringLiteral(R"(王"五\淺野)"));
    EXPECT_EQ(QJsonDocument::fromJson(deduct.value(QStringLiteral("reply")).toString().toUtf8()).object().value(QStringLiteral("EC")).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(deduct.value(QStringLiteral("status")).toInt(), 200);
    EXPECT_FALSE(deduct.contains(QStringLiteral("fault")));

    const QJsonObject balances = entries.at(1);
    EXPECT_EQ(balances.value(QStringLiteral("command")).toString(), QStringLiteral("61102"));
    EXPECT_EQ(balances.value(QStringLiteral("request")).toObject().value(QStringLiteral("DT")).toString(), QStringLiteral("2026-12-12"));
    // The deduction of 10 came first, so the paid balance is 90 in the second reply. The reply is
    // logged as text, hence the search for a substring.
    EXPECT_TRUE(balances.value(QStringLiteral("reply")).toString().contains(QStringLiteral("\"BJ\":90")));
}

TEST_F(MemberCloudTest, TheLogFileHasOneJsonLinePerRequest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("member-cloud.log"));
    ASSERT_TRUE(server()->log().setOutput(path));
    queryBalances(QStringLiteral("1"));
    post(commandTarget(61109), "not json");
    post("/nowhere", "{}");
    // Waits until the three requests are logged before the output is switched; a line written
    // later would not be in the file.
    logEntries(3);
    // The peer outlives dir, which is local to this test, so its log is taken off the file before
    // the file is read and the directory removed.
    server()->log().setOutput(QString());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Trimming drops the last line end, which would otherwise give split() a fourth, empty
    // element.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    QStringList commands;
    for (const QByteArray &line : lines) {
        const QJsonDocument document = QJsonDocument::fromJson(line);
        ASSERT_TRUE(document.isObject()) << line.constData();
        commands << document.object().value(QStringLiteral("command")).toString();
    }
    // The unknown path names no command, so its line reads as an empty one, but the request is
    // still logged.
    EXPECT_EQ(commands, (QStringList{QStringLiteral("61102"), QStringLiteral("61109"), QString()}));
    // A body that does not parse is refused and logged as text.
    const QJsonObject refused = QJsonDocument::fromJson(lines.at(1)).object();
    EXPECT_EQ(refused.value(QStringLiteral("body")).toString(), QStringLiteral("not json"));
    // The JSON null marks a body that could not be parsed; the text itself stays under "body".
    EXPECT_TRUE(refused.value(QStringLiteral("request")).isNull());
    EXPECT_EQ(QJsonDocument::fromJson(lines.at(2)).object().value(QStringLiteral("status")).toInt(), 404);
}

TEST_F(MemberCloudTest, EachScriptedFaultShapesTheReply)
{
    struct Case
    {
        const char *fault;
        int status; // 0: nothing came back
        bool closed;
        std::function<void(const QByteArray &body)> checkBody;
    };
    const auto json = [](const QByteArray &body) { return QJsonDocument::fromJson(fromGbk(body).toUtf8()).object(); };
    // Each entry is the part of a fault text after "61102=". "close" and "no-answer" both send
    // nothing and differ in whether the peer hangs up, which is why closed is compared separately
    // from the status.
    const Case cases[] = {
        {"error:卡已冻结", 200, true, [&](const QByteArray &body) {
             EXPECT_EQ(json(body).value(QStringLiteral("EC")).toString(), QStringLiteral("1"));
             EXPECT_EQ(json(body).value(QStringLiteral("EM")).toString(), QStringLiteral("卡已冻结"));
             EXPECT_FALSE(json(body).contains(QStringLiteral("YE")));
         }},
        {"error-no-em,code=7", 200, true, [&](const QByteArray &body) {
             EXPECT_EQ(json(body).value(QStringLiteral("EC")).toString(), QStringLiteral("7"));
             EXPECT_FALSE(json(body).contains(QStringLiteral("EM")));
         }},
        {"no-answer", 0, false, nullptr},
        {"close", 0, true, nullptr},
        {"garbage", 200, true, [](const QByteArray &body) {
             EXPECT_FALSE(body.isEmpty());
             // Parsed as raw bytes, without the GBK decoding, because the point is that this is no
             // JSON at all.
             EXPECT_TRUE(QJsonDocument::fromJson(body).isNull());
         }},
        {"no-ec", 200, true, [&](const QByteArray &body) {
             EXPECT_FALSE(json(body).contains(QStringLiteral("EC")));
             EXPECT_EQ(json(body).value(QStringLiteral("YE")).toDouble(), 160);
         }},
        {"http-500", 500, true, nullptr},
        {"bom", 200, true, [&](const QByteArray &body) {
             // The three bytes are the UTF-8 byte order mark. They stand before the GBK text and
             // have to be skipped before it is decoded.
             ASSERT_TRUE(body.startsWith("\xEF\xBB\xBF"));
             EXPECT_EQ(json(body.mid(3)).value(QStringLiteral("EC")).toString(), QStringLiteral("0"));
         }},
        {"numeric-ec", 200, true, [&](const QByteArray &body) {
             const QJsonValue code = json(body).value(QStringLiteral("EC"));
             EXPECT_TRUE(code.isDouble());
             // The default of -1 keeps a value that is not a number from passing as 0.
             EXPECT_EQ(code.toInt(-1), 0);
         }},
    };
    int requests = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        QString error;
        // These faults have no times limit, so the one set here has to take the place of the
        // previous case's fault for the same command.
        ASSERT_TRUE(server()->faults().setFromText(QStringLiteral("61102=") + QString::fromUtf8(c.fault), &error)) << qPrintable(error);
        const bool answered = c.status != 0;
        // "no-answer" leaves the connection open, so the wait runs to its limit; 300 ms keeps that
        // short.
        const RawExchange result =
            exchange(server()->port(), postRequest(commandTarget(61102), R"({"NO":"1","CSID":"8","DT":"2026-12-12"})"), answered ? 5000 : 300);
        ASSERT_TRUE(result.connected);
        EXPECT_EQ(result.status(), c.status);
        EXPECT_EQ(result.closedByPeer, c.closed);
        if (!answered) {
            EXPECT_TRUE(result.bytes.isEmpty());
        }
        // An empty std::function is false, so cases given nullptr skip the body check.
        if (c.checkBody)
            c.checkBody(result.body());

        // The log keeps the entries of all cases, so the expected count grows by one each time and
        // last() is the entry of the request just sent.
        const QList<QJsonObject> entries = logEntries(++requests);
        ASSERT_EQ(entries.size(), requests);
        // The log names the bare kind. The text is cut at the colon first and then at the comma:
        // "error:卡已冻结" gives "error", and "error-no-em,code=7" gives "error-no-em". Taking the
        // colon first keeps commas within a message out of it.
        EXPECT_EQ(entries.last().value(QStringLiteral("fault")).toString(), QString::fromUtf8(c.fault).section(QLatin1Char(':'), 0, 0).section(QLatin1Char(','), 0, 0));
        // Both "no-answer" and "close" are logged with a null reply, so a request that got nothing
        // is still on record.
        EXPECT_EQ(entries.last().value(QStringLiteral("reply")).isNull(), !answered);
    }
    // The faults hold until cleared; other commands are not touched.
    EXPECT_EQ(post(commandTarget(61109), R"({"NO":"1","CSID":"8"})").gbkJson().value(QStringLiteral("EC")).toString(), QStringLiteral("0"));
    server()->faults().clear(QStringLiteral("61102"));
    EXPECT_EQ(queryBalances(QStringLiteral("1")).value(QStringLiteral("EC")).toString(), QStringLiteral("0"));
}

TEST_F(MemberCloudTest, AFaultyDeductionIsTakenOnlyWhenScriptedAsApplied)
{
    struct Case
    {
        const char *fault;
        double paidAfter;
    };
    // Card 1 starts at 100 and each case deducts 10. With "applied" the money moves although the
    // console gets no usable success reply, the situation in which it cannot tell whether the card
    // was charged. "bom" and "numeric-ec" move it without that word, since their replies still
    // report success, only in another form.
    const Case cases[] = {
        {"close", 100},
        {"close,applied", 90},
        {"no-ec,applied", 90},
        {"http-500", 100},
        {"http-500,applied", 90},
        {"garbage,applied", 90},
        {"error,applied", 100}, // a refusal never moves anything
        {"bom", 90},
        {"numeric-ec", 90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        QString error;
        ASSERT_TRUE(server()->store().loadJson(kStoreJson, &error));
        // With times=1 the fault is used up by this case's single request, so the next case starts
        // without a leftover.
        ASSERT_TRUE(server()->faults().setFromText(QStringLiteral("61106=") + QLatin1String(c.fault) + QStringLiteral(",times=1"), &error));
        post(commandTarget(61106), deductEnvelope(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0")));
        // Read from the store directly, because several of these faults give the console no
        // balance to go by.
        EXPECT_DOUBLE_EQ(server()->store().cardByVipId(QStringLiteral("1"))->paid, c.paidAfter);
    }
    // times=1: the next request is answered as usual.
    EXPECT_EQ(post(commandTarget(61106), deductEnvelope(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"))).gbkJson().value(QStringLiteral("EC")).toString(),
              QStringLiteral("0"));
}

TEST(MemberCloudFaultsTest, AFaultAfterNLetsTheFirstNRequestsThrough)
{
    MemberCloudFaults faults;
    QString error;
    // after=2 counts requests of command 61106 alone. The first and second pass, the 61109 between
    // them does not count, the third is closed, and the fourth passes because times=1 is used up.
    ASSERT_TRUE(faults.setFromText(QStringLiteral("61106=close,after=2,times=1"), &error)) << error.toStdString();
    EXPECT_FALSE(faults.take(QStringLiteral("61106")).has_value());
    EXPECT_FALSE(faults.take(QStringLiteral("61109")).has_value());
    EXPECT_FALSE(faults.take(QStringLiteral("61106")).has_value());
    const auto third = faults.take(QStringLiteral("61106"));
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->kind, MemberCloudFault::Kind::CloseConnection);
    EXPECT_FALSE(faults.take(QStringLiteral("61106")).has_value());
}

TEST_F(MemberCloudTest, FaultTextsThatDoNotParseAreRefused)
{
    // In turn: no equals sign, no fault, an unknown kind, an unknown option, a count that is no
    // number, a negative count, and no command.
    const char *texts[] = {"61102", "61102=", "61102=explode", "61102=close,sometimes", "61102=close,times=x", "61102=close,after=-1", "=close"};
    for (const char *text : texts) {
        // Declared inside the loop, so a message from the text before cannot satisfy the check.
        QString error;
        EXPECT_FALSE(server()->faults().setFromText(QLatin1String(text), &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

TEST_F(MemberCloudTest, TheControlPathsSetAndClearFaultsOfARunningPeer)
{
    // Options stand before the colon and the message after it. Of the two times one is used by the
    // next request, so the good answer after the clear is due to the clear and not to the fault
    // running out.
    const RawExchange set = post("/control/fault", "61109=error,times=2:密码已锁定");
    EXPECT_EQ(set.status(), 200);
    EXPECT_EQ(post(commandTarget(61109), R"({"NO":"1","CSID":"8"})").gbkJson().value(QStringLiteral("EM")).toString(), QStringLiteral("密码已锁定"));
    EXPECT_EQ(post("/control/clear", "61109").status(), 200);
    EXPECT_EQ(post(commandTarget(61109), R"({"NO":"1","CSID":"8"})").gbkJson().value(QStringLiteral("EC")).toString(), QStringLiteral("0"));

    post("/control/fault", "61102=http-500");
    post("/control/fault", "61110=http-500");
    // An empty body clears the faults of every command. Two commands are set beforehand to show
    // that it is not just the latest.
    post("/control/clear", "");
    EXPECT_EQ(queryBalances(QStringLiteral("1")).value(QStringLiteral("EC")).toString(), QStringLiteral("0"));
    EXPECT_EQ(queryCardInfo(QString(), QString(), QStringLiteral("1")).value(QStringLiteral("EC")).toString(), QStringLiteral("0"));

    const RawExchange refused = post("/control/fault", "61102=explode");
    EXPECT_EQ(refused.status(), 400);
    // The refusal quotes the part it did not understand, so whoever scripts the fault can see the
    // mistake.
    EXPECT_TRUE(refused.body().contains("explode"));
    // Control requests are logged as well, under the command "control". Waiting for nine entries
    // is enough, since just the first is read.
    EXPECT_EQ(logEntries(9).at(0).value(QStringLiteral("command")).toString(), QStringLiteral("control"));
}

TEST_F(MemberCloudTest, CardMessagePathsAnswerTheAccountsInUtf8AndTakeTheBalancePush)
{
    const RawExchange accounts = post("/baas/myself/cswxplane/getWxCardByVCMID", R"({"CS_ID":"8","VCM_ID":"1"})");
    EXPECT_EQ(accounts.status(), 200);
    // Parsed without the GBK step that gbkJson makes, since these paths answer in UTF-8, unlike
    // the numbered commands.
    const QJsonArray result = QJsonDocument::fromJson(accounts.body()).object().value(QStringLiteral("result")).toArray();
    ASSERT_EQ(result.size(), 2);
    EXPECT_EQ(result.at(0).toObject().value(QStringLiteral("WVM_WXUserID")).toString(), QStringLiteral("wx-a"));
    EXPECT_EQ(result.at(1).toObject().value(QStringLiteral("WVM_WXKB_CardCode")).toString(), QStringLiteral("K1"));

    const RawExchange none = post("/baas/myself/cswxplane/getWxCardByVCMID", R"({"CS_ID":"8","VCM_ID":"2"})");
    // Card 2 has no WeChat accounts.
    EXPECT_TRUE(QJsonDocument::fromJson(none.body()).object().value(QStringLiteral("result")).toArray().isEmpty());

    // Each push carries a single value. Both are found on the card afterwards, so the second push
    // must leave the balance set by the first in place.
    post("/baas/myself/cswxplane/upWxCardBalance", R"({"CS_ID":"8","VCM_ID":"1","VCM_Balance":"150"})");
    post("/baas/myself/cswxplane/upWxCardBalance", R"({"CS_ID":"8","VCM_ID":"1","VCM_JiFenYuE_Zong":"320"})");
    const MemberCloudStore::Card card = *server()->store().cardByVipId(QStringLiteral("1"));
    EXPECT_EQ(card.pushedBalance, QStringLiteral("150"));
    EXPECT_EQ(card.pushedPoints, QStringLiteral("320"));

    const QList<QJsonObject> entries = logEntries(4);
    EXPECT_EQ(entries.at(0).value(QStringLiteral("command")).toString(), QStringLiteral("getWxCardByVCMID"));
    EXPECT_EQ(entries.at(3).value(QStringLiteral("command")).toString(), QStringLiteral("upWxCardBalance"));

    // Card-message paths take scripted faults as well.
    QString error;
    // On these paths a fault is addressed by the last part of the path, the same name the log
    // gives as the command.
    ASSERT_TRUE(server()->faults().setFromText(QStringLiteral("getWxCardByVCMID=http-500"), &error));
    EXPECT_EQ(post("/baas/myself/cswxplane/getWxCardByVCMID", R"({"CS_ID":"8","VCM_ID":"1"})").status(), 500);
}

TEST_F(MemberCloudTest, AStoreFileWithAStoreNumberRefusesOtherStores)
{
    QString error;
    // Replaces the cards loaded in SetUp by a store that names its number, 8.
    ASSERT_TRUE(server()->store().loadJson(R"({"CSID": 8, "cards": [{"VIPMasterID": "1", "BalanceOfPayed": 5}]})", &error));
    EXPECT_EQ(queryBalances(QStringLiteral("1")).value(QStringLiteral("EC")).toString(), QStringLiteral("0"));
    // The member exists, so the refusal is due to the store number 9 alone.
    const QJsonObject other = post(commandTarget(61102), R"({"NO":"1","CSID":"9","DT":"2026-12-12"})").gbkJson();
    EXPECT_EQ(other.value(QStringLiteral("EC")).toString(), QStringLiteral("1"));
    EXPECT_FALSE(other.value(QStringLiteral("EM")).toString().isEmpty());
    const QByteArray sameStore = deductEnvelope(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")); // CSID 8 as a number
    EXPECT_EQ(post(commandTarget(61106), sameStore).gbkJson().value(QStringLiteral("EC")).toString(), QStringLiteral("0"));
}

TEST_F(MemberCloudTest, RequestsOtherThanACommandPostAreRefusedAndLogged)
{
    struct Case
    {
        QByteArray request;
        int status;
    };
    // The 413 case announces a body it never sends, so the peer has to refuse on the header alone;
    // waiting for the body would end in the quiet limit with status 0. Chunked bodies are refused
    // because they carry no length.
    const Case cases[] = {
        {"GET /?cmd=61102 HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {postRequest("/?cmd=61199", "{}"), 404},
        {postRequest("/baas/other", "{}"), 404},
        {"NONSENSE\r\n\r\n", 400},
        {"POST /?cmd=61102 HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", 413},
        {"POST /?cmd=61102 HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request.constData());
        EXPECT_EQ(exchange(server()->port(), c.request).status(), c.status);
    }
    // Requests that could not even be read as HTTP leave a log entry too, so there is one per
    // case.
    EXPECT_EQ(logEntries(std::size(cases)).size(), qsizetype(std::size(cases)));
}

TEST_F(MemberCloudTest, StoreFilesThatDoNotHoldCardsAreRefused)
{
    // A store on its own is enough here, as loading needs no running peer.
    MemberCloudStore store;
    QString error;
    EXPECT_FALSE(store.loadJson("[1,2]", &error));
    EXPECT_FALSE(store.loadJson("{\"cards\":[{\"CardNo\":\"1\"}]}", &error)); // no member id
    EXPECT_FALSE(store.loadFile(QStringLiteral("/nonexistent/store.json"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// The program as scripts/demo starts it, over the demo's store file.
TEST(MemberCloudProgramTest, ServesTheDemoStoreWithFaultsFromTheCommandLineAndLogsToItsFile)
{
    const QString storePath = QDir(QStringLiteral(DEMO_DIR)).filePath(QStringLiteral("member-cloud-store.json"));
    QFile storeFile(storePath);
    ASSERT_TRUE(storeFile.open(QIODevice::ReadOnly));
    // The expected card is read from the file with plain JSON calls, so the comparison does not
    // lean on the store's own loader.
    const QJsonObject firstCard = QJsonDocument::fromJson(storeFile.readAll()).object().value(QStringLiteral("cards")).toArray().at(0).toObject();
    const QString cardNo = firstCard.value(QStringLiteral("CardNo")).toString();
    const QString vipId = firstCard.value(QStringLiteral("VIPMasterID")).toString();
    ASSERT_FALSE(cardNo.isEmpty());

    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("member-cloud.log"));
    QProcess program;
    // Port 0 lets the system pick a free port, so the test cannot collide with a peer already
    // running. The port then has to be learned from the program's output.
    program.start(QStringLiteral(MEMBER_CLOUD_PROGRAM),
                  {QStringLiteral("--bind"), QStringLiteral("127.0.0.3"), QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--store"), storePath,
                   QStringLiteral("--fault"),
                   QStringLiteral("61109=error:密码服务停用"), QStringLiteral("--log"), log});
    ASSERT_TRUE(program.waitForStarted(5000));
    // The announcement comes on standard error, and waitForReadyRead watches the current read
    // channel only.
    program.setReadChannel(QProcess::StandardError);
    QByteArray announced; // "member-cloud: listening on 127.0.0.3:<port>"
    // The line can arrive in pieces, so reading goes on until a line end is seen. Ten seconds
    // without output end the loop.
    while (!announced.contains('\n') && program.waitForReadyRead(10000))
        announced += program.readAllStandardError();
    const qsizetype colon = announced.lastIndexOf(':');
    // The port is what follows the last colon. toUShort gives 0 for anything that is no number, so
    // a program that printed an error instead fails on the next check with its own text.
    const quint16 port = announced.mid(colon + 1).trimmed().toUShort();
    ASSERT_NE(port, 0) << announced.constData();

    // Loaded here for its store number, which the requests must carry if the store file names one.
    MemberCloudStore store;
    QString error;
    ASSERT_TRUE(store.loadFile(storePath, &error)) << qPrintable(error);
    const QByteArray cardRequest =
        toGbk(QStringLiteral(R"({"CNO":"%1","CID":"","VID":"", "CSID":"%2","DT":"2026-12-12"})").arg(cardNo, store.storeId()));
    const QJsonObject record = exchange(port, postRequest(commandTarget(61110), cardRequest)).gbkJson();
    EXPECT_EQ(record.value(QStringLiteral("EC")).toString(), QStringLiteral("0"));
    EXPECT_EQ(record.value(QStringLiteral("VIPMasterID")).toString(), vipId);
    const RawExchange password =
        exchange(port, postRequest(commandTarget(61109), toGbk(QStringLiteral(R"({"NO":"%1","CSID":"%2"})").arg(vipId, store.storeId()))));
    // The message comes from the --fault argument, which shows that faults given at the start are
    // in force from the first request.
    EXPECT_EQ(password.gbkJson().value(QStringLiteral("EM")).toString(), QStringLiteral("密码服务停用"));

    program.terminate();
    // The program has to be gone before its log is read, so that both lines are in the file.
    program.waitForFinished(5000);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().trimmed().split('\n').size(), 2);
}

// MEMBER_CLOUD=1 scripts/demo: the switch script points the demo venue at the store number the
// peer's store file serves, so the console's requests are not refused as another store's.
TEST(MemberCloudDemoTest, TheCloudSwitchNamesTheStoreOfThePeersStoreFile)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("venue.db"));
    const QDir demo(QStringLiteral(DEMO_DIR));
    // The database comes first and the scripts after it in name order, so the file names decide
    // the order in which they run. entryList does not descend into folders, so
    // optional/member-cloud.sql is left out here and run separately below.
    QStringList arguments{database};
    for (const QString &script : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        arguments << demo.filePath(script);
    const auto run = [](const QString &program, const QStringList &arguments) {
        QProcess process;
        process.start(program, arguments);
        // A crash and a non-zero exit code both count as failure, as does running for more than
        // two minutes; the program's error output is shown then.
        const bool done = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        EXPECT_TRUE(done) << qPrintable(QString::fromUtf8(process.readAllStandardError()));
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    run(QStringLiteral(VENUE_DB_PROGRAM), arguments);
    run(QStringLiteral(VENUE_SQL_PROGRAM), {database, QStringLiteral("--file"), demo.filePath(QStringLiteral("optional/member-cloud.sql"))});
    const QStringList rows =
        run(QStringLiteral(VENUE_SQL_PROGRAM), {database, QStringLiteral("select SI_VIPWithCenter, SI_CS_ID from Sys_SysInfo")}).trimmed().split(QLatin1Char('\n'));

    MemberCloudStore store;
    QString error;
    ASSERT_TRUE(store.loadFile(demo.filePath(QStringLiteral("member-cloud-store.json")), &error)) << qPrintable(error);
    // An empty number would let the last comparison pass on a venue that names no store.
    ASSERT_FALSE(store.storeId().isEmpty());
    // The output is a header line and one row of values.
    ASSERT_EQ(rows.size(), 2) << qPrintable(rows.join(QLatin1Char('|')));
    EXPECT_EQ(rows.at(1).trimmed(), QStringLiteral("1,") + store.storeId());
}

} // namespace
