#pragma once

#include "member-cloud/MemberCloudFaults.h"
#include "member-cloud/MemberCloudLog.h"
#include "member-cloud/MemberCloudService.h"
#include "member-cloud/MemberCloudStore.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

class HttpRequestReader;
class QTcpServer;
class QTcpSocket;

// Where the member-cloud peer listens. Port 0 picks a free port.
struct MemberCloudOptions
{
    QHostAddress bindAddress = QHostAddress(QStringLiteral("127.0.0.3"));
    quint16 port = 0;
};

// Plays the member cloud service and the card-message service over HTTP on one address: one
// request per connection, answered (or, by a scripted fault, not) and logged. The store, the
// faults and the log may be used from any thread; the sockets live in the thread that called
// start().
class MemberCloudServer : public QObject
{
    Q_OBJECT

public:
    explicit MemberCloudServer(QObject *parent = nullptr);
    ~MemberCloudServer() override;

    // Listens; false with errorString() when it cannot.
    bool start(const MemberCloudOptions &options);
    QString errorString() const { return m_errorString; }
    QHostAddress address() const { return m_options.bindAddress; }
    quint16 port() const { return m_options.port; }
    // "address:port", as the "Member" settings name a host.
    QString hostAndPort() const;

    MemberCloudStore &store() { return m_store; }
    MemberCloudFaults &faults() { return m_faults; }
    MemberCloudLog &log() { return m_log; }

private:
    struct Response
    {
        enum class Delivery { Reply, CloseConnection, NoAnswer };
        int status = 200;
        QByteArray body;
        bool utf8 = false;
        bool plainText = false;
        Delivery delivery = Delivery::Reply;
    };

    void acceptConnections();
    void readRequest(QTcpSocket *socket, HttpRequestReader *reader);
    // The response to a complete request, noting the request's details in its log entry.
    Response answer(const HttpRequestReader &request, QJsonObject *entry);
    // "/control/fault" with "<command>=<fault>" sets a fault, "/control/clear" with a command
    // or nothing clears faults: a running peer can be scripted with curl.
    Response control(const HttpRequestReader &request, QJsonObject *entry);
    // Logs the exchange and sends the response, or closes the connection, or leaves it open.
    void respond(QTcpSocket *socket, const Response &response, QJsonObject entry);
    static void send(QTcpSocket *socket, const Response &response);

    MemberCloudOptions m_options;
    QString m_errorString;
    QTcpServer *m_tcp = nullptr;
    MemberCloudStore m_store;
    MemberCloudFaults m_faults;
    MemberCloudLog m_log;
    MemberCloudService m_service{m_store};
};
