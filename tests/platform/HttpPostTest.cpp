#include "platform/HttpPost.h"
#include "platform/HttpResponseParser.h"
#include "support/ScriptedHttpServer.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Answer = ScriptedHttpServer::Answer;
using Outcome = HttpReply::Outcome;

namespace {

QUrl urlOf(const ScriptedHttpServer &server, const QString &pathAndQuery = QStringLiteral("/?cmd=61106"))
{
    return QUrl(QStringLiteral("http://") + server.host() + pathAndQuery);
}

// A loopback port on which nothing listens.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace

TEST(HttpResponseParserTest, ReadsEachBodyFormByteByByte)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool closeAtEnd;
        HttpResponseParser::State state;
        int status;
        QByteArray body;
    };
    using State = HttpResponseParser::State;
    const QList<Case> cases = {
        {"content length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, State::Complete, 200, "hello"},
        {"bytes past the length are not body", "HTTP/1.1 200 OK\r\ncontent-length: 2\r\n\r\nhello", false, State::Complete, 200,
         "he"},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\nA;x=1\r\n0123456789\r\n0\r\n\r\n", false,
         State::Complete, 200, "abc0123456789"},
        {"ended by the close", "HTTP/1.0 200 OK\r\nServer: x\r\n\r\n{\"EC\":\"0\"}", true, State::Complete, 200, "{\"EC\":\"0\"}"},
        {"interim answer skipped", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 500 Oops\r\nContent-Length: 1\r\n\r\nx", false,
         State::Complete, 500, "x"},
        {"cut short by the close", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhell", true, State::Malformed, 0, {}},
        {"unfinished chunks at the close", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", true,
         State::Malformed, 0, {}},
        {"not HTTP", "hello world\r\n\r\n", false, State::Malformed, 0, {}},
        {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\n", false, State::Malformed, 0, {}},
        {"head never ends", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n", true, State::Malformed, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponseParser parser;
        for (qsizetype i = 0; i < c.bytes.size(); ++i) {
            if (parser.feed(c.bytes.mid(i, 1)) != HttpResponseParser::State::Incomplete)
                break;
        }
        if (c.closeAtEnd)
            parser.finishAtClose();
        ASSERT_EQ(parser.state(), c.state);
        if (c.state == State::Complete) {
            EXPECT_EQ(parser.status(), c.status);
            EXPECT_EQ(parser.body(), c.body);
        }
    }
}

TEST(HttpResponseParserTest, SizesFromThePeerAreCheckedBeforeTheyAreUsed)
{
    using State = HttpResponseParser::State;
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const QByteArray beyondLargest = QByteArray::number(HttpResponseParser::MaxResponseBytes + 1, 16);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"chunk size at the signed limit", chunked + "7fffffffffffffff\r\nabc\r\n"},
        {"chunk size beyond 64 bits", chunked + "10000000000000000\r\nabc\r\n"},
        {"chunk larger than any answer", chunked + beyondLargest + "\r\nabc\r\n"},
        {"chunk size that is no number", chunked + "-5\r\nabc\r\n"},
        {"chunk without its line end", chunked + "3\r\nabcX\r\n0\r\n\r\n"},
        {"length at the signed limit", "HTTP/1.1 200 OK\r\nContent-Length: 9223372036854775807\r\n\r\nabc"},
        {"length larger than any answer", "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(HttpResponseParser::MaxResponseBytes + 1) + "\r\n\r\nabc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponseParser whole;
        EXPECT_EQ(whole.feed(c.bytes), State::Malformed);
        HttpResponseParser byByte;
        for (qsizetype i = 0; i < c.bytes.size() && byByte.state() == State::Incomplete; ++i)
            byByte.feed(c.bytes.mid(i, 1));
        EXPECT_EQ(byByte.state(), State::Malformed);
    }

    // Chunks that are each small but together exceed the largest answer.
    HttpResponseParser parser;
    parser.feed(chunked);
    const QByteArray megabyte = "100000\r\n" + QByteArray(0x100000, 'x') + "\r\n";
    State state = State::Incomplete;
    for (int i = 0; i < 17 && state == State::Incomplete; ++i)
        state = parser.feed(megabyte);
    EXPECT_EQ(state, State::Malformed);
}

TEST(HttpResponseParserTest, AnAnswerInPacketsReadsAsTheWholeAnswer)
{
    const auto feedInPackets = [](const QByteArray &answer, qsizetype packet) {
        HttpResponseParser parser;
        for (qsizetype at = 0; at < answer.size(); at += packet)
            parser.feed(QByteArrayView(answer).sliced(at, std::min(packet, answer.size() - at)));
        EXPECT_EQ(parser.state(), HttpResponseParser::State::Complete) << packet;
        return parser.body();
    };
    const QByteArray head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

    // 4 MB in chunks of many sizes up to 9 000 bytes, ended by trailers, in 1 460-byte packets.
    QByteArray answer = head;
    QByteArray body;
    for (int size = 1; body.size() < 4 * 1024 * 1024; size = size % 9000 + 997) {
        const QByteArray chunk(size, char('a' + size % 26));
        answer += QByteArray::number(size, 16) + ";ext=1\r\n" + chunk + "\r\n";
        body += chunk;
    }
    answer += "0\r\nExpires: never\r\n\r\n";
    EXPECT_EQ(feedInPackets(answer, 1460), body);

    // A short one byte by byte and in packets that split every line end.
    const QByteArray shortAnswer = head + "2\r\nab\r\n1A\r\nabcdefghijklmnopqrstuvwxyz\r\n0\r\nX: y\r\n\r\n";
    for (const qsizetype packet : {1, 3, 7})
        EXPECT_EQ(feedInPackets(shortAnswer, packet), "ababcdefghijklmnopqrstuvwxyz") << packet;
}

TEST(HttpPostTest, SendsOnePostWithItsBodyAndHost)
{
    ScriptedHttpServer server([](const ScriptedHttpServer::Request &) { return Answer::reply("{\"EC\":\"0\"}"); });
    ASSERT_TRUE(server.listen());
    const QByteArray body("{\"DATA\":\"e30=\"}\xB9\\", 17);
    const HttpReply reply = HttpPost(urlOf(server), body, "application/json; charset=GBK", 5s);

    ASSERT_EQ(reply.outcome, Outcome::Answered) << reply.errorText.toStdString();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "{\"EC\":\"0\"}");
    EXPECT_TRUE(reply.requestSent);
    ASSERT_EQ(server.requests.size(), 1);
    const ScriptedHttpServer::Request &request = server.requests.first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/?cmd=61106");
    EXPECT_EQ(request.body, body);
    EXPECT_TRUE(request.head.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(server.port()) + "\r\n"));
    EXPECT_TRUE(request.head.contains("\r\nContent-Type: application/json; charset=GBK\r\n"));
    EXPECT_EQ(server.connections, 1);
}

TEST(HttpPostTest, EveryWayARequestEndsAsOneTable)
{
    struct Case
    {
        const char *name;
        Answer answer;
        Outcome outcome;
        bool requestSent;
        int status;
        QByteArray body;
    };
    const QList<Case> cases = {
        {"answer", Answer::reply("ok"), Outcome::Answered, true, 200, "ok"},
        {"empty answer", Answer::reply(""), Outcome::Answered, true, 200, ""},
        {"answer ended by the close", Answer::raw("HTTP/1.1 200 OK\r\n\r\nbody"), Outcome::Answered, true, 200, "body"},
        {"HTTP 500", Answer::reply("boom", 500), Outcome::HttpError, true, 500, "boom"},
        {"redirect is not followed", Answer::raw("HTTP/1.1 302 Found\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n"),
         Outcome::HttpError, true, 302, ""},
        {"closed without an answer", Answer::close(), Outcome::Failed, true, 0, {}},
        {"garbage", Answer::raw("garbage\r\n\r\n"), Outcome::Failed, true, 0, {}},
        {"no answer", Answer::silence(), Outcome::TimedOut, true, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHttpServer server([&c](const ScriptedHttpServer::Request &) { return c.answer; });
        ASSERT_TRUE(server.listen());
        const HttpReply reply = HttpPost(urlOf(server), "{}", "application/json", 1s);
        EXPECT_EQ(reply.outcome, c.outcome) << reply.errorText.toStdString();
        EXPECT_EQ(reply.requestSent, c.requestSent);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.body);
        EXPECT_EQ(server.requests.size(), 1); // sent once, never repeated
    }

    SCOPED_TRACE("closed port");
    const HttpReply refused = HttpPost(QUrl(QStringLiteral("http://127.0.0.1:%1/?cmd=61102").arg(closedPort())), "{}", {}, 1s);
    EXPECT_EQ(refused.outcome, Outcome::Refused);
    EXPECT_FALSE(refused.requestSent);
    const HttpReply noHost = HttpPost(QUrl(QStringLiteral("http:///?cmd=61102")), "{}", {}, 1s);
    EXPECT_EQ(noHost.outcome, Outcome::Failed);
    EXPECT_FALSE(noHost.requestSent);
}

// While a request waits, a click or a key on the window is dropped, not kept for later: a
// second click on a pay button must not start a second payment once the first returns.
TEST(HttpPostTest, TheWindowTakesNoInputWhileWaiting)
{
    QPushButton button(QStringLiteral("付款"));
    button.resize(120, 40);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });

    ScriptedHttpServer server;
    server.setHandler([&](const ScriptedHttpServer::Request &) {
        // The user clicks and presses Space while the answer is outstanding; then it comes.
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(&button, Qt::LeftButton);
            QTest::keyClick(&button, Qt::Key_Space);
            QTimer::singleShot(0, [&] {
                if (QTcpSocket *socket = server.silentSockets.value(0))
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
            });
        });
        return Answer::silence();
    });
    ASSERT_TRUE(server.listen());

    const HttpReply reply = HttpPost(urlOf(server), "{}", {}, 5s);
    ASSERT_EQ(reply.outcome, Outcome::Answered) << reply.errorText.toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);

    // Once the wait is over the same click acts again.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}
