#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>

// A loopback HTTP server for tests: it reads each request whole and answers it as the test's
// handler says — a status and body, raw bytes, a closed connection, or nothing at all. It runs
// on the test's thread, served by whatever event loop the code under test runs.
class ScriptedHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // "/?cmd=61106"
        QByteArray head;   // request line and headers
        QByteArray body;
    };

    struct Answer
    {
        enum class Kind { Reply, Raw, Close, Silence };
        Kind kind = Kind::Reply;
        int status = 200;
        QByteArray body;

        static Answer reply(const QByteArray &body, int status = 200) { return {Kind::Reply, status, body}; }
        static Answer raw(const QByteArray &bytes) { return {Kind::Raw, 0, bytes}; }
        static Answer close() { return {Kind::Close, 0, {}}; }
        static Answer silence() { return {Kind::Silence, 0, {}}; }
    };

    using Handler = std::function<Answer(const Request &)>;

    explicit ScriptedHttpServer(Handler handler = {}) : m_handler(std::move(handler))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    bool listen(const QHostAddress &address = QHostAddress(QStringLiteral("127.0.0.1")))
    {
        return m_server.listen(address, 0);
    }
    void close() { m_server.close(); }
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    quint16 port() const { return m_server.serverPort(); }
    // "127.0.0.1:<port>", as the settings name a host.
    QString host() const { return m_server.serverAddress().toString() + u':' + QString::number(port()); }

    QList<Request> requests;
    int connections = 0;
    // The connections answered with silence, for a test that answers them later itself.
    QList<QPointer<QTcpSocket>> silentSockets;

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++connections;
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                Request request;
                if (takeRequest(*buffer, request))
                    answer(socket, request);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    static bool takeRequest(QByteArray &buffer, Request &request)
    {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return false;
        request.head = buffer.left(headEnd);
        qsizetype length = 0;
        for (const QByteArray &line : request.head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (buffer.size() < headEnd + 4 + length)
            return false;
        const QList<QByteArray> requestLine = request.head.left(request.head.indexOf("\r\n")).split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        request.body = buffer.mid(headEnd + 4, length);
        buffer.clear();
        return true;
    }

    void answer(QTcpSocket *socket, const Request &request)
    {
        requests.append(request);
        const Answer answer = m_handler ? m_handler(request) : Answer::reply(QByteArray());
        switch (answer.kind) {
        case Answer::Kind::Reply:
            socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\nContent-Length: "
                          + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
            socket->disconnectFromHost();
            break;
        case Answer::Kind::Raw:
            socket->write(answer.body);
            socket->disconnectFromHost();
            break;
        case Answer::Kind::Close:
            socket->abort();
            socket->deleteLater();
            break;
        case Answer::Kind::Silence:
            silentSockets.append(socket);
            break;
        }
    }

    QTcpServer m_server;
    Handler m_handler;
};
