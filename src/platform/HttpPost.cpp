#include "platform/HttpPost.h"

#include "core/BusyCursor.h"
#include "core/MessageBox.h"
#include "platform/HttpResponseParser.h"
#include "platform/UserInputBlocker.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

namespace {

QByteArray requestBytes(const QUrl &url, const QByteArray &body, const QByteArray &contentType)
{
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (url.port() >= 0)
        host += ':' + QByteArray::number(url.port());
    QByteArray request = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    if (!contentType.isEmpty())
        request += "Content-Type: " + contentType + "\r\n";
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    return request + body;
}

} // namespace

HttpReply HttpPost(const QUrl &url, const QByteArray &body, const QByteArray &contentType, std::chrono::milliseconds timeout)
{
    HttpReply reply;
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty()) {
        reply.errorText = QStringLiteral("invalid URL: ") + url.toString();
        return reply;
    }
    const QByteArray request = requestBytes(url, body, contentType);

    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    HttpResponseParser parser;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool finished = false;
    qint64 written = 0;

    const auto finish = [&](HttpReply::Outcome outcome, const QString &errorText) {
        if (finished)
            return;
        finished = true;
        reply.outcome = outcome;
        reply.errorText = errorText;
        loop.quit();
    };
    // Called whenever the parser may have reached its end.
    const auto settle = [&](HttpResponseParser::State state) {
        if (state == HttpResponseParser::State::Malformed) {
            finish(HttpReply::Outcome::Failed, QStringLiteral("the answer is not an HTTP response"));
        } else if (state == HttpResponseParser::State::Complete) {
            reply.status = parser.status();
            reply.body = parser.body();
            const bool success = reply.status >= 200 && reply.status < 300;
            finish(success ? HttpReply::Outcome::Answered : HttpReply::Outcome::HttpError,
                   success ? QString() : QStringLiteral("HTTP status %1").arg(reply.status));
        }
    };
    const auto closed = [&] {
        if (socket.isOpen())
            parser.feed(socket.readAll());
        settle(parser.finishAtClose());
        finish(HttpReply::Outcome::Failed, QStringLiteral("the connection was closed"));
    };

    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::bytesWritten, &loop, [&](qint64 bytes) {
        written += bytes;
        reply.requestSent = written >= request.size();
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] { settle(parser.feed(socket.readAll())); });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, closed);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            closed();
        else if (error == QAbstractSocket::ConnectionRefusedError)
            finish(HttpReply::Outcome::Refused, socket.errorString());
        else
            finish(HttpReply::Outcome::Failed, socket.errorString());
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        finish(HttpReply::Outcome::TimedOut, QStringLiteral("no answer within %1 ms").arg(timeout.count()));
    });

    UserInputBlocker blocker;
    BusyCursor busy;
    timer.start(timeout);
    socket.connectToHost(url.host(), quint16(url.port(80)));
    if (!finished)
        loop.exec();
    timer.stop();
    socket.abort();
    return reply;
}
