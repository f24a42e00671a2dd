#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <functional>

class QUdpSocket;
class ServerStreamClient;
struct StartupSettings;

// The console's link to the venue's main server: the UDP listener (`udpMain`) that finds the
// server with "901" and hears its "910" and "202" datagrams for the rest of the program's
// life, and the TCP client (`tcpMyClient`) that downloads the venue record and the logos at
// start-up. It keeps `ServerIP` and `ConnectedServerIP` and reconnects the shared database
// connection, through the hooks it is given, when a "202" says the server's database is there.
class MainServerLink : public QObject
{
    Q_OBJECT

public:
    // What the link needs of the shared database connection.
    struct DatabaseHooks
    {
        std::function<bool()> isConnected;
        std::function<void()> disconnect;
        // Opens the connection with the SQL Server connection string; true when open.
        std::function<bool(const QString &connectionString)> connect;
    };

    explicit MainServerLink(QObject *parent = nullptr);
    ~MainServerLink() override;

    // Ports and discovery address from the settings file.
    void configure(const StartupSettings &settings);
    void setUdpPort(quint16 port) { m_udpPort = port; }
    void setTcpPort(quint16 port) { m_tcpPort = port; }
    void setBroadcastAddress(const QString &address) { m_broadcastAddress = address; }
    // How long start-up waits for the answer to "901": `count` waits of `intervalMs`.
    void setDiscoveryWaits(int count, int intervalMs);
    void setDatabaseHooks(DatabaseHooks hooks) { m_database = std::move(hooks); }

    quint16 udpPort() const { return m_udpPort; }
    quint16 tcpPort() const { return m_tcpPort; }

    QString ServerIP() const { return m_serverIP; }
    QString ConnectedServerIP() const { return m_connectedServerIP; }

    // Start-up, in this order. Each step that can fail answers false with failureMessage()
    // set to the text start-up shows before it stops.
    bool openUdp();
    bool discoverServer(); // broadcasts "901", then waits until ServerIP is known
    bool connectToServer(); // TCP to ServerIP on the TCP port
    bool FetchServerStream(const QString &name, QByteArray &target);
    void disconnectFromServer();
    QString failureMessage() const { return m_failureMessage; }

    // The connection string of the start-up connection for `databaseName` and `credentials`;
    // sets ConnectedServerIP := ServerIP and keeps both values for the reconnection on "202",
    // which until then only records the sender as ServerIP.
    QString prepareConnection(const QString &databaseName, const QString &credentials);

    // Sends the bytes of `text` as one datagram to the discovery address on the UDP port.
    bool BroadcastText(const QString &text);

    bool isUdpOpen() const;
    bool isServerConnected() const;
    // This workstation's host name, as written into the authorisation log.
    QString localHostName() const;

    ServerStreamClient *streamClient() const { return m_tcpMyClient; }

signals:
    void serverIPChanged(const QString &serverIP);
    void connectedServerIPChanged(const QString &connectedServerIP);

private:
    void udpMainUDPRead();
    void handleDatagram(const QByteArray &data, const QHostAddress &sender);
    void handleDatabaseReady();
    void setServerIP(const QString &ip);
    void setConnectedServerIP(const QString &ip);

    QUdpSocket *m_udpMain;
    ServerStreamClient *m_tcpMyClient;
    quint16 m_udpPort = 23456;
    quint16 m_tcpPort = 34567;
    QString m_broadcastAddress = QStringLiteral("255.255.255.255");
    int m_discoveryWaits = 5;
    int m_discoveryIntervalMs = 1500;
    DatabaseHooks m_database;

    QString m_serverIP;
    QString m_connectedServerIP;
    bool m_connectionPrepared = false;
    QString m_databaseName;
    QString m_credentials;
    QString m_failureMessage;
};
