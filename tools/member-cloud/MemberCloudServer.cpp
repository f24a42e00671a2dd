#include "member-cloud/MemberCloudServer.h"

#include "core/GbkText.h"
#include "member-cloud/HttpRequestReader.h"

#include <QDateTime>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    default:
        return "Internal Server Error";
    }
}

const QByteArray kUtf8Signature("\xEF\xBB\xBF");

} // namespace

MemberCloudServer::MemberCloudServer(QObject *parent)
    : QObject(parent)
{
}

MemberCloudServer::~MemberCloudServer() = default;

bool MemberCloudServer::start(const MemberCloudOptions &options)
{
    m_options = options;
    m_errorString.clear();
    m_tcp = new QTcpServer(this);
    if (!m_tcp->listen(m_options.bindAddress, m_options.port)) {
        m_errorString = QStringLiteral("%1:%2: %3").arg(m_options.bindAddress.toString()).arg(m_options.port).arg(m_tcp->errorString());
        return false;
    }
    m_options.port = m_tcp->serverPort();
    connect(m_tcp, &QTcpServer::newConnection, this, &MemberCloudServer::acceptConnections);
    return true;
}

QString MemberCloudServer::hostAndPort() const
{
    return QStringLiteral("%1:%2").arg(m_options.bindAddress.toString()).arg(m_options.port);
}

void MemberCloudServer::acceptConnections()
{
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        // The reader lives as long as its connection.
        auto *reader = new HttpRequestReader;
        connect(socket, &QObject::destroyed, socket, [reader] { delete reader; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, reader] { readRequest(socket, reader); });
    }
}

void MemberCloudServer::readRequest(QTcpSocket *socket, HttpRequestReader *reader)
{
    if (reader->state() != HttpRequestReader::State::Incomplete) {
        socket->readAll(); // one request per connection: anything after it is not read
        return;
    }
    const HttpRequestReader::State state = reader->feed(socket->readAll());
    if (state == HttpRequestReader::State::Incomplete)
        return;

    QJsonObject entry;
    entry.insert(QStringLiteral("time"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    entry.insert(QStringLiteral("method"), reader->method());
    entry.insert(QStringLiteral("path"), reader->target());
    if (state == HttpRequestReader::State::Malformed) {
        respond(socket, {400, "Bad Request"}, entry);
    } else if (state == HttpRequestReader::State::TooLarge) {
        respond(socket, {413, "Payload Too Large"}, entry);
    } else {
        const Response response = answer(*reader, &entry); // fills the entry before it is logged
        respond(socket, response, entry);
    }
}

void MemberCloudServer::respond(QTcpSocket *socket, const Response &response, QJsonObject entry)
{
    if (response.delivery == Response::Delivery::Reply) {
        entry.insert(QStringLiteral("status"), response.status);
        QByteArray body = response.body;
        if (body.startsWith(kUtf8Signature))
            body.remove(0, kUtf8Signature.size());
        entry.insert(QStringLiteral("reply"), response.utf8 ? QString::fromUtf8(body) : fromGbk(body));
    } else {
        entry.insert(QStringLiteral("status"), QJsonValue::Null);
        entry.insert(QStringLiteral("reply"), QJsonValue::Null);
    }
    m_log.append(entry);

    switch (response.delivery) {
    case Response::Delivery::Reply:
        send(socket, response);
        break;
    case Response::Delivery::CloseConnection:
        socket->disconnectFromHost();
        break;
    case Response::Delivery::NoAnswer:
        break; // the connection stays open until the client gives up
    }
}

MemberCloudServer::Response MemberCloudServer::answer(const HttpRequestReader &request, QJsonObject *entry)
{
    if (request.method() != QLatin1String("POST"))
        return {405, "Method Not Allowed"};
    if (request.target().startsWith(QLatin1String("/control/")))
        return control(request, entry);
    const QString command = MemberCloudService::commandOf(request.target());
    if (command.isEmpty())
        return {404, "Not Found"};
    entry->insert(QStringLiteral("command"), command);

    const std::optional<MemberCloudFault> fault = m_faults.take(command);
    const MemberCloudService::Answer answer = m_service.answer(command, request.body(), !fault || fault->carriesOut());
    entry->insert(QStringLiteral("body"), answer.bodyText);
    if (!answer.recordText.isNull())
        entry->insert(QStringLiteral("record"), answer.recordText);
    entry->insert(QStringLiteral("request"), answer.request);

    Response response;
    response.utf8 = answer.utf8Reply;
    QJsonObject reply = answer.reply;
    if (fault) {
        entry->insert(QStringLiteral("fault"), fault->name());
        entry->insert(QStringLiteral("applied"), fault->carriesOut());
        switch (fault->kind) {
        case MemberCloudFault::Kind::Error:
            reply = MemberCloudService::failureReply(command, fault->errorCode, fault->message);
            break;
        case MemberCloudFault::Kind::ErrorWithoutMessage:
            reply = MemberCloudService::failureReply(command, fault->errorCode, QString());
            break;
        case MemberCloudFault::Kind::NoAnswer:
            response.delivery = Response::Delivery::NoAnswer;
            return response;
        case MemberCloudFault::Kind::CloseConnection:
            response.delivery = Response::Delivery::CloseConnection;
            return response;
        case MemberCloudFault::Kind::Unparsable: {
            // The reply cut short: an object that is never closed.
            const QByteArray whole = MemberCloudService::encode(reply, response.utf8);
            response.body = whole.left(whole.size() / 2);
            return response;
        }
        case MemberCloudFault::Kind::NoErrorCode:
            reply.remove(QStringLiteral("EC"));
            break;
        case MemberCloudFault::Kind::Http500:
            return {500, "Internal Server Error"};
        case MemberCloudFault::Kind::Utf8Signature:
            response.body = kUtf8Signature;
            break;
        case MemberCloudFault::Kind::NumericErrorCode:
            reply.insert(QStringLiteral("EC"), reply.value(QStringLiteral("EC")).toString().toInt());
            break;
        }
    }
    response.body += MemberCloudService::encode(reply, response.utf8);
    return response;
}

MemberCloudServer::Response MemberCloudServer::control(const HttpRequestReader &request, QJsonObject *entry)
{
    entry->insert(QStringLiteral("command"), QStringLiteral("control"));
    const QString text = QString::fromUtf8(request.body()).trimmed();
    entry->insert(QStringLiteral("body"), text);
    if (request.target() == QLatin1String("/control/fault")) {
        QString error;
        if (!m_faults.setFromText(text, &error))
            return {400, error.toUtf8(), true, true};
        return {200, "ok", true, true};
    }
    if (request.target() == QLatin1String("/control/clear")) {
        if (text.isEmpty())
            m_faults.clearAll();
        else
            m_faults.clear(text);
        return {200, "ok", true, true};
    }
    return {404, "Not Found"};
}

void MemberCloudServer::send(QTcpSocket *socket, const Response &response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    if (response.status != 200 || response.plainText)
        head += "Content-Type: text/plain; charset=UTF-8\r\n";
    else
        head += response.utf8 ? "Content-Type: application/json; charset=UTF-8\r\n" : "Content-Type: application/json; charset=GBK\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head + response.body);
    socket->disconnectFromHost();
}
