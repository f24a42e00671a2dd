#pragma once

#include "venue-server/VenueServerLog.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <optional>

class QTcpServer;
class QUdpSocket;
class TClientInfoRec;

// Where a venue server listens. Port 0 picks a free port (the same one for both addresses).
struct VenueServerOptions
{
    QHostAddress bindAddress = QHostAddress(QStringLiteral("127.0.0.2"));
    quint16 udpPort = 23456;
    quint16 tcpPort = 34567;
};

// Plays the venue's main server on one address: answers "901" with "910", sends "202" on
// request, and serves named streams over TCP in pieces of 20481 bytes, each sent after the
// console acknowledged the previous one. Everything it receives goes to its log. The
// configuration and the read-outs may be used from any thread; the sockets live in the thread
// that called start().
class VenueServer : public QObject
{
    Q_OBJECT

public:
    // One stream request as the server saw it.
    struct ServedStream
    {
        QString name;
        qint32 lengthWord = 0;
        int piecesSent = 0;
        int acknowledgements = 0; // empty lines received after pieces
        int badAcknowledgements = 0; // non-empty lines received where an acknowledgement belonged
        bool complete = false; // every piece sent and acknowledged
    };

    // What a stream request is answered with.
    struct StreamContent
    {
        QByteArray data;
        qint32 lengthWord = 0;
    };

    explicit VenueServer(QObject *parent = nullptr);
    ~VenueServer() override;

    // Binds the UDP socket (shared, so a console on the same machine can bind the port on all
    // addresses) and starts listening for TCP. False with errorString() when it cannot.
    bool start(const VenueServerOptions &options);
    QString errorString() const { return m_errorString; }
    QHostAddress address() const { return m_options.bindAddress; }
    quint16 udpPort() const { return m_options.udpPort; }
    quint16 tcpPort() const { return m_options.tcpPort; }

    VenueServerLog &log() { return m_log; }

    // Streams served by name; a name never set is served with length 0.
    void setStream(const QString &name, const QByteArray &data);
    // Sends `lengthWord` as the stream's length whatever its data is (a negative, huge or
    // longer-than-the-data length); data missing for it ends the connection.
    void setLengthWord(const QString &name, qint32 lengthWord);
    // The venue record as "STREAM_CLIENTINFO".
    void setRecord(const TClientInfoRec &record);
    StreamContent streamContent(const QString &name) const;

    QList<ServedStream> servedStreams() const;
    // Addresses and ports that have sent "901".
    QList<QPair<QHostAddress, quint16>> clients() const;

    // Sends "202" from the server's address; callable from any thread.
    void send202(const QHostAddress &to, quint16 port);
    // Sends "202" to every console that has asked with "901".
    void send202ToClients();

    // Used by the stream sessions.
    int noteRequest(const QString &name, qint32 lengthWord);
    void notePieceSent(int index);
    void noteAcknowledgement(int index, bool empty, bool complete);

private:
    void readDatagrams();
    void acceptConnections();
    void sendDatagram(const QByteArray &data, const QHostAddress &to, quint16 port);

    VenueServerOptions m_options;
    QString m_errorString;
    QUdpSocket *m_udp = nullptr;
    QTcpServer *m_tcp = nullptr;
    VenueServerLog m_log;

    mutable QMutex m_mutex;
    QHash<QString, QByteArray> m_streams;
    QHash<QString, qint32> m_lengthWords;
    QList<ServedStream> m_served;
    QList<QPair<QHostAddress, quint16>> m_clients;
};
